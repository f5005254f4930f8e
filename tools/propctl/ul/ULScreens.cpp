// The universal-life family's screens: the proposal's GULView for the screen lines, the page and dialog classes
// an `open` line makes, and the `call` operations of the view and the sheet.
#include "ULScreenCalls.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DReportWindow.h"
#include "GULGrids.h"
#include "GULPartDialog.h"
#include "GULPremium.h"
#include "GULProposalDialog.h"
#include "GULRating.h"
#include "GULView.h"
#include "ScreenKit.h"
#include "ULDOCUM.h"
#include "sharedforms/GTool.h"
#include "uitextres.h"
#include "ulsym.h"

using propctl::Number;
using propctl::PrintedHit;

namespace {

// ---- call: operations by name

ULCallTable& Calls() {
  // Built on the first call rather than at program start, so a file whose static initializer runs
  // before this one's still registers into a constructed map.
  static ULCallTable table;
  return table;
}

// The view's and the sheet's operations.
const bool kViewCalls = ULAddCalls({
    {"view.CanHit", [](ULCall& c) { ULCall::Answer(c.view.CanHitItem(static_cast<int>(c.Arg(1))) ? "1" : "0"); }},
    {"view.Hit",
     [](ULCall& c) {
       PrintedHit hit;
       c.view.GuardedHit(static_cast<int>(c.Arg(1)), hit);
       ULCall::Answer("done");
     }},
    {"view.SetReportSections",
     [](ULCall& c) {
       c.view.SetReportSections(static_cast<int>(c.Arg(1)), 0);
       ULCall::Answer("done");
     }},
    {"view.WhatIsNextPage",
     [](ULCall& c) {
       // For `call view.WhatIsNextPage NAME 2`, Word(1) is NAME and Arg(2) is 2: both count from
       // the word after the operation's name.
       ULCall::Answer(std::to_string(c.view.WhatIsNextPage(c.Word(1).c_str(), static_cast<int>(c.Arg(2)))));
     }},
    {"view.DetermineChosenColumns",
     [](ULCall& c) {
       c.view.DetermineChosenColumns();
       // Read after the call, so the answer is the number of column records the proposal holds
       // once the choice has been made.
       ULCall::Answer(std::to_string(c.doc.GetProposalRec()->GetColumns()->GetRecordCount()));
     }},
    {"view.GetFundAlloc",
     [](ULCall& c) {
       // The cast gives null when the data manager under this id is not a DRecSet, and that null
       // is passed on to the view. The answer is the index of the row found, or -1 when the view
       // returns null or a set that stands on no valid record.
       DRecSet* rows = dynamic_cast<DRecSet*>(c.doc.PeekDataManager(ulsym::FundRows));
       DRecSet* at = c.view.GetFundAlloc(rows, static_cast<int>(c.Arg(1)));
       ULCall::Answer(std::to_string(at && at->Valid() ? at->GetIndex() : -1L));
     }},
    {"view.LoadInvestorProfile",
     [](ULCall& c) {
       c.view.LoadInvestorProfile();
       ULCall::Answer("done");
     }},
    {"view.ExecAdvancedDialog", [](ULCall& c) { ULCall::Answer(std::to_string(c.view.ExecAdvancedDialog())); }},
    {"sheet.CanClose", [](ULCall& c) { ULCall::Answer(c.Sheet().CanClose() ? "1" : "0"); }},
});


// The arguments of one `open` line, alive only while Open makes the dialog. The table's makers
// read the words through the helpers below, which throw when a word is missing or malformed. The
// dialogs take plain pointers, so a helper that creates a record also puts it in `keep`, which
// Open then hands over with the dialog.
struct OpenArgs {
  GULView* view;
  GULDocument* doc;
  DDialog* parent;  // the topmost dialog, else a hidden page of the view
  TModule* module;
  // Stays empty for a class whose table entry takes no template.
  std::string tmpl;
  std::vector<std::string> rest;  // the further arguments
  std::function<void(long)> select;  // participant N into the individual record (the select line)
  // What the dialog refers to while it runs.
  std::vector<std::shared_ptr<void>> keep;

  // Matches the whole word at any position among the further arguments; a missing word simply
  // means false.
  bool Flag(const char* word) const {
    for (const std::string& w : rest)
      if (w == word) return true;
    return false;
  }
  // Counts from 0 within `rest`, unlike ULCall::Arg, which counts from 1 after the operation's
  // name.
  long Int(size_t i) const {
    if (i >= rest.size()) throw std::runtime_error("open needs more arguments");
    return Number(rest[i]);
  }
  // pN: participant N in the individual record, the individuals set on it.
  DRec* Participant(size_t i) {
    if (i >= rest.size() || rest[i].size() < 2 || rest[i][0] != 'p') throw std::runtime_error("open needs a pN");
    // For "p3" this selects participant 3. It has to come before GetIndiv, because the pointer
    // returned is the document's one individual record, which the selection fills; a later
    // selection changes what that pointer shows.
    select(Number(rest[i].substr(1)));
    return doc->GetUL()->GetIndiv();
  }
  // rN.ROW: participant N's rating row of coverage ROW.
  DRec* Rating(size_t i) {
    // An absent argument becomes an empty string, so it fails the same form check below as a
    // malformed one.
    const std::string& w = i < rest.size() ? rest[i] : std::string();
    const size_t dot = w.find('.');
    // The shortest valid form, "r1.1", has four characters. "r2.10" has its dot at index 2, which
    // gives n = 2 and row = 10.
    if (w.size() < 4 || w[0] != 'r' || dot == std::string::npos) throw std::runtime_error("open needs an rN.ROW");
    const long n = Number(w.substr(1, dot - 1)), row = Number(w.substr(dot + 1));
    DRecSet* p = doc->GetUL()->GetIndivs();
    // The tests run left to right: go to the first participant, then skip n - 1 records, so n = 3
    // skips 2 and n = 1 skips none. The participant set is left standing on the participant found,
    // and the Request below reads from that record.
    if (n < 1 || !p->GoTop() || (n > 1 && !p->Skip(static_cast<int>(n - 1))) || !p->Valid())
      throw std::runtime_error("no participant " + std::to_string(n));
    // The ratings are stored as one block in the participant's record. They are unpacked here into
    // a set in memory, so the dialog works on a row of this copy and not on the stored block.
    auto ratings = std::make_shared<DMemRecSet>(LoadSymTable("ULSUBSTD"), nullptr);
    DBlobClipBuffer block(1, 1);
    p->Request(ulsym::Ratings, block);
    block.Reset();
    // A participant without stored ratings leaves the set as it was created, with nothing
    // unpacked.
    if (block.GetBytesUsed()) ratings->GetAllFromClipBuffer(block);
    // Each row's id becomes the number of the coverage it rates, so the Goto below finds ROW by
    // coverage and not by its position in the set.
    for (bool more = ratings->GoTop(); more && ratings->Valid(); more = ratings->Skip(1))
      ratings->AssignId(ratings->PeekInt(ulsym::CoverageRated));
    if (!ratings->Goto(row)) throw std::runtime_error("participant " + std::to_string(n) + " has no rating row " + std::to_string(row));
    // The caller gets a plain pointer; without this entry the set would be destroyed on return and
    // the pointer would dangle.
    keep.push_back(ratings);
    return ratings.get();
  }
  // A new set from the ULLIST table with nothing loaded into it, owned by `keep` for the same
  // reason as the ratings.
  DMemRecSet* Rows() {
    auto rows = std::make_shared<DMemRecSet>(LoadSymTable("ULLIST"), nullptr);
    keep.push_back(rows);
    return rows.get();
  }
  // The record a grid's opener keeps registered while the grid runs.
  void GridRecord(const char* table = "ULGRID") { keep.push_back(std::make_shared<ULGridRecord>(doc, table)); }
};

// How one class is opened: takesTemplate tells Open whether the word after the class name is a
// template or already the first further argument, and `make` builds the dialog from the collected
// arguments.
struct OpenClass {
  bool takesTemplate;
  std::function<std::unique_ptr<TDialog>(OpenArgs&)> make;
};

// The entry for the grids that share one constructor and take no words of their own. The grid
// record is made before the grid, so it already exists when the constructor runs.
template <class Grid>
OpenClass AmountGrid() {
  return {false, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
            a.GridRecord();
            return std::make_unique<Grid>(a.doc, a.parent, a.module);
          }};
}

// Keyed by the class name as the `open` line writes it. A new dialog class needs an entry here,
// otherwise Open answers null for it.
const std::map<std::string, OpenClass>& OpenClasses() {
  static const std::map<std::string, OpenClass> table = {
      {"GULBaseDialog", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                           return std::make_unique<GULBaseDialog>(a.view, a.tmpl.c_str());
                         }}},
      {"GULHeadOffDialog", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                              return std::make_unique<GULHeadOffDialog>(a.view, a.tmpl.c_str());
                            }}},
      {"GULPartDialog", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                           return std::make_unique<GULPartDialog>(a.view, a.tmpl.c_str(), a.Flag("new"));
                         }}},
      {"GULPartDialogEx", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                             return std::make_unique<GULPartDialogEx>(a.view, a.tmpl.c_str(), a.Flag("new"));
                           }}},
      {"GULOwnerMsgDialog", {false, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                               return std::make_unique<GULOwnerMsgDialog>(a.doc, &a.view->GetULValidator(), a.parent);
                             }}},
      {"GULRatingDialog", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                             return std::make_unique<GULRatingDialog>(a.view, a.tmpl.c_str());
                           }}},
      {"GULRatingDialogEx", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                               return std::make_unique<GULRatingDialogEx>(a.doc, a.parent, a.tmpl.c_str(), a.Int(0));
                             }}},
      {"GULPremiumDialog", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                              return std::make_unique<GULPremiumDialog>(a.view, a.tmpl.c_str());
                            }}},
      {"GULPremFundDialogEx", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                                 return std::make_unique<GULPremFundDialogEx>(a.view, a.tmpl.c_str());
                               }}},
      {"GULRCAIndivDialog", {true, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                               return std::make_unique<GULRCAIndivDialog>(a.view, a.tmpl.c_str(), a.Flag("new"));
                             }}},
      {"GCustomRatesGrid", AmountGrid<GCustomRatesGrid>()},
      {"GSumInsuredGrid", AmountGrid<GSumInsuredGrid>()},
      {"GSelecPremGrid", AmountGrid<GSelecPremGrid>()},
      {"GAddDepGrid", AmountGrid<GAddDepGrid>()},
      {"GAnnIncomeGrid", AmountGrid<GAnnIncomeGrid>()},
      {"GULGridLoan", AmountGrid<GULGridLoan>()},
      {"GRetirementGrid", {false, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                             // Differs from the AmountGrid entries only in the table its grid
                             // record is made from.
                             a.GridRecord("ULRETIREMENT");
                             return std::make_unique<GRetirementGrid>(a.doc, a.parent, a.module);
                           }}},
      // pN: the insured; the opener's rows start empty.
      {"GMultiSumInsuredGrid", {false, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                                  a.GridRecord();
                                  // Fetched in its own statement, so a bad pN throws before the
                                  // rows or the grid are made.
                                  DRec* insured = a.Participant(0);
                                  return std::make_unique<GMultiSumInsuredGrid>(a.doc, a.parent, a.module, insured, a.Rows());
                                }}},
      // AGE KIND rN.ROW: the insured's age, the kind of extra and the rating row.
      {"GVariableRatingGrid", {false, [](OpenArgs& a) -> std::unique_ptr<TDialog> {
                                 a.GridRecord();
                                 // For `open GVariableRatingGrid 45 1 r2.10` the age is 45, the
                                 // kind is 1, and the rating is participant 2's row for coverage
                                 // 10.
                                 const int age = static_cast<int>(a.Int(0)), kind = static_cast<int>(a.Int(1));
                                 DRec* rating = a.Rating(2);
                                 return std::make_unique<GVariableRatingGrid>(a.doc, a.parent, a.module, age, kind, rating);
                               }}},
  };
  return table;
}

// The family's windows: the view over the document, and a hidden page of it.
class ULScreens : public propctl::Screens {
 public:
  ULScreens(GULDocument& doc, TModule& module, bool isNew) : doc_(doc), module_(module) {
    view_ = new propctl::RecordingView<GULView>(&doc_, 0, isNew, 0);
    view_->Attr.W = 800;
    // The size and the module are set before Create, which makes the window from them.
    view_->Attr.H = 600;
    view_->SetModule(&module_);
    if (!view_->Create()) throw std::runtime_error("the view cannot be made");
  }
  ~ULScreens() override {
    // The hidden page was built on the view, so its window and object go before the view's window
    // does.
    if (hidden_ && hidden_->HWindow) hidden_->Destroy();
    hidden_.reset();
    if (view_ && view_->HWindow) view_->Destroy();
  }

  GView& View() override { return *view_; }
  // A sheet object whose window is gone counts as no sheet, the same test Call makes before it
  // fills in ULCall::sheet.
  TPropertyDialog* Sheet() override {
    GULAdvancedProperty* sheet = view_->GetSheet();
    return sheet && sheet->HWindow ? sheet : nullptr;
  }
  std::string TabTitle(int tab) override { return view_->GetSheet() ? view_->GetSheet()->GetTabTitle(tab) : ""; }

  std::unique_ptr<propctl::Opened> Open(const std::vector<std::string>& w, const std::function<DDialog*()>& parent,
                                        TModule& module, const std::function<void(long)>& select) override {
    const auto& classes = OpenClasses();
    const auto found = classes.find(w[1]);
    // Null means the family has no such class, while a known class with bad arguments throws, so
    // the caller can tell the two apart.
    if (found == classes.end()) return nullptr;
    OpenArgs a{view_, &doc_, nullptr, &module, "", {}, nullptr, {}};
    size_t from = 2;
    if (found->second.takesTemplate) {
      if (w.size() < 3) throw std::runtime_error(w[1] + " needs a template");
      a.tmpl = w[2];
      from = 3;
    }
    // `from` is 2, or 3 after a template, and the size check above keeps it within the line. `open
    // GULRatingDialogEx TMPL 2` leaves only "2" in `rest`.
    a.rest.assign(w.begin() + static_cast<long>(from), w.end());
    // Asked for only once the class and template have been accepted, so a refused line never runs
    // it.
    a.parent = parent();
    a.select = select;
    auto opened = std::make_unique<propctl::Opened>();
    opened->dialog = found->second.make(a);
    opened->tmpl = a.tmpl;
    // Moved after `make`, because the makers fill `keep` while they run. From here the opened
    // dialog's holder owns the records, and they outlive `a`.
    opened->keep = std::move(a.keep);
    return opened;
  }

  // Made on first use and then reused, so every caller gets the same page.
  DDialog& HiddenPage() override {
    if (!hidden_) {
      hidden_ = std::make_unique<GULBaseDialog>(view_, "HIT_VK_Age");
      hidden_->SetModule(&module_);
      if (!hidden_->Create()) throw std::runtime_error("the view's hidden page cannot be made");
      hidden_->ShowWindow(SW_HIDE);
    }
    return *hidden_;
  }

  // Expects the operation's name in w[1]. The ULCall refers to the line's words and lives only for
  // this call, so an operation must not keep a reference to it.
  void Call(const std::vector<std::string>& w, TWindow* page) override {
    const auto found = Calls().find(w[1]);
    if (found == Calls().end()) throw std::runtime_error("no operation " + w[1]);
    GULAdvancedProperty* sheet = view_->GetSheet();
    ULCall call{*view_, doc_, sheet && sheet->HWindow ? sheet : nullptr, page, w};
    found->second(call);
  }

  // The report chosen alone, the proposal calculated as the view's command does, the pages built.
  DRectReport& Report(int report) override {
    GTool::WriteIdList(doc_, ulsym::ChosenReports, {report});
    // Done once per ULScreens object; later reports reuse the same report view and only change the
    // chosen list.
    if (!reportView_) doc_.CreateReportView(view_);
    reportView_ = true;
    view_->m_bCalcPrompt = false;
    // SendMessage returns only after the command has been handled, so the calculated state can be
    // tested on the next line.
    view_->SendMessage(WM_COMMAND, CM_CALCULATE, 0);
    if (!view_->IsCalculated()) throw std::runtime_error("the proposal does not calculate");
    DReportWindow* window = view_->GetReportWindow();
    if (!window || !window->GetReport()) throw std::runtime_error("the view has no report");
    return *window->GetReport();
  }

 private:
  GULDocument& doc_;
  TModule& module_;
  GULView* view_ = nullptr;
  std::unique_ptr<GULBaseDialog> hidden_;
  bool reportView_ = false;
};

}  // namespace

// The screens keep references to the document and the module, so both must outlive the returned
// object.
std::unique_ptr<propctl::Screens> MakeULScreens(GULDocument& doc, TModule& module, bool isNew) {
  return std::make_unique<ULScreens>(doc, module, isNew);
}

const std::string& ULCall::Word(size_t i) const {
  // words[0] is "call" and words[1] the operation, so argument i sits at i + 1. With `call
  // view.CanHit 5`, Word(1) is "5" and Word(2) throws.
  if (i + 1 >= words.size()) throw std::runtime_error(words[1] + " needs more arguments");
  return words[i + 1];
}
long ULCall::Arg(size_t i) const { return Number(Word(i)); }
GULAdvancedProperty& ULCall::Sheet() const {
  if (!sheet) throw std::runtime_error("no sheet is open");
  return *sheet;
}
TWindow& ULCall::Page() const {
  if (!page) throw std::runtime_error("no page is open");
  return *page;
}
void ULCall::Answer(const std::string& answer) { std::printf("call=%s\n", answer.c_str()); }

// emplace leaves an existing entry alone and reports false, which is how a repeated name is
// noticed.
bool ULAddCalls(const ULCallTable& entries) {
  // Files register from static initializers, whose order across files is not fixed: a name given twice would
  // run whichever came last, so it stops the program at start.
  for (const auto& [name, handler] : entries)
    if (!Calls().emplace(name, handler).second) {
      std::fprintf(stderr, "propctl: the operation %s is registered twice\n", name.c_str());
      std::abort();
    }
  return true;
}

