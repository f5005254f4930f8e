/*
 * Hands out the images of a container as packed DIBs whose headers and sizes have been checked.
 * GetDIB takes a block from the cache, skips its 14-byte file header, checks the rest and keeps an
 * aligned copy for later calls. A block that fails is remembered too, so it is checked and logged
 * just once. The header reader serves both the check and the search for the pixels, so the two
 * agree on where they start. The pointers handed out are valid until their cache is destroyed.
 */
#include "DIBCache.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Log.h"

namespace {
// Put together byte by byte, so the value may lie at any address.
uint16_t U16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

struct DibLayout {
  uint32_t headerSize = 0;
  bool core = false;
  int64_t width = 0, height = 0;
  int bitCount = 0;
  uint32_t compression = 0;
  uint64_t colours = 0;     // colour-table entries
  uint64_t bitsOffset = 0;  // from the header's first byte
};

// The layout of a header; false for a header that is cut short or of an unknown size. Only the header's own
// bytes are read (size is the bytes that may be read).
bool Layout(const BYTE* p, size_t size, DibLayout& l) {
  if (size < 4) return false;
  l.headerSize = U32(p);
  if (l.headerSize == 12) {
    if (size < 12) return false;
    l.core = true;
    l.width = U16(p + 4);
    l.height = U16(p + 6);
    l.bitCount = U16(p + 10);
    // Up to 8 bits a pixel there is a full colour table, here with three bytes a colour: 8 bits
    // give 256 colours and pixels at 12 + 768 = 780.
    l.colours = l.bitCount <= 8 ? (1ull << l.bitCount) : 0;
    l.bitsOffset = 12 + 3 * l.colours;
    return true;
  }
  if (l.headerSize < 40 || l.headerSize > 124 || size < 40) return false;
  l.width = static_cast<int32_t>(U32(p + 4));
  l.height = static_cast<int32_t>(U32(p + 8));
  l.bitCount = U16(p + 14);
  l.compression = U32(p + 16);
  uint32_t used = U32(p + 32);
  // A count of 0 stands for the full table, so an 8-bit image with a 40-byte header has its pixels
  // at 40 + 4 * 256 = 1064.
  l.colours = used ? used : (l.bitCount <= 8 ? (1ull << l.bitCount) : 0);
  // Bit masks follow a 40-byte header of a bit-field image.
  uint64_t masks = l.compression == BI_BITFIELDS && l.headerSize == 40 ? 12 : 0;
  l.bitsOffset = l.headerSize + masks + 4 * l.colours;
  return true;
}
}  // namespace

// Takes for granted that 40 bytes can be read, and knows nothing of the real size. Null or an
// unknown header gives 0, which would make DibBits point at the header itself, so check the DIB
// first.
size_t DibBitsOffset(const BITMAPINFOHEADER* dib) {
  DibLayout l;
  if (!dib || !Layout(reinterpret_cast<const BYTE*>(dib), sizeof(BITMAPINFOHEADER), l)) return 0;
  return static_cast<size_t>(l.bitsOffset);
}

const BYTE* DibBits(const BITMAPINFOHEADER* dib) {
  return dib ? reinterpret_cast<const BYTE*>(dib) + DibBitsOffset(dib) : nullptr;
}

// Accepts a DIB only if header, colour table and pixels all fit in size bytes. The results are
// written on success only, each pointer may be null, and the height is returned as positive even
// for an image stored top-down.
bool CheckPackedDib(const BYTE* dib, size_t size, int* width, int* height, int* bitCount) {
  DibLayout l;
  if (!dib || !Layout(dib, size, l) || l.headerSize > size) return false;
  // Held in 64 bits, the most negative 32-bit height can be negated without overflow.
  int64_t h = l.height < 0 ? -l.height : l.height;
  if (l.width <= 0 || l.width > 65535 || h <= 0 || h > 65535) return false;
  switch (l.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (l.bitCount <= 8 && l.colours > (1ull << l.bitCount)) return false;
  if (l.colours > 256 || l.bitsOffset > size) return false;
  // Can't wrap below zero, because the line before has made sure the offset lies within size.
  uint64_t left = size - l.bitsOffset;
  if (l.compression == BI_RGB || l.compression == BI_BITFIELDS) {
    if (l.compression == BI_BITFIELDS && l.bitCount != 16 && l.bitCount != 32) return false;
    // Rows are padded to four bytes: 10 pixels of 24 bits are 30 bytes and take up 32.
    uint64_t stride = ((static_cast<uint64_t>(l.width) * l.bitCount + 31) / 32) * 4;
    if (stride * static_cast<uint64_t>(h) > left) return false;
    if (!pln::gdi::DibInProportion(l.width, h, stride * static_cast<uint64_t>(h), false)) return false;
  } else if ((l.compression == BI_RLE8 && l.bitCount == 8) || (l.compression == BI_RLE4 && l.bitCount == 4)) {
    // The length of compressed pixels doesn't follow from width and height, so the header has to
    // state it, and it must fit in the bytes left. Top-down images are refused here.
    uint32_t image = U32(dib + 20);
    if (image == 0 || image > left || l.height < 0) return false;
    if (!pln::gdi::DibInProportion(l.width, h, image, true)) return false;
  } else {
    return false;
  }
  if (width) *width = static_cast<int>(l.width);
  if (height) *height = static_cast<int>(h);
  if (bitCount) *bitCount = l.bitCount;
  return true;
}

// ---- CDIBCache ----

namespace {
// Aligned copies of the checked DIBs, by the cache and block they were made from: the cache's blocks follow
// a 14-byte file header, so the DIB in them is not aligned for its header's fields.
struct AlignedDib {
  // Null marks a block that failed the check.
  std::unique_ptr<uint32_t[]> words;
  size_t size;
};
std::map<std::pair<const CDIBCache*, const void*>, AlignedDib>& Copies() {
  static std::map<std::pair<const CDIBCache*, const void*>, AlignedDib> copies;
  return copies;
}
}  // namespace

CDIBCache* CDIBCache::psingleton = nullptr;

CDIBCache::CDIBCache(std::string container) : CCache(std::move(container)) {}

CDIBCache::~CDIBCache() {
  auto& copies = Copies();
  // Entries left behind could be found by a later cache created at the same address, with blocks
  // at the same addresses.
  for (auto it = copies.begin(); it != copies.end();) it = it->first.first == this ? copies.erase(it) : std::next(it);
  if (psingleton == this) psingleton = nullptr;
}

void CDIBCache::Init(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += "\\";
  psingleton = new CDIBCache(folder + "images.dat");
}

CDIBCache* CDIBCache::GetInstance() { return psingleton; }
// A cache of another kind becomes null here, so users of GetInstance have to test the result.
void CDIBCache::SetInstance(CCache* cache) { psingleton = dynamic_cast<CDIBCache*>(cache); }

const BITMAPINFO* CDIBCache::GetDIB(const std::string& name) {
  const void* block = GetFile(name);
  if (!block) return nullptr;
  auto key = std::make_pair(static_cast<const CDIBCache*>(this), block);
  auto& copies = Copies();
  // A block seen before is answered from its copy, or with null if it was refused.
  if (auto it = copies.find(key); it != copies.end())
    return it->second.words ? reinterpret_cast<const BITMAPINFO*>(it->second.words.get()) : nullptr;
  size_t size = GetFileSize(name);
  const BYTE* bytes = static_cast<const BYTE*>(block);
  AlignedDib copy{nullptr, 0};
  if (size > 14 && bytes[0] == 'B' && bytes[1] == 'M' && CheckPackedDib(bytes + 14, size - 14)) {
    copy.size = size - 14;
    // Rounded up to whole words, with the spare bytes zeroed: 101 bytes take 26 words, or 104
    // bytes.
    copy.words.reset(new uint32_t[(copy.size + 3) / 4]());
    std::memcpy(copy.words.get(), bytes + 14, copy.size);
  } else {
    CLog::Printf("Image: %s is not a bitmap the reports can show (cut short, of an unknown kind, or of a size out "
                 "of proportion to its %zu bytes) and was not read\n", name.c_str(), size);
  }
  // Stored whether or not the check passed. Adding to a map doesn't move its other entries, so
  // pointers handed out earlier stay valid.
  auto& kept = copies[key] = std::move(copy);
  return kept.words ? reinterpret_cast<const BITMAPINFO*>(kept.words.get()) : nullptr;
}

// GetDIB is asked first, so 14 is subtracted only for a block known to be longer than that; a
// refused image has size 0.
size_t CDIBCache::GetDIBSize(const std::string& name) { return GetDIB(name) ? GetFileSize(name) - 14 : 0; }
