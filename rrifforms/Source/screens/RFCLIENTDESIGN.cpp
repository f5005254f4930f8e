// The client-designed withdrawal shares: a grid of the proposal's funds, one row per fund with its type and its
// share of each withdrawal (a fraction, typed and shown as a percentage). The rows are the dialog's own copy; OK
// keeps them in the funds only when they add up to the whole payment.
#include "GRFView.h"

#include <algorithm>
#include <string>

#include "DEdits.h"
#include "DParser.h"
#include "DRecGrid.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "RFDOCUM.h"
#include "rfsym.h"
#include "sharedforms/GRuleSet.h"
#include "win32/msgbox.h"

namespace {

enum : int { kFundsTable = 1, txtSharesTotal = 19578 };
constexpr int kTypeWidth = 255, kShareWidth = 60, kRowHeight = 25;
// A share is a percentage of at most three digits and two decimals (0.3333 is 33.33 %): finer than the three
// decimals of the fraction the total is checked to.
constexpr int kShareDigits = 5, kShareDecimals = 2;

// The rows' table: the fund's type and share, each as the fund table declares it (its code set, its texts).
DSymTable* RowTable() {
  DSymTable* rows = LoadDynamicSymTable();
  DSymTable* funds = LoadSymTable("RFFUND");
  const struct {
    int id;
    const char* word;
  } fields[] = {{rfsym::TypeOfFund, "CODELIST"}, {rfsym::ClientDesignedWithdrawalShare, "PERCENT"}};
  for (const auto& f : fields) {
    const DSym* sym = funds ? funds->Lookup(f.id) : nullptr;
    std::string definition = f.word;
    for (int language : {0, 4})
      definition += std::string(" \"") + (sym ? sym->GetDescription(language) : "") + "\"";
    DParser parser(definition.c_str(), static_cast<unsigned>(definition.size()));
    rows->AddOne(sym ? GetDSymTableFactory().GetKeyword(const_cast<DSym*>(sym)) : "", f.id, parser);
  }
  return rows;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GRFIncomeDialog, GRFProposalDialog)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;

GRFIncomeDialog::GRFIncomeDialog(GRFDocument* document, TWindow* parent, DValidator* validator)
    : GRFProposalDialog(document, parent, validator), m_Rows(RowTable(), nullptr) {
  // The row edit and the grid's cells find the share and the type in the rows first.
  if (document) {
    document->RegisterDataManager(&m_Rows);
    m_pRegistered = document;
  }
}

GRFIncomeDialog::~GRFIncomeDialog() {
  if (GRuleSet* rules = GetRuleSet()) {
    rules->LockOnTable(kFundsTable);
    rules->UnlockTable();
  }
  if (m_pRegistered) m_pRegistered->UnRegisterDataManager(&m_Rows);
}

TWindow* GRFIncomeDialog::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  if (id == rfsym::TypeOfFund || id == rfsym::PremiumsShown || id == rfsym::ClientDesignedWithdrawalShare)
    context.SetHot();
  if (id == rfsym::PremiumsShown && context.Valid()) return new DRecGrid(context);
  // The total is a fraction shown as the percentage the shares are typed in.
  if (id == rfsym::TotalOfTheShares && context.Valid()) return new DPercentEdit(context);
  return GRFProposalDialog::MakeControl(context);
}

void GRFIncomeDialog::SetupControl(DDialogContext& context) {
  GRFProposalDialog::SetupControl(context);
  switch (context.GetId()) {
    case rfsym::TotalOfTheShares:
      if (auto* total = dynamic_cast<DNumEdit*>(context.GetControlObject()))
        total->SetPatternDirect(kShareDigits, kShareDecimals, 0, 0);
      ShowSharesTotal();
      break;
    case rfsym::PremiumsShown: {
      m_pGrid = dynamic_cast<DRecGrid*>(context.GetControlObject());
      if (!m_pGrid) break;
      FillGridFromFunds();
      m_pGrid->UseVScrollBar();
      m_pGrid->SetRedraw(false);
      m_pGrid->SetNumColumns(2);
      m_pGrid->SetColumnWidth(0, kTypeWidth);
      m_pGrid->SetColumnWidth(1, kShareWidth);
      m_pGrid->SetRowHeight(kRowHeight);
      // As many rows as there are funds, but no more than the grid shows: the others are scrolled to.
      const int fits = m_pGrid->HWindow ? m_pGrid->GetClientRect().Height() / kRowHeight : 1;
      m_pGrid->SetNumRows(static_cast<int>(std::clamp<long>(m_Rows.GetRecordCount(), 1, std::max(fits, 1))));
      m_pGrid->SetColumnId(0, rfsym::TypeOfFund);
      m_pGrid->SetColumnId(1, rfsym::ClientDesignedWithdrawalShare);
      // One fund takes the whole of each withdrawal.
      if (m_Rows.GetRecordCount() == 1 && m_Rows.GoTop()) {
        m_Rows.PokeDouble(rfsym::ClientDesignedWithdrawalShare, 1.0);
        m_Rows.Flush();
        TransferAllToControls();
      }
      m_Rows.Rewind();
      m_pGrid->SetDataSource(m_Rows);
      m_pGrid->SetRedraw(true);
      ShowSharesTotal();
      break;
    }
    case rfsym::ClientDesignedWithdrawalShare:
      if (auto* edit = dynamic_cast<DNumEdit*>(context.GetControlObject()))
        edit->SetPatternDirect(kShareDigits, kShareDecimals, 0, 0);
      break;
    default: break;
  }
}

int GRFIncomeDialog::AvailabilityTest(DDialogContext& context) {
  // The row edit shows only over the cell it edits.
  const int own = context.GetId() == rfsym::ClientDesignedWithdrawalShare ? 2 : 0;
  return std::max(own, GRFProposalDialog::AvailabilityTest(context));
}

void GRFIncomeDialog::ControlChange(DDialogContext& context) {
  if (context.GetId() != rfsym::ClientDesignedWithdrawalShare || !m_Rows.Valid()) return;
  const long row = m_Rows.GetIndex();
  m_Rows.PokeDouble(rfsym::ClientDesignedWithdrawalShare, PeekDouble(rfsym::ClientDesignedWithdrawalShare));
  m_Rows.Flush();
  m_Rows.Goto(row);
  ShowSharesTotal();
  if (GRuleSet* rules = GetRuleSet()) rules->TableChange(kFundsTable);
}

bool GRFIncomeDialog::CanClose() {
  if (SharesTotalOne()) {
    SaveSharesToFunds();
    return true;
  }
  const std::string text = Text(txtSharesTotal, "Total must be 100%.");
  // The caption is the same in both languages.
  ::MessageBoxA(HWindow, text.c_str(), "Erreur", MB_OK);
  return false;
}

void GRFIncomeDialog::FillGridFromFunds() {
  m_Rows.Zap();
  GRFDocument* doc = GetRFDocument();
  DRecSet* funds = doc && doc->GetRF() ? doc->GetRF()->GetFunds() : nullptr;
  if (!funds) return;
  const long keep = funds->Valid() ? funds->GetIndex() : -1;
  for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1)) {
    m_Rows.Append();
    m_Rows.PokeInt(rfsym::TypeOfFund, funds->PeekInt(rfsym::TypeOfFund));
    m_Rows.PokeDouble(rfsym::ClientDesignedWithdrawalShare, funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare));
    m_Rows.Flush();
  }
  if (keep >= 0) funds->Goto(keep);
}

double GRFIncomeDialog::SharesTotal() {
  const long keep = m_Rows.Valid() ? m_Rows.GetIndex() : -1;
  double total = 0.0;
  for (bool more = m_Rows.GoTop(); more && m_Rows.Valid(); more = m_Rows.Skip(1))
    total += m_Rows.PeekDouble(rfsym::ClientDesignedWithdrawalShare);
  if (keep >= 0) m_Rows.Goto(keep);
  return total;
}

void GRFIncomeDialog::ShowSharesTotal() { PokeDouble(rfsym::TotalOfTheShares, SharesTotal()); }

bool GRFIncomeDialog::SharesTotalOne() { return GRFDocument::SharesTotalOne(SharesTotal()); }

void GRFIncomeDialog::SaveSharesToFunds() {
  GRFDocument* doc = GetRFDocument();
  DRecSet* funds = doc && doc->GetRF() ? doc->GetRF()->GetFunds() : nullptr;
  if (!funds) return;
  const long keep = funds->Valid() ? funds->GetIndex() : -1;
  const long row = m_Rows.Valid() ? m_Rows.GetIndex() : -1;
  bool fund = funds->GoTop() && funds->Valid();
  for (bool more = m_Rows.GoTop(); more && m_Rows.Valid() && fund; more = m_Rows.Skip(1)) {
    funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, m_Rows.PeekDouble(rfsym::ClientDesignedWithdrawalShare));
    funds->Flush();
    fund = funds->Skip(1) && funds->Valid();
  }
  if (row >= 0) m_Rows.Goto(row);
  if (keep >= 0) funds->Goto(keep);
}
