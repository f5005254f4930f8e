// Readable image sources (pixmake and datpack): a source either fails with a line message or makes an image;
// a bitmap made from it is one the image cache accepts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DIBCache.h"
#include "PixelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;  // sources are small; a huge picture only takes time
  std::string source(reinterpret_cast<const char*>(data), size);
  std::string image, error, kind;
  if (!pln::pix::MakeImage(source, image, error, &kind)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  if (kind == "bitmap") {
    if (image.size() < 14 || image[0] != 'B' || image[1] != 'M') std::abort();
    if (!CheckPackedDib(reinterpret_cast<const BYTE*>(image.data()) + 14, image.size() - 14)) std::abort();
  }
  std::string again;
  if (!pln::pix::MakeImage(source, again, error) || again != image) std::abort();
  return 0;
}
