// Rate files (.ERF) as the engines open them, scramble and all: open with the password the file holds (a
// caller knows it), then read cells of every table it defines as floats, doubles and bytes, at the ages and
// cells a projection asks for and at the edges.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzKit.h"
#include "RateFileFormat.h"
#include "ZT1RATE.h"

namespace {

// The table names the header defines, read as a caller who knows the layout would list them.
std::vector<std::string> TableNames(const uint8_t* data, size_t size) {
  using namespace pln::erf;
  std::vector<std::string> names;
  if (size < static_cast<size_t>(kEmptyHeaderBytes)) return names;
  const uint32_t length = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
  if (length < static_cast<uint32_t>(kEmptyHeaderBytes) || length > size || length > kMaxHeaderBytes) return names;
  const uint8_t key = KeyOfField(data + length - kPasswordFieldBytes);
  std::vector<uint8_t> defs(data + 4, data + length - kPasswordFieldBytes);
  ScrambleBytes(key, 4, defs.data(), defs.size());
  for (size_t at = 0; at + 2 <= defs.size() && names.size() < 8;) {
    const unsigned n = defs[at] | defs[at + 1] << 8;
    if (n < static_cast<unsigned>(kDefinitionFixedBytes) || n > defs.size() - at) break;
    const char* name = reinterpret_cast<const char*>(&defs[at + kDefinitionFixedBytes]);
    names.emplace_back(name, strnlen(name, std::min<size_t>(n - kDefinitionFixedBytes, kMaxNameChars)));
    at += n;
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  dir.Write("IN.ERF", data, size);
  std::string password;
  if (size >= static_cast<size_t>(pln::erf::kEmptyHeaderBytes)) {
    const uint32_t length = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    if (length >= static_cast<uint32_t>(pln::erf::kEmptyHeaderBytes) && length <= size)
      password = pln::erf::PasswordOfField(data + length - pln::erf::kPasswordFieldBytes);
  }
  const std::string folder = dir.path().string() + "/";
  HRATEFILE file = RATEIO_Initialize(folder.c_str(), "IN.ERF", password.c_str(), 0);
  if (!file) return 0;
  double doubles[130];
  float floats[130];
  uint8_t bytes[130];
  const int ages[] = {0, 1, 18, 45, 99, 120, -1, 255};
  for (const std::string& name : TableNames(data, size)) {
    for (int age : ages)
      for (int sex = 0; sex <= 2; ++sex) {
        RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, name.c_str(), age, sex, 1, 1, 1, 1, 1, 1, 1, 1, doubles);
        RATEIO_Read_Table(file, RATEIO_OUT_FLOAT, name.c_str(), age, sex, 0, 0, 0, 0, 0, 0, 0, 3, floats);
      }
    RATEIO_Read_Table(file, RATEIO_OUT_BYTE, name.c_str(), 30, 1, 1, 1, 1, 1, 1, 1, 1, 120, bytes);
    RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, name.c_str(), 30, 1, 2, 2, 2, 1, 1, 1, 1, 130, doubles);
    RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, name.c_str(), 30, 1, 1, 1, 1, 1, 1, 1, 1, -5, doubles);
  }
  RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, "", 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, doubles);
  RATEIO_Terminate(file);
  return 0;
}
