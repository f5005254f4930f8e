// The universal-life family's premium and accounts operations, on the current page of the sheet or the topmost dialog:
//   call page.RefreshFundRates        the account rows take their accounts' default rates (to the first 999)
//   call page.OpenPortfolio NAME      the producer's ready-made portfolio NAME into the account rows
//   call page.Portfolios              the lines of the page's open-portfolio list
//   call page.PaidupMature            1 when the paid-up choice still lets the policy mature, else 0
//   call page.UpdateTotalAlloc_Pct_Amt  the totals recomputed; answers "ALLOCATION AMOUNT" (4440 4439)
//   call page.ResetAllILFValue        the ILF rows follow the custom rates again
//   call page.vSetFundLimits          the current row's account rates shown (4404 4403 4402)
// The closing, availability and type-code checks (page.CanClose, page.AvailabilityTest, page.IsTypecodeValid)
// are every page's own and run on these pages too.
#include "ULScreenCalls.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "DQueryLists.h"
#include "GULPremium.h"
#include "GULView.h"
#include "ULDOCUM.h"
#include "ulsym.h"

namespace {

GULFundDialog& FundPage(ULCall& c) {
  auto* page = dynamic_cast<GULFundDialog*>(&c.Page());
  if (!page) throw std::runtime_error(c.words[1] + ": the window is no premium or accounts page");
  return *page;
}

GULPremFundDialogEx& PremiumPage(ULCall& c) {
  auto* page = dynamic_cast<GULPremFundDialogEx*>(&c.Page());
  if (!page) throw std::runtime_error(c.words[1] + ": the window is no premium and accounts page");
  return *page;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

const bool kAdded = ULAddCalls({
    {"page.RefreshFundRates",
     [](ULCall& c) {
       PremiumPage(c).RefreshFundRates();
       ULCall::Answer("done");
     }},
    {"page.OpenPortfolio",
     [](ULCall& c) {
       GULPremFundDialogEx& page = PremiumPage(c);
       std::string name = c.Word(1);
       for (size_t i = 3; i < c.words.size(); ++i) name += " " + c.words[i];
       page.OpenPortfolio(name);
       ULCall::Answer("done");
     }},
    {"page.Portfolios",
     [](ULCall& c) {
       DQueryComboBox* list = PremiumPage(c).GetPortfolioList();
       ULCall::Answer(std::to_string(list ? list->GetCount() : 0));
     }},
    {"page.PaidupMature",
     [](ULCall& c) {
       if (auto* editor = dynamic_cast<GULPremiumDialog*>(&c.Page()))
         return ULCall::Answer(editor->PaidupMature() ? "1" : "0");
       // The page shares the editor's rule; an editor that is never shown answers for it.
       FundPage(c);
       GULPremiumDialog rule(&c.view, "Hit_UL_PremAdv");
       ULCall::Answer(rule.PaidupMature() ? "1" : "0");
     }},
    {"page.UpdateTotalAlloc_Pct_Amt",
     [](ULCall& c) {
       FundPage(c).UpdateTotalAlloc_Pct_Amt();
       ULCall::Answer(Number(c.doc.PeekDouble(ulsym::TotalAllocation)) + " " + Number(c.doc.PeekDouble(ulsym::TotalAmountAllocated)));
     }},
    {"page.ResetAllILFValue",
     [](ULCall& c) {
       FundPage(c).ResetAllILFValue();
       ULCall::Answer("done");
     }},
    {"page.vSetFundLimits",
     [](ULCall& c) {
       FundPage(c).vSetFundLimits();
       ULCall::Answer(Number(c.doc.PeekDouble(ulsym::LowRateOfAnAllocation)) + " " + Number(c.doc.PeekDouble(ulsym::CurrentRateOfAnAllocation)) + " " +
                          Number(c.doc.PeekDouble(ulsym::HighRateOfAnAllocation)));
     }},
});

}  // namespace
