// propctl: makes, opens, changes, prints, saves and dumps the proposals of an installation without a display,
// for every product family that registers with it (tools/README.md, Family.h).
//
//   propctl [--family F] [new] [OPTIONS] [SCRIPT...]       a new proposal with its defaults, then the scripts
//   propctl [--family F] open ID [OPTIONS] [SCRIPT...]     the stored proposal ID, then the scripts
//   propctl [--family F] import-didu FILE [OPTIONS] [SCRIPT...]  a new proposal from a DIDU keyword file
//   propctl [--family F] import FILE [OPTIONS] [SCRIPT...]       a new proposal from an exported proposal file
//   propctl [--family F] list                              "ID<TAB>NAME" per stored proposal
//
// The family is --family's, else the first line of the first script ("family F"). The installation is the one
// PLENORA_WINDIR names. A line that does not read stops the run with "propctl: FILE:LINE: message" and status
// 1: nothing after it runs, nothing is saved. An exception a line meets prints "exception=TEXT": after a call
// line the run goes on, after any other the run stops with status 1. Usage errors give status 2. Message boxes
// go to the error output as "propctl: CAPTION: TEXT".
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "DDllLoader.h"
#include "DFlatFileFactory.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "Family.h"
#include "Screens.h"
#include "Switch.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "win32/msgbox.h"

namespace propctl {

std::string SaveRefused(GSession* session) {
  const std::string why = session ? pln::Utf8From1252(session->StoreFailure()) : std::string();
  return why.empty() ? "the proposal cannot be saved" : "the proposal cannot be saved: " + why;
}

namespace {

std::map<std::string, Family>& Registry() {
  static std::map<std::string, Family> families;
  return families;
}

// Boxes the document shows go to the error output.
class ErrorBoxes : public pln::MessageBoxBackend {
 public:
  // Told on standard error; answered by the headless boxes: the script's next answer line, else the default button.
  INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) override {
    std::fprintf(stderr, "%s: %s: %s\n", Tool(), caption ? caption : "", text ? text : "");
    return pln::HeadlessBoxes().Show(owner, text, caption, style, language);
  }
};

std::string FamilyNames() {
  std::string names;
  for (const Family* f : Families()) names += (names.empty() ? "" : "|") + std::string(f->name);
  return names;
}

int Usage(const std::string& why, bool shorthand) {
  const std::string t = Tool();
  const std::string family = shorthand ? "" : " [--family " + FamilyNames() + "]";
  const std::string opening = shorthand ? "" : "[new] ";
  std::fprintf(stderr,
               "%s: %s\nusage: %s%s %s[OPTIONS] [SCRIPT...]\n       %s%s open ID [OPTIONS] [SCRIPT...]\n"
               "       %s%s import-didu FILE [OPTIONS] [SCRIPT...]\n       %s%s import FILE [OPTIONS] [SCRIPT...]\n"
               "       %s%s list\nOPTIONS --language 0|1  --type %s  --lives single|joint|multi  --head-office"
               "  --hop  --show  --admin\n"
               "SCRIPT  FILE, - or -e LINE\n",
               t.c_str(), why.c_str(), t.c_str(), family.c_str(), shorthand ? "new " : opening.c_str(), t.c_str(),
               family.c_str(), t.c_str(), family.c_str(), t.c_str(), family.c_str(), t.c_str(), family.c_str(),
               shorthand ? "4|12|15" : "TYPE");
  return 2;
}

// "4, 12 or 15"
std::string Choices(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i)
    out += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + std::to_string(values[i]);
  return out;
}

// The family a script names on its first line ("family NAME"), empty for none.
std::string ScriptFamily(const std::vector<Line>& lines) {
  if (lines.empty()) return "";
  const std::string text = Trim(StripComment(lines.front().text));
  std::vector<std::string> w;
  try {
    w = Words(text);
  } catch (const Failure&) {
    return "";
  }
  return w.size() == 2 && w[0] == "family" ? w[1] : "";
}

// A rule that answers more than once prints its answers with K, from 1 in their order.
void PrintRules(const std::vector<RuleAnswer>& answers) {
  std::map<std::string, int> count, seen;
  for (const RuleAnswer& a : answers) ++count[a.id];
  for (const RuleAnswer& a : answers) {
    std::string key = a.id;
    if (count[a.id] > 1) key += "." + std::to_string(++seen[a.id]);
    std::printf("rule.%s=%d\n", key.c_str(), a.status);
    if (!a.message.empty()) std::printf("message.%s=%s\n", key.c_str(), a.message.c_str());
  }
}

// A line of the run: the driver's own lines here, the family's through the proposal. An exception other than
// a line's failure prints exception=TEXT; after a call line the run goes on.
class Driver {
 public:
  // The family and the proposal change on a switch line, which a script with screen lines does not take.
  Driver(const Family*& family, std::unique_ptr<Proposal>& proposal, GSession& session, const Options& options,
         bool screens)
      : family_(family), proposal_(proposal), session_(session), options_(options), screens_(screens) {}

  void Run(const Line& line) {
    const std::string text = Trim(StripComment(line.text));
    if (text.empty()) return;
    std::vector<std::string> words;
    if (text.front() != '[') words = Words(text);
    const std::string head = words.empty() ? "" : words.front();
    try {
      if (head == "family") return FamilyLine(line, words);
      if (head == "rules" || head == "rule") return PrintRules(proposal_->Rules({words.begin() + 1, words.end()}));
      if (head == "exchange" || head == "switch") return ExchangeLine(words);
      proposal_->Run(text, words);
    } catch (const Failure&) {
      throw;
    } catch (const std::exception& e) {
      Exception(head, e.what());
    } catch (...) {
      Exception(head, "an exception of no known kind");
    }
  }

 private:
  void FamilyLine(const Line& line, const std::vector<std::string>& words) {
    if (words.size() != 2) throw Failure{"family NAME"};
    if (line.number != 1) throw Failure{"a family line comes first in its script"};
    if (words[1] != family_->name)
      throw Failure{"the run is of the " + std::string(family_->name) + " family, not " + words[1]};
  }
  void ExchangeLine(const std::vector<std::string>& words) {
    if (words.size() != 2) throw Failure{words[0] + (words[0] == "exchange" ? " FILE" : " TYPE")};
    if (words[0] == "exchange") return WriteExchange(*proposal_, words[1]);
    if (screens_) throw Failure{"switch does not run in a script with screen lines"};
    proposal_ = SwitchFamily(*proposal_, family_, session_, options_, words[1]);
  }
  void Exception(const std::string& head, const std::string& what) {
    std::printf("exception=%s\n", what.c_str());
    std::fflush(stdout);
    if (head != "call") throw Stopped{what};
  }

 public:
  // An exception that stops the run.
  struct Stopped {
    std::string text;
  };

 private:
  const Family*& family_;
  std::unique_ptr<Proposal>& proposal_;
  GSession& session_;
  const Options& options_;
  bool screens_;
};

}  // namespace

bool RegisterFamily(Family family) {
  const std::string name = family.name;
  if (!Registry().emplace(name, std::move(family)).second) {
    std::fprintf(stderr, "propctl: the family %s is registered twice\n", name.c_str());
    std::abort();
  }
  return true;
}

const Family* FindFamily(const std::string& name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : &found->second;
}

std::vector<const Family*> Families() {
  std::vector<const Family*> all;
  for (const auto& [name, family] : Registry()) all.push_back(&family);
  return all;
}

int Main(int argc, char** argv, const char* tool, const char* fixedFamily) {
  SetTool(tool);
  const bool shorthand = fixedFamily != nullptr;
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t at = 0;
  std::string familyName = shorthand ? fixedFamily : "";
  auto familyOption = [&]() -> bool {
    if (shorthand || at >= args.size() || args[at] != "--family") return false;
    if (at + 1 >= args.size()) return false;
    familyName = args[at + 1];
    at += 2;
    return true;
  };
  while (familyOption()) {
  }
  if (!shorthand && at < args.size() && args[at] == "--family") return Usage("--family needs a value", shorthand);
  if (at >= args.size()) return Usage("no command", shorthand);
  Options o;
  static const char* const kCommands[] = {"new", "open", "list", "import", "import-didu"};
  bool named = false;
  for (const char* c : kCommands) named = named || args[at] == c;
  if (named) {
    o.command = args[at++];
  } else if (shorthand) {
    return Usage("unknown command " + args[at], shorthand);
  } else {
    o.command = "new";
  }
  const bool importing = o.command == "import-didu" || o.command == "import";
  if (o.command == "open") {
    if (at >= args.size() || !Integer(args[at], o.id) || o.id < 0) return Usage("open takes a proposal id", shorthand);
    ++at;
  } else if (importing) {
    if (at >= args.size() || args[at].empty()) return Usage(o.command + " takes a file", shorthand);
    o.file = args[at++];
    // The file is the tool's caller's: a relative name is taken from the folder the tool started in.
    if (o.file[0] != '/') {
      char start[4096];
      if (::getcwd(start, sizeof start)) o.file = std::string(start) + "/" + o.file;
    }
  }
  std::string type;
  std::vector<Line> lines;
  try {
    for (; at < args.size(); ++at) {
      const std::string& arg = args[at];
      if (o.command == "list" && arg != "--family") return Usage("list takes nothing more", shorthand);
      if (arg == "--language" || arg == "--type" || arg == "--lives" || arg == "-e" ||
          (arg == "--family" && !shorthand)) {
        if (at + 1 >= args.size()) return Usage(arg + " needs a value", shorthand);
        const std::string& value = args[++at];
        long n = 0;
        if (arg == "--language") {
          if (!Integer(value, n) || (n != 0 && n != 1)) return Usage("--language 0 or 1", shorthand);
          o.language = static_cast<int>(n);
        } else if (arg == "--type") {
          type = value;
        } else if (arg == "--lives") {
          if (value != "single" && value != "joint" && value != "multi")
            return Usage("--lives single, joint or multi", shorthand);
          o.lives = value;
        } else if (arg == "--family") {
          familyName = value;
        } else {
          lines.push_back({"-e", 1, value});
        }
      } else if (arg == "--head-office") {
        o.headOffice = true;
      } else if (arg == "--admin") {
        o.admin = true;
      } else if (arg == "--hop") {
        o.hop = true;
      } else if (arg == "--show") {
        o.show = true;
      } else if (arg == "-") {
        ReadScript(std::cin, "-", lines);
      } else if (!arg.empty() && arg[0] == '-') {
        return Usage("unknown option " + arg, shorthand);
      } else {
        std::ifstream in(arg);
        if (!in) {
          std::fprintf(stderr, "%s: %s: cannot be read\n", tool, arg.c_str());
          return 1;
        }
        ReadScript(in, arg, lines);
      }
    }
  } catch (const Failure& f) {
    return Usage(f.text, shorthand);
  }
  if (familyName.empty()) familyName = ScriptFamily(lines);
  if (familyName.empty())
    return Usage("no family: --family " + FamilyNames() + " or a first script line \"family NAME\"", shorthand);
  const Family* family = FindFamily(familyName);
  if (!family) return Usage("no family " + familyName + " (" + FamilyNames() + ")", shorthand);
  if (!type.empty()) {
    long n = 0;
    bool known = false;
    if (Integer(type, n))
      for (int t : family->productTypes) known = known || t == n;
    if (!known) return Usage("--type " + Choices(family->productTypes), shorthand);
    o.type = static_cast<int>(n);
  }

  if (!CAppConfig::isAPPConfigValid()) {
    std::fprintf(stderr, "%s: no VOSK.INI in the Windows folder (PLENORA_WINDIR)\n", tool);
    return 1;
  }
  CAppConfig::Init("");
  CAppConfig* config = CAppConfig::GetInstance();
  static ErrorBoxes boxes;
  pln::InstallMessageBoxes(&boxes);
  std::string run = config->GetAppPath(CAppConfig::RUNPATH);
  for (char& c : run)
    if (c == '\\') c = '/';
  const std::string data = config->GetAppPath(CAppConfig::DATAPATH);
  const std::string rates = config->GetAppPath(CAppConfig::RATES);
  char cwd[4096];
  const std::string here = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (run.empty() || ::chdir(run.c_str()) != 0) {
    std::fprintf(stderr, "%s: no run folder %s\n", tool, run.c_str());
    return 1;
  }
  std::vector<const char*> types{"ALLTCC.TCC"}, tables{"ALLCTL.CTL"};
  types.insert(types.end(), family->typeDatabases.begin(), family->typeDatabases.end());
  tables.insert(tables.end(), family->symbolDatabases.begin(), family->symbolDatabases.end());
  for (const char* file : types)
    if (LoadTypeDataBase(file) < 0) std::fprintf(stderr, "%s: %s%s cannot be read\n", tool, run.c_str(), file);
  for (const char* file : tables)
    if (LoadSymDataBase(file) < 0) std::fprintf(stderr, "%s: %s%s cannot be read\n", tool, run.c_str(), file);
  if (!LoadSymTable(family->checkTable) || LoadSymTable(family->checkTable)->GetCount() == 0) {
    std::fprintf(stderr, "%s: the %s dictionary is not in %s\n", tool, family->title, run.c_str());
    return 1;
  }
  if (::chdir(here.c_str()) != 0) return 1;

  GProfileInfo profile;
  profile.LoadProfileInfo();
  // A head-office user, or the head-office preview, for this run only.
  if (o.headOffice) profile.m_iUserKind = GProfileInfo::KindHeadOffice;
  DDllLoader resources(o.language ? "uitextfr" : "uitext");
  // As the desktop starts in French: the French locale (code-list descriptions, dates, numbers) with its texts.
  if (o.language) GetDLocale()->Load(4);
  GControlDocument control(data.c_str(), resources.Valid() ? &resources : nullptr, &profile, rates.c_str());
  GSessionInfo info;
  info.m_pControlDocument = &control;
  info.m_pResourceModule = resources.Valid() ? &resources : nullptr;
  info.m_iLanguage = o.language;
  // The run's head-office flags: a head-office user, and the head-office preview.
  info.m_bHeadOffice = o.headOffice;
  info.m_bHOPreview = o.hop;
  GSession session(data.c_str(), &info, new DFlatFileFactory2);
  session.m_pProfile = &profile;

  if (o.command == "list") {
    DRecSet* list = session.GetProposals();
    for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1))
      std::printf("%ld\t%s\n", list->GetIndex(), list->PeekString(GSession::symName).c_str());
    return 0;
  }

  std::unique_ptr<Proposal> proposal;
  try {
    proposal = family->open(session, o);
  } catch (const Failure& f) {
    std::fprintf(stderr, "%s: %s\n", tool, f.text.c_str());
    return 1;
  }
  // Screen lines (and the family's lines that open dialogs) run the proposal's view; every line then runs in
  // order under it.
  bool screens = false;
  for (const Line& line : lines) screens = screens || NeedsScreens(*family, line.text);
  Driver driver(family, proposal, session, o, screens);
  if (screens) {
    const auto other = [&](const Line& line) {
      try {
        driver.Run(line);
      } catch (const Failure& f) {
        throw std::runtime_error(f.text);
      } catch (const Driver::Stopped& s) {
        throw std::runtime_error("stopped by the exception " + s.text);
      }
    };
    const int status = RunScreenLines(*family, *proposal, info, lines, o.show, o.command == "new", other);
    if (status) return status;
    return proposal->Failed() ? 4 : 0;
  }
  for (const Line& line : lines) {
    try {
      driver.Run(line);
    } catch (const Failure& f) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s: %s:%d: %s\n", tool, line.file.c_str(), line.number, f.text.c_str());
      return 1;
    } catch (const Driver::Stopped& s) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s: %s:%d: stopped by the exception %s\n", tool, line.file.c_str(), line.number,
                   s.text.c_str());
      return 1;
    }
  }
  std::fflush(stdout);
  return proposal->Failed() ? 4 : 0;
}

}  // namespace propctl
