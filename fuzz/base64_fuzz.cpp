// Base64 text as proposal XML carries it: decode, and what decodes must encode back to text that decodes to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sharedcore/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string bytes;
  if (!base64_decode(text, bytes)) {
    if (!bytes.empty()) std::abort();  // a refused text gives nothing
    return 0;
  }
  std::string again;
  if (!base64_decode(base64_encode(bytes.data(), bytes.size()), again) || again != bytes) std::abort();
  return 0;
}
