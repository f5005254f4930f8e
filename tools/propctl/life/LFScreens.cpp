// The life family's screens: the proposal's GLFView for the screen lines, the dialogs an `open` line makes, and
// the `call view.OP | sheet.OP` operations (tools/README.md, "The life family").
#include "LFScreens.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "DReportWindow.h"
#include "GLFCoverage.h"
#include "GLFIndivDialog.h"
#include "GLFRatingDialog.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "ScreenKit.h"
#include "lfsym.h"

using propctl::Number;

namespace {

// What one `call` line gives its operation, valid only while LFScreens::Call runs since it refers
// to that call's words. The page is kept as a plain TWindow, because the operations need different
// dialog classes and each asks On for its own.
struct LFCall {
  GLFView& view;
  GLFDocument& doc;
  const std::vector<std::string>& words;
  TWindow* page;

  // The page the line works on, as the class the operation needs.
  template <class Page>
  Page& On() const {
    // A null page and a page of another class both come out of the cast as null, so one test
    // covers "nothing open" and "wrong dialog open".
    auto* p = dynamic_cast<Page*>(page);
    if (!p) throw std::runtime_error(words[1] + ": the page is not one that has it");
    return *p;
  }

  // Argument 1 is words[2], the word after the operation's name. In `call page.deleteOtherCoverage
  // 2 310`, Arg(1) is 2 and Arg(2) is 310; Arg(3) would need a fifth word and throws.
  long Arg(size_t i) const {
    if (i + 1 >= words.size()) throw std::runtime_error(words[1] + " needs more arguments");
    return Number(words[i + 1]);
  }
  const std::string& Word(size_t i) const {
    if (i + 1 >= words.size()) throw std::runtime_error(words[1] + " needs more arguments");
    return words[i + 1];
  }
  static void Answer(const std::string& answer) { std::printf("call=%s\n", answer.c_str()); }
};

// Prints the coverage list one line at a time, numbered from 1. Each text is copied first so that
// its tabs can be replaced without changing the list: a first line of "Base", a tab and "250000"
// prints as `line.1=Base|250000`.
void PrintLines(GLFCoverageDialogEx& page) {
  const std::vector<std::string> lines = page.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string shown = lines[i];
    for (char& ch : shown)
      if (ch == '\t') ch = '|';
    std::printf("line.%zu=%s\n", i + 1, shown.c_str());
  }
}

// The record id of participant N (from 1) of the proposal, N being the call's argument at that place.
long ParticipantId(LFCall& c, size_t at) {
  DRecSet* set = c.doc.GetLF() ? c.doc.GetLF()->GetIndivs() : nullptr;
  const long n = c.Arg(at);
  // Rewinding first makes n count from the start of the set and not from wherever the cursor was.
  // Numbers below 1 are refused before the cursor moves. Word(at) cannot throw in the message, as
  // Arg(at) has already read the same word.
  if (!set || n < 1 || !set->Rewind() || !set->Skip(n)) throw std::runtime_error("no participant " + c.Word(at));
  return set->GetIndex();
}

// Runs the operation at once and answers afterwards, so one that throws prints no `call=done`.
// Because op is not kept, the lambdas given to it may capture the LFCall and other locals by
// reference.
void Done(const std::function<void()>& op) {
  op();
  LFCall::Answer("done");
}

// Maps the second word of a `call` line to its code. The entries depend on nothing but the LFCall
// they are given, so one table, built on first use, serves every line. Yes-or-no results are
// answered as 1 or 0, and routines without a result go through Done.
const std::map<std::string, std::function<void(LFCall&)>>& Calls() {
  static const std::map<std::string, std::function<void(LFCall&)>> table = {
      {"view.CanHit", [](LFCall& c) { LFCall::Answer(c.view.CanHitItem(static_cast<int>(c.Arg(1))) ? "1" : "0"); }},
      // The command the click posts runs from the event loop: its dialog takes the lines that follow.
      {"view.Hit", [](LFCall& c) { Done([&] { c.view.HitItem(static_cast<int>(c.Arg(1))); }); }},
      {"view.WhatIsNextPage",
       [](LFCall& c) {
         LFCall::Answer(std::to_string(c.view.WhatIsNextPage(c.Word(1).c_str(), static_cast<int>(c.Arg(2)))));
       }},
      {"view.SetReportSections",
       [](LFCall& c) { Done([&] { c.view.SetReportSections(static_cast<int>(c.Arg(1)), 0); }); }},
      {"view.DetermineChosenColumns",
       [](LFCall& c) {
         c.view.DetermineChosenColumns();
         // The answer is the number of records in the proposal's column set, read after the
         // routine has run; without a proposal record or a column set it is 0.
         DMemRecSet* columns = c.doc.GetProposalRec() ? c.doc.GetProposalRec()->GetColumns() : nullptr;
         LFCall::Answer(std::to_string(columns ? columns->GetRecordCount() : 0));
       }},
      {"view.ExecAdvancedDialog", [](LFCall& c) { LFCall::Answer(std::to_string(c.view.ExecAdvancedDialog())); }},
      {"view.ExecExpressDialog", [](LFCall& c) { LFCall::Answer(std::to_string(c.view.ExecExpressDialog())); }},
      {"view.CMEditLFPrem", [](LFCall& c) { Done([&] { c.view.CMEditLFPrem(); }); }},
      {"view.CMEditLFBSI", [](LFCall& c) { Done([&] { c.view.CMEditLFBSI(); }); }},
      {"sheet.CanClose",
       [](LFCall& c) {
         GLFAdvancedProperty* sheet = c.view.GetSheet();
         // The view may hold a sheet whose window does not exist, and CanClose is asked only of
         // one that has a window.
         if (!sheet || !sheet->HWindow) throw std::runtime_error("no sheet is open");
         LFCall::Answer(sheet->CanClose() ? "1" : "0");
       }},
      {"page.ShowTabs", [](LFCall& c) { Done([&] { c.On<GLFIndivDialog>().ShowTabs(); }); }},
      {"page.verifyInsuredType",
       [](LFCall& c) { LFCall::Answer(c.On<GLFPartDialogEx>().verifyInsuredType() ? "1" : "0"); }},
      {"page.validateInsured", [](LFCall& c) { Done([&] { c.On<GLFPartDialogEx>().validateInsured(); }); }},
      {"page.saveParticipants", [](LFCall& c) { Done([&] { c.On<GLFPartListDialogEx>().saveParticipants(); }); }},
      // The coverage tab: its list (a line.K=TEXT per line, tabs shown as "|"), the coverage under the caret,
      // the saving of a choice, the return-of-premium conversion, a section's validation, the base insureds
      // a joint policy picks (participants by number from 1).
      {"page.refreshList",
       [](LFCall& c) {
         auto& page = c.On<GLFCoverageDialogEx>();
         page.refreshList();
         // Printed after the refresh, so the `line.K` lines show the new contents; the count
         // follows them as the answer.
         PrintLines(page);
         LFCall::Answer(std::to_string(page.Lines().size()));
       }},
      {"page.lines",
       [](LFCall& c) {
         auto& page = c.On<GLFCoverageDialogEx>();
         PrintLines(page);
         LFCall::Answer(std::to_string(page.Lines().size()));
       }},
      {"page.getItemData",
       [](LFCall& c) {
         auto& page = c.On<GLFCoverageDialogEx>();
         // The caret argument is optional: with only two words on the line, the caret stays where
         // it is. The number is passed on unchanged, without a correction for PrintLines numbering
         // its lines from 1.
         if (c.words.size() > 2 && page.CoverageList()) page.CoverageList()->SetCaretIndex(static_cast<int>(c.Arg(1)));
         int kind = 0, participant = 0, symbol = 0;
         // A lone 0 means that no item data was found. On success there are three numbers, for
         // instance `call=2 1 310`, so the count of numbers tells the two apart even when the kind
         // is 0.
         if (!page.getItemData(&kind, &participant, &symbol)) return LFCall::Answer("0");
         LFCall::Answer(std::to_string(kind) + " " + std::to_string(participant) + " " + std::to_string(symbol));
       }},
      {"page.saveCoverageInfo",
       [](LFCall& c) {
         LFCall::Answer(c.On<GLFCoverageDialogEx>().saveCoverageInfo(static_cast<int>(c.Arg(1))) ? "1" : "0");
       }},
      {"page.saveBaseCoverageInfo",
       [](LFCall& c) { LFCall::Answer(c.On<GLFCoverageDialogEx>().saveBaseCoverageInfo() ? "1" : "0"); }},
      {"page.convertBaseCoverageInfo",
       [](LFCall& c) { LFCall::Answer(c.On<GLFCoverageDialogEx>().convertBaseCoverageInfo() ? "1" : "0"); }},
      {"page.convertROP", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().convertROP(); }); }},
      {"page.deleteBaseCoverage", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().deleteBaseCoverage(); }); }},
      {"page.ValidateSection",
       [](LFCall& c) {
         LFCall::Answer(c.On<GLFCoverageDialogEx>().ValidateSection(static_cast<int>(c.Arg(1))) ? "1" : "0");
       }},
      // The clean-up and the joint checks (participants by number from 1; a caret line for deleteCoverage).
      {"page.deleteCoverage",
       [](LFCall& c) {
         auto& page = c.On<GLFCoverageDialogEx>();
         // The caret has to be moved before deleteCoverage runs, which takes no argument and so
         // cannot be told the line directly.
         if (c.words.size() > 2 && page.CoverageList()) page.CoverageList()->SetCaretIndex(static_cast<int>(c.Arg(1)));
         Done([&] { page.deleteCoverage(); });
       }},
      {"page.deleteOtherCoverage",
       [](LFCall& c) {
         // The first argument is a participant's number and is turned into a record id here; the
         // second is passed as it was written. A bad participant number throws before anything is
         // deleted.
         Done([&] { c.On<GLFCoverageDialogEx>().deleteOtherCoverage(ParticipantId(c, 1), static_cast<int>(c.Arg(2))); });
       }},
      {"page.DeleteCIRiderRop",
       [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().DeleteCIRiderRop(static_cast<int>(c.Arg(1))); }); }},
      {"page.setDefaultBaseInsured",
       [](LFCall& c) {
         auto& page = c.On<GLFCoverageDialogEx>();
         page.setDefaultBaseInsured();
         // setDefaultBaseInsured is called for its effect, and the participant count read
         // afterwards shows what the list then holds.
         LFCall::Answer(std::to_string(page.ParticipantCount()));
       }},
      {"page.deleteRiderAndBenefit",
       [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().deleteRiderAndBenefit(static_cast<int>(c.Arg(1))); }); }},
      {"page.deleteCIRiders", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().deleteCIRiders(c.Arg(1) != 0); }); }},
      {"page.DeleteRatedAge", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().DeleteRatedAge(); }); }},
      {"page.deleteRating", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().deleteRating(c.Arg(1) != 0); }); }},
      {"page.DisableRating", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().DisableRating(); }); }},
      {"page.ClearParticipantList",
       [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().ClearParticipantList(); }); }},
      {"page.RefillParticipantList",
       [](LFCall& c) {
         auto& page = c.On<GLFCoverageDialogEx>();
         page.RefillParticipantList();
         LFCall::Answer(std::to_string(page.ParticipantCount()));
       }},
      {"page.IsParticipantListEmpty",
       [](LFCall& c) { LFCall::Answer(c.On<GLFCoverageDialogEx>().IsParticipantListEmpty() ? "1" : "0"); }},
      {"page.IsFoundInParticipantList",
       [](LFCall& c) {
         // A number outside the proposal throws in ParticipantId, so an answer of 0 always
         // concerns a participant that exists but is not in the list.
         LFCall::Answer(c.On<GLFCoverageDialogEx>().IsFoundInParticipantList(ParticipantId(c, 1)) ? "1" : "0");
       }},
      {"page.IsMinParticipantSelected",
       [](LFCall& c) { LFCall::Answer(c.On<GLFCoverageDialogEx>().IsMinParticipantSelected() ? "1" : "0"); }},
      {"page.IsMaxParticipantSelected",
       [](LFCall& c) { LFCall::Answer(c.On<GLFCoverageDialogEx>().IsMaxParticipantSelected() ? "1" : "0"); }},
      {"page.IsAnyPartMatchProductCriteria",
       [](LFCall& c) { LFCall::Answer(c.On<GLFCoverageDialogEx>().IsAnyPartMatchProductCriteria() ? "1" : "0"); }},
      {"page.ValidateCIJoint", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().ValidateCIJoint(); }); }},
      {"page.ValidateT10Joint", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().ValidateT10Joint(); }); }},
      {"page.ValidateT20Joint", [](LFCall& c) { Done([&] { c.On<GLFCoverageDialogEx>().ValidateT20Joint(); }); }},
      {"page.refreshTitle",
       [](LFCall& c) {
         auto& page = c.On<GLFCoverageDialogEx>();
         page.refreshTitle();
         LFCall::Answer(page.Title());
       }},
      {"page.getSubsType",
       [](LFCall& c) {
         LFCall::Answer(std::to_string(c.On<GLFCoverageDialogEx>().getSubsType(static_cast<int>(c.Arg(1)))));
       }},
      {"page.SetParticipantList",
       [](LFCall& c) {
         DRecSet* set = c.doc.GetLF() ? c.doc.GetLF()->GetIndivs() : nullptr;
         std::vector<long> ids;
         // Every word after the operation's name is a participant number, so the loop starts at
         // words[2]. `call page.SetParticipantList 3 1` has four words and collects the ids of
         // participants 3 and 1, in that order. Without a participants' set the loop does not run
         // and an empty list is passed on.
         for (size_t i = 2; set && i < c.words.size(); ++i) {
           // Skip counts from the current record, so the set is rewound for every number;
           // otherwise the second number would be counted from the first one's record.
           set->Rewind();
           if (!set->Skip(Number(c.words[i]))) throw std::runtime_error("no participant " + c.words[i]);
           ids.push_back(set->GetIndex());
         }
         LFCall::Answer(c.On<GLFCoverageDialogEx>().SetParticipantList(ids) ? "1" : "0");
       }},
  };
  return table;
}

// The dialogs `open` makes, each over the template its line names.
using Make = std::function<std::unique_ptr<TDialog>(GLFView*, const std::string&)>;
// Holds the dialogs that need no more than the view and a template name. Those that take a
// participant, a rating or a result buffer are made by the Open... methods, and Open tests for
// them before it looks here.
const std::map<std::string, Make>& DialogClasses() {
  static const std::map<std::string, Make> table = {
      {"GLFProposalDialog", [](GLFView* v, const std::string& t) -> std::unique_ptr<TDialog> {
         return std::make_unique<GLFProposalDialog>(v, t.c_str());
       }},
      {"GLFReportSelDialog", [](GLFView* v, const std::string& t) -> std::unique_ptr<TDialog> {
         return std::make_unique<GLFReportSelDialog>(nullptr, v, t.c_str(), false);
       }},
      {"GLFPartDialogEx", [](GLFView* v, const std::string& t) -> std::unique_ptr<TDialog> {
         // The false is the opposite of what Open passes for a line ending in `new`, which never
         // gets as far as this entry.
         return std::make_unique<GLFPartDialogEx>(v, t.c_str(), false);
       }},
      {"GLFCoverageDialogEx", [](GLFView* v, const std::string& t) -> std::unique_ptr<TDialog> {
         return std::make_unique<GLFCoverageDialogEx>(v, t.c_str());
       }},
      {"GLFExpressDialogEx", [](GLFView* v, const std::string& t) -> std::unique_ptr<TDialog> {
         auto dialog = std::make_unique<GLFExpressDialogEx>(v, t.c_str());
         // The caption is set while the dialog is still only an object; Open returns it without
         // creating a window.
         dialog->SetCaption(v->ExpressCaption().c_str());
         return dialog;
       }},
  };
  return table;
}

// Builds the life family's dialogs and runs its operations, both over the view inherited from
// SheetScreens. It also keeps the document itself, because several dialogs are made from the
// document and a parent window and not from the view.
class LFScreens : public propctl::SheetScreens<GLFView, GLFAdvancedProperty, GLFProposalDialog> {
 public:
  LFScreens(GLFDocument& doc, TModule& module, bool isNew) : SheetScreens(module, &doc, 0, isNew, 0), doc_(doc) {}

  // Sorts an `open` line by its class name: first the dialogs with arguments of their own, then
  // the table of plain ones. Each branch returns the dialog together with its template name, plus
  // any data the dialog points to.
  std::unique_ptr<propctl::Opened> Open(const std::vector<std::string>& w, const std::function<DDialog*()>& parent,
                                        TModule& module, const std::function<void(long)>& select) override {
    if (w[1] == "GLFVariableRatingGrid") return OpenGrid(w, parent, module);
    if (w[1] == "GLFChildDlg") return OpenChildren(w, parent, select);
    if (w[1] == "GLFRatingDialog") return OpenRating(w, parent, select);
    // Has to come before the table lookup, which knows the same class name and would open the
    // dialog with false. `open GLFPartDialogEx T new` has four words, so w[3] exists and is
    // compared; without the last word the line falls through to the table.
    if (w[1] == "GLFPartDialogEx" && w.size() > 3 && w[3] == "new") {
      auto opened = std::make_unique<propctl::Opened>();
      opened->dialog = std::make_unique<GLFPartDialogEx>(view_, w[2].c_str(), true);
      opened->tmpl = w[2];
      return opened;
    }
    if (w[1] == "GLFPartListDialogEx" || w[1] == "GLFCIJointPartListDialogEx" || w[1] == "GLFTermJointPartListDialogEx")
      return OpenList(w, parent);
    const auto found = DialogClasses().find(w[1]);
    // Checked before the template, so an unknown class gives null and not a complaint about a
    // missing word.
    if (found == DialogClasses().end()) return nullptr;
    if (w.size() < 3) throw std::runtime_error(w[1] + " needs a template");
    auto opened = std::make_unique<propctl::Opened>();
    opened->dialog = found->second(view_, w[2]);
    opened->tmpl = w[2];
    return opened;
  }

  // GLFVariableRatingGrid TEMPLATE AGE CODE rN.CODE: over participant N's rating of that coverage code (made
  // when missing), whose rows the grid reads.
  std::unique_ptr<propctl::Opened> OpenGrid(const std::vector<std::string>& w, const std::function<DDialog*()>& parent,
                                            TModule& module) {
    // Six words counting `open` and the class name: w[2] is the template, w[3] the age, w[4] the
    // code and w[5] the rating.
    if (w.size() < 6) throw std::runtime_error("GLFVariableRatingGrid TEMPLATE AGE CODE rN.CODE");
    const std::string& rating = w[5];
    const size_t dot = rating.find('.');
    // Four characters is the shortest form possible, as in `r1.5`: the letter, one digit, the dot
    // and one digit.
    if (rating.size() < 4 || rating[0] != 'r' || dot == std::string::npos)
      throw std::runtime_error("a rating is rN.CODE: " + rating);
    // The participant lies between the letter and the dot, the code after it. For `r2.310` the dot
    // is at index 2, so substr(1, 1) gives 2 and substr(3) gives 310.
    const long n = Number(rating.substr(1, dot - 1)), code = Number(rating.substr(dot + 1));
    DRecSet* set = doc_.GetLF() ? doc_.GetLF()->GetIndivs() : nullptr;
    // Besides checking the number, this puts the set on participant N, and ReadRatings below is
    // handed the set in that position.
    if (!set || n < 1 || !set->Rewind() || !set->Skip(n)) throw std::runtime_error("no participant " + std::to_string(n));
    // Shared ownership is needed because the grid gets only a raw pointer to these ratings, and
    // they have to live on after this method returns.
    auto ratings = std::make_shared<DMemRecSet>(LoadSymTable("LFSUBSTD"), nullptr);
    doc_.ReadRatings(set, *ratings);
    // The coverage code serves as the record id. When there is no such record, one is appended,
    // given the code and flushed; the second Goto then makes it the current record, so the grid
    // starts on the wanted rating in both cases.
    if (!ratings->Goto(code)) {
      ratings->Append();
      ratings->AssignId(code);
      ratings->Flush();
      ratings->Goto(code);
    }
    auto opened = std::make_unique<propctl::Opened>();
    opened->dialog = std::make_unique<GLFVariableRatingGrid>(&doc_, parent(), w[2].c_str(), &module,
                                                             static_cast<int>(Number(w[3])),
                                                             static_cast<int>(Number(w[4])), ratings.get());
    opened->tmpl = w[2];
    // Keeps the ratings alive together with the opened dialog. Without this the last reference
    // would go at the return and leave the grid with a dangling pointer.
    opened->keep.push_back(ratings);
    return opened;
  }
  // GLFRatingDialog TEMPLATE CODE [pN]: over the participant being edited (participant N selected first), as the
  // coverage tab opens it.
  std::unique_ptr<propctl::Opened> OpenRating(const std::vector<std::string>& w, const std::function<DDialog*()>& parent,
                                              const std::function<void(long)>& select) {
    if (w.size() < 4) throw std::runtime_error("GLFRatingDialog TEMPLATE CODE [pN]");
    // The participant is optional. With `p2` as the fifth word, participant 2 is selected first;
    // without it, the one already being edited is used.
    if (w.size() > 4) {
      if (w[4].size() < 2 || w[4][0] != 'p') throw std::runtime_error("GLFRatingDialog TEMPLATE CODE [pN]");
      select(Number(w[4].substr(1)));
    }
    // Read after select, so that the symbol gets the id of the participant just chosen. If there
    // is no participant, or its id is negative, the symbol keeps the value it had.
    if (GLFRec* rec = doc_.GetLF(); rec && rec->GetIndiv() && rec->GetIndiv()->GetId() >= 0)
      doc_.PokeLong(lfsym::CoverageParticipant, rec->GetIndiv()->GetId());
    auto opened = std::make_unique<propctl::Opened>();
    opened->dialog = std::make_unique<GLFRatingDialog>(&doc_, parent(), w[2].c_str(), Number(w[3]));
    opened->tmpl = w[2];
    return opened;
  }
  // GLFChildDlg TEMPLATE pN: participant N as the participant being edited, its children in the dialog.
  std::unique_ptr<propctl::Opened> OpenChildren(const std::vector<std::string>& w,
                                                const std::function<DDialog*()>& parent,
                                                const std::function<void(long)>& select) {
    if (w.size() < 4 || w[3].size() < 2 || w[3][0] != 'p') throw std::runtime_error("GLFChildDlg TEMPLATE pN");
    // Selecting comes before GetIndiv is read below, since the dialog is to be given participant N
    // and not the one edited before.
    select(Number(w[3].substr(1)));
    GLFRec* rec = doc_.GetLF();
    if (!rec) throw std::runtime_error("the proposal has no participants");
    auto opened = std::make_unique<propctl::Opened>();
    opened->dialog = std::make_unique<GLFChildDlg>(parent(), &doc_, rec->GetIndiv(), rec->GetIndivs(), w[2].c_str());
    opened->tmpl = w[2];
    return opened;
  }

  // GLFPartListDialogEx TEMPLATE (printing ids=… and count=N when it ends), GLFCIJointPartListDialogEx TEMPLATE,
  // GLFTermJointPartListDialogEx TEMPLATE BUTTON: over the proposal's participants, as the coverage tab opens them.
  std::unique_ptr<propctl::Opened> OpenList(const std::vector<std::string>& w, const std::function<DDialog*()>& parent) {
    // Covers all three list dialogs, as each needs a template; the button that only
    // GLFTermJointPartListDialogEx takes is checked in its own branch.
    if (w.size() < 3) throw std::runtime_error(w[1] + " needs a template");
    auto opened = std::make_unique<propctl::Opened>();
    opened->tmpl = w[2];
    if (w[1] == "GLFCIJointPartListDialogEx") {
      opened->dialog = std::make_unique<GLFCIJointPartListDialogEx>(&doc_, parent(), w[2].c_str());
    } else if (w[1] == "GLFTermJointPartListDialogEx") {
      if (w.size() < 4) throw std::runtime_error("GLFTermJointPartListDialogEx TEMPLATE BUTTON");
      opened->dialog = std::make_unique<GLFTermJointPartListDialogEx>(&doc_, parent(), w[2].c_str(),
                                                                      static_cast<int>(Number(w[3])));
    } else {
      // What the list hands back, printed when the line's dialog is let go.
      struct Chosen {
        int ids[GLFPartListDialogEx::kMaxRows] = {};
        // Starts at the capacity of ids and is given to the dialog by address. If the dialog
        // leaves it alone, the destructor prints all kMaxRows entries, zeros included.
        int count = GLFPartListDialogEx::kMaxRows;
        // Printing from the destructor puts the result after the dialog's work without a separate
        // hook. With ids 12 and 15 and a count of 2 it writes `ids=12,15` and then `count=2`; a
        // count of 0 gives an empty `ids=`.
        ~Chosen() {
          std::string line;
          // The second bound keeps the loop inside the array whatever the count says, while the
          // count itself is printed as it stands.
          for (int i = 0; i < count && i < GLFPartListDialogEx::kMaxRows; ++i)
            line += (i ? "," : "") + std::to_string(ids[i]);
          std::printf("ids=%s\ncount=%d\n", line.c_str(), count);
        }
      };
      auto chosen = std::make_shared<Chosen>();
      opened->dialog = std::make_unique<GLFPartListDialogEx>(&doc_, parent(), w[2].c_str(), chosen->ids, &chosen->count);
      // The dialog holds plain pointers into Chosen, so `opened` must share its ownership. This
      // also sets the time of printing, which comes when the last reference is dropped.
      opened->keep.push_back(chosen);
    }
    return opened;
  }

  // Makes one GLFProposalDialog on first need, hides it and returns the same one from then on.
  // Call in this class does not fall back on it, so a `page.` operation needs a page that is
  // really open.
  DDialog& HiddenPage() override {
    if (!hidden_) {
      hidden_ = std::make_unique<GLFProposalDialog>(view_, "LF_TAB_HEADOFFICE");
      hidden_->SetModule(&module_);
      if (!hidden_->Create()) throw std::runtime_error("the view's hidden page cannot be made");
      hidden_->ShowWindow(SW_HIDE);
    }
    return *hidden_;
  }

  void Call(const std::vector<std::string>& w, TWindow* page) override {
    const auto found = Calls().find(w[1]);
    if (found == Calls().end()) throw std::runtime_error("no operation " + w[1]);
    // The page is passed on as it is, null included. View and sheet operations do not look at it,
    // and page operations check it through On.
    LFCall call{*view_, doc_, w, page};
    found->second(call);
  }

  DRectReport& Report(int) override { throw std::runtime_error("the family prints its reports with its pdf line"); }

 private:
  // A reference only: the document has to outlive this object, which hands its address to the
  // dialogs it makes.
  GLFDocument& doc_;
};

}  // namespace

// The only way to an LFScreens from outside, its class being local to this file; the caller owns
// the result and uses it through propctl::Screens.
std::unique_ptr<propctl::Screens> MakeLFScreens(GLFDocument& doc, TModule& module, bool isNew) {
  return std::make_unique<LFScreens>(doc, module, isNew);
}
