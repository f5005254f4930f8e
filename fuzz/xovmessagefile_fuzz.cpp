// Message files as msgkit's manager reads them: a file that does not read whole is refused with why and nothing;
// what reads is written back and reads again to the same header and blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzKit.h"
#include "MessageMngr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  xov::HeaderRecord header{};
  std::vector<xov::FileBlock> blocks;
  std::string why;
  if (!xov::ReadMessageFile(bytes, size, header, blocks, why)) {
    if (why.empty() || !blocks.empty()) std::abort();
    return 0;
  }
  fuzzkit::RunFolder run;
  const std::string file = (run.path() / "m.anp").string();
  if (blocks.empty()) return 0;
  if (!xov::WriteMessageFile(file.c_str(), header, blocks)) std::abort();
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  xov::HeaderRecord again{};
  std::vector<xov::FileBlock> back;
  if (!xov::ReadMessageFile(written.data(), written.size(), again, back, why)) std::abort();
  if (std::memcmp(&again, &header, sizeof header) != 0 || back.size() != blocks.size()) std::abort();
  for (size_t i = 0; i < back.size(); ++i)
    if (back[i].type != blocks[i].type || back[i].text != blocks[i].text || back[i].recorded != blocks[i].recorded)
      std::abort();
  return 0;
}
