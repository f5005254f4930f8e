// The universal-life family's coverage-page operations: the saving, deleting, participant and section
// operations of the coverage page, by name, on the page of the sheet the script opened.
#include "ULScreenCalls.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DSymTable.h"
#include "GULCoverage.h"
#include "GULSubDialogs.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"

namespace {

using Args = std::vector<long>;
using Op = std::function<std::string(GULCoverageDialogEx&, const Args&)>;

// Runs coverage-page operations by name for script lines of the form call page.OP ARG. At static
// initialisation each entry of one table is added to the family's calls under the page. prefix,
// and all of these go through CoverageCall. It finds the entry again from the words, locates the
// open coverage page, converts the arguments and returns the operation's result as text. The page
// must already have a window, so the script has to open the sheet and select the tab first.
std::string Flag(bool b) { return b ? "1" : "0"; }
std::string Done() { return "done"; }
// The bounds check of at() is a second guard, since CoverageCall compares the argument count
// before it runs an entry. The value is narrowed from long to int.
int At(const Args& a, size_t i) { return static_cast<int>(a.at(i)); }

struct Entry {
  // The number of arguments required. Words beyond it are neither parsed nor refused, so raise it
  // together with the highest index the lambda reads.
  size_t arguments;
  Op run;
};

const std::map<std::string, Entry>& Table() {
  using P = GULCoverageDialogEx;
  // Boolean results answer 1 or 0, and operations without a result answer done.
  // RefillParticipantList and refreshList answer the resulting count, so a script can see their
  // effect.
  static const std::map<std::string, Entry> table = {
      {"saveCoverageInfo", {1, [](P& p, const Args& a) { return Flag(p.saveCoverageInfo(At(a, 0))); }}},
      {"saveBaseCoverageInfo", {0, [](P& p, const Args&) { return Flag(p.saveBaseCoverageInfo()); }}},
      {"setJointBaseInsuredParticipants", {0, [](P& p, const Args&) { return Flag(p.setJointBaseInsuredParticipants()); }}},
      {"saveMultCoverageInfo", {0, [](P& p, const Args&) { return Flag(p.saveMultCoverageInfo()); }}},
      {"saveRiderInfo", {1, [](P& p, const Args& a) { return Flag(p.saveRiderInfo(At(a, 0))); }}},
      {"saveTermRiderInfo", {0, [](P& p, const Args&) { return Flag(p.saveTermRiderInfo()); }}},
      {"saveCIRiderInfo", {0, [](P& p, const Args&) { return Flag(p.saveCIRiderInfo()); }}},
      {"saveChildRiderInfo", {0, [](P& p, const Args&) { return Flag(p.saveChildRiderInfo()); }}},
      {"saveWaiverInfo", {0, [](P& p, const Args&) { return Flag(p.saveWaiverInfo()); }}},
      {"saveOtherBenefitInfo", {0, [](P& p, const Args&) { return Flag(p.saveOtherBenefitInfo()); }}},
      {"saveCIRiderJointInfo", {0, [](P& p, const Args&) { return Flag(p.saveCIRiderJointInfo()); }}},
      {"getSubsType", {1, [](P& p, const Args& a) { return std::to_string(p.getSubsType(At(a, 0))); }}},
      {"deleteCoverage", {0, [](P& p, const Args&) { p.deleteCoverage(); return Done(); }}},
      {"deleteOtherCoverage", {2, [](P& p, const Args& a) { p.deleteOtherCoverage(At(a, 0), At(a, 1)); return Done(); }}},
      {"deleteBaseCoverage", {0, [](P& p, const Args&) { p.deleteBaseCoverage(); return Done(); }}},
      {"setDefaultBaseInsured", {0, [](P& p, const Args&) { p.setDefaultBaseInsured(); return Done(); }}},
      {"deleteRiderAndBenefit", {1, [](P& p, const Args& a) { p.deleteRiderAndBenefit(At(a, 0)); return Done(); }}},
      {"deleteAllOtherCoverage", {0, [](P& p, const Args&) { p.deleteAllOtherCoverage(); return Done(); }}},
      {"ClearParticipantList", {0, [](P& p, const Args&) { p.ClearParticipantList(); return Done(); }}},
      {"RefillParticipantList", {0, [](P& p, const Args&) { p.RefillParticipantList(); return std::to_string(p.m_iParticipantCount); }}},
      {"IsParticipantListEmpty", {0, [](P& p, const Args&) { return Flag(p.IsParticipantListEmpty()); }}},
      {"IsFoundInParticipantList", {1, [](P& p, const Args& a) { return Flag(p.IsFoundInParticipantList(At(a, 0))); }}},
      {"IsMinParticipantSelected", {0, [](P& p, const Args&) { return Flag(p.IsMinParticipantSelected()); }}},
      {"IsMaxParticipantSelected", {0, [](P& p, const Args&) { return Flag(p.IsMaxParticipantSelected()); }}},
      {"IsAnyPartMatchProductCriteria", {0, [](P& p, const Args&) { return Flag(p.IsAnyPartMatchProductCriteria()); }}},
      {"getRatedAge", {1, [](P& p, const Args& a) { return std::to_string(p.getRatedAge(At(a, 0))); }}},
      {"ValidateMultipleCI", {1, [](P& p, const Args& a) { p.ValidateMultipleCI(At(a, 0)); return Done(); }}},
      {"ValidateCIJoint", {0, [](P& p, const Args&) { p.ValidateCIJoint(); return Done(); }}},
      {"recalcMultLumivest", {0, [](P& p, const Args&) { p.recalcMultLumivest(); return Done(); }}},
      {"recalcMultLumivestMaxDurAge", {0, [](P& p, const Args&) { p.recalcMultLumivestMaxDurAge(); return Done(); }}},
      {"TestAvailability", {1, [](P& p, const Args& a) { p.TestAvailability(At(a, 0)); return Done(); }}},
      {"ValidateSection", {1, [](P& p, const Args& a) { return Flag(p.ValidateSection(At(a, 0))); }}},
      {"ValidateAll", {0, [](P& p, const Args&) { return Flag(p.ValidateAll()); }}},
      {"HideTestAll", {0, [](P& p, const Args&) { p.HideTestAll(); return Done(); }}},
      {"refreshTitle", {0, [](P& p, const Args&) { p.refreshTitle(); return Done(); }}},
      {"refreshList", {0, [](P& p, const Args&) { p.refreshList(); return std::to_string(p.GetLines().size()); }}},
      {"sincIndiv", {1, [](P& p, const Args& a) { p.sincIndiv(At(a, 0)); return Done(); }}},
      {"resetROPControl", {1, [](P& p, const Args& a) { p.resetROPControl(At(a, 0)); return Done(); }}},
      {"caret", {1, [](P& p, const Args& a) {
         if (!p.GetCoverageList()) throw std::runtime_error("the page has no coverage list");
         // The index goes to the list box unchanged, counted from 0. The final 0 asks for the item
         // to be scrolled fully into view.
         p.GetCoverageList()->SendMessage(LB_SETCARETINDEX, At(a, 0), 0);
         return Done();
       }}},
      // The children dialog's years to 21 of a participant (from 1).
      {"GetMaxYearsTo21", {1, [](P& p, const Args& a) {
         GULDocument* doc = p.GetULDocument();
         DRecSet* indivs = doc->GetUL()->GetIndivs();
         // Numbers below 1 are refused before the list is touched. Rewind is followed by one Skip
         // per participant, so participant 1 takes one Skip and participant 2 takes two.
         bool found = At(a, 0) >= 1 && indivs->Rewind();
         // Stops at the first Skip that fails or lands on no valid row, so a number past the end
         // is reported as no participant.
         for (int i = 0; found && i < At(a, 0); ++i) found = indivs->Skip(1) && indivs->Valid();
         if (!found) throw std::runtime_error("no participant " + std::to_string(At(a, 0)));
         // A separate record over the same symbol table, given the index of the row just found, so
         // the dialog works on a copy and not on the list's cursor row.
         DRec participant(LoadSymTable("ULINDIV"), nullptr, indivs->GetIndex());
         DBlobClipBuffer image(1, 1);
         indivs->PutInClipBuffer(image);
         // The row's image is written to the buffer and then read back into the copy; the reset
         // has to stand between the two so that reading starts at the beginning.
         image.Reset();
         participant.GetFromClipBuffer(image);
         GULChildDlg dlg(doc, &p, &participant, indivs);
         // The dialog object is neither created as a window nor shown. Its children must be loaded
         // before the calculation, which reads them from the dialog.
         dlg.LoadChildren();
         return std::to_string(GULChildDlg::GetMaxYearsTo21(dlg));
       }}},
      {"getItemData", {0, [](P& p, const Args&) {
         // A page with no item data answers none; otherwise the three numbers are joined by
         // spaces, so 2, 1 and 0 give 2 1 0. The -1 values are starting values for the output
         // arguments.
         int section = -1, participant = -1, rider = -1;
         if (!p.getItemData(&section, &participant, &rider)) return std::string("none");
         return std::to_string(section) + " " + std::to_string(participant) + " " + std::to_string(rider);
       }}},
  };
  return table;
}

// Answers null for a line that is not a page call or names an unknown operation. The pointer leads
// into the static table, so it stays valid after the return.
const Entry* Find(const std::vector<std::string>& w) {
  if (w.size() < 2 || w[0] != "call" || w[1].rfind("page.", 0) != 0) return nullptr;
  // The five characters of page. are dropped, so page.caret looks up caret. The prefix was tested
  // at position 0 only, so a name with page. further in does not match.
  const auto it = Table().find(w[1].substr(5));
  return it == Table().end() ? nullptr : &it->second;
}

// Runs the operation a line names on the open sheet's coverage page and answers its result as text.
std::string CoverageCall(GULView* view, const std::vector<std::string>& w) {
  const Entry* entry = Find(w);
  if (!entry) throw std::runtime_error("no operation " + (w.size() > 1 ? w[1] : std::string()));
  GULAdvancedProperty* sheet = view ? view->GetSheet() : nullptr;
  // Covers three cases with one message: no view, no sheet, and a sheet whose window is not there.
  if (!sheet || !sheet->HWindow) throw std::runtime_error("no sheet is open");
  // Searches the sheet for a page of the right class that already has its window. A page whose tab
  // has not been created yet is passed over, because the operations work on its controls.
  auto* page = dynamic_cast<GULCoverageDialogEx*>(
      sheet->FirstPageThat([](TPropertyPage& p) { return dynamic_cast<GULCoverageDialogEx*>(&p) && p.HWindow; }));
  if (!page) throw std::runtime_error("the coverage page is not open (select its tab first)");
  // The subtraction cannot wrap, since Find accepts only lines of at least two words.
  if (w.size() - 2 < entry->arguments) throw std::runtime_error(w[1] + " needs " + std::to_string(entry->arguments) + " arguments");
  Args args;
  for (size_t i = 2; i < 2 + entry->arguments; ++i) {
    char* end = nullptr;
    // Base 0 reads the prefix of the number: 0x10 is 16 and 010 is 8, so leading zeros change the
    // value.
    const long v = std::strtol(w[i].c_str(), &end, 0);
    // An empty word needs its own test, because strtol stops at its terminator and would look
    // successful. Trailing characters, as in 12a, are refused.
    if (w[i].empty() || *end) throw std::runtime_error("not a number: " + w[i]);
    args.push_back(v);
  }
  return entry->run(*page, args);
}

// Runs during static initialisation. Table() is a function-local static, so it is built on demand
// here whatever the order of the other initialisers.
const bool kAdded = [] {
  ULCallTable calls;
  // The registered lambda captures nothing and takes the name again from the call's words, so a
  // new table entry is registered without further code.
  for (const auto& entry : Table())
    calls.emplace("page." + entry.first,
                  [](ULCall& call) { ULCall::Answer(CoverageCall(&call.view, call.words)); });
  return ULAddCalls(calls);
}();

}  // namespace
