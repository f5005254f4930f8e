// rptool: the report language from the command line. Compiles a template and prints its byte code, runs a
// template on a text report over named values and writes its text, or writes a scrambled copy of a source.
// See README.md.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppConfig.h"
#include "DKERNEL.h"
#include "DMacroParser.h"
#include "DMemRecSet.h"
#include "DParser.h"
#include "DDiduRecordView.h"
#include "DRec.h"
#include "DRectReport.h"
#include "DSymTable.h"
#include "DTextReport.h"
#include "Dates.h"
#include "Didu.h"
#include "DiduStore.h"
#include "IDiduEngineAdaptor.h"
#include "MacroDump.h"
#include "ReportCache.h"
#include "DApplication.h"
#include "DDocument.h"
#include "DReportFrame.h"
#include "owl/mdi.h"
#include "owl/printer.h"
#include "win32/printers.h"
#include "owl/win/faces.h"

#include <QPixmap>
#include <QWidget>
#include "ReportOutput.h"
#include "ScrambledSource.h"
#include "Values.h"
#include "Vector.h"
#include "win32/files.h"
#include "win32/msgbox.h"

namespace {

const char kUsage[] =
    "usage: rptool COMMAND [OPTIONS] ARGUMENTS\n"
    "  rptool dump [--run FOLDER] [--macro] FILE\n"
    "  rptool text [--run FOLDER] [--reports FILE.dat] [--data FILE | --didu FILE.SRX --bank BANK.KWF...] SOURCE\n"
    "  rptool scramble [--run FOLDER] FILE\n"
    "  rptool layout [--run FOLDER] [--reports FILE.dat] [DATA] SOURCE\n"
    "  rptool pdf [--run FOLDER] [--reports FILE.dat] [--title TEXT] [DATA] SOURCE OUT.pdf\n"
    "  rptool png [--run FOLDER] [--reports FILE.dat] [--zoom P] [DATA] SOURCE DIR\n"
    "  rptool preview [--run FOLDER] [--reports FILE.dat] [--zoom P] [--page N] [--grab FILE.png]\n"
    "                 [--savepdf FILE.pdf] [--print PRINTER] [--line X1,Y1,X2,Y2] [DATA] SOURCE\n"
    "  DATA: --data FILE | --didu FILE.SRX --bank BANK.KWF... | --engine NAME --case FILE.SRF [--product N]\n";

// Every box is one line on the error output: "CAPTION: TEXT", line feeds written as \n.
class ErrorOutputBoxes : public pln::MessageBoxBackend {
 public:
  INT Show(HWND, LPCSTR text, LPCSTR caption, UINT style, WORD) override {
    std::string line = std::string(caption ? caption : "") + ": ";
    for (const char* p = text ? text : ""; *p; ++p) {
      if (*p == '\n') line += "\\n";
      else if (*p != '\r') line += *p;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return pln::DefaultButtonOf(style);
  }
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "rptool: %s\n", message.c_str());
  return 2;
}

struct Options {
  std::string command;
  std::string run;
  std::string reports;
  std::string data;
  std::string didu;
  std::vector<std::string> banks;
  bool macro = false;
  double zoom = 100;
  std::string engine;
  std::string caseFile;
  int product = 0;
  int page = 1;
  std::string grab;
  std::string savePdf;
  std::string print;  // a system printer the preview's print command prints on
  std::string title;  // the PDF's title, a caption template over the data (the source's name without one)
  bool line = false;
  double lineAt[4] = {0, 0, 0, 0};  // inches from the page's top-left corner
  std::vector<std::string> args;
};

// The run folder's BASIC.TYP is read once, by the symbol-table factory, with the run folder current.
bool LoadBasicTypes(const std::string& run, std::string& error) {
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
  const std::string host = pln::HostPath(run.c_str());
  if (::chdir(host.c_str()) != 0) {
    error = "cannot enter the run folder " + run;
    return false;
  }
  bool ok = true;
  try {
    GetDSymTableFactory().LoadBasicTypes();
  } catch (DParser::DXParser& e) {
    error = std::string(e.what()) + " (in the run folder " + run + ")";
    ok = false;
  }
  if (cwd[0] && ::chdir(cwd) != 0) ok = false;
  return ok;
}

std::string DefaultRunFolder() {
  CAppConfig::Init("");
  CAppConfig* config = CAppConfig::GetInstance();
  const char* run = config ? config->GetAppPath(CAppConfig::RUNPATH) : nullptr;
  std::string folder = run ? run : "";
  for (char& c : folder)
    if (c == '\\') c = '/';
  // A relative folder in vosk.ini is taken from the Windows folder.
  if (!folder.empty() && folder[0] != '/') folder = pln::WindowsFolder() + "/" + folder;
  return folder;
}

// ---- the data file

// Named values: one "NAME = VALUE" a line; VALUE is a number, a "text", a date YYYY-MM-DD, a vector
// [v1 v2 ...] (year 1 first), or "{" opening a record set whose records follow one a line, each
// "FIELD = VALUE; FIELD = VALUE", up to a line holding "}". '#' starts a comment outside quotes.
class DataFile {
 public:
  bool Read(const std::string& path, std::string& error);
  DDataManager* Manager() { return record.get(); }

 private:
  struct Value {
    int type = 0;  // 18 number, 15 text, 17 date, 1 vector, 106 set
    double number = 0;
    std::string text;
    LONG date = 0;
    std::vector<double> vector;
  };
  struct Field {
    std::string name;
    Value value;
  };
  struct Set {
    std::vector<std::vector<Field>> records;
  };

  static std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
  }
  static std::string StripComment(const std::string& s) {
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '"') quoted = !quoted;
      else if (s[i] == '#' && !quoted) return s.substr(0, i);
    }
    return s;
  }
  static bool IsName(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
  }
  bool ParseValue(const std::string& text, Value& v, std::string& error);
  bool ParseField(const std::string& text, Field& f, std::string& error);
  DSym* AddSymbol(DSymTable* table, const std::string& name, int type, std::string& error);
  bool Store(DRec& rec, DSymTable* table, const Field& f, std::string& error);

  int nextId = 1000;
  std::vector<Field> fields;
  std::vector<std::pair<std::string, Set>> sets;
  std::unique_ptr<DRec> record;
  std::vector<std::unique_ptr<DMemRecSet>> recordSets;
};

bool DataFile::ParseValue(const std::string& raw, Value& v, std::string& error) {
  const std::string t = Trim(raw);
  if (t.empty()) {
    error = "a value is missing";
    return false;
  }
  if (t[0] == '"') {
    if (t.size() < 2 || t.back() != '"') {
      error = "a text lacks its closing quote";
      return false;
    }
    v.type = 15;
    v.text = t.substr(1, t.size() - 2);
    return true;
  }
  if (t[0] == '[') {
    if (t.back() != ']') {
      error = "a vector lacks its closing ]";
      return false;
    }
    v.type = 1;
    std::istringstream in(t.substr(1, t.size() - 2));
    std::string item;
    while (in >> item) {
      if (item.back() == ',') item.pop_back();
      if (item.empty()) continue;
      char* end = nullptr;
      double d = std::strtod(item.c_str(), &end);
      if (!end || *end) {
        error = "not a number: " + item;
        return false;
      }
      v.vector.push_back(d);
    }
    return true;
  }
  int y, m, d;
  char tail;
  if (t.size() == 10 && std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3) {
    v.type = 17;
    v.date = DateToJulian(d, m, y);
    if (v.date <= 0) {
      error = "not a date: " + t;
      return false;
    }
    return true;
  }
  char* end = nullptr;
  v.number = std::strtod(t.c_str(), &end);
  if (!end || *end) {
    error = "not a value: " + t;
    return false;
  }
  v.type = 18;
  return true;
}

bool DataFile::ParseField(const std::string& text, Field& f, std::string& error) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    error = "expected NAME = VALUE";
    return false;
  }
  f.name = Trim(text.substr(0, eq));
  if (!IsName(f.name)) {
    error = "not a name: " + f.name;
    return false;
  }
  return ParseValue(text.substr(eq + 1), f.value, error);
}

bool DataFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(pln::HostPath(path.c_str()), std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  Set* open = nullptr;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    std::string t = Trim(StripComment(line));
    if (t.empty()) continue;
    if (open) {
      if (t == "}") {
        open = nullptr;
        continue;
      }
      std::vector<Field> rec;
      std::string part;
      bool quoted = false;
      std::string current;
      for (char c : t + ";") {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
          if (!Trim(current).empty()) {
            Field f;
            if (!ParseField(current, f, error)) {
              error = where + error;
              return false;
            }
            rec.push_back(f);
          }
          current.clear();
        } else {
          current += c;
        }
      }
      open->records.push_back(rec);
      continue;
    }
    const size_t eq = t.find('=');
    if (eq != std::string::npos && Trim(t.substr(eq + 1)) == "{") {
      const std::string name = Trim(t.substr(0, eq));
      if (!IsName(name)) {
        error = where + "not a name: " + name;
        return false;
      }
      sets.emplace_back(name, Set{});
      open = &sets.back().second;
      continue;
    }
    Field f;
    if (!ParseField(t, f, error)) {
      error = where + error;
      return false;
    }
    fields.push_back(f);
  }
  if (open) {
    error = path + ": a record set is not closed with }";
    return false;
  }
  // The symbols, then the values.
  DSymTable* table = LoadDynamicSymTable();
  std::vector<DSym*> syms;
  for (const Field& f : fields)
    if (!AddSymbol(table, f.name, f.value.type, error)) return false;
  for (auto& s : sets)
    if (!AddSymbol(table, s.first, 106, error)) return false;
  record = std::make_unique<DRec>(table, nullptr, 0);
  for (const Field& f : fields)
    if (!Store(*record, table, f, error)) return false;
  for (auto& s : sets) {
    DSymTable* inner = LoadDynamicSymTable();
    for (const auto& rec : s.second.records)
      for (const Field& f : rec)
        if (!inner->Lookup(f.name.c_str()) && !AddSymbol(inner, f.name, f.value.type, error)) return false;
    auto set = std::make_unique<DMemRecSet>(inner, nullptr);
    for (const auto& rec : s.second.records) {
      set->Append();
      for (const Field& f : rec)
        if (!Store(*set, inner, f, error)) return false;
      set->Flush();
    }
    // The set stands on its first record, as an engine's result set does.
    set->GoTop();
    record->PokeDataManager(table->Lookup(s.first.c_str()), set.get());
    recordSets.push_back(std::move(set));
  }
  return true;
}

DSym* DataFile::AddSymbol(DSymTable* table, const std::string& name, int type, std::string& error) {
  if (table->Lookup(name.c_str())) {
    error = "named twice: " + name;
    return nullptr;
  }
  const char* word = type == 18 ? "DOUBLE" : type == 15 ? "STRING" : type == 17 ? "DATE" : type == 1 ? "VECTOR" : "QUERY";
  DParser p(word, static_cast<unsigned>(std::strlen(word)));
  DSym* sym = table->AddOne(name.c_str(), nextId++, p);
  if (!sym) error = "the run folder's BASIC.TYP lacks the type " + std::string(word);
  return sym;
}

bool DataFile::Store(DRec& rec, DSymTable* table, const Field& f, std::string& error) {
  DSym* sym = table->Lookup(f.name.c_str());
  if (!sym || sym->GetCode() != f.value.type) {
    error = "the field " + f.name + " holds values of two kinds";
    return false;
  }
  switch (f.value.type) {
    case 18: rec.PokeDouble(sym, f.value.number); break;
    case 15: rec.PokeString(sym, f.value.text.c_str()); break;
    case 17: rec.PokeJulian(sym, TJulian(f.value.date)); break;
    case 1: {
      HVector v = VecCreate(2, 0, 0);
      for (size_t i = 0; i < f.value.vector.size(); ++i) VecLLSetValI(v, static_cast<INT>(i), f.value.vector[i]);
      rec.PokeVector(sym, v);
      VecDestroy(v);
      break;
    }
    default: break;
  }
  return true;
}

// ---- a DIDU text file

// The instances of a keyword store as nested record sets, one per subclass that has instances, named as the bank
// names the subclass; each keyword is a field named as the bank names it, its id the keyword's number.
class DiduData {
 public:
  ~DiduData() {
    view.Clear();
    if (store && owned) DIDU_Terminate(store);
  }
  bool Read(const std::string& file, const std::vector<std::string>& banks, std::string& error);
  // The sets of a store someone else owns; extra names one more record-set field (id extraId) beside the
  // subclasses' own.
  void View(HDIDU other, const std::string& extra, int extraId) {
    store = other;
    owned = false;
    view.Build(store, extra, extraId);
  }
  DRec* Record() { return view.Record(); }
  DDataManager* Manager() { return view.Record(); }

 private:
  HDIDU store = nullptr;
  bool owned = true;
  DDiduRecordView view;
};

bool DiduData::Read(const std::string& file, const std::vector<std::string>& banks, std::string& error) {
  for (const std::string& bank : banks) {
    if (::access(pln::HostPath(bank.c_str()).c_str(), R_OK) != 0) {
      error = "cannot read the keyword bank " + bank;
      return false;
    }
    if (!store) {
      store = DIDU_Initialize(nullptr, GetSystemJulian(), bank.c_str());
      if (!store) {
        error = "not a keyword bank: " + bank;
        return false;
      }
      SERFIO_DisposeAllInstances(store);
    } else {
      DIDU_LoadKeywordFile(store, bank.c_str(), 0);
    }
  }
  if (::access(pln::HostPath(file.c_str()).c_str(), R_OK) != 0) {
    error = "cannot read " + file;
    return false;
  }
  if (!DIDU_ReadDIDUFile(store, file.c_str())) {
    error = "not a DIDU text file of these banks: " + file;
    return false;
  }
  view.Build(store);
  return true;
}

// ---- a calculated case

// The rates folder of VOSK.INI, ending with a separator; relative folders are taken from the Windows folder.
std::string RatesFolder() {
  char buffer[512] = {};
  GetPrivateProfileStringA("V34.00", "Rates", "", buffer, sizeof buffer, "VOSK.INI");
  std::string folder = buffer;
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  if (folder.empty()) return folder;
  if (folder[0] != '/') folder = pln::WindowsFolder() + "/" + folder;
  if (folder.back() != '/') folder += '/';
  return folder;
}

// An engine adaptor whose store holds the case as it was read: the calculation takes it as its input.
class CaseAdaptor : public IDiduEngineAdaptor {
 public:
  CaseAdaptor(const char* dll, int product) : IDiduEngineAdaptor(dll, product, nullptr, nullptr) {}
  bool DoPreCalcProcessing() override { return true; }
};

// Engines the tool calculates: their banks (the standard layout, then the engine's own) and the symbol table
// of their report results.
struct EngineKind {
  const char* name;
  int product;
  const char* bank;
  const char* results;
  const char* dictionary;  // the run folder's symbol database that holds the result table
};
constexpr EngineKind kEngines[] = {{"ulcalc", 21, "DIVARAV.KWF", "ULRESLTS", "ULCTL.CTL"},
                                   {"lifecalc", 9, "VUDOZARE.KWF", "LFRESLTS", "LFCTL.CTL"}};

// A case calculated by an engine plug-in: the case's own values as nested record sets by subclass (as with
// --didu), and the engine's result table as the record set named by its symbol table, over the report cursor
// of the first result set.
class EngineData {
 public:
  ~EngineData() {
    if (adaptor && results) adaptor->ClosePmTable(results);
    view.reset();
    adaptor.reset();
  }
  bool Open(const std::string& engine, const std::string& file, int product, const std::string& run,
            std::string& error) {
    const EngineKind* kind = nullptr;
    for (const EngineKind& k : kEngines)
      if (engine == k.name) kind = &k;
    if (!kind) {
      error = "no engine named " + engine + " (ulcalc, lifecalc)";
      return false;
    }
    const std::string rates = RatesFolder();
    for (const char* bank : {"RAREVED.KWF", kind->bank})
      if (rates.empty() || ::access((rates + bank).c_str(), R_OK) != 0) {
        error = std::string("no ") + bank + " in the rates folder \"" + rates + "\" of VOSK.INI";
        return false;
      }
    if (::access(pln::HostPath(file.c_str()).c_str(), R_OK) != 0) {
      error = "cannot read " + file;
      return false;
    }
    // The result symbols come from the run folder's symbol database.
    const std::string dictionary = run + "/" + kind->dictionary;
    if (::access(pln::HostPath(dictionary.c_str()).c_str(), R_OK) != 0 || !LoadSymDataBase(dictionary.c_str())) {
      error = "cannot read the symbol database " + dictionary;
      return false;
    }
    // The adaptor's store opens its standard bank in the configured rates folder.
    CAppConfig::Init("");
    adaptor = std::make_unique<CaseAdaptor>((engine + ".DLL").c_str(), product ? product : kind->product);
    if (!adaptor->GetDidu()) {
      error = "the keyword banks of the rates folder " + rates + " could not be opened";
      return false;
    }
    if (!adaptor->GetChain()) {
      error = "the engine " + engine + " could not be loaded";
      return false;
    }
    HDIDU store = adaptor->GetDidu();
    DIDU_LoadKeywordFile(store, (rates + kind->bank).c_str(), 256);
    if (!DIDU_ReadDIDUFile(store, pln::HostPath(file.c_str()).c_str()) && SERFPEEK_NumSubClasses(store, 4) < 1) {
      error = file + " holds no proposal";
      return false;
    }
    try {
      adaptor->Calculate();
    } catch (const std::exception& e) {
      error = std::string("the calculation failed: ") + e.what();
      return false;
    } catch (const char* text) {
      error = std::string("the calculation failed: ") + (text ? text : "unknown");
      return false;
    } catch (...) {
      error = "the calculation failed";
      return false;
    }
    results = adaptor->OpenPmTable(kind->results, 2);
    if (!results) {
      error = std::string("the engine gives no result table ") + kind->results;
      return false;
    }
    view = std::make_unique<DiduData>();
    view->View(store, kind->results, kResultsField);
    DSym* sym = view->Record()->GetSymTable()->Lookup(kResultsField);
    if (!sym || sym->GetCode() != 106) {
      error = std::string("the case already has values named ") + kind->results;
      return false;
    }
    view->Record()->PokeDataManager(sym, results);
    results->Rewind();
    results->Skip(1);
    return true;
  }
  DDataManager* Manager() { return view ? view->Manager() : nullptr; }

 private:
  static constexpr int kResultsField = 9000;
  std::unique_ptr<CaseAdaptor> adaptor;
  std::unique_ptr<DiduData> view;
  DRecSet* results = nullptr;
};

// ---- commands

int Dump(const Options& o) {
  if (o.args.size() != 1) return Fail("dump takes one FILE");
  const std::string& file = o.args[0];
  DMacroKernel kernel(nullptr);
  DRec variables(LoadDynamicSymTable(), &kernel, 0);
  DBuffer code(1024, 1024);
  int ok = 0;
  try {
    if (o.macro) {
      DMacroParser parser(file.c_str(), &variables, &kernel);
      ok = parser.Compile(&code);
    } else {
      DEmbeddedMacroParser parser(file.c_str(), &variables, &kernel);
      ok = parser.Compile(&code);
    }
  } catch (DParser::DXParser& e) {
    MessageBoxA(nullptr, e.what(), "Parser Exception", MB_OK);
    ok = 0;
  }
  for (const std::string& line : DumpMacroCode(code, true)) std::printf("%s\n", line.c_str());
  return ok ? 0 : 1;
}

// The values a template runs over: a data file, a DIDU text file over its banks, or a calculated case.
struct Data {
  DataFile data;
  DiduData didu;
  EngineData engine;
  DDataManager* manager = nullptr;

  bool Open(const Options& o, std::string& error) {
    if (!o.data.empty()) {
      if (!data.Read(o.data, error)) return false;
      manager = data.Manager();
    } else if (!o.didu.empty()) {
      if (o.banks.empty()) {
        error = "--didu needs at least one --bank";
        return false;
      }
      if (!didu.Read(o.didu, o.banks, error)) return false;
      manager = didu.Manager();
    } else if (!o.engine.empty()) {
      if (!engine.Open(o.engine, o.caseFile, o.product, o.run, error)) return false;
      manager = engine.Manager();
    }
    return true;
  }
};

// The template's text when SOURCE names a readable file; empty (and no error) for a template name.
bool SourceText(const std::string& source, bool& isFile, std::string& text, std::string& error) {
  isFile = ::access(pln::HostPath(source.c_str()).c_str(), R_OK) == 0;
  if (!isFile) {
    if (source.find('/') != std::string::npos) {
      error = "cannot read " + source;
      return false;
    }
    return true;
  }
  try {
    DParser file(source.c_str());
    text.assign(file.GetPtr(0));
  } catch (DParser::DXParser& e) {
    error = e.what();
    return false;
  }
  return true;
}

// What a page command builds: the report container set up as the template cache, the values the template runs
// over, and its source (a file's text, or a template the container holds).
struct PageSource {
  std::unique_ptr<CReportCache> cache;
  Data data;
  bool isFile = false;
  std::string text;

  ~PageSource() {
    if (cache) CReportCache::SetInstance(nullptr);
  }

  bool Open(const Options& o, const std::string& source, std::string& error) {
    const std::string container = o.reports.empty() ? o.run + "/reports.dat" : o.reports;
    cache = std::make_unique<CReportCache>(container);
    CReportCache::SetInstance(cache.get());
    if (!data.Open(o, error) || !SourceText(source, isFile, text, error)) return false;
    if (!isFile && !cache->GetReport(source)) {
      error = "no file and no template named " + source + " in " + container;
      return false;
    }
    return true;
  }
};

int Pages(const Options& o) {
  const size_t want = o.command == "layout" ? 1 : 2;
  if (o.args.size() != want)
    return Fail(o.command + (want == 1 ? " takes one SOURCE" : o.command == "pdf" ? " takes SOURCE OUT.pdf" : " takes SOURCE DIR"));
  if (!(o.zoom > 0 && o.zoom <= 1000)) return Fail("--zoom takes a percentage from 1 to 1000");
  const std::string& source = o.args[0];
  std::string error;
  PageSource in;
  if (!in.Open(o, source, error)) return Fail(error);
  DRectReport report(in.data.manager);
  const int compiled = in.isFile ? report.PlugCompile(in.text.c_str(), static_cast<unsigned>(in.text.size()))
                              : report.Compile(source.c_str());
  ReportOutputResult result;
  if (o.command == "layout") {
    bool ran = false;
    if (!BuildReportForPrinter(report, ran, error)) return Fail(error);
    const std::string layout = ReportLayoutText(report);
    std::fwrite(layout.data(), 1, layout.size(), stdout);
    result.ran = ran;
    result.written = true;
  } else if (o.command == "pdf") {
    std::string title = source;
    if (!o.title.empty()) {
      // Expanded as a window caption is: the text, with the values its macros read.
      DTextReport caption(o.title.c_str(), static_cast<unsigned>(o.title.size()), in.data.manager);
      caption.Build(nullptr, 0);
      const char* text = caption.Plug();
      title = text ? text : "";
    }
    result = WriteReportPdf(report, o.args[1], title);
  } else {
    result = WriteReportPng(report, o.zoom, o.args[1]);
  }
  if (!result.written) return Fail(result.error);
  return compiled && result.ran ? 0 : 1;
}

int Text(const Options& o) {
  if (o.args.size() != 1) return Fail("text takes one SOURCE");
  const std::string& source = o.args[0];
  std::unique_ptr<CReportCache> cache;
  std::string container = o.reports.empty() ? o.run + "/reports.dat" : o.reports;
  cache = std::make_unique<CReportCache>(container);
  CReportCache::SetInstance(cache.get());
  Data data;
  std::string error;
  if (!data.Open(o, error)) return Fail(error);
  DDataManager* dm = data.manager;

  std::string host = pln::HostPath(source.c_str());
  bool isFile = ::access(host.c_str(), R_OK) == 0;
  std::unique_ptr<DTextReport> report;
  if (isFile) {
    std::string text;
    try {
      DParser file(source.c_str());
      text.assign(file.GetPtr(0));
    } catch (DParser::DXParser& e) {
      return Fail(e.what());
    }
    report = std::make_unique<DTextReport>(text.c_str(), static_cast<unsigned>(text.size()), dm);
  } else {
    if (source.find('/') != std::string::npos) return Fail("cannot read " + source);
    report = std::make_unique<DTextReport>("", 0, dm);
    if (!cache->GetReport(source)) {
      CReportCache::SetInstance(nullptr);
      return Fail("no file and no template named " + source + " in " + container);
    }
    report->Compile(source.c_str());
  }
  const char* out = report->Plug();
  std::fwrite(out, 1, std::strlen(out), stdout);
  const int status = report->GetCompileResult() && report->GetRunResult() ? 0 : 1;
  report.reset();
  CReportCache::SetInstance(nullptr);
  return status;
}

// The window as shown, whole, written as a PNG image.
bool GrabWindow(HWND window, const std::string& file) {
  return pln::win::GrabWindowToPng(window, file.c_str());
}

// A line drawn with the frame's line command, as the mouse draws it, then clicked on so that its tracker shows.
void DrawAndTrackLine(DReportFrame* frame, const double* inches) {
  DReportWindow* window = frame->GetReportWindow();
  auto at = [window](double x, double y) {
    POINT p{static_cast<LONG>(x * 1440), static_cast<LONG>(-y * 1440)};
    LPtoDP(window->GetWindowDC(), &p, 1);
    return MAKELPARAM(p.x, p.y);
  };
  frame->SendMessage(WM_COMMAND, CM_DRAWLINE);
  window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(inches[0], inches[1]));
  window->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(inches[2], inches[3]));
  window->SendMessage(WM_LBUTTONUP, 0, at(inches[2], inches[3]));
  // The press on the line's middle starts the tracker's drag loop, which takes the release waiting for it.
  const LPARAM middle = at((inches[0] + inches[2]) / 2, (inches[1] + inches[3]) / 2);
  window->PostMessage(WM_LBUTTONUP, 0, middle);
  window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, middle);
}

// The document of the preview: the data the template runs over, registered under it.
class PreviewDocument : public DDocument {
 public:
  explicit PreviewDocument(DDataManager* data) : DDocument(nullptr, nullptr, nullptr), data(data) {
    if (data) RegisterDataManager(data);
  }
  ~PreviewDocument() override {
    if (data) UnRegisterDataManager(data);
  }

 private:
  DDataManager* data;
};

// The report shown as the desktop shows it: an application with an MDI frame and a report frame over the
// document, at the zoom and on the page asked for; grabbed to PNG, printed to PDF, or left open.
int Preview(const Options& o) {
  if (o.args.size() != 1) return Fail("preview takes one SOURCE");
  if (!(o.zoom > 0 && o.zoom <= 1000)) return Fail("--zoom takes a percentage from 1 to 1000");
  if (!o.grab.empty() || !o.savePdf.empty() || !o.print.empty()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string& source = o.args[0];
  std::string error;
  PageSource in;
  if (!in.Open(o, source, error)) return Fail(error);

  pln::print::UseHeadlessPrinting();
  DApplication app("rptool preview");
  auto* client = new TMDIClient;
  auto* main = new TDecoratedMDIFrame("Plenora preview", 0, *client, false);
  main->Attr.W = 1000;
  main->Attr.H = 800;
  app.SetMainWindow(main);
  if (!main->Create()) return Fail("cannot make the main window");
  main->ShowWindow(SW_SHOW);
  auto* document = new PreviewDocument(in.data.manager);  // the frame deletes it
  auto* frame = new DReportFrame(source.c_str(), main, document);
  frame->Attr.W = 960;
  frame->Attr.H = 740;
  if (!frame->Create()) return Fail("cannot make the report frame");
  document->CreateReportView(frame);
  DReportWindow* window = frame->GetReportWindow();
  if (!window) return Fail("no report window");
  int compiled = 1;
  if (in.isFile) {
    compiled = window->GetReport()->PlugCompile(in.text.c_str(), static_cast<unsigned>(in.text.size()));
    window->BuildReport(true, false, nullptr);
  } else {
    document->SetProfile(source.c_str());
    window->BuildReport(true, false, nullptr);
  }
  window->SetPercentScale(o.zoom);
  if (o.page > window->NumPages()) return Fail("the report has " + std::to_string(window->NumPages()) + " pages");
  for (int p = 1; p < o.page; ++p) window->NextPage();
  ::SendMessageA(client->HWindow, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(frame->HWindow), 0);
  app.PumpWaitingMessages();
  if (o.line) DrawAndTrackLine(frame, o.lineAt);
  app.PumpWaitingMessages();
  int status = compiled ? 0 : 1;
  if (!o.grab.empty()) {
    if (!GrabWindow(window->HWindow, o.grab)) return Fail("cannot write " + o.grab);
  }
  if (!o.savePdf.empty()) {
    namespace fs = std::filesystem;
    fs::path out = fs::absolute(o.savePdf);
    // The PDF printer names its file after the job in its folder; the user's folder setting comes back after.
    char previous[1024] = "";
    const bool had = GetProfileStringA("Plenora PDF", "Folder", "", previous, sizeof previous) > 0;
    WriteProfileStringA("Plenora PDF", "Folder", out.parent_path().string().c_str());
    app.GetPrinterA()->SetDevice("Plenora PDF");
    std::string name = out.stem().string();
    const bool aborted = frame->SavePDF(name);
    WriteProfileStringA("Plenora PDF", "Folder", had ? previous : nullptr);
    if (aborted) {
      std::fprintf(stderr, "rptool: printing %s aborted\n", o.savePdf.c_str());
      status = 1;
    }
  }
  if (!o.print.empty()) {
    // The system's printers; the print command's dialog, with nobody to answer it, takes the printer given.
    pln::print::InstallQtPrinting();
    pln::PrinterEntry entry;
    if (!pln::FindPrinter(o.print, &entry)) return Fail("no printer named " + o.print);
    app.GetPrinterA()->SetDevice(entry.name);
    frame->SendMessage(WM_COMMAND, CM_REPORTPRINT);
    if (frame->IsPrintingAborted()) {
      std::fprintf(stderr, "rptool: printing on %s failed\n", entry.name.c_str());
      status = 1;
    }
  }
  // The frame made here is the main window: the loop runs until it closes (Run would make a main window of
  // its own, a second, empty one that outlives this frame).
  if (o.grab.empty() && o.savePdf.empty() && o.print.empty()) {
    status = app.MessageLoop() == 0 ? status : 1;
    return status;
  }
  main->Destroy();
  return status;
}

int Scramble(const Options& o) {
  if (o.args.size() != 1) return Fail("scramble takes one FILE");
  return WriteScrambledSource(o.args[0].c_str(), nullptr) ? 0 : 1;
}

}  // namespace

// fontconfig keeps its pattern cache to the end of the process (outside our code); the page commands' fonts load
// it, so a sanitizer build's leak check leaves it out.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  static ErrorOutputBoxes boxes;
  pln::InstallMessageBoxes(&boxes);
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  Options o;
  o.command = argv[1];
  const bool withData = o.command == "text" || o.command == "layout" || o.command == "pdf" || o.command == "png" ||
                        o.command == "preview";
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--run") {
      if (!value(o.run)) return Fail("--run needs a FOLDER");
    } else if (a == "--reports" && withData) {
      if (!value(o.reports)) return Fail("--reports needs a FILE");
    } else if (a == "--data" && withData) {
      if (!value(o.data)) return Fail("--data needs a FILE");
    } else if (a == "--didu" && withData) {
      if (!value(o.didu)) return Fail("--didu needs a FILE");
    } else if (a == "--engine" && withData) {
      if (!value(o.engine)) return Fail("--engine needs a NAME");
    } else if (a == "--case" && withData) {
      if (!value(o.caseFile)) return Fail("--case needs a FILE");
    } else if (a == "--product" && withData) {
      std::string n;
      char* end = nullptr;
      if (!value(n) || (o.product = static_cast<int>(std::strtol(n.c_str(), &end, 10)), !end || *end || o.product <= 0))
        return Fail("--product needs a number");
    } else if (a == "--page" && o.command == "preview") {
      std::string n;
      char* end = nullptr;
      if (!value(n) || (o.page = static_cast<int>(std::strtol(n.c_str(), &end, 10)), !end || *end || o.page <= 0))
        return Fail("--page needs a number");
    } else if (a == "--grab" && o.command == "preview") {
      if (!value(o.grab)) return Fail("--grab needs a FILE.png");
    } else if (a == "--line" && o.command == "preview") {
      std::string v;
      int used = -1;
      double* l = o.lineAt;
      if (!value(v) || std::sscanf(v.c_str(), "%lf,%lf,%lf,%lf%n", &l[0], &l[1], &l[2], &l[3], &used) != 4 ||
          used != static_cast<int>(v.size()) || !std::all_of(l, l + 4, [](double d) { return d >= 0 && d <= 100; }))
        return Fail("--line needs X1,Y1,X2,Y2 in inches");
      o.line = true;
    } else if (a == "--title" && o.command == "pdf") {
      if (!value(o.title)) return Fail("--title needs a TEXT");
    } else if (a == "--savepdf" && o.command == "preview") {
      if (!value(o.savePdf)) return Fail("--savepdf needs a FILE.pdf");
    } else if (a == "--print" && o.command == "preview") {
      if (!value(o.print)) return Fail("--print needs a PRINTER");
    } else if (a == "--zoom" && (o.command == "png" || o.command == "preview")) {
      std::string z;
      char* end = nullptr;
      if (!value(z) || (o.zoom = std::strtod(z.c_str(), &end), !end || *end)) return Fail("--zoom needs a number");
    } else if (a == "--bank" && withData) {
      std::string bank;
      if (!value(bank)) return Fail("--bank needs a FILE");
      o.banks.push_back(bank);
    } else if (a == "--macro" && o.command == "dump") {
      o.macro = true;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return Fail("unknown option " + a + "\n" + kUsage);
    } else {
      o.args.push_back(a);
    }
  }
  if (o.command != "dump" && o.command != "scramble" && !withData)
    return Fail("unknown command " + o.command + "\n" + kUsage);
  if ((!o.data.empty()) + (!o.didu.empty()) + (!o.engine.empty()) > 1)
    return Fail("give one of --data, --didu and --engine");
  if (o.engine.empty() != o.caseFile.empty()) return Fail("--engine and --case go together");
  if (o.run.empty()) o.run = DefaultRunFolder();
  if (o.run.empty()) return Fail("no run folder: give --run FOLDER or set RUNPATH in vosk.ini");
  std::string error;
  if (!LoadBasicTypes(o.run, error)) return Fail(error);
  DMacroKernel::SetRunFolder(o.run);
  // A calculated case's dumps may go to the output folder the tool was given.
  if (o.command == "pdf" && o.args.size() == 2) pln::GrantFolderOf(o.args[1], pln::FolderUse::Write);
  if (o.command == "png" && o.args.size() == 2) pln::GrantFolder(pln::HostPath(o.args[1].c_str()), pln::FolderUse::Write);
  if (!o.savePdf.empty()) pln::GrantFolderOf(o.savePdf, pln::FolderUse::Write);
  if (o.command == "dump") return Dump(o);
  if (o.command == "text") return Text(o);
  if (o.command == "preview") return Preview(o);
  if (withData) return Pages(o);
  return Scramble(o);
}
