// Message files of the embedded queue manager: read as a get reads them; what reads is written again to the same
// bytes and reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SpoolFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pln::mqi::SpoolMessage message;
  std::string why;
  if (!pln::mqi::DecodeSpoolMessage(reinterpret_cast<const char*>(data), size, message, why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  const std::string again = pln::mqi::EncodeSpoolMessage(message);
  if (again != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
  pln::mqi::SpoolMessage back;
  if (!pln::mqi::DecodeSpoolMessage(again.data(), again.size(), back, why) || back.data != message.data) std::abort();
  return 0;
}
