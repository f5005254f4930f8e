// propctl's product families: what a family registers with the driver (tools/README.md, "propctl"). A family
// file fills one Family and registers it from a static initializer:
//
//   static const bool kRegistered = propctl::RegisterFamily([] {
//     propctl::Family f;
//     f.name = "life";
//     ...
//     return f;
//   }());
//
// The driver owns the command line, the installation, the session, the script's lines and their order, the
// screen lines and the lines every family shares (family, rules, rule, pdf); a family owns its document, its
// lines and what they print.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script.h"

class DDialog;
class DRectReport;
class GDocument;
class GSession;
class GView;
class TDialog;
class TModule;
class TPropertyDialog;
class TWindow;
struct GSessionInfo;

namespace propctl {

// The run as the command line gives it.
struct Options {
  std::string command;   // new, open, import, import-didu, list
  long id = -1;          // open's proposal
  std::string file;      // import's file, absolute
  int language = 0;      // --language 0|1
  int type = 0;          // --type: the product type of a new proposal; 0 the control document's
  std::string lives;     // --lives single|joint|multi; empty the producer's
  bool headOffice = false, hop = false, show = false;
  bool admin = false;    // --admin: the administrator's right, as the desktop's "Admin" switch gives it
};

// One answer of the rule set: the rule, its status and its message. A rule that answers more than once in one
// evaluation prints rule.ID.K (K from 1 in the order given), else rule.ID.
struct RuleAnswer {
  std::string id;
  int status = 0;
  std::string message;
};

// A proposal of the family open in the driver.
class Proposal {
 public:
  virtual ~Proposal() = default;
  virtual GDocument& Document() = 0;
  // A line of the family (comment stripped, words split); throws Failure for a line it cannot do.
  virtual void Run(const std::string& text, const std::vector<std::string>& words) = 0;
  // Whether a validate line found a failing field (the run's status is then 4).
  virtual bool Failed() const = 0;
  // The rule set evaluated: the rules named, or every rule for none. A family without a rule set throws
  // Failure saying so; an id no rule has throws Failure.
  virtual std::vector<RuleAnswer> Rules(const std::vector<std::string>& ids) = 0;
};

// A dialog an `open` line made, with what it refers to while it runs.
struct Opened {
  std::unique_ptr<TDialog> dialog;
  std::string tmpl;                        // its template, empty for a dialog that takes none
  std::vector<std::shared_ptr<void>> keep;
};

// The family's windows over the proposal, for the screen lines: made once the tool's frame and the text module
// exist, ended before them.
class Screens {
 public:
  virtual ~Screens() = default;
  // The proposal's view, made (and recording what it is posted through RecordPosted).
  virtual GView& View() = 0;
  // The sheet the view runs, null while none is open; its tab titles.
  virtual TPropertyDialog* Sheet() = 0;
  virtual std::string TabTitle(int tab) = 0;
  // `open CLASS [TEMPLATE] [ARG...]` (words from "open"): the dialog made over parent() (the topmost dialog,
  // else HiddenPage), null for a class the family does not have. select runs a `select N` line of the family.
  virtual std::unique_ptr<Opened> Open(const std::vector<std::string>& words,
                                       const std::function<DDialog*()>& parent, TModule& module,
                                       const std::function<void(long)>& select) = 0;
  // A page of the view, hidden, that parents a dialog opened while no dialog is.
  virtual DDialog& HiddenPage() = 0;
  // `call SCOPE.OP ARG...` (words from "call"), with the topmost page or dialog (null when none is open);
  // throws std::runtime_error for an operation it does not have.
  virtual void Call(const std::vector<std::string>& words, TWindow* page) = 0;
  // The report REPORT of the proposal, calculated and built in the view; throws std::runtime_error.
  virtual DRectReport& Report(int report) = 0;
};

struct Family {
  const char* name = "";            // --family NAME, or a first script line "family NAME"
  const char* title = "";           // for messages: "universal-life"
  const char* dictionaryHeader = "";  // the named symbols the family's lines are written against ("ulsym.h")
  // The dictionary: the type databases and symbol databases of the run folder after the shared ones
  // (ALLTCC.TCC, ALLCTL.CTL), and a table that holds symbols once it has been read.
  std::vector<const char*> typeDatabases, symbolDatabases;
  const char* checkTable = "";
  std::vector<int> productTypes;    // the --type values; empty: --type is refused
  // The document: made, opened, imported as the options say, over the session; throws Failure with the
  // message for a proposal that cannot be had.
  std::function<std::unique_ptr<Proposal>(GSession& session, const Options& options)> open;
  // The screens: the call scopes whose lines are screen lines ("view.", "page." ...), the page that hosts an
  // opened page as the only tab of a sheet, the validator's message module, and the windows.
  std::vector<const char*> callScopes;
  const char* pageHost = "";
  std::function<void(void* module)> messageModule;
  std::function<std::unique_ptr<Screens>(Proposal& proposal, TModule& module, bool isNew)> screens;
  // The family prints its reports with its own pdf line (Screens::Report is then not asked).
  bool ownPdf = false;
  // The starts of the family's own lines that may open a dialog ("quote step"): a script with one runs under the
  // screens, so that the lines after it drive the dialog (the family still runs the line itself).
  std::vector<const char*> dialogLines = {};
};

// Registers a family; a name given twice stops the program at start.
bool RegisterFamily(Family family);
const Family* FindFamily(const std::string& name);
std::vector<const Family*> Families();

// The failure of a save line: "the proposal cannot be saved", with the store's reason (in the user's
// language) when it gives one.
std::string SaveRefused(GSession* session);

// The driver's entry: argv as the program got it, tool the name it prints, family the one it runs (null: from
// --family or the script).
int Main(int argc, char** argv, const char* tool, const char* family);

}  // namespace propctl
