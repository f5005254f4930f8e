// The retirement-income-fund family's screens: the proposal's GRFView for the screen lines, the pages an `open`
// line makes, and the `call view.OP | sheet.OP` operations (tools/README.md, "The retirement-income-fund family").
#include "RFScreens.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DReportWindow.h"
#include "GRFView.h"
#include "RFDOCUM.h"
#include "ScreenKit.h"

using propctl::Number;
using propctl::PrintedHit;

namespace {

// Carries out the screen side of the family's script: opening pages over the proposal's view, and
// running named operations on the view or its sheet. Two static tables drive it, one from
// operation name to handler and one from page class to factory, and RFScreens looks names up in
// them. For an operation, RFScreens::Call bundles the view, the document and the line's words into
// this short-lived structure. The handler reads its arguments from it and prints one call= line.
// Errors are thrown as runtime_error.
struct RFCall {
  GRFView& view;
  GRFDocument& doc;
  const std::vector<std::string>& words;

  // Arguments count from 1 after the call word and the operation, so argument i is word i + 1.
  // Arg(2) reads words[3] and throws when the line has only three words.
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

// Built on first use and then shared. The handlers capture nothing and get all they need from the
// RFCall, so the table can outlive any one view. The argument count is not stored here; a handler
// finds a missing argument when it reads it.
const std::map<std::string, std::function<void(RFCall&)>>& Calls() {
  static const std::map<std::string, std::function<void(RFCall&)>> table = {
      {"view.CanHit", [](RFCall& c) { RFCall::Answer(c.view.CanHitItem(static_cast<int>(c.Arg(1))) ? "1" : "0"); }},
      {"view.Hit",
       [](RFCall& c) {
         // The hit object is made from the view's report window and must live through HitItem,
         // which receives it.
         PrintedHit hit(c.view.GetReportWindow());
         c.view.HitItem(static_cast<int>(c.Arg(1)), hit);
         RFCall::Answer("done");
       }},
      {"view.WhatIsNextPage",
       [](RFCall& c) {
         RFCall::Answer(std::to_string(c.view.WhatIsNextPage(c.Word(1).c_str(), static_cast<int>(c.Arg(2)))));
       }},
      {"view.SetReportSections",
       [](RFCall& c) {
         c.view.SetReportSections(static_cast<int>(c.Arg(1)), 0);
         RFCall::Answer("done");
       }},
      {"view.CreateDocList",
       [](RFCall& c) {
         c.view.CreateDocList();
         std::string list;
         // The comma goes before each report except the first, so 3 and 7 give 3,7. An empty list
         // is answered as a dash, which keeps the answer from being blank.
         for (long report : c.view.GetDocList()) list += (list.empty() ? "" : ",") + std::to_string(report);
         RFCall::Answer(list.empty() ? "-" : list);
       }},
      {"view.DetermineChosenColumns",
       [](RFCall& c) {
         c.view.DetermineChosenColumns();
         RFCall::Answer("done");
       }},
      {"view.ExecAdvancedDialog", [](RFCall& c) { RFCall::Answer(std::to_string(c.view.ExecAdvancedDialog())); }},
      {"view.ExecExpressDialog", [](RFCall& c) { RFCall::Answer(std::to_string(c.view.ExecExpressDialog())); }},
      {"view.CMEditAgent",
       [](RFCall& c) {
         c.view.CMEditAgent();
         RFCall::Answer("done");
       }},
      {"view.GetRates",
       [](RFCall& c) {
         c.view.GetRates();
         RFCall::Answer("done");
       }},
      {"view.UpdateRates",
       [](RFCall& c) {
         c.view.UpdateRates();
         RFCall::Answer("done");
       }},
      {"sheet.CanClose",
       [](RFCall& c) {
         GRFAdvancedProperty* sheet = c.view.GetSheet();
         // The sheet object can exist without a window, so both are tested before it is asked.
         if (!sheet || !sheet->HWindow) throw std::runtime_error("no sheet is open");
         RFCall::Answer(sheet->CanClose() ? "1" : "0");
       }},
  };
  return table;
}

// The pages `open` makes: the base page over the template it names, the funds and income pages over theirs.
struct PageClass {
  // When set, the open line must name the template as its third word, and the tmpl below is not
  // used.
  bool takesTemplate;
  // The name reported for a page with a fixed template. The factories of those pages ignore the
  // string they are given, so this must match the template the page class itself uses.
  const char* tmpl;
  // Only constructs the dialog and hands over ownership; no window is created at this point.
  std::function<std::unique_ptr<TDialog>(GRFView*, const std::string&)> make;
};

const std::map<std::string, PageClass>& PageClasses() {
  static const std::map<std::string, PageClass> table = {
      {"GRFProposalDialog", {true, "", [](GRFView* v, const std::string& t) -> std::unique_ptr<TDialog> {
                               return std::make_unique<GRFProposalDialog>(v, t.c_str());
                             }}},
      {"GRFFundsDialog", {false, "RRIF_PremiumFunds", [](GRFView* v, const std::string&) -> std::unique_ptr<TDialog> {
                            return std::make_unique<GRFFundsDialog>(v);
                          }}},
      {"GRFIncomeDetailsDialog",
       {false, "RRIF_IncomeDetails", [](GRFView* v, const std::string&) -> std::unique_ptr<TDialog> {
          return std::make_unique<GRFIncomeDetailsDialog>(v);
        }}},
  };
  return table;
}

// Supplies the family's own parts to the shared sheet screens, working on the view_, module_ and
// hidden_ that it inherits.
class RFScreens : public propctl::SheetScreens<GRFView, GRFAdvancedProperty, GRFProposalDialog> {
 public:
  RFScreens(GRFDocument& doc, TModule& module, bool isNew) : SheetScreens(module, &doc, isNew ? 1 : 0), doc_(doc) {}

  std::unique_ptr<propctl::Opened> Open(const std::vector<std::string>& w, const std::function<DDialog*()>&,
                                        TModule&, const std::function<void(long)>&) override {
    // Needs the class name in w[1]. An unknown class answers null instead of throwing, so the
    // caller decides what that means; a known class without its required template throws.
    const auto found = PageClasses().find(w[1]);
    if (found == PageClasses().end()) return nullptr;
    std::string tmpl = found->second.tmpl;
    if (found->second.takesTemplate) {
      if (w.size() < 3) throw std::runtime_error(w[1] + " needs a template");
      tmpl = w[2];
    }
    auto opened = std::make_unique<propctl::Opened>();
    opened->dialog = found->second.make(view_, tmpl);
    opened->tmpl = tmpl;
    return opened;
  }

  DDialog& HiddenPage() override {
    // Made on the first request and kept, so later calls get the same page.
    if (!hidden_) {
      hidden_ = std::make_unique<GRFProposalDialog>(view_, "RRIF_ClientInformation");
      // The module is set before Create, which needs it to find the dialog template. The page is
      // hidden only afterwards, because ShowWindow needs an existing window.
      hidden_->SetModule(&module_);
      if (!hidden_->Create()) throw std::runtime_error("the view's hidden page cannot be made");
      hidden_->ShowWindow(SW_HIDE);
    }
    return *hidden_;
  }

  void Call(const std::vector<std::string>& w, TWindow*) override {
    // Looked up with its scope, as in view.Hit, so the table's keys must begin with one of the
    // callScopes the family registers.
    const auto found = Calls().find(w[1]);
    if (found == Calls().end()) throw std::runtime_error("no operation " + w[1]);
    RFCall call{*view_, doc_, w};
    found->second(call);
  }

  DRectReport& Report(int) override { throw std::runtime_error("the family prints its reports with its pdf line"); }

 private:
  GRFDocument& doc_;
};

}  // namespace

// The document is kept by reference and must outlive the returned screens.
std::unique_ptr<propctl::Screens> MakeRFScreens(GRFDocument& doc, TModule& module, bool isNew) {
  return std::make_unique<RFScreens>(doc, module, isNew);
}
