// The annuity family's screens: the proposal's GANView for the screen lines, the pages an `open` line makes,
// and the `call view.OP | sheet.OP | page.OP` operations (tools/README.md, "The annuity family").
#include "ANScreens.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ANDOCUM.h"
#include "DReportWindow.h"
#include "GANItemPages.h"
#include "GANListPages.h"
#include "GANVariableRates.h"
#include "ansym.h"
#include "GANView.h"
#include "ScreenKit.h"

using propctl::Number;
using propctl::PrintedHit;

namespace {

// Everything one `call` line hands to its operation. The view and the words are held by reference,
// so an ANCall is good only while ANScreens::Call runs and must not be stored. The page can be
// null: Call sets it when the open window is a GANProposalDialog or the operation's name starts
// with `page.`. Operations therefore go through Page() and Sheet(), which throw instead of handing
// out nothing.
struct ANCall {
  GANView& view;
  GANProposalDialog* page;
  const std::vector<std::string>& words;

  // Arguments count from 1 after the operation's name in words[1], so argument i is words[i + 1].
  // `call view.WhatIsNextPage X 3` has four words: Arg(2) reads words[3], while Arg(3) would need
  // words[4] and throws because 4 >= 4.
  long Arg(size_t i) const {
    if (i + 1 >= words.size()) throw std::runtime_error(words[1] + " needs more arguments");
    return Number(words[i + 1]);
  }
  const std::string& Word(size_t i) const {
    if (i + 1 >= words.size()) throw std::runtime_error(words[1] + " needs more arguments");
    return words[i + 1];
  }
  GANAdvancedProperty& Sheet() const {
    GANAdvancedProperty* sheet = view.GetSheet();
    // A sheet object without a window counts as closed, hence the test of both the pointer and
    // HWindow.
    if (!sheet || !sheet->HWindow) throw std::runtime_error("no sheet is open");
    return *sheet;
  }
  GANProposalDialog& Page() const {
    if (!page) throw std::runtime_error("no annuity page is open");
    return *page;
  }
  static void Answer(const std::string& answer) { std::printf("call=%s\n", answer.c_str()); }
  static void Done() { Answer("done"); }
};

using Op = std::function<void(ANCall&)>;

// A page routine without arguments and without an answer.
Op Routine(void (GANProposalDialog::*routine)()) {
  // The member pointer is copied into the closure, which the table runs long after Routine has
  // returned. If the routine is virtual, the call still dispatches on the class of the page that
  // is open.
  return [routine](ANCall& c) {
    (c.Page().*routine)();
    // Comes after the routine, so one that throws leaves no `call=done` behind.
    ANCall::Done();
  };
}

// The table is built on the first use and does not change afterwards. Its entries keep no state of
// a line, taking all of it from the ANCall, and each one that does not throw ends with a single
// Answer or Done; a new entry has to do the same.
const std::map<std::string, Op>& Calls() {
  static const std::map<std::string, Op> table = {
      {"view.CanHit", [](ANCall& c) { ANCall::Answer(c.view.CanHitItem(static_cast<int>(c.Arg(1))) ? "1" : "0"); }},
      {"view.Hit",
       [](ANCall& c) {
         // HitItem gets the address of this local, so it has to be declared before the call and
         // stay in scope until HitItem returns.
         PrintedHit hit(c.view.GetReportWindow());
         c.view.HitItem(static_cast<int>(c.Arg(1)), &hit);
         ANCall::Done();
       }},
      {"view.WhatIsNextPage",
       [](ANCall& c) {
         ANCall::Answer(std::to_string(c.view.WhatIsNextPage(c.Word(1).c_str(), static_cast<int>(c.Arg(2)))));
       }},
      {"view.CreateDocList",
       [](ANCall& c) {
         c.view.CreateDocList();
         std::string list;
         // The separator depends on whether anything has been written yet, so reports 12 and 7
         // give "12,7" with no comma at either end.
         for (long report : c.view.GetDocList()) list += (list.empty() ? "" : ",") + std::to_string(report);
         // A dash stands for an empty list, so the answer is never blank.
         ANCall::Answer(list.empty() ? "-" : list);
       }},
      // "built" when the checks let the report be built, "stopped" when a check stopped it (its box shown).
      {"view.BuildReport",
       [](ANCall& c) {
         const bool passed = c.view.CheckReport();
         // The GView:: prefix calls the base class's builder directly, without virtual dispatch,
         // so a BuildReport of GANView's own would not run here. CheckReport has just been called
         // above and its result alone decides whether anything is built.
         if (passed) c.view.GView::BuildReport(true);
         ANCall::Answer(passed ? "built" : "stopped");
       }},
      {"view.SetGuarPerVarsForAQI",
       [](ANCall& c) {
         c.view.SetGuarPerVarsForAQI();
         ANCall::Done();
       }},
      {"view.ExecCanClose", [](ANCall& c) { ANCall::Answer(std::to_string(c.view.ExecCanClose())); }},
      {"view.AgentNotFound",
       [](ANCall& c) {
         c.view.AgentNotFound();
         ANCall::Done();
       }},
      {"sheet.CheckProposal", [](ANCall& c) { ANCall::Answer(c.Sheet().CheckProposal() ? "1" : "0"); }},
      {"sheet.ReportExistingErrors", [](ANCall& c) { ANCall::Answer(std::to_string(c.Sheet().ReportExistingErrors())); }},
      {"sheet.CanClose", [](ANCall& c) { ANCall::Answer(c.Sheet().CanClose() ? "1" : "0"); }},
      {"page.UpdateAges", Routine(&GANProposalDialog::UpdateAges)},
      {"page.UpdateImmediateDeferred",
       [](ANCall& c) {
         c.Page().UpdateImmediateDeferred(static_cast<int>(c.Arg(1)));
         ANCall::Done();
       }},
      {"page.UpdateAgeFields",
       [](ANCall& c) {
         // All four numbers are read before UpdateAgeFields is entered, so a line with too few of
         // them throws without touching the page.
         c.Page().UpdateAgeFields(static_cast<int>(c.Arg(1)), static_cast<int>(c.Arg(2)), static_cast<int>(c.Arg(3)),
                                  static_cast<int>(c.Arg(4)));
         ANCall::Done();
       }},
      {"page.UpdateTableNumberFromPremiums", Routine(&GANProposalDialog::UpdateTableNumberFromPremiums)},
      {"page.AfterMultiplePremiums",
       [](ANCall& c) {
         c.Page().AfterMultiplePremiums(static_cast<int>(c.Arg(1)));
         ANCall::Done();
       }},
      {"page.ForwardToRuleSet",
       [](ANCall& c) {
         c.Page().ForwardToRuleSet(static_cast<int>(c.Arg(1)));
         ANCall::Done();
       }},
      {"page.RefreshMortalityAndRates", Routine(&GANProposalDialog::RefreshMortalityAndRates)},
      {"page.ClearPremiumUnisexPortions", Routine(&GANProposalDialog::ClearPremiumUnisexPortions)},
      {"page.UpdateUnisexPortions", Routine(&GANProposalDialog::UpdateUnisexPortions)},
      {"page.CheckIndexingAllowed", Routine(&GANProposalDialog::CheckIndexingAllowed)},
      {"page.PrimeBirthDateChanged", Routine(&GANProposalDialog::PrimeBirthDateChanged)},
      {"page.JointBirthDateChanged", Routine(&GANProposalDialog::JointBirthDateChanged)},
      {"page.ConfirmLumpSumsOnly", [](ANCall& c) { ANCall::Answer(c.Page().ConfirmLumpSumsOnly() ? "1" : "0"); }},
      {"page.CheckIntegrationAgainstSource", Routine(&GANProposalDialog::CheckIntegrationAgainstSource)},
      {"page.InstallmentRefundChanged", Routine(&GANProposalDialog::InstallmentRefundChanged)},
      {"page.CashRefundChanged", Routine(&GANProposalDialog::CashRefundChanged)},
      {"page.DoubleGuaranteeChanged", Routine(&GANProposalDialog::DoubleGuaranteeChanged)},
      {"page.ChildInheritanceChanged", Routine(&GANProposalDialog::ChildInheritanceChanged)},
      {"page.ClearRefundsBeforePaymentDate", Routine(&GANProposalDialog::ClearRefundsBeforePaymentDate)},
      {"page.AdjustIncreaseTypesForPaymentDate", Routine(&GANProposalDialog::AdjustIncreaseTypesForPaymentDate)},
      {"page.CommutedValueChanged", Routine(&GANProposalDialog::CommutedValueChanged)},
      {"page.ClearFinalQuotationForCommutedValue", Routine(&GANProposalDialog::ClearFinalQuotationForCommutedValue)},
      // The list and item pages' own operations.
      {"page.SortItems",
       [](ANCall& c) {
         // SortItems is reached through two separate page classes, so each is tried in turn. A
         // page that is neither is refused and not answered with "done".
         if (auto* list = dynamic_cast<GMultiItemDialog*>(&c.Page())) list->SortItems();
         else if (auto* item = dynamic_cast<GSingleItemDialog*>(&c.Page())) item->SortItems();
         else throw std::runtime_error("the page keeps no list");
         ANCall::Done();
       }},
      {"page.CheckItem",
       [](ANCall& c) {
         // With no annuity page open, Call passes the hidden page, which is a plain
         // GANProposalDialog. An operation meant for a special page therefore ends in this cast's
         // error and not in the one from Page().
         auto* item = dynamic_cast<GANSSItemDialog*>(&c.Page());
         if (!item) throw std::runtime_error("the page edits no item");
         ANCall::Answer(item->CheckItem() ? "1" : "0");
       }},
      {"page.PremiumTotal",
       [](ANCall& c) {
         auto* premiums = dynamic_cast<GANMultPremDialog*>(&c.Page());
         if (!premiums) throw std::runtime_error("the page is not the premiums page");
         char text[32];
         // Two decimals are always written, so a total of 1234.5 is answered as 1234.50.
         std::snprintf(text, sizeof text, "%.2f", premiums->PremiumTotal());
         ANCall::Answer(text);
       }},
      {"page.CheckAllImpairments",
       [](ANCall& c) {
         auto* express = dynamic_cast<GSSExpressDialog*>(&c.Page());
         if (!express) throw std::runtime_error("the page is not the structured settlement's");
         ANCall::Answer(express->CheckAllImpairments() ? "1" : "0");
       }},
  };
  return table;
}

// Joins the annuity windows to the line interpreter: Open builds a dialog and names its template,
// and Call runs an operation on the view, the sheet or a page. The view, the module and the hidden
// page are inherited from SheetScreens, so both methods work on the same GANView.
class ANScreens : public propctl::SheetScreens<GANView, GANAdvancedProperty, GANProposalDialog> {
 public:
  // The proposal owns its document: the view's frame is not to delete it with itself.
  ANScreens(GANDocument& doc, TModule& module, bool isNew) : SheetScreens(module, (doc.Use(), &doc), isNew ? 1 : 0) {}

  // `open GANProposalDialog TEMPLATE`: the page base on any annuity template; the list pages
  // (`GANLumpSumsDialog`, `GANMultPremDialog TEMPLATE`), a structured settlement's item pages
  // (`GANSSIncomeDialog` and `GANSSLumpSumsDialog`, with `new` or the record id of a row to edit) and its single
  // screen (`GSSExpressDialog`), each over the open page (or the view).
  std::unique_ptr<propctl::Opened> Open(const std::vector<std::string>& w, const std::function<DDialog*()>& top,
                                        TModule&, const std::function<void(long)>&) override {
    auto opened = std::make_unique<propctl::Opened>();
    GANDocument* doc = view_->GetANDocument();
    TWindow* parent = top ? static_cast<TWindow*>(top()) : nullptr;
    // The view is the parent both when no function was passed and when the function finds no open
    // dialog.
    if (!parent) parent = view_;
    DValidator* validator = &view_->GetANValidator();
    // The count covers the whole line, `open` and the class name included, so needs(3, ...) asks
    // for one word after the class name.
    auto needs = [&w](size_t n, const char* what) {
      if (w.size() < n) throw std::runtime_error(w[1] + " needs " + what);
    };
    const std::string& kind = w[1];
    if (kind == "GANProposalDialog") {
      needs(3, "a template");
      opened->dialog = std::make_unique<GANProposalDialog>(view_, w[2].c_str());
      opened->tmpl = w[2];
    } else if (kind == "GANLumpSumsDialog") {
      opened->dialog = std::make_unique<GANLumpSumsDialog>(doc, parent, validator);
      opened->tmpl = "ANN_LumpSumDlg";
    } else if (kind == "GANMultPremDialog") {
      needs(3, "a template");
      opened->dialog = std::make_unique<GANMultPremDialog>(doc, parent, w[2].c_str(), validator);
      opened->tmpl = w[2];
    } else if (kind == "GANSSIncomeDialog" || kind == "GANSSLumpSumsDialog") {
      needs(3, "new or a row");
      // Held as GSingleItemDialog until the row is loaded, since LoadItem is called through that
      // class; only then does the page move into `opened`.
      std::unique_ptr<GSingleItemDialog> page;
      if (kind == "GANSSIncomeDialog") page = std::make_unique<GANSSIncomeDialog>(nullptr, doc, parent, validator);
      else page = std::make_unique<GANSSLumpSumsDialog>(nullptr, doc, parent, validator);
      // The word `new` skips loading and leaves the page without a row. Anything else is read as a
      // record id, and an id that cannot be loaded throws before a dialog is handed out.
      if (w[2] != "new" && !page->LoadItem(Number(w[2]))) throw std::runtime_error("no row " + w[2]);
      opened->tmpl = kind == "GANSSIncomeDialog" ? "ANN_SSAnnuityIncomeDlg" : "ANN_SSLumpSumDlg";
      opened->dialog = std::move(page);
    } else if (kind == "GSSExpressDialog") {
      opened->dialog = std::make_unique<GSSExpressDialog>(view_);
      opened->tmpl = "ANN_SSExpressTab";
    } else if (kind == "GANVariableRatesDialog") {
      // The grid keeps its own type here because a failed load is reported through GetLoadFailure,
      // with an empty text meaning success. It is asked before the grid is handed over.
      auto grid = std::make_unique<GANVariableRatesDialog>(doc, parent);
      if (!grid->GetLoadFailure().empty()) throw std::runtime_error("the returns grid: " + grid->GetLoadFailure());
      opened->dialog = std::move(grid);
      opened->tmpl = "ANN_VariableRatesDialog";
    } else {
      // A null result says that the class is not one of this family's; a known class with bad
      // words throws instead.
      return nullptr;
    }
    return opened;
  }

  // The returns grid's own operations: `page.RoundDecimals D X`, `page.ComputeAverage`, `page.RefreshGrid ID`,
  // `page.BuildFundTable`, `page.UpdateAllocationTotals`, `page.Band ROW`.
  static bool GridCall(GANVariableRatesDialog& grid, const std::vector<std::string>& w) {
    // Indexes the words directly, unlike ANCall::Arg: the first argument is arg(2). It also reads
    // decimals, so `call page.RoundDecimals 2 3.14159` gives arg(2) = 2 and arg(3) = 3.14159.
    auto arg = [&w](size_t i) {
      if (w.size() <= i) throw std::runtime_error(w[1] + " needs more arguments");
      return std::stod(w[i]);
    };
    char text[64];
    const std::string& op = w[1];
    if (op == "page.RoundDecimals") {
      std::snprintf(text, sizeof text, "%.10g", GANReturns::RoundDecimals(static_cast<int>(arg(2)), arg(3)));
    } else if (op == "page.ComputeAverage") {
      grid.ComputeAverage();
      // ComputeAverage is not asked for a result; the average is read back from the grid's symbol,
      // so the order of these two lines matters.
      std::snprintf(text, sizeof text, "%.4f", grid.PeekDouble(ansym::AverageReturn));
    } else if (op == "page.RefreshGrid") {
      grid.RefreshGrid(static_cast<int>(arg(2)));
      std::snprintf(text, sizeof text, "1");
    } else if (op == "page.BuildFundTable") {
      grid.BuildFundTable();
      std::snprintf(text, sizeof text, "1");
    } else if (op == "page.UpdateAllocationTotals") {
      grid.UpdateAllocationTotals();
      // Answers two numbers in one line, the allocated total first and then what is left to
      // allocate.
      std::snprintf(text, sizeof text, "%.2f %.2f", grid.PeekDouble(ansym::AllocatedTotal),
                    grid.PeekDouble(ansym::LeftToAllocate));
    } else if (op == "page.Band") {
      const int row = static_cast<int>(arg(2));
      // Rows count from 0, so the last one accepted is kRows - 1. The test comes before Lower and
      // Upper are asked for the row.
      if (row < 0 || row >= GANVariableRatesDialog::kRows) throw std::runtime_error("no row " + w[2]);
      std::snprintf(text, sizeof text, "%.4f %.4f", GANVariableRatesDialog::Lower(row), GANVariableRatesDialog::Upper(row));
    } else {
      // Nothing has been printed at this point, so Call can go on to look the name up in the
      // general table.
      return false;
    }
    ANCall::Answer(text);
    return true;
  }

  // Gives page operations a real window to work on when no annuity page is open. It is made on
  // first need and kept, so values left in it by one call are still there for the next.
  DDialog& HiddenPage() override {
    if (!hidden_) {
      hidden_ = std::make_unique<GANProposalDialog>(view_, "ANN_Tab1");
      hidden_->SetModule(&module_);
      if (!hidden_->Create()) throw std::runtime_error("the view's hidden page cannot be made");
      hidden_->ShowWindow(SW_HIDE);
    }
    return *hidden_;
  }

  void Call(const std::vector<std::string>& w, TWindow* top) override {
    // The grid's operations come first because they are not in the table: looked up there,
    // `page.Band` would fail as unknown. When GridCall has handled the line, it has also printed
    // the answer.
    if (auto* grid = dynamic_cast<GANVariableRatesDialog*>(top); grid && GridCall(*grid, w)) return;
    const auto found = Calls().find(w[1]);
    if (found == Calls().end()) throw std::runtime_error("no operation " + w[1]);
    auto* page = dynamic_cast<GANProposalDialog*>(top);
    // Only names that begin with `page.` bring the hidden page into being; a view or sheet
    // operation leaves the pointer null. The cast down is sound because HiddenPage makes exactly
    // this class.
    if (!page && w[1].rfind("page.", 0) == 0) page = &static_cast<GANProposalDialog&>(HiddenPage());
    ANCall call{*view_, page, w};
    found->second(call);
  }

  DRectReport& Report(int) override { throw std::runtime_error("the family prints its reports with its pdf line"); }
};

}  // namespace

// ANScreens is in the unnamed namespace, so other files can get one only through this function and
// see it as propctl::Screens.
std::unique_ptr<propctl::Screens> MakeANScreens(GANDocument& doc, TModule& module, bool isNew) {
  return std::make_unique<ANScreens>(doc, module, isNew);
}
