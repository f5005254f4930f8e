// The client-designed withdrawal shares: one share per fund (a fraction of each payment, typed and shown as a
// percentage), edited in the dialog and kept on OK only when they add up to the whole payment.
#include "GRFView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DRecSet.h"
#include "RFDOCUM.h"
#include "sharedforms/GRuleSet.h"
#include "rfsym.h"

namespace {

enum : int { txtSharesTotal = 19578 };
// The template's list of the funds and their shares.
constexpr int kList = rfsym::PremiumsShown;

}  // namespace

DEFINE_RESPONSE_TABLE1(GRFClientDesignDialog, TDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_LBN_SELCHANGE(kList, SelectionChanged),
  EV_EN_CHANGE(rfsym::ClientDesignedWithdrawalShare, ShareChanged),
END_RESPONSE_TABLE;

GRFClientDesignDialog::GRFClientDesignDialog(TWindow* parent, GRFDocument* document, TModule* module)
    : TDialog(parent, TResId("RRIF_ClientDesign"), module), m_pDocument(document) {
  DRecSet* funds = document && document->GetRF() ? document->GetRF()->GetFunds() : nullptr;
  for (bool more = funds && funds->GoTop(); more && funds->Valid(); more = funds->Skip(1)) {
    m_ids.push_back(funds->GetIndex());
    m_shares.push_back(funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare));
  }
  // One fund takes the whole of each withdrawal.
  if (m_shares.size() == 1) m_shares[0] = 1.0;
}

bool GRFClientDesignDialog::SharesComplete(const std::vector<double>& shares) {
  double total = 0.0;
  for (double share : shares) total += share;
  return !shares.empty() && GRFDocument::SharesTotalOne(total);
}

void GRFClientDesignDialog::SetupWindow() {
  TDialog::SetupWindow();
  DRecSet* funds = m_pDocument && m_pDocument->GetRF() ? m_pDocument->GetRF()->GetFunds() : nullptr;
  size_t k = 0;
  for (bool more = funds && funds->GoTop(); more && funds->Valid(); more = funds->Skip(1), ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "%zu\t%.2f", k + 1, funds->PeekDouble(rfsym::FundAmount));
    SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  if (!m_ids.empty()) SendDlgItemMessage(kList, LB_SETCURSEL, 0, 0);
  SelectionChanged();
}

int GRFClientDesignDialog::Selected() {
  const auto at = SendDlgItemMessage(kList, LB_GETCURSEL, 0, 0);
  return at >= 0 && static_cast<size_t>(at) < m_shares.size() ? static_cast<int>(at) : -1;
}

void GRFClientDesignDialog::SelectionChanged() {
  const int at = Selected();
  char text[32] = "";
  if (at >= 0) std::snprintf(text, sizeof text, "%.3f", m_shares[static_cast<size_t>(at)] * 100.0);
  m_bFilling = true;
  SetDlgItemText(rfsym::ClientDesignedWithdrawalShare, text);
  m_bFilling = false;
  ShowTotal();
}

void GRFClientDesignDialog::ShareChanged() {
  const int at = Selected();
  if (m_bFilling || at < 0) return;
  char text[32] = "";
  GetDlgItemText(rfsym::ClientDesignedWithdrawalShare, text, sizeof text);
  char* end = nullptr;
  const double share = std::strtod(text, &end);
  m_shares[static_cast<size_t>(at)] = end != text && std::isfinite(share) ? share / 100.0 : 0.0;
  ShowTotal();
}

void GRFClientDesignDialog::ShowTotal() {
  double total = 0.0;
  for (double share : m_shares) total += share;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f %%", total * 100.0);
  SetDlgItemText(rfsym::TotalOfTheShares, text);
}

void GRFClientDesignDialog::ShowMessage(const std::string& text, const std::string& caption) {
  ::MessageBoxA(HWindow, text.c_str(), caption.c_str(), MB_OK);
}

void GRFClientDesignDialog::CmOk() {
  if (!SharesComplete(m_shares)) {
    GRuleFcts texts(m_pDocument);
    const std::string text = texts.GetMessageText(txtSharesTotal);
    // The box's caption is the same in both languages.
    ShowMessage(text.empty() ? "Total must be 100%." : text, "Erreur");
    return;
  }
  DRecSet* funds = m_pDocument && m_pDocument->GetRF() ? m_pDocument->GetRF()->GetFunds() : nullptr;
  for (size_t k = 0; funds && k < m_ids.size(); ++k)
    if (funds->Goto(m_ids[k])) {
      funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, m_shares[k]);
      funds->Flush();
    }
  TDialog::CmOk();
}
