/*
 * Writes a proposal's exchange text to a file, or carries the proposal into a new one of the other
 * family. The document's class decides which exchange writer applies and thereby the direction of
 * a switch. A switch checks the requested type, loads the target family's dictionaries, passes the
 * text through a temporary file and converts it into a newly opened proposal. The caller's family
 * pointer moves only once all of that has succeeded.
 */
#include "Switch.h"

#include <fstream>

#include "AppConfig.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "ULDOCUM.h"
#include "famswitch/IEProp.h"
#include "famswitch/PNyxel.h"
#include "allsym.h"
#include "sharedforms/GSession.h"

namespace propctl {

namespace {

// The exchange text of the proposal; its family's name ("ul", "life").
std::string ExchangeText(GDocument& document, std::string& familyName) {
  // The document's dynamic type selects the writer. familyName is set only for the two families
  // handled; any other document throws.
  if (dynamic_cast<GULDocument*>(&document)) {
    famswitch::IEPropUL file;
    file.Write(&document);
    familyName = "ul";
    return file.Text();
  }
  if (dynamic_cast<GLFDocument*>(&document)) {
    famswitch::IEPropLF file;
    file.Write(&document);
    familyName = "life";
    return file.Text();
  }
  throw Failure{"only universal-life and life proposals have an exchange file"};
}

// The family's dictionaries, read from the run folder when they are not yet.
void LoadDictionaries(const Family& family) {
  // A filled check table stands for the whole set of dictionaries, before loading and again after
  // it, so a second switch to the same family loads nothing.
  if (DSymTable* t = LoadSymTable(family.checkTable); t && t->GetCount() > 0) return;
  std::string run = CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH);
  for (char& c : run)
    if (c == '\\') c = '/';
  if (!run.empty() && run.back() != '/') run += '/';
  for (const char* file : family.typeDatabases) LoadTypeDataBase((run + file).c_str());
  for (const char* file : family.symbolDatabases) LoadSymDataBase((run + file).c_str());
  if (DSymTable* t = LoadSymTable(family.checkTable); !t || t->GetCount() == 0)
    throw Failure{std::string("the ") + family.title + " dictionary is not in " + run};
}

}  // namespace

// The text is built before the file is opened: a proposal of neither family throws while an
// existing file is still untouched, since opening truncates it.
void WriteExchange(Proposal& proposal, const std::string& file) {
  std::string family;
  const std::string text = ExchangeText(proposal.Document(), family);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing here brings out write errors that the destructor would swallow; a failed open shows
  // up in the same test.
  if (!out.flush()) throw Failure{file + ": cannot be written"};
}

std::unique_ptr<Proposal> SwitchFamily(Proposal& proposal, const Family*& family, GSession& session,
                                       const Options& options, const std::string& typeWord) {
  std::string from;
  GDocument& document = proposal.Document();
  // Called for the family name and for its Failure on other documents; the text itself is dropped.
  ExchangeText(document, from);
  const Family* to = FindFamily(from == "ul" ? "life" : "ul");
  int type = 0;
  try {
    type = std::stoi(typeWord);
  } catch (const std::exception&) {
    throw Failure{"switch TYPE: a product type"};
  }
  if (!to) throw Failure{std::string("this propctl has no family to switch a ") + family->title + " proposal to"};
  bool known = false;
  // The type must belong to the target family, not to the one the proposal has now.
  for (int t : to->productTypes) known = known || t == type;
  if (!known) throw Failure{"switch " + typeWord + ": not a product type of the " + to->title + " family"};
  LoadDictionaries(*to);

  // Written to a file of its own in the export folder and read back, as the desktop does; the file goes.
  std::string text;
  {
    std::unique_ptr<famswitch::IEProp> file;
    if (from == "ul")
      file = std::make_unique<famswitch::IEPropUL>();
    else
      file = std::make_unique<famswitch::IEPropLF>();
    const std::string name = document.PeekString(allsym::ProposalName);
    if (!file->OpenExchangeFile(session.GetExportFileNameDirectory(), name)) throw Failure{file->Error()};
    // The casts hold because the same test on from chose the object's class above.
    const bool written = from == "ul" ? static_cast<famswitch::IEPropUL&>(*file).Write(&document)
                                      : static_cast<famswitch::IEPropLF&>(*file).Write(&document);
    if (!written || !file->Save()) throw Failure{file->Error()};
    // Reading back has to happen inside this block, while the writer still keeps the file; text is
    // declared outside so that it outlives both.
    famswitch::IEProp reader;
    if (!reader.OpenForReading(file->Path()) || !reader.LoadExchangeFile()) throw Failure{reader.Error()};
    text = reader.Text();
  }  // the file is removed with its writer

  // Works on a copy, so the caller's options keep their command and type while the remaining
  // settings carry over to the new proposal.
  Options made = options;
  made.command = "new";
  made.type = type;
  std::unique_ptr<Proposal> next = to->open(session, made);
  std::string error;
  famswitch::PNyxel nyxel;
  // The class of the document actually opened picks the conversion. If that fails, the throw
  // releases the new proposal through next, and the finishing step runs only after a successful
  // conversion.
  if (auto* life = dynamic_cast<GLFDocument*>(&next->Document())) {
    if (!nyxel.ConvertToLife(&session, life, type, text, error)) throw Failure{"switch: " + error};
    famswitch::PNyxel::FinishLife(life, type);
  } else if (auto* ul = dynamic_cast<GULDocument*>(&next->Document())) {
    if (!nyxel.ConvertToUniversalLife(ul, &session, type, text, error)) throw Failure{"switch: " + error};
    famswitch::PNyxel::FinishUniversalLife(ul, type);
  } else {
    throw Failure{"switch: the new proposal is of neither family"};
  }
  // Assigned last, so that after any Failure above the caller still has the old family beside the
  // old proposal.
  family = to;
  return next;
}

}  // namespace propctl
