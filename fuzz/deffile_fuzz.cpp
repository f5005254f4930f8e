// Definition files (.CTL symbol databases, .TCC type databases, plain and scrambled) and the text reader
// under them (DParser). The first byte picks the kind; the rest is the file. A database that loads is walked
// table by table, symbol by symbol (descriptions in every language, the code sets of enumerated symbols);
// every database is given up after the run. The reader's token calls are also driven over the bytes as they
// are.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DParser.h"
#include "DSymTable.h"
#include "FuzzKit.h"
#include "RecordKit.h"

namespace {

// The names after "#define" at the start of a line, as a caller that knows the layout lists its tables.
std::vector<std::string> Defined(std::string_view text) {
  std::vector<std::string> names;
  size_t at = 0;
  while ((at = text.find("#define", at)) != std::string_view::npos && names.size() < 16) {
    at += 7;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    size_t end = at;
    while (end < text.size() && text[end] > ' ') ++end;
    names.emplace_back(text.substr(at, end - at));
  }
  return names;
}

void WalkTable(DSymTable* table) {
  if (!table) return;
  table->GetSymTableName();
  for (int i = 0; i < table->GetCount() && i < 256; ++i) {
    DSym* sym = table->GetAt(i);
    if (!sym) fuzzkit::Fail("a table position holds no symbol");
    for (int language : {1, 4, 40}) sym->GetDescription(language);
    if (table->Lookup(sym->GetId()) == nullptr) fuzzkit::Fail("a symbol is not found by its id");
    sym->GetTypeCodes();
  }
}

// The reader's tokens over the bytes: every call either takes a token or leaves the position. The number
// takes answer true over no digits at all; only one that moved took a token, else the next kind is tried.
void Tokens(const uint8_t* data, size_t size) {
  DParser p(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
  std::string word, line, quoted;
  char small[8];
  int n;
  double x;
  for (int steps = 0; !p.Eof() && steps < 4096; ++steps) {
    p.SkipWhiteSpace();
    const long at = p.GetPost();
    const auto took = [&](bool ok) { return ok && p.GetPost() != at; };
    if (took(p.TakeInteger(n)) || took(p.TakeDouble(x)) || took(p.TakeQuoted(quoted)) || took(p.TakeWord(word)) ||
        took(p.TakeAlphaNumeric(small, sizeof small)) || took(p.TakeNumeric(small, sizeof small)))
      continue;
    if (p.GetPost() != at) fuzzkit::Fail("a take that took nothing moved the position");
    if (!p.Advance(1)) break;
  }
  p.SetPost(0);
  while (p.TakeLine(line)) {
  }
  p.SetPost(0);
  try {
    p.SkipWord("#define");
  } catch (const DParser::DXParser&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  recordkit::Init();
  fuzzkit::RunFolder dir;
  const int kind = data[0] % 3;
  ++data, --size;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string file = dir.Write(kind == 1 ? "IN.TCC" : "IN.CTL", data, size);
  bool symbolsLoaded = false;
  try {
    if (kind == 0) {
      LoadSymDataBase(file.c_str());
      symbolsLoaded = true;
      for (const std::string& name : Defined(text)) WalkTable(LoadSymTable(name.c_str()));
    } else if (kind == 1) {
      LoadTypeDataBase(file.c_str());
      for (const std::string& name : Defined(text)) WalkTable(LoadTypeCodeSet(name.c_str()));
    } else {
      // A table of a record's own: it belongs to the caller, who deletes it.
      const std::unique_ptr<DSymTable> table(LoadDynamicSymTable());
      DParser p(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
      table->Extend(p);
      WalkTable(table.get());
    }
  } catch (const DParser::DXParser&) {
    // refused whole, with its message
  }
  Tokens(data, size);
  ClearTypeDatabase();
  // Only a symbol database that loaded adds tables (a refused one adds none, the other kinds only look tables
  // up): then the installation's own definitions are made again, as before the run.
  if (symbolsLoaded) {
    ClearSymDatabase();
    LoadSymDataBase("FUZZ.CTL");
  }
  return 0;
}
