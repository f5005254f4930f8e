// The account allocation page: the account rows and their totals, the rates of the current row's account,
// the custom rates the ILF accounts follow and the primary owner's investor profile.
#include <cstdio>
#include <string>

#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "DRecGrid.h"
#include "DRecSet.h"
#include "GULFundDialog.h"
#include "GULGrids.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"

namespace {

constexpr int kGrid = 5749;
constexpr int kChoice = 4405, kAccount = 4451, kAccountCopy = 4452, kMix = 4399, kAmount = 4398;
constexpr int kAverageRate = 4400, kYears = 4364, kLaterRate = 4401;
constexpr int kHigh = 4402, kCurrent = 4403, kLow = 4404, kReadyMade = 4406;
constexpr int kTotalAmount = 4439, kTotalMix = 4440, kPremium = 4436;
constexpr int kCustomRates = 6210, kLevelYear = 6217, kLevelRate = 6218, kCustomAverage = 6226;
constexpr int kCustom = 6231, kTsx = 6243, kSandP = 6244, kAdjusted = 6245;
constexpr int kEntryMode = 4336, kProductType = 1197;
constexpr int kInvestorProfile = 4321, kEditCustomRates = 6200;
constexpr int kFundRate = 36010, kFundLow = 36011, kFundHigh = 36012, kFundCustom = 36014;
constexpr int kNoLevelYear = 105;
// Participant fields.
constexpr int kPrimaryOwner = 4126, kPerson = 4192, kCompany = 4186, kFirst = 4187, kLast = 4188, kSex = 4194,
              kBirth = 4159, kSavedProfile = 6095;
// The producer's "Save Client on exit" preference.
constexpr int kSaveClientPreference = 29055;
// "None of the participants entered has been designated as the owner of the policy…"
constexpr int kNoOwnerText = 4727;

}  // namespace

DEFINE_RESPONSE_TABLE1(GULFundDialog, GULBaseDialog)
  EV_CBN_SETFOCUS(kAccount, CbnSetFocusFund),
  EV_CBN_SETFOCUS(kChoice, CbnSetFocusFund),
END_RESPONSE_TABLE;

GULFundDialog::GULFundDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}

GULFundDialog::GULFundDialog(GULView* view, const char* resourceName, TWindow* parent)
    : GULBaseDialog(view, resourceName), m_pParentWindow(parent) {}

GULFundDialog::~GULFundDialog() = default;

void GULFundDialog::SetupWindow() {
  GULBaseDialog::SetupWindow();
  // The scroll bar once every control is bound (a child made while they are bound would end their walk).
  if (m_pGrid && PeekInt(kEntryMode) == 3) ulgrid::AddScrollBar(m_pGrid, m_pFundRows);
}

void GULFundDialog::CbnSetFocusFund() { vSetFundLimits(); }

// ---- fund set

DRecSet* GULFundDialog::FundOf(int account) {
  GULDocument* doc = GetULDocument();
  DRecSet* funds = doc ? doc->GetFunds() : nullptr;
  if (!funds || account == kNoAccount || !funds->Goto(account) || !funds->Valid()) return nullptr;
  return funds;
}

double GULFundDialog::DefaultRate(int account) {
  double rate = 0.0;
  if (GULDocument* doc = GetULDocument()) doc->GetDefaultRate(account, &rate, nullptr);
  return rate;
}

bool GULFundDialog::FollowsCustomRates(int account) {
  DRecSet* fund = FundOf(account);
  return fund && fund->PeekInt(kFundCustom) != 0;
}

void GULFundDialog::Back(long remembered) {
  if (m_pFundRows && remembered >= 0 && m_pFundRows->RecordExists(remembered)) m_pFundRows->Goto(remembered);
}

// ---- controls

TWindow* GULFundDialog::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  switch (id) {
    case 4313: case kYears: case 4386: case kAmount: case kMix: case kAverageRate: case kLaterRate:
    case kChoice: case kAccount: case kAccountCopy: case kGrid:
      context.SetHot();
      break;
    case 4312:
      if (PeekInt(kProductType) == 2 || PeekInt(kProductType) == 3) context.SetHot();
      break;
    default:
      break;
  }
  if (TWindow* grid = ulgrid::MakeGridControl(context, {kGrid})) return grid;
  if (TWindow* control = MakeTemplateControl(context)) return control;
  return GULBaseDialog::MakeControl(context);
}

void GULFundDialog::SetupControl(DDialogContext& context) {
  GULBaseDialog::SetupControl(context);
  const int id = context.GetId();
  if (id == kGrid) {
    if (auto* grid = dynamic_cast<DRecGrid*>(context.GetWindowPtr())) m_pGrid = grid;
    if (!m_pGrid) return;
    m_pFundRows = m_pGrid->GetDataSource();
    m_pGrid->SetRedraw(true);
    if (PeekInt(kEntryMode) == 3) {
      static constexpr int fields[] = {0, kChoice, kAccount, kMix, kAverageRate, kYears, kLaterRate};
      static constexpr int widths[] = {0, 60, 252, 47, 45, 26, 45};
      ulgrid::LayOut(*m_pGrid, {7, fields, widths, 4, 25});
    } else {
      static constexpr int fields[] = {0, kChoice, kAccount, kMix, kAverageRate, 0};
      static constexpr int widths[] = {0, 60, 275, 47, 45, 0};
      ulgrid::LayOut(*m_pGrid, {6, fields, widths, 2, 25});
    }
    if (m_pFundRows) {
      m_pFundRows->Rewind();
      m_pGrid->SetDataSource(*m_pFundRows);
    }
    m_pGrid->SetRedraw(true);
    return;
  }
  auto direct = [&context] {
    if (auto* edit = dynamic_cast<DNumEdit*>(context.GetControlObject())) edit->SetPatternDirect(2, 3, 0, 1);
  };
  GULDocument* doc = GetULDocument();
  switch (id) {
    case kYears: case 4386: case 4397: case kTotalMix:
      context.SetPattern(0x30000);
      break;
    case 4385:
      context.SetPattern(0x10000);
      break;
    case 4395:
      context.SetPattern(0x50003);
      if (doc) PokeDouble(4395, doc->PeekDouble(1158));
      break;
    case 4396: case 4431:
      context.SetPattern(0xA0003);
      break;
    case kAmount:
      context.SetPattern(0xA0003);
      UpdateTotalAlloc_Pct_Amt();
      break;
    case kMix:
      context.SetPattern(0x80003);
      UpdateTotalAlloc_Pct_Amt();
      context.SetPattern(0x30000);
      break;
    case kAverageRate: case kLaterRate:
      direct();
      break;
    case kHigh: case kCurrent: case kLow: case 4433: case 4441:
      context.SetPattern(0x50003);
      break;
    case 4430:
      context.SetPattern(0x60003);
      if (doc) PokeDouble(4430, doc->PeekDouble(1159));
      break;
    case 4434:
      context.SetPattern(0x50003);
      if (doc) PokeDouble(4434, doc->PeekDouble(1161));
      break;
    case kAccount:
      if (m_pFundRows) {
        const long remembered = m_pFundRows->GetIndex();
        m_pFundRows->Rewind();
        while (m_pFundRows->Skip(1)) {
          vSetFundLimits();
          m_pFundRows->Flush();
        }
        Back(remembered);
      }
      break;
    default:
      break;
  }
}

void GULFundDialog::EnterContext(DDialogContext& context) {
  if (context.GetId() == kAccount) {
    if (auto* box = dynamic_cast<DTypecodeComboBox*>(context.GetControlObject())) {
      const int value = context.PeekInt();
      box->Refill();
      context.PokeInt(value);
      return;
    }
  }
  GULBaseDialog::EnterContext(context);
}

bool GULFundDialog::Hide(DDialogContext& context, bool hide) {
  // The grid's cell editors show only while the grid edits a cell with them.
  switch (context.GetId()) {
    case kChoice: case kAccount: case kMix: case kAverageRate: case kYears: case kLaterRate:
      if (!hide && context.Valid() && m_pGrid && m_pGrid->GetActiveEditor() != context.GetControlWindow()) return true;
      break;
    default:
      break;
  }
  return GULBaseDialog::Hide(context, hide);
}

bool GULFundDialog::ValidateAll() { return DDialog::ValidateAll(); }

bool GULFundDialog::CanClose() { return DDialog::CanClose(); }

int GULFundDialog::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  if (id == kHigh || id == kCurrent || id == kLow) {
    vSetFundLimits();
    return 0;
  }
  return DDialog::AvailabilityTest(context);
}

// ---- rows

void GULFundDialog::vSetFundLimits() {
  if (!m_pFundRows || !HWindow || !GetDlgItem(kLow) || !GetDlgItem(kCurrent) || !GetDlgItem(kHigh)) return;
  double low = 0.0, current = 0.0, high = 0.0;
  if (m_pFundRows->GetIndex() >= 0) {
    const int account = m_pFundRows->PeekInt(kAccount);
    if (DRecSet* fund = account != kNoAccount ? FundOf(account) : nullptr) {
      low = fund->PeekDouble(kFundLow) / 100;
      current = fund->PeekDouble(kFundRate) / 100;
      high = fund->PeekDouble(kFundHigh) / 100;
    }
  }
  PokeDouble(kLow, low);
  PokeDouble(kCurrent, current);
  PokeDouble(kHigh, high);
  for (int id : {kLow, kCurrent, kHigh}) TransferToControl(id);
}

void GULFundDialog::UpdateTotalAlloc_Pct_Amt() {
  if (!m_pFundRows) return;
  const long remembered = m_pFundRows->GetIndex();
  double mix = 0.0, amount = 0.0;
  m_pFundRows->Rewind();
  while (m_pFundRows->Skip(1)) {
    mix += m_pFundRows->PeekDouble(kMix);
    amount += m_pFundRows->PeekDouble(kAmount);
  }
  PokeDouble(kTotalMix, mix);
  PokeDouble(kTotalAmount, amount);
  Back(remembered);
}

void GULFundDialog::ResetILFValue(double years, double rate) {
  if (!m_pFundRows) return;
  GULDocument* doc = GetULDocument();
  const double average = doc ? doc->PeekDouble(kCustomAverage) : 0.0;
  if (years == kNoLevelYear) {
    rate = average;
    years = 100.0;
  }
  if (doc && doc->PeekInt(kCustomRates) != 0) {
    m_pFundRows->PokeDouble(kAverageRate, average);
    m_pFundRows->PokeDouble(kYears, years);
    m_pFundRows->PokeDouble(kLaterRate, rate);
  } else {
    const double standard = DefaultRate(m_pFundRows->PeekInt(kAccount));
    m_pFundRows->PokeDouble(kAverageRate, standard);
    m_pFundRows->PokeDouble(kLaterRate, standard);
  }
  for (int id : {kLow, kCurrent, kHigh}) TransferToControl(id);
}

void GULFundDialog::ResetAllILFValue() {
  GULDocument* doc = GetULDocument();
  if (!m_pFundRows || !doc) return;
  const long remembered = m_pFundRows->GetIndex();
  m_pFundRows->Rewind();
  while (m_pFundRows->Skip(1)) {
    const int account = m_pFundRows->PeekInt(kAccount);
    if (account == kNoAccount || !FollowsCustomRates(account)) continue;
    ResetILFValue(doc->PeekDouble(kLevelYear), doc->PeekDouble(kLevelRate));
    m_pFundRows->Flush();
  }
  Back(remembered);
  TransferAllToControls();
  if (m_pGrid) m_pGrid->Repaint();
}

void GULFundDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  DRecSet* rows = m_pFundRows;
  const bool onRow = rows && rows->GetIndex() >= 0;
  auto value = [&](int symbol) { return doc ? doc->PeekDouble(symbol) : 0.0; };
  auto readyMadeReset = [this] {
    if (GetDlgItem(kReadyMade)) PokeInt(kReadyMade, -1);
  };
  switch (id) {
    case kYears:
      if (onRow) {
        rows->PokeDouble(kYears, value(kYears));
        rows->Flush();
      }
      break;
    case kAmount:
      if (onRow && doc && !doc->PremiumAmountSpecified()) {
        const long at = rows->GetIndex();
        rows->PokeDouble(kAmount, 0.0);
        rows->Goto(at);
      }
      break;
    case kMix:
      if (onRow) {
        const long at = rows->GetIndex();
        rows->PokeDouble(kMix, value(kMix));
        rows->PokeDouble(kAmount, rows->PeekDouble(kMix) * value(kPremium));
        rows->Flush();
        UpdateTotalAlloc_Pct_Amt();
        Back(at);
        readyMadeReset();
      }
      break;
    case kAverageRate:
    case kLaterRate:
      if (onRow) {
        rows->PokeDouble(id, value(id));
        rows->Flush();
      }
      break;
    case kChoice:
      if (onRow) {
        rows->PokeDouble(kChoice, value(kChoice));
        rows->PokeInt(kAccount, kNoAccount);
        rows->Flush();
        DContext bound(GetDocument(), kAccount);
        DDialogContext account(this, GetDlgItem(kAccount), bound, 0);
        ControlChange(account);
        if (m_pGrid) m_pGrid->Repaint();
      }
      break;
    case kPremium:
      if (rows) {
        const long at = rows->GetIndex();
        double total = 0.0;
        rows->Rewind();
        while (rows->Skip(1)) {
          const double amount = value(kPremium) * rows->PeekDouble(kMix);
          rows->PokeDouble(kAmount, amount);
          rows->Flush();
          total += amount;
        }
        PokeDouble(kTotalAmount, total);
        Back(at);
      }
      break;
    case kAccount:
      if (onRow) {
        const long at = rows->GetIndex();
        const int account = static_cast<int>(value(kAccount));
        rows->PokeInt(kAccountCopy, account);
        rows->PokeInt(kAccount, account);
        rows->Flush();
        rows->Rewind();
        while (rows->Skip(1)) {
          if (rows->PeekInt(kAccount) != account) continue;
          if (account == kNoAccount) {
            rows->PokeDouble(kAverageRate, 0.0);
            rows->PokeDouble(kLaterRate, 0.0);
          } else if (FollowsCustomRates(account)) {
            ResetILFValue(value(kLevelYear), value(kLevelRate));
          } else {
            const double standard = DefaultRate(account);
            rows->PokeDouble(kAverageRate, standard);
            rows->PokeDouble(kLaterRate, standard);
          }
          rows->Flush();
        }
        Back(at);
        readyMadeReset();
      }
      break;
    case kCustomRates:
      ResetAllILFValue();
      if (PeekInt(kCustom) == 0 && PeekInt(kTsx) == 0 && PeekInt(kSandP) == 0) {
        PokeInt(kCustom, 1);
        PokeInt(kTsx, 0);
        PokeInt(kSandP, 0);
        PokeInt(kAdjusted, 0);
      }
      break;
    default:
      break;
  }
  vSetFundLimits();
  DDialog::ControlChange(context);
}

// ---- buttons

bool GULFundDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case kInvestorProfile:
      EditInvestorProfile();
      break;
    case kEditCustomRates: {
      GULDocument* doc = GetULDocument();
      if (!doc) break;
      ULGridRecord record(doc);
      GCustomRatesGrid grid(doc, this, GetModule());
      grid.Execute();
      ResetAllILFValue();
      break;
    }
    default:
      break;
  }
  return false;
}

void GULFundDialog::EditInvestorProfile() {
  GULDocument* doc = GetULDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  GULRec* rec = doc ? doc->GetUL() : nullptr;
  if (!session || !rec) return;
  m_pInvestorRecs = session->GetInvestorProfiles();
  m_pClientRecs = session->GetClients();
  m_pIndividuals = rec->GetIndivs();
  if (!m_pIndividuals || !m_pInvestorRecs) return;
  DRecSet& people = *m_pIndividuals;
  people.Rewind();
  if (m_pClientRecs) m_pClientRecs->Rewind();
  bool found = false;
  while (people.Skip(1))
    if (people.PeekInt(kPrimaryOwner) != 0) {
      found = true;
      break;
    }
  // Without a primary owner there is no profile to edit: the message, and nothing else.
  if (!found) {
    const std::string text = GULValidator::MessageText(doc, kNoOwnerText);
    ::MessageBoxA(HWindow, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const bool person = people.PeekInt(kPerson) == 1;
  char name[256];
  if (person)
    std::snprintf(name, sizeof name, "%s %s", people.PeekString(kFirst).c_str(), people.PeekString(kLast).c_str());
  else
    std::snprintf(name, sizeof name, "%s", people.PeekString(kCompany).c_str());
  const bool clientKnown =
      person && session->DoesClientExist(people.PeekString(kLast).c_str(), people.PeekString(kFirst).c_str(),
                                         people.PeekInt(kSex), static_cast<LONG>(people.PeekJulian(kBirth))) >= 0;
  HWND active = ::GetActiveWindow();
  HWND owner = active ? ::GetParent(active) : nullptr;
  auto saveWithParticipant = [&] {
    m_pInvestorRecs->Rewind();
    m_pInvestorRecs->Skip(1);
    session->SaveInvestorProfileWithParticipant(m_pInvestorRecs, m_pIndividuals);
    m_pIndividuals->Flush();
    session->LoadInvestorProfileFromParticipant(rec->GetInvest(), m_pIndividuals);
  };
  auto saveWithClient = [&] {
    if (!m_pClientRecs) return;
    session->SaveInvestorProfileWithClient(m_pInvestorRecs, m_pClientRecs);
    m_pClientRecs->Flush();
  };
  if (owner) ::EnableWindow(owner, FALSE);
  if (people.PeekInt(kSavedProfile) <= 0) {
    ProfileQuestionnaireDlg questionnaire("ProfileQuestionnaire", session, name, 1, this, GetModule());
    if (questionnaire.Execute() == 0) {
      saveWithParticipant();
      const bool saveClient = doc->SaveClientOnExit() || PeekInt(kSaveClientPreference) != 0;
      if (saveClient && clientKnown) saveWithClient();
    }
  } else {
    m_pInvestorRecs->Zap();
    m_pInvestorRecs->Append();
    session->LoadInvestorProfileFromParticipant(m_pInvestorRecs, m_pIndividuals);
    m_pInvestorRecs->Flush();
    PromptExistingProfileDlg prompt("PromptExistingProfile", session, this, 1, m_pParentWindow, name, clientKnown,
                                    doc->GetInvestorProfileInfo(), GetModule());
    const int answer = prompt.Execute();
    if (answer != IDCANCEL) {
      saveWithParticipant();
      if (answer == PromptExistingProfileDlg::kSaveWithClient) saveWithClient();
    }
  }
  if (owner) ::EnableWindow(owner, TRUE);
}
