// The express proposal editor: its controls, their set-up, the comprehensive-mode button, OK with the large
// sum-insured notice and the clients of the two lives, and the account allocation taken from a client's
// investor profile or the producer's default.
#include "GULProposalDialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "allsym.h"
#include "alltc.h"
#include "Dates.h"
#include "DControls.h"
#include "DEdits.h"
#include "DLocale.h"
#include "DQueryLists.h"
#include "DRecGrid.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "sharedforms/GSession.h"
#include "ULDOCUM.h"
#include "ulsym.h"
#include "ultc.h"
#include "win32/msgbox.h"

namespace {

enum {
  symProductType = ulsym::ProductType, symNewProposal = allsym::NewProposal, symShelterOption = ulsym::ShelterElevraOption, symProductCode = ulsym::ProductCode,
  symGrid = ulsym::FundRows, symPicker1 = ulsym::PERS4313ClientPicker, symPicker2 = ulsym::PERS4315JointClientPicker, symSaveClient = ulsym::SaveClientOnExit, symSumOption = ulsym::SumInsuredOption,
  symSumInsured = ulsym::SumInsured, symProposalDate = ulsym::EffectiveDate, symAnnual = ulsym::Annual, symMonthly = ulsym::Monthly, symFrequency = ulsym::PremiumFrequency,
  symMale1 = ulsym::Male, symFemale1 = ulsym::Female, symMale2 = ulsym::JointClientMale, symFemale2 = ulsym::JointClientFemale, symSex1 = ulsym::FirstPersonsSex, symSex2 = ulsym::SecondPersonsSex,
  symBirth1 = ulsym::FirstPersonsBirthDate, symBirth2 = ulsym::SecondPersonsBirthDate, symByBirth = ulsym::AgeByDateOfBirth
};
enum { kMale = 1, kFemale = 2 };
enum { kGridCode = 127 };
enum { txtLargeSum = 6515, txtCaption = 1250, txtClientExists = allsym::ClientAlreadyExists, txtJointExists = allsym::JointClientAlreadyExists };
constexpr double kLargeSum = 5000000.0;

// Sums a field over every row from the first and puts the rows back on the record that was current.
double SumRows(DRecSet& rows, int field) {
  const long at = rows.GetIndex();
  double sum = 0.0;
  for (bool more = rows.Rewind() && rows.Skip(1); more; more = rows.Skip(1)) sum += rows.PeekDouble(field);
  if (at >= 0) rows.Goto(at);
  else rows.GoTop();
  return sum;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GULProposalDialog, GCommonProposalDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GULProposalDialog::GULProposalDialog(GULView* view, const char* resourceName)
    : GCommonProposalDialog(view, resourceName, 0),
      m_ClientList(LoadSymTable("SHCLIENT"), nullptr),
      m_pULView(view) {
  // The view's validator is a universal-life one, which the shared view's slot does not carry.
  if (view) {
    if (ownsValidator) delete validator;
    ownsValidator = false;
    validator = &view->GetULValidator();
  }
  PokeInt(symShelterOption, 3);
}

GULProposalDialog::~GULProposalDialog() = default;

GULDocument* GULProposalDialog::GetULDocument() const { return dynamic_cast<GULDocument*>(document); }

bool GULProposalDialog::Advanced() const {
  return document && document->PeekInt(ulsym::FormOfTheProposal) == 3;
}

void GULProposalDialog::Say(HWND owner, int text, const char* fallback, const char* caption) {
  std::string message = m_pULView ? m_pULView->Message(text, fallback) : std::string(fallback);
  ::MessageBoxA(owner, message.c_str(), caption, MB_OK);
}

// ---- controls

TWindow* GULProposalDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  const int id = context.GetId();
  switch (id) {
    case ulsym::FirstPersonsLastName: case ulsym::Value4364: case ulsym::Value4386: case ulsym::AmountAllocated: case ulsym::Allocation: case ulsym::FirstRate: case ulsym::SecondRate: case ulsym::Fund: case symGrid:
      context.SetHot();
      break;
    case ulsym::FirstPersonsFirstName:
      if (document && (document->PeekInt(symProductType) == 2 || document->PeekInt(symProductType) == 3))
        context.SetHot();
      break;
    default: break;
  }
  // The account rows are nested data in the dictionary and the pickers a record choice: the template's
  // owner-drawn button is the grid, its drop lists the pickers, each standing over its life's last name (the
  // companion the dictionary names) with a drop button while its list is closed.
  if (id == symGrid) return new DRecGrid(context);
  if (id == symPicker1 || id == symPicker2) return new DEditQueryComboBox(context);
  if (TWindow* made = GULBaseDialog::MakeTemplateControl(context)) return made;
  // An integer choice drawn as a drop list keeps its value while the list has no entry for it (a number
  // edit over the list would read its empty text as 0).
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  if (context.GetCode() == 16 && window && ::GetClassNameA(window, cls, sizeof cls) > 0 && std::string(cls) == "ComboBox")
    return new DTypecodeComboBox(context);
  return GCommonProposalDialog::MakeControl(context);
}

void GULProposalDialog::SetupControl(DDialogContext& context) {
  GCommonProposalDialog::SetupControl(context);
  const int id = context.GetId();
  if (context.GetCode() == kGridCode || id == symGrid) m_pGrid = dynamic_cast<DRecGrid*>(context.GetControlObject());
  GULDocument* doc = GetULDocument();
  const LONG date = static_cast<LONG>(PeekJulian(symProposalDate));
  switch (id) {
    case ulsym::MarginalTaxRate_4168: case ulsym::MarginalTaxRate: context.SetPattern(0x30001); break;
    case ulsym::FirstPersonsAge: case ulsym::SecondPersonsAge: context.SetPattern(editwidth::kAge); break;
    // A stored proposal opens on the choice its ages were entered by: a date of birth typed is shown as typed,
    // never replaced by "Age Nearest" and a date derived from the age.
    case symByBirth: case ulsym::AgeNearest:
      if (document && !(m_pULView && m_pULView->IsNewProposal())) {
        const bool byBirth = document->PeekInt(ulsym::AgeEntry) != 2;
        PokeInt(id, byBirth == (id == symByBirth) ? 1 : 0);
      }
      break;
    case ulsym::FirstPersonsBirthDate: case ulsym::SecondPersonsBirthDate: {
      const LONG birth = static_cast<LONG>(document ? document->PeekJulian(id) : TJulian());
      if (birth > 0) {
        const int age = CalcAgeNearestBirthday(birth, date);
        PokeInt(id == ulsym::FirstPersonsBirthDate ? ulsym::FirstPersonsAgeNearestBirthday : ulsym::SecondPersonsAgeNearestBirthday, age);
        PokeInt(id == ulsym::FirstPersonsBirthDate ? ulsym::FirstPersonsAge : ulsym::SecondPersonsAge, age);
      }
      break;
    }
    case ulsym::Value4364: case ulsym::FirstGoalAge: case ulsym::SecondGoalAge: case ulsym::ThirdGoalAge: case ulsym::FourthGoalAge: case ulsym::FirstGoalYear: case ulsym::SecondGoalYear: case ulsym::ThirdGoalYear: case ulsym::FourthGoalYear:
    case ulsym::IncomeFromAge: case ulsym::IncomeFromDuration: case ulsym::IncomeToAge: case ulsym::IncomeToDuration: case ulsym::IndexDuration: case ulsym::Value4386: case ulsym::PayToAge: case ulsym::PayToDuration: case ulsym::SwitchAge:
    case ulsym::SwitchDuration: case ulsym::Factor4397: case ulsym::TotalAllocation:
      context.SetPattern(0x30000);
      break;
    case ulsym::CoverageIndexFactor: context.SetPattern(0x10000); break;
    case ulsym::TransitAccountRateShown: context.SetPattern(0x50003); PokeDouble(ulsym::TransitAccountRateShown, document->PeekDouble(allsym::TransitAccountRateOfTheDay)); break;
    case ulsym::AmountAllocated:
      context.SetPattern(0xa0003);
      if (m_pAccounts) PokeDouble(ulsym::TotalAmountAllocated, SumRows(*m_pAccounts, ulsym::AmountAllocated));
      break;
    case ulsym::Allocation:
      context.SetPattern(0x30000);
      if (m_pAccounts) PokeDouble(ulsym::TotalAllocation, SumRows(*m_pAccounts, ulsym::Allocation));
      break;
    case ulsym::FirstRate: case ulsym::HighRateOfAnAllocation: case ulsym::CurrentRateOfAnAllocation: case ulsym::LowRateOfAnAllocation: case ulsym::TransitAccountInitialRate: case ulsym::TransitAccountSubsequentRate: context.SetPattern(0x50003); break;
    case ulsym::Goal1Amount: case ulsym::Goal2Amount: case ulsym::Goal3Amount: case ulsym::Goal4Amount: case ulsym::SumInsured: context.SetPattern(editwidth::CurrencyAmount()); break;
    case ulsym::IndexFactor: context.SetPattern(0x80001); break;
    case ulsym::SecondRateShown: context.SetPattern(0x60003); PokeDouble(ulsym::SecondRateShown, document->PeekDouble(allsym::HighestTransitAccountRate)); break;
    case ulsym::ThirdRateShown: context.SetPattern(0x50003); PokeDouble(ulsym::ThirdRateShown, document->PeekDouble(allsym::MinimumTransitAccountRate)); break;
    case ulsym::DeathBenefitOption: {
      const int option = document->PeekInt(ulsym::DeathBenefitOption);
      if (option != 2 && option != 4) PokeInt(ulsym::CostOfInsuranceType, ultc::ULCOITYPES::YearlyRenewable);
      break;
    }
    case ulsym::Fund:
      if (m_pAccounts && doc) {
        const long at = m_pAccounts->GetIndex();
        for (bool more = m_pAccounts->Rewind() && m_pAccounts->Skip(1); more; more = m_pAccounts->Skip(1)) {
          const int fund = m_pAccounts->PeekInt(ulsym::Fund);
          if (fund == 999) continue;
          DMemRecSet* funds = doc->GetFunds();
          if (funds->Goto(fund) && funds->Valid()) {
            m_pAccounts->PokeDouble(ulsym::LowRateOfAnAllocation, funds->PeekDouble(allsym::LowestRate) / 100.0);
            m_pAccounts->PokeDouble(ulsym::CurrentRateOfAnAllocation, funds->PeekDouble(allsym::RateOfScenario2) / 100.0);
            m_pAccounts->PokeDouble(ulsym::HighRateOfAnAllocation, funds->PeekDouble(allsym::HighestRate) / 100.0);
          }
          m_pAccounts->Flush();
        }
        if (at >= 0) m_pAccounts->Goto(at);
        else m_pAccounts->GoTop();
      }
      break;
    case ulsym::ScrollBar4499: case ulsym::GoalsScrollBar: context.SetPattern(0x40001); break;
    // The client editors show a life's sex code as its two buttons.
    case symMale1: case symFemale1: case symMale2: case symFemale2: {
      const bool first = id == symMale1 || id == symFemale1;
      const int sex = document ? document->PeekInt(first ? symSex1 : symSex2) : 0;
      PokeInt(id, sex == (id == symMale1 || id == symMale2 ? kMale : kFemale) ? 1 : 0);
      break;
    }
    // The express screen offers the annual and the monthly mode of the proposal's premium frequency.
    case symAnnual: case symMonthly: {
      const int frequency = document ? document->PeekInt(symFrequency) : 0;
      PokeInt(id, frequency == (id == symAnnual ? 1 : 4) ? 1 : 0);
      break;
    }
    case symPicker1: case symPicker2:
      if (doc && doc->GetSession()) doc->GetSession()->SetupClientList(context, &m_ClientList);
      break;
    case symGrid:
      if (m_pGrid) {
        m_pAccounts = m_pGrid->GetDataSource();
        if (!m_pAccounts && document) m_pAccounts = dynamic_cast<DRecSet*>(document->PeekDataManager(symGrid));
        static const int fields[] = {0, ulsym::Fund, ulsym::Allocation, ulsym::FirstRate};
        static const int widths[] = {0, 240, 44, 45};
        ulgrid::LayOut(*m_pGrid, {4, fields, widths, 2, 25});
        // The allocation and the rate are percentages up to "100.00%", drawn three pixels into their cells: each
        // column is as wide as that text in the grid's font with a margin either side. The account's name takes
        // what they leave of the grid's width, so both are drawn whole whatever a dialog unit measures.
        int percent = std::max(widths[2], widths[3]);
        RECT client{};
        if (m_pGrid->HWindow && ::GetClientRect(m_pGrid->HWindow, &client) && client.right > 0) {
          DLocale* locale = GetDLocale();
          const std::string widest = (locale ? locale->DoubleToString(100.0, 2, 1) : std::string("100.00")) + "%";
          HDC dc = ::GetDC(m_pGrid->HWindow);
          HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(m_pGrid->HWindow, WM_GETFONT, 0, 0)));
          SIZE extent{};
          if (::GetTextExtentPoint32A(dc, widest.c_str(), static_cast<int>(widest.size()), &extent))
            percent = std::max(percent, static_cast<int>(extent.cx) + 6);
          ::SelectObject(dc, old);
          ::ReleaseDC(m_pGrid->HWindow, dc);
          m_pGrid->SetColumnWidth(2, percent);
          m_pGrid->SetColumnWidth(3, percent);
          m_pGrid->SetColumnWidth(1, std::max(static_cast<int>(client.right) - 2 * percent, percent));
        }
        if (m_pAccounts) {
          m_pAccounts->Rewind();
          m_AccountsAtOpen.DBuffer::Clear();
          m_pAccounts->PutAllInClipBuffer(m_AccountsAtOpen);
          m_pAccounts->Rewind();
          m_pGrid->SetDataSource(*m_pAccounts);
          // The grid shows its first row as the current one: the row fields read and check that record.
          if (m_pAccounts->GetIndex() < 0) m_pAccounts->GoTop();
        }
        m_pGrid->SetRedraw(true);
        m_pGrid->Repaint();
      }
      break;
    default: break;
  }
}

int GULProposalDialog::AvailabilityTest(DDialogContext& context) {
  const int answer = GCommonProposalDialog::AvailabilityTest(context);
  const int id = context.GetId();
  if ((id == symBirth1 || id == symBirth2) && answer == 2 && !GetContext(symByBirth)) return 0;
  return answer;
}

// ---- buttons and OK

// "Comprehensive Mode" reaches the dialog as its button's notice or as the plain command of a click: both
// run the switch below.
bool GULProposalDialog::BnClicked(DDialogContext& context) { return GCommonProposalDialog::BnClicked(context); }

void GULProposalDialog::CmComprehensiveMode() {
  GULDocument* doc = GetULDocument();
  const bool wasNew = m_pULView && m_pULView->IsNewProposal();
  if (m_pULView) m_pULView->SetNewProposal(false);
  if (doc) doc->SetExpressToAdvanced(true);
  KeepAgeEntry();
  if (m_pAccounts) m_pAccounts->GoTop();
  GCommonProposalDialog::CmComprehensiveMode();
  // A switch the express checks refused leaves the proposal an express one, as new as it was.
  if (!IsSwitchedToAdvanced() && m_pULView) m_pULView->SetNewProposal(wasNew);
  if (doc && (doc->PeekInt(symNewProposal) != 0 || !IsSwitchedToAdvanced())) doc->SetExpressToAdvanced(false);
}

void GULProposalDialog::Destroy(int retVal) {
  if (HWindow) m_iClosedWith = retVal;
  GCommonProposalDialog::Destroy(retVal);
}

bool GULProposalDialog::EntriesChanged() {
  if (GCommonProposalDialog::EntriesChanged()) return true;
  if (!m_pAccounts) return false;
  const long at = m_pAccounts->GetIndex();
  m_pAccounts->Rewind();
  DBlobClipBuffer now(1, 1);
  const bool read = m_pAccounts->PutAllInClipBuffer(now);
  if (at >= 0) m_pAccounts->Goto(at);
  const unsigned used = now.GetBytesUsed();
  return !read || used != m_AccountsAtOpen.GetBytesUsed() ||
         (used && std::memcmp(now.SeeData(), m_AccountsAtOpen.SeeData(), used) != 0);
}

void GULProposalDialog::KeepAgeEntry() {
  if (!document || !GetContext(symByBirth) || !GetContext(ulsym::AgeNearest)) return;
  if (PeekInt(symByBirth) != 0) document->PokeInt(ulsym::AgeEntry, 1);
  else if (PeekInt(ulsym::AgeNearest) != 0) document->PokeInt(ulsym::AgeEntry, 2);
}

void GULProposalDialog::CmOk() {
  m_iClosedWith = 0;
  KeepAgeEntry();
  if (HWindow && ::GetDlgItem(HWindow, symSaveClient) && !GetContext(symSaveClient))
    m_bSaveClient = ::IsDlgButtonChecked(HWindow, symSaveClient) == BST_CHECKED;
  GCommonProposalDialog::CmOk();
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  if (doc->PeekInt(symSumOption) == 0 && doc->PeekDouble(symSumInsured) > kLargeSum) {
    const std::string caption = m_pULView ? m_pULView->Message(txtCaption, "SH0016 Message") : "SH0016 Message";
    Say(nullptr, txtLargeSum,
        "All quotations in excess of $5 million of total sum insured (including any sum insured already in force "
        "at Tallmere), on any one life, must be submitted to Head Office for approval.",
        caption.c_str());
  }
  // A refused OK keeps the dialog open: the clients are stored by the OK that closes it, so a second OK does
  // not find the first one's new client.
  if (m_iClosedWith != IDOK) return;
  if (!SaveClientChecked()) return;
  GSession* session = doc->GetSession();
  DRecSet* clients = session ? session->GetClients() : nullptr;
  if (!clients) return;
  HWND owner = HWindow;
  long first = -1, second = -1;
  auto store = [&](int last, int given, int sex, int birth, int cls, bool joint, int exists, const char* text) {
    const std::string lastName = doc->PeekString(last), firstName = doc->PeekString(given);
    const LONG born = static_cast<LONG>(doc->PeekJulian(birth));
    if (session->DoesClientExist(lastName.c_str(), firstName.c_str(), doc->PeekInt(sex), born) >= 0) {
      Say(owner, exists, text, "");
      return -1L;
    }
    clients->Append();
    clients->PokeString(allsym::FirstName_29001, firstName.c_str());
    clients->PokeString(allsym::LastName_29002, lastName.c_str());
    clients->PokeInt(allsym::Sex, doc->PeekInt(sex));
    const int riskClass = doc->PeekInt(cls);
    if (joint) {
      if (riskClass == 3 || riskClass == 4 || riskClass == 5) clients->PokeInt(allsym::SmokerStatus, alltc::SMOKERCODES::NonSmoker);
      else if (riskClass == 6 || riskClass == 7) clients->PokeInt(allsym::SmokerStatus, 2);
    }
    clients->PokeInt(allsym::Class, riskClass);
    clients->PokeJulian(allsym::BirthDate, TJulian(born));
    clients->Flush();
    return clients->GetIndex();
  };
  first = store(ulsym::FirstPersonsLastName, ulsym::FirstPersonsFirstName, ulsym::FirstPersonsSex, ulsym::FirstPersonsBirthDate, ulsym::FirstPersonsRiskClass, false, txtClientExists, "Client Already Exists");
  if (doc->PeekInt(symProductCode) != 21)
    second = store(ulsym::SecondPersonsLastName, ulsym::SecondPersonsFirstName, ulsym::SecondPersonsSex, ulsym::SecondPersonsBirthDate, ulsym::SecondPersonsRiskClass, true, txtJointExists, "Joint client Already Exists");
  session->AddClientsToGroup(first, second);
}

// The setting belongs to the control document: while the proposal does not reach it, the check box holds it.
bool GULProposalDialog::SaveClientChecked() {
  DDataManager* owner = nullptr;
  if (document && document->DeepLookup(symSaveClient, owner) && owner) return document->PeekInt(symSaveClient) != 0;
  return m_bSaveClient;
}

void GULProposalDialog::ClearSaveClient() {
  m_bSaveClient = false;
  if (GetContext(symSaveClient)) PokeInt(symSaveClient, 0);  // through the dialog: the box shows it
  else if (HWindow && ::GetDlgItem(HWindow, symSaveClient)) ::CheckDlgButton(HWindow, symSaveClient, BST_UNCHECKED);
}

// ---- the account allocation

void GULProposalDialog::UseClientFund(DRecSet* clients) {
  GULDocument* doc = GetULDocument();
  if (!doc || !clients) return;
  auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(symGrid));
  doc->SetFunds();
  TransferAllToControls();
  if (m_pGrid) m_pGrid->GotoCell(0, 0);
  if (!rows) return;
  rows->Rewind();
  rows->Skip(1);
  const int profile = clients->PeekInt(allsym::ProfileResult);
  if (profile != 0) {
    const int fund = doc->GetFundFromInvestorProfile(profile);
    rows->PokeInt(ulsym::Fund, fund);
    rows->PokeDouble(ulsym::Allocation, 1.0);
    DMemRecSet* funds = doc->GetFunds();
    double rate = 0.0;
    if (funds->Goto(fund) && funds->Valid())
      rate = std::min(funds->PeekDouble(allsym::RateOfScenario2), funds->PeekDouble(allsym::HighestRate)) / 100.0;
    rows->PokeDouble(ulsym::FirstRate, rate);
    rows->PokeDouble(ulsym::SecondRate, rate);
    rows->Flush();
  }
  if (m_pGrid) m_pGrid->Repaint();
}

void GULProposalDialog::UseProducerFund() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  if (m_pGrid) m_pGrid->GotoCell(0, 0);
  doc->SetFunds();
  TransferAllToControls();
  if (m_pGrid) m_pGrid->Repaint();
}

// The paid-up test the solve boxes and the income type keep to.
bool GULProposalDialog::PaidupMature() {
  GULDocument* doc = GetULDocument();
  if (!doc) return true;
  return !(doc->PeekInt(ulsym::PaidUpOnFirstDeath) != 0 && doc->PeekInt(ulsym::FormOfTheProposal) != 2 && doc->PeekInt(ulsym::Percentage4945) < 100 - doc->GetJointEqualAge());
}
