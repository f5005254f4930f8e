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
#include "allsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// ResetILFValue takes this number of years as a sign that no level rate applies. It then uses the
// average rate throughout and stores 100 years in its place.
constexpr int kNoLevelYear = 105;
// Participant fields.
// The producer's "Save Client on exit" preference.
// "None of the participants entered has been designated as the owner of the policy…"
constexpr int kNoOwnerText = 4727;

}  // namespace

// Focus reaching either combo box recomputes the three limit rates, so they belong to the current
// row's account before the user changes it.
DEFINE_RESPONSE_TABLE1(GULFundDialog, GULBaseDialog)
  EV_CBN_SETFOCUS(ulsym::Fund, CbnSetFocusFund),
  EV_CBN_SETFOCUS(ulsym::Value4405, CbnSetFocusFund),
END_RESPONSE_TABLE;

GULFundDialog::GULFundDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}

GULFundDialog::GULFundDialog(GULView* view, const char* resourceName, TWindow* parent)
    : GULBaseDialog(view, resourceName), m_pParentWindow(parent) {}

GULFundDialog::~GULFundDialog() = default;

void GULFundDialog::SetupWindow() {
  GULBaseDialog::SetupWindow();
  // The scroll bar once every control is bound (a child made while they are bound would end their walk).
  if (m_pGrid && PeekInt(ulsym::FormOfTheProposal) == 3) ulgrid::AddScrollBar(m_pGrid, m_pFundRows);
}

void GULFundDialog::CbnSetFocusFund() { vSetFundLimits(); }

// ---- fund set

DRecSet* GULFundDialog::FundOf(int account) {
  // The lookup moves the cursor of the document's own fund set, and the pointer returned is that
  // same set standing on the account. Read what is needed before asking for another account,
  // because a second call moves the row under the first pointer. Null covers a missing document, a
  // missing set, the no-account code and an account that is not found.
  GULDocument* doc = GetULDocument();
  DRecSet* funds = doc ? doc->GetFunds() : nullptr;
  if (!funds || account == kNoAccount || !funds->Goto(account) || !funds->Valid()) return nullptr;
  return funds;
}

// The rate stays 0 when there is no document, so callers get a usable number and no sign of
// failure.
double GULFundDialog::DefaultRate(int account) {
  double rate = 0.0;
  if (GULDocument* doc = GetULDocument()) doc->GetDefaultRate(account, &rate, nullptr);
  return rate;
}

// An account missing from the fund set counts as not following the custom rates, and its rows then
// get the default rate. The call moves the fund set's cursor, as FundOf does.
bool GULFundDialog::FollowsCustomRates(int account) {
  DRecSet* fund = FundOf(account);
  return fund && fund->PeekInt(allsym::FollowsTheCustomRates) != 0;
}

// Every walk over the rows moves the grid's current row, so the callers note the index first and
// come back through here. A negative index or a record that has gone leaves the cursor where the
// walk ended.
void GULFundDialog::Back(long remembered) {
  if (m_pFundRows && remembered >= 0 && m_pFundRows->RecordExists(remembered)) m_pFundRows->Goto(remembered);
}

// ---- controls

TWindow* GULFundDialog::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  switch (id) {
    case ulsym::FirstPersonsLastName: case ulsym::Value4364: case ulsym::Value4386: case ulsym::AmountAllocated: case ulsym::Allocation: case ulsym::FirstRate: case ulsym::SecondRate:
    case ulsym::Value4405: case ulsym::Fund: case ulsym::FundShown: case ulsym::FundRows:
      context.SetHot();
      break;
    // The first name is made hot only for product types 2 and 3, while the fields above are hot
    // for every product.
    case ulsym::FirstPersonsFirstName:
      if (PeekInt(ulsym::ProductType) == 2 || PeekInt(ulsym::ProductType) == 3) context.SetHot();
      break;
    default:
      break;
  }
  // The first maker to return a window wins: the grid, then the template controls, then the base
  // class. The ids marked hot above still pass through this chain.
  if (TWindow* grid = ulgrid::MakeGridControl(context, {ulsym::FundRows})) return grid;
  if (TWindow* control = MakeTemplateControl(context)) return control;
  return GULBaseDialog::MakeControl(context);
}

void GULFundDialog::SetupControl(DDialogContext& context) {
  GULBaseDialog::SetupControl(context);
  const int id = context.GetId();
  if (id == ulsym::FundRows) {
    if (auto* grid = dynamic_cast<DRecGrid*>(context.GetWindowPtr())) m_pGrid = grid;
    if (!m_pGrid) return;
    // A null m_pFundRows means the grid has not been set up yet. The row methods test for it and
    // return, so controls set up before the grid do no row work.
    m_pFundRows = m_pGrid->GetDataSource();
    m_pGrid->SetRedraw(true);
    if (PeekInt(ulsym::FormOfTheProposal) == 3) {
      // A field of 0 gives a column a width but no field, because LayOut skips it when it assigns
      // the column ids. Column 0 is also zero wide here. Fields and widths are matched by
      // position, so both arrays must change together, along with the column count below.
      static constexpr int fields[] = {0, ulsym::Value4405, ulsym::Fund, ulsym::Allocation, ulsym::FirstRate, ulsym::Value4364, ulsym::SecondRate};
      static constexpr int widths[] = {0, 60, 252, 47, 45, 26, 45};
      ulgrid::LayOut(*m_pGrid, {7, fields, widths, 4, 25});
    } else {
      static constexpr int fields[] = {0, ulsym::Value4405, ulsym::Fund, ulsym::Allocation, ulsym::FirstRate, 0};
      static constexpr int widths[] = {0, 60, 275, 47, 45, 0};
      ulgrid::LayOut(*m_pGrid, {6, fields, widths, 2, 25});
    }
    if (m_pFundRows) {
      m_pFundRows->Rewind();
      m_pGrid->SetDataSource(*m_pFundRows);
    }
    // LayOut turns drawing off and leaves it off, so without this call the grid would stay
    // unpainted.
    m_pGrid->SetRedraw(true);
    return;
  }
  // Only a DNumEdit takes this pattern; a control of another class is left as it is.
  auto direct = [&context] {
    if (auto* edit = dynamic_cast<DNumEdit*>(context.GetControlObject())) edit->SetPatternDirect(2, 3, 0, 1);
  };
  GULDocument* doc = GetULDocument();
  switch (id) {
    case ulsym::Value4364: case ulsym::Value4386: case ulsym::Factor4397: case ulsym::TotalAllocation:
      context.SetPattern(0x30000);
      break;
    case ulsym::CoverageIndexFactor:
      context.SetPattern(0x10000);
      break;
    case ulsym::TransitAccountRateShown:
      context.SetPattern(0x50003);
      if (doc) PokeDouble(ulsym::TransitAccountRateShown, doc->PeekDouble(allsym::TransitAccountRateOfTheDay));
      break;
    case ulsym::Amount4396: case ulsym::Amount4431:
      context.SetPattern(0xA0003);
      break;
    case ulsym::AmountAllocated:
      context.SetPattern(0xA0003);
      // The totals are summed while the amount and allocation controls are set up, so the page
      // opens with totals that agree with its rows.
      UpdateTotalAlloc_Pct_Amt();
      break;
    case ulsym::Allocation:
      context.SetPattern(0x80003);
      UpdateTotalAlloc_Pct_Amt();
      context.SetPattern(0x30000);
      break;
    case ulsym::FirstRate: case ulsym::SecondRate:
      direct();
      break;
    case ulsym::HighRateOfAnAllocation: case ulsym::CurrentRateOfAnAllocation: case ulsym::LowRateOfAnAllocation: case ulsym::TransitAccountInitialRate: case ulsym::TransitAccountSubsequentRate:
      context.SetPattern(0x50003);
      break;
    case ulsym::SecondRateShown:
      context.SetPattern(0x60003);
      if (doc) PokeDouble(ulsym::SecondRateShown, doc->PeekDouble(allsym::HighestTransitAccountRate));
      break;
    case ulsym::ThirdRateShown:
      context.SetPattern(0x50003);
      if (doc) PokeDouble(ulsym::ThirdRateShown, doc->PeekDouble(allsym::MinimumTransitAccountRate));
      break;
    case ulsym::Fund:
      if (m_pFundRows) {
        // The walk below moves the current row, so its index is kept for Back.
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
  if (context.GetId() == ulsym::Fund) {
    if (auto* box = dynamic_cast<DTypecodeComboBox*>(context.GetControlObject())) {
      // The account code is read before the list is refilled and written back afterwards, so
      // rebuilding the list does not change the chosen account. The base class is not called in
      // this case.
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
    case ulsym::Value4405: case ulsym::Fund: case ulsym::Allocation: case ulsym::FirstRate: case ulsym::Value4364: case ulsym::SecondRate:
      // A request to show one of these editors is answered here, without reaching the base class,
      // unless the grid is editing with that very control. Requests to hide go on to the base
      // class, as do all requests while there is no grid.
      if (!hide && context.Valid() && m_pGrid && m_pGrid->GetActiveEditor() != context.GetControlWindow()) return true;
      break;
    default:
      break;
  }
  return GULBaseDialog::Hide(context, hide);
}

// This goes straight to DDialog and passes over GULBaseDialog, as CanClose, AvailabilityTest and
// the end of ControlChange also do. Anything added to GULBaseDialog's versions will not run for
// this page.
bool GULFundDialog::ValidateAll() { return DDialog::ValidateAll(); }

bool GULFundDialog::CanClose() { return DDialog::CanClose(); }

int GULFundDialog::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  // The three limit rates are derived from the current row, so testing one of them recomputes all
  // three and answers 0 without asking DDialog.
  if (id == ulsym::HighRateOfAnAllocation || id == ulsym::CurrentRateOfAnAllocation || id == ulsym::LowRateOfAnAllocation) {
    vSetFundLimits();
    return 0;
  }
  return DDialog::AvailabilityTest(context);
}

// ---- rows

void GULFundDialog::vSetFundLimits() {
  // Nothing is done until the window and all three limit controls exist, so callers may use this
  // at any stage of set-up without checking first.
  if (!m_pFundRows || !HWindow || !GetDlgItem(ulsym::LowRateOfAnAllocation) || !GetDlgItem(ulsym::CurrentRateOfAnAllocation) || !GetDlgItem(ulsym::HighRateOfAnAllocation)) return;
  // The zeros are what the page shows when no row is current, the row has no account, or the
  // account is not in the fund set. This clears the rates of the row shown before.
  double low = 0.0, current = 0.0, high = 0.0;
  if (m_pFundRows->GetIndex() >= 0) {
    const int account = m_pFundRows->PeekInt(ulsym::Fund);
    if (DRecSet* fund = account != kNoAccount ? FundOf(account) : nullptr) {
      // The fund set keeps these rates as percentages and the page works in fractions: a stored
      // 4.5 becomes 0.045.
      low = fund->PeekDouble(allsym::LowestRate) / 100;
      current = fund->PeekDouble(allsym::RateOfScenario2) / 100;
      high = fund->PeekDouble(allsym::HighestRate) / 100;
    }
  }
  PokeDouble(ulsym::LowRateOfAnAllocation, low);
  PokeDouble(ulsym::CurrentRateOfAnAllocation, current);
  PokeDouble(ulsym::HighRateOfAnAllocation, high);
  for (int id : {ulsym::LowRateOfAnAllocation, ulsym::CurrentRateOfAnAllocation, ulsym::HighRateOfAnAllocation}) TransferToControl(id);
}

void GULFundDialog::UpdateTotalAlloc_Pct_Amt() {
  if (!m_pFundRows) return;
  // The sums need a pass over all rows, so the current row is noted here and restored at the end.
  // Rows of 0.6 and 0.4 with amounts 600 and 400 give a total allocation of 1.0 and a total amount
  // of 1000.
  const long remembered = m_pFundRows->GetIndex();
  double mix = 0.0, amount = 0.0;
  m_pFundRows->Rewind();
  while (m_pFundRows->Skip(1)) {
    mix += m_pFundRows->PeekDouble(ulsym::Allocation);
    amount += m_pFundRows->PeekDouble(ulsym::AmountAllocated);
  }
  PokeDouble(ulsym::TotalAllocation, mix);
  PokeDouble(ulsym::TotalAmountAllocated, amount);
  Back(remembered);
}

// Works on whichever row is current and does not flush it: the caller must position the rows first
// and call Flush afterwards, as ResetAllILFValue and the Fund case of ControlChange do.
void GULFundDialog::ResetILFValue(double years, double rate) {
  if (!m_pFundRows) return;
  GULDocument* doc = GetULDocument();
  const double average = doc ? doc->PeekDouble(ulsym::Average) : 0.0;
  // With an average of 0.05, 10 years and a level rate of 0.06, the row gets 0.05, 10 and 0.06.
  // With 105 years the level rate is ignored and the row gets 0.05, 100 and 0.05.
  if (years == kNoLevelYear) {
    rate = average;
    years = 100.0;
  }
  if (doc && doc->PeekInt(ulsym::CustomRates) != 0) {
    m_pFundRows->PokeDouble(ulsym::FirstRate, average);
    m_pFundRows->PokeDouble(ulsym::Value4364, years);
    m_pFundRows->PokeDouble(ulsym::SecondRate, rate);
  } else {
    // With custom rates off, both rates become the account's default rate and the row's Value4364
    // keeps what it had.
    const double standard = DefaultRate(m_pFundRows->PeekInt(ulsym::Fund));
    m_pFundRows->PokeDouble(ulsym::FirstRate, standard);
    m_pFundRows->PokeDouble(ulsym::SecondRate, standard);
  }
  for (int id : {ulsym::LowRateOfAnAllocation, ulsym::CurrentRateOfAnAllocation, ulsym::HighRateOfAnAllocation}) TransferToControl(id);
}

void GULFundDialog::ResetAllILFValue() {
  GULDocument* doc = GetULDocument();
  if (!m_pFundRows || !doc) return;
  const long remembered = m_pFundRows->GetIndex();
  m_pFundRows->Rewind();
  while (m_pFundRows->Skip(1)) {
    const int account = m_pFundRows->PeekInt(ulsym::Fund);
    // Rows without an account, and rows whose account does not follow the custom rates, keep their
    // present rates, including any typed by hand.
    if (account == kNoAccount || !FollowsCustomRates(account)) continue;
    ResetILFValue(doc->PeekDouble(ulsym::Value6217), doc->PeekDouble(ulsym::LevelRate));
    m_pFundRows->Flush();
  }
  Back(remembered);
  // The controls are refreshed only after the return to the remembered row, so that they show that
  // row and not the last one walked.
  TransferAllToControls();
  if (m_pGrid) m_pGrid->Repaint();
}

void GULFundDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  DRecSet* rows = m_pFundRows;
  const bool onRow = rows && rows->GetIndex() >= 0;
  // A changed control's value is read from the document and then copied into the row. Without a
  // document the value is 0.
  auto value = [&](int symbol) { return doc ? doc->PeekDouble(symbol) : 0.0; };
  // Changing a row's allocation or account departs from any ready-made allocation, so that choice
  // is set to -1 where the page has the control.
  auto readyMadeReset = [this] {
    if (GetDlgItem(ulsym::ReadyMadeAllocation)) PokeInt(ulsym::ReadyMadeAllocation, -1);
  };
  switch (id) {
    case ulsym::Value4364:
      if (onRow) {
        rows->PokeDouble(ulsym::Value4364, value(ulsym::Value4364));
        rows->Flush();
      }
      break;
    case ulsym::AmountAllocated:
      if (onRow && doc && !doc->PremiumAmountSpecified()) {
        const long at = rows->GetIndex();
        rows->PokeDouble(ulsym::AmountAllocated, 0.0);
        rows->Goto(at);
      }
      break;
    case ulsym::Allocation:
      if (onRow) {
        const long at = rows->GetIndex();
        rows->PokeDouble(ulsym::Allocation, value(ulsym::Allocation));
        // The allocation is a fraction of the premium amount: 0.25 of 2000 allocates 500.
        rows->PokeDouble(ulsym::AmountAllocated, rows->PeekDouble(ulsym::Allocation) * value(ulsym::PremiumAmount));
        // The row is flushed before the totals are taken, because that walk leaves this row and
        // reads every row again.
        rows->Flush();
        UpdateTotalAlloc_Pct_Amt();
        Back(at);
        readyMadeReset();
      }
      break;
    case ulsym::FirstRate:
    case ulsym::SecondRate:
      if (onRow) {
        rows->PokeDouble(id, value(id));
        rows->Flush();
      }
      break;
    case ulsym::Value4405:
      if (onRow) {
        rows->PokeDouble(ulsym::Value4405, value(ulsym::Value4405));
        // A new Value4405 drops the row's account. The Fund case is then run through a context
        // built for the Fund control, so the rates and the ready-made choice are handled in one
        // place.
        rows->PokeInt(ulsym::Fund, kNoAccount);
        rows->Flush();
        DContext bound(GetDocument(), ulsym::Fund);
        DDialogContext account(this, GetDlgItem(ulsym::Fund), bound, 0);
        ControlChange(account);
        if (m_pGrid) m_pGrid->Repaint();
      }
      break;
    case ulsym::PremiumAmount:
      if (rows) {
        const long at = rows->GetIndex();
        // The total is built during the same pass that rewrites the amounts, so no second walk is
        // needed. The total allocation is left alone, since a new premium amount changes no row's
        // share.
        double total = 0.0;
        rows->Rewind();
        while (rows->Skip(1)) {
          const double amount = value(ulsym::PremiumAmount) * rows->PeekDouble(ulsym::Allocation);
          rows->PokeDouble(ulsym::AmountAllocated, amount);
          rows->Flush();
          total += amount;
        }
        PokeDouble(ulsym::TotalAmountAllocated, total);
        Back(at);
      }
      break;
    case ulsym::Fund:
      if (onRow) {
        const long at = rows->GetIndex();
        const int account = static_cast<int>(value(ulsym::Fund));
        rows->PokeInt(ulsym::FundShown, account);
        rows->PokeInt(ulsym::Fund, account);
        rows->Flush();
        // The rates are reset on every row that holds this account, not just the edited one, so
        // duplicate rows of one account end with equal rates. Rates typed by hand on those other
        // rows are overwritten too. Choosing no account likewise zeroes the rates of all rows
        // without one.
        rows->Rewind();
        while (rows->Skip(1)) {
          if (rows->PeekInt(ulsym::Fund) != account) continue;
          if (account == kNoAccount) {
            rows->PokeDouble(ulsym::FirstRate, 0.0);
            rows->PokeDouble(ulsym::SecondRate, 0.0);
          } else if (FollowsCustomRates(account)) {
            ResetILFValue(value(ulsym::Value6217), value(ulsym::LevelRate));
          } else {
            const double standard = DefaultRate(account);
            rows->PokeDouble(ulsym::FirstRate, standard);
            rows->PokeDouble(ulsym::SecondRate, standard);
          }
          rows->Flush();
        }
        Back(at);
        readyMadeReset();
      }
      break;
    case ulsym::CustomRates:
      ResetAllILFValue();
      // The flags are set only when none of the three sources is in use; a choice already made is
      // kept.
      if (PeekInt(ulsym::CustomRatesInUse) == 0 && PeekInt(ulsym::TSXReturnsInUse) == 0 && PeekInt(ulsym::SPReturnsInUse) == 0) {
        PokeInt(ulsym::CustomRatesInUse, 1);
        PokeInt(ulsym::TSXReturnsInUse, 0);
        PokeInt(ulsym::SPReturnsInUse, 0);
        PokeInt(ulsym::ReturnsAdjusted, 0);
      }
      break;
    default:
      break;
  }
  // A change may have altered the current row or its account, so the limit rates are recomputed
  // whichever control changed.
  vSetFundLimits();
  DDialog::ControlChange(context);
}

// ---- buttons

bool GULFundDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case ulsym::InvestorProfile:
      EditInvestorProfile();
      break;
    case ulsym::EditCustomRates: {
      GULDocument* doc = GetULDocument();
      if (!doc) break;
      // The record registers its fields with the document for as long as it lives. It is declared
      // before the grid so that it is destroyed after it, and the fields stay available until the
      // grid has gone.
      ULGridRecord record(doc);
      GCustomRatesGrid grid(doc, this, GetModule());
      grid.Execute();
      // The rows are reset whatever the grid answered, since its result is not looked at.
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
  // The client set may be null and is tested where it is used. The people and the investor records
  // are needed on every path, so without them nothing opens.
  if (!m_pIndividuals || !m_pInvestorRecs) return;
  DRecSet& people = *m_pIndividuals;
  people.Rewind();
  if (m_pClientRecs) m_pClientRecs->Rewind();
  bool found = false;
  // The search stops on the primary owner and leaves the cursor there. The name, the client lookup
  // and the saves below all read that current row, so nothing in between may move this set.
  while (people.Skip(1))
    if (people.PeekInt(ulsym::PrimaryOwner) != 0) {
      found = true;
      break;
    }
  // Without a primary owner there is no profile to edit: the message, and nothing else.
  if (!found) {
    const std::string text = GULValidator::MessageText(doc, kNoOwnerText);
    ::MessageBoxA(HWindow, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const bool person = people.PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Person;
  // snprintf cuts a name longer than 255 characters and still ends the string properly.
  char name[256];
  if (person)
    std::snprintf(name, sizeof name, "%s %s", people.PeekString(ulsym::FirstName).c_str(), people.PeekString(ulsym::LastName).c_str());
  else
    std::snprintf(name, sizeof name, "%s", people.PeekString(ulsym::CompanyName).c_str());
  // Only a person is looked up, by last name, first name, sex and birth date, and an answer of 0
  // or more means found. A company is therefore never a known client.
  const bool clientKnown =
      person && session->DoesClientExist(people.PeekString(ulsym::LastName).c_str(), people.PeekString(ulsym::FirstName).c_str(),
                                         people.PeekInt(ulsym::Sex), static_cast<LONG>(people.PeekJulian(ulsym::BirthDate))) >= 0;
  // The active window's parent is disabled while the dialogs run and enabled again at the end. A
  // return added between the two calls would leave it disabled.
  HWND active = ::GetActiveWindow();
  HWND owner = active ? ::GetParent(active) : nullptr;
  // The first investor record is saved into the participant and flushed, and then the UL record's
  // investor set is loaded back from that participant, so the two agree.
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
  // Without a positive value here the owner goes through the questionnaire; otherwise the stored
  // profile is loaded and offered in a prompt.
  if (people.PeekInt(ulsym::InvestorProfileValue16) <= 0) {
    ProfileQuestionnaireDlg questionnaire("ProfileQuestionnaire", session, name, 1, this, GetModule());
    // Only an answer of 0 saves the questionnaire; any other answer leaves the participant and the
    // client as they were.
    if (questionnaire.Execute() == 0) {
      saveWithParticipant();
      // Saving to the client takes both the wish to save, from the document or the preference, and
      // a client that was found.
      const bool saveClient = doc->SaveClientOnExit() || PeekInt(allsym::SaveClientOnExitPreference) != 0;
      if (saveClient && clientKnown) saveWithClient();
    }
  } else {
    // The set is emptied and given a single new row, so the prompt sees the primary owner's
    // profile and nothing left from an earlier one.
    m_pInvestorRecs->Zap();
    m_pInvestorRecs->Append();
    session->LoadInvestorProfileFromParticipant(m_pInvestorRecs, m_pIndividuals);
    m_pInvestorRecs->Flush();
    PromptExistingProfileDlg prompt("PromptExistingProfile", session, this, 1, m_pParentWindow, name, clientKnown,
                                    doc->GetInvestorProfileInfo(), GetModule());
    const int answer = prompt.Execute();
    // Any answer but cancel saves to the participant; the client is written only for the one
    // answer that asks for it.
    if (answer != IDCANCEL) {
      saveWithParticipant();
      if (answer == PromptExistingProfileDlg::kSaveWithClient) saveWithClient();
    }
  }
  if (owner) ::EnableWindow(owner, TRUE);
}
