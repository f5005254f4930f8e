// Data files (CDataFileReader) as the validators and caches read them: open, read every section the file
// lists whole, as a table and as key values; then write the sections again with the writer, which must read
// back to the same sections.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzKit.h"
#include "sharedcore/DataFileReader.h"

namespace {

struct Listed {
  std::string name;
  bool binary;
};

// The sections the file names on its header lines ("#T <length> <name>", "#B ..."), as a caller that knows the
// layout would list them; lengths are not trusted, every line is looked at.
std::vector<Listed> ListSections(std::string_view text) {
  std::vector<Listed> out;
  size_t at = 0;
  while (at < text.size() && out.size() < 32) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.size() > 3 && line[0] == '#' && (line[1] == 'T' || line[1] == 'B') && line[2] == ' ') {
      size_t blank = line.find(' ', 3);
      if (blank != std::string_view::npos) out.push_back({std::string(line.substr(blank + 1)), line[1] == 'B'});
    }
    at = end + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  const std::string path = dir.Write("IN.DF", data, size);
  CDataFileReader reader(path);
  if (!reader.IsValid()) {
    reader.GetError();
    if (std::unique_ptr<char[]>(reader.GetData("x"))) fuzzkit::Fail("a refused file gave a section");
    return 0;
  }
  const std::vector<Listed> sections = ListSections(std::string_view(reinterpret_cast<const char*>(data), size));
  CDataFileWriter writer;
  std::vector<std::pair<std::string, std::string>> written;  // name, bytes
  for (const Listed& s : sections) {
    size_t length = 0;
    std::unique_ptr<char[]> body(reader.GetData(s.name, &length));
    if (!body) continue;  // a name inside another section's bytes
    std::string bytes(body.get(), length);
    if (!s.binary) {
      reader.GetTable(s.name);
      size_t from = 0;
      for (int n = 0; n < 8 && from < bytes.size(); ++n) {
        const size_t eq = bytes.find('=', from);
        const size_t nl = bytes.find('\n', from);
        if (eq != std::string::npos && (nl == std::string::npos || eq < nl))
          reader.GetParamValue(bytes.substr(from, eq - from), "x");
        if (nl == std::string::npos) break;
        from = nl + 1;
      }
      std::vector<double> v;
      CDataFileReader::ParseVectorDouble(v, bytes);
    }
    const bool added = s.binary ? writer.AddBytes(s.name, bytes.data(), bytes.size()) : writer.AddText(s.name, bytes);
    if (added) written.emplace_back(s.name, bytes);
  }
  CDataFileReader copy(reader);
  std::unique_ptr<char[]> first(copy.GetData(sections.empty() ? "" : sections[0].name));

  if (!writer.Write(dir / "OUT.DF")) fuzzkit::Fail("the writer could not write");
  CDataFileReader again(dir / "OUT.DF");
  if (!again.IsValid()) fuzzkit::Fail("a written file does not read");
  for (const auto& [name, bytes] : written) {
    size_t length = 0;
    std::unique_ptr<char[]> back(again.GetData(name, &length));
    if (!back || std::string(back.get(), length) != bytes) fuzzkit::Fail("a section reads back other bytes");
  }
  return 0;
}
