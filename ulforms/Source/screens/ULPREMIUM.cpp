// The premium editor, the 250 % rule strategy and the premium and accounts page.
#include <string>

#include "DControls.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DRecGrid.h"
#include "DRecSet.h"
#include "GULGrids.h"
#include "GULPremium.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "allsym.h"
#include "base/Dates.h"
#include "owl/win/winuser.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Upper limit for the conversions between age and duration below; both give this value itself once
// the limit is reached.
constexpr int kMaxAge = GULDocument::m_ciMAX_VUVEDEZAVIDU;
// Special codes in the fund column: 999 closes the list of accounts and is a valid entry, 998 is
// refused by IsTypecodeValid.
constexpr int kEndAccount = 999, kNoAccountRow = 998;

// The guard object lives exactly as long as the call to run, so its effect on the page ends when
// the inner dialog returns, even by an exception.
void RunDisabled(GULBaseDialog& page, void (*run)(GULBaseDialog&, void*), void* data) {
  ulowner::Disabled behind(&page);
  run(page, data);
}

// Passes any callable through the plain function pointer RunDisabled takes. The address stays
// valid because the call is over before this function returns. Pass a lambda written in place:
// with a named one F would be a reference type and F* would not compile.
template <class F>
void Disabled(GULBaseDialog& page, F&& run) {
  RunDisabled(page, [](GULBaseDialog&, void* f) { (*static_cast<F*>(f))(); }, &run);
}

// Puts a row set back where it stood before a walk. A negative index means there was no current
// row, and a row that no longer exists leaves the position alone.
void Back(DRecSet* rows, long remembered) {
  if (rows && remembered >= 0 && rows->RecordExists(remembered)) rows->Goto(remembered);
}

// Premium amount times each row's allocation into the row's amount; the sum into 4439.
void SpreadPremium(GULBaseDialog& page, DRecSet* rows, double premium) {
  // Without rows the total keeps its old value, unlike in ZeroAmounts, which clears it in that
  // case too.
  if (!rows) return;
  double total = 0.0;
  rows->Rewind();
  while (rows->Skip(1)) {
    // The allocation is a fraction, not a percentage: a premium of 1200 over rows of 0.25 and 0.75
    // gives 300 and 900, and a total of 1200. The walk moves the current row, so callers remember
    // it and put it back.
    const double amount = premium * rows->PeekDouble(ulsym::Allocation);
    rows->PokeDouble(ulsym::AmountAllocated, amount);
    rows->Flush();
    total += amount;
  }
  page.PokeDouble(ulsym::TotalAmountAllocated, total);
}

// Clears each row's amount and the total, and like SpreadPremium leaves the set at its end.
void ZeroAmounts(GULBaseDialog& page, DRecSet* rows) {
  if (rows) {
    rows->Rewind();
    while (rows->Skip(1)) {
      rows->PokeDouble(ulsym::AmountAllocated, 0.0);
      rows->Flush();
    }
  }
  page.PokeDouble(ulsym::TotalAmountAllocated, 0.0);
}

// The state the strategy boxes fall back to. The strategy number goes with the box that is set: 2
// for the optimal option, 1 for redating the contract and 0 for transferring the excess out.
void OptimalStrategy(GULDocument& doc) {
  doc.PokeInt(ulsym::TransferExcessOut, 0);
  doc.PokeInt(ulsym::RedateContract, 0);
  doc.PokeInt(ulsym::OptimalOption, 1);
  doc.PokeInt(ulsym::Strategy, 2);
}

// The one age that stands for several lives when ages and durations are converted; proposal form 3
// has its own calculation.
int EqualAge(GULDocument& doc) {
  return doc.PeekInt(ulsym::FormOfTheProposal) == 3 ? doc.GetJointEqualAge() : doc.GetJointExpressEqualAge();
}

bool PaidupMatureOf(GULDocument& doc) {
  if (doc.PeekInt(ulsym::PaidUpOnFirstDeath) == 0 || doc.PeekInt(ulsym::FormOfTheProposal) == 2) return true;
  // With a joint equal age of 45 the percentage has to be at least 55. Without the first-death
  // option, or in proposal form 2, there is nothing to check and the answer is true.
  return doc.PeekInt(ulsym::Percentage4945) >= 100 - doc.GetJointEqualAge();
}

// The wizard mode (1060) is the control document's; the proposal may hold it too.
bool Wizard(GULBaseDialog& page, GULDocument& doc) {
  if (doc.PeekInt(allsym::WizardMode) != 0) return true;
  // A page without a view or a control document counts as outside the wizard.
  GControlDocument* control = page.GetULView() ? page.GetULView()->GetControlDocument() : nullptr;
  return control && control->PeekInt(allsym::WizardMode) != 0;
}

// Works out the duration from the age, the counterpart of DurationChange. It acts only while the
// age is the chosen way to enter the period; otherwise the two fields would keep overwriting each
// other.
void PayToAgeChange(GULBaseDialog& page, GULDocument& doc) {
  if (!(doc.PeekInt(ulsym::AgeButton) != 0 || (Wizard(page, doc) && doc.PeekInt(ulsym::PayToByAge) != 0))) return;
  const int age = doc.PeekInt(ulsym::PayToAge);
  if (doc.GetScenarioType() == GULDocument::kSingleLife) {
    page.PokeInt(ulsym::PayToDuration, doc.GetDurationFromSingleAge(age, kMaxAge, true));
    return;
  }
  const int e = EqualAge(doc);
  // With an equal age of 45, paying to 65 gives 20 years, and 46 or less gives the minimum of 1.
  // From the maximum age on, the duration is set to the maximum itself and not to the difference.
  page.PokeInt(ulsym::PayToDuration, age <= e + 1 ? 1 : age >= kMaxAge ? kMaxAge : age - e);
}

void DurationChange(GULBaseDialog& page, GULDocument& doc) {
  if (!(doc.PeekInt(ulsym::DurationButton) != 0 || (Wizard(page, doc) && doc.PeekInt(ulsym::PayToByDuration) != 0))) return;
  const int d = doc.PeekInt(ulsym::PayToDuration);
  if (doc.GetScenarioType() == GULDocument::kSingleLife) {
    // For a single life the age comes from the base insured's birth date at the effective date.
    const int b = CalcAgeNearestBirthday(doc.GetJulianFieldFromBase(ulsym::BirthDate), static_cast<LONG>(doc.PeekJulian(ulsym::EffectiveDate)));
    const int r = doc.PeekInt(ulsym::Value4391);
    // With a base age of 45 and a duration of 20 the result is 65, and a duration of 0 or 1 gives
    // 46. The value r moves the limit forward: with r at 5, a sum five years short of the maximum
    // already gives the maximum age.
    page.PokeInt(ulsym::PayToAge, d <= 1 ? b + 1 : d + b < kMaxAge - r ? d + b : kMaxAge);
  } else {
    const int e = EqualAge(doc);
    page.PokeInt(ulsym::PayToAge, d <= 1 ? e + 1 : e + d < kMaxAge ? e + d : kMaxAge);
  }
  // The period has changed, so an earlier check of the sum insured no longer counts.
  page.PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 0);
}

// The amount-option reaction; `page` adds the premium and accounts page's default duration and strategy.
void AmountOptionChange(GULBaseDialog& page, GULDocument& doc, DRecSet* rows, bool fundPage) {
  const int option = doc.PeekInt(ulsym::PremiumOption);
  // Option 9 shuts off income, additional deposits and sum insured adjustments. The income ages
  // and durations are all moved to 100.
  if (option == 9) {
    page.PokeDouble(ulsym::Amount4431, 0.0);
    page.PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SpecifiedAmount);
    for (int id : {ulsym::IncomeFromAge, ulsym::IncomeToAge, ulsym::IncomeFromDuration, ulsym::IncomeToDuration}) page.PokeInt(id, 100);
    page.PokeInt(ulsym::AdditionalDeposits, 0);
    page.PokeInt(ulsym::SumInsuredAdjustments, 0);
  }
  if (option == 4) page.PokeInt(ulsym::FirstGoal, 5);
  // The premium dialog passes false for fundPage, so neither this default duration nor the reset
  // of the strategy at the end happens there.
  if (fundPage && option == 11) doc.SetDefaultPremiumDuration(1);
  page.TransferAllToControls();
  page.PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 0);
  // The walks below move the current row, so its index is taken first and used by Back once they
  // are all done.
  const long remembered = rows ? rows->GetIndex() : -1;
  // Option 5 takes its premium from the variable premium grid. If the grid has no typecode yet,
  // the premium and the amounts of the rows are cleared as for the other options.
  if (option == 5 && doc.PremGridTypeCodeSpecified()) {
    page.PokeDouble(ulsym::PremiumAmount, doc.GetAmountFromPremiumGrid());
    SpreadPremium(page, rows, doc.PeekDouble(ulsym::PremiumAmount));
  } else {
    page.PokeInt(ulsym::Value4450, 1);
    page.PokeInt(ulsym::PremiumAmountOptionSet, 1);
    page.PokeInt(ulsym::PremiumAmountSpecified, 0);
    page.PokeDouble(ulsym::PremiumAmount, 0.0);
    ZeroAmounts(page, rows);
  }
  // Options 3 and 4 cannot keep the first-death option when the percentage is too low for the
  // joint age.
  if ((option == 4 || option == 3) && !PaidupMatureOf(doc)) page.PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  page.PokeInt(ulsym::FirstGoal, option == 3 ? 6 : 5);
  if (rows) rows->Rewind();
  if (option == 1 || option == 4) {
    if (rows && rows->Skip(1)) {
      rows->PokeDouble(ulsym::AmountAllocated, 0.0);
      rows->Flush();
    }
    page.PokeDouble(ulsym::TotalAmountAllocated, 0.0);
    page.PokeDouble(ulsym::PremiumAmount, 0.0);
  } else if (option == 0) {
    SpreadPremium(page, rows, doc.PeekDouble(ulsym::PremiumAmount));
  }
  Back(rows, remembered);
  // The premium types of the grid belong to option 5; any other option drops them.
  if (option != 5) doc.ResetPremiumsType();
  if (fundPage && option >= 0 && option <= 11) OptimalStrategy(doc);
}

// The premium-field reactions but the amount option's; true when `id` is one of them.
bool PremiumFieldChange(GULBaseDialog& page, GULDocument& doc, DRecSet* rows, int id) {
  // The answer tells whether the field belongs here, not whether something changed.
  // GULPremiumDialog relies on a false answer to try the strategy boxes next.
  switch (id) {
    case ulsym::AdditionalDeposits:
      if (doc.PeekInt(ulsym::AdditionalDeposits) == 0) doc.ResetAddDepositType();
      return true;
    case ulsym::SolveForThePremium:
      // Solving for the premium goes with goal 5, so any other goal is replaced.
      if (doc.PeekInt(ulsym::SolveForThePremium) != 0 && doc.PeekInt(ulsym::FirstGoal) != 5) page.PokeInt(ulsym::FirstGoal, 5);
      return true;
    case ulsym::PayToAge:
      PayToAgeChange(page, doc);
      return true;
    case ulsym::PayToDuration:
      DurationChange(page, doc);
      return true;
    case ulsym::PremiumAmount: {
      // Spreading the premium moves through the rows, and the user's current row has to be
      // restored afterwards.
      const long remembered = rows ? rows->GetIndex() : -1;
      SpreadPremium(page, rows, doc.PeekDouble(ulsym::PremiumAmount));
      Back(rows, remembered);
      return true;
    }
    default:
      return false;
  }
}

// The 250 % rule strategy boxes: every write goes into the document.
bool TaxStrategyChange(GULBaseDialog& page, GULDocument& doc, int id) {
  // Keeps the three strategy boxes exclusive. Ticking redate or transfer clears the other two, and
  // unticking either returns to the optimal option, so one of them is set after each change
  // handled here.
  int refresh = 0;
  if (id == ulsym::RedateContract) {
    if (doc.PeekInt(ulsym::RedateContract) != 0) {
      doc.PokeInt(ulsym::TransferExcessOut, 0);
      doc.PokeInt(ulsym::RedateContract, 1);
      doc.PokeInt(ulsym::OptimalOption, 0);
      doc.PokeInt(ulsym::Strategy, 1);
    } else {
      OptimalStrategy(doc);
    }
    // The box the user clicked already shows its state. Its counterpart was changed in the
    // document alone and has to be drawn again.
    refresh = ulsym::TransferExcessOut;
  } else if (id == ulsym::TransferExcessOut) {
    if (doc.PeekInt(ulsym::TransferExcessOut) != 0) {
      doc.PokeInt(ulsym::TransferExcessOut, 1);
      doc.PokeInt(ulsym::RedateContract, 0);
      doc.PokeInt(ulsym::OptimalOption, 0);
      doc.PokeInt(ulsym::Strategy, 0);
    } else {
      OptimalStrategy(doc);
    }
    refresh = ulsym::RedateContract;
  } else if (id == ulsym::OptimalOption) {
    // This option cannot be switched off directly: a click on it writes it as set again, and the
    // box is refreshed to show that.
    OptimalStrategy(doc);
    refresh = ulsym::OptimalOption;
  } else {
    return false;
  }
  // The strategy boxes are not on every page that uses this code, so a missing window or control
  // is passed over.
  if (page.HWindow && page.GetDlgItem(refresh)) page.TransferToControl(refresh);
  return true;
}

// The buttons 6240, 4018 and 4016; true when `id` is one of them. `afterPremiums` follows the premium grid.
template <class After>
bool PremiumButton(GULBaseDialog& page, GULDocument& doc, int id, After&& afterPremiums) {
  // Opens the inner dialogs for both premium pages, with the page held by Disabled for as long as
  // each one runs.
  switch (id) {
    case ulsym::EditIncomeTaxStrategy:
      Disabled(page, [&] {
        GULPremiumDialog rules(page.GetULView(), "UL_INCOME_TAX_RULES");
        rules.SetModule(page.GetModule());
        rules.Execute();
      });
      return true;
    case ulsym::EditPremiums:
      Disabled(page, [&] {
        // The record is made before the grid and so is destroyed after it; it lasts for the whole
        // time the grid is open.
        ULGridRecord record(&doc);
        GSelecPremGrid grid(&doc, &page, page.GetModule());
        grid.Execute();
      });
      // Runs however the grid was closed. The premium types are counted again first, then
      // afterPremiums repeats the option's reaction, which lets option 5 take up the amount from
      // the edited grid.
      doc.CountVariablePremiumsType(1, doc.PeekInt(ulsym::MaximumDuration));
      afterPremiums();
      return true;
    case ulsym::EditAdditionalDeposits:
      // Additional deposits do not feed the premium amount, so no reaction follows when this grid
      // closes.
      Disabled(page, [&] {
        ULGridRecord record(&doc);
        GAddDepGrid grid(&doc, &page, page.GetModule());
        grid.Execute();
      });
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- GULPremiumDialog

GULPremiumDialog::GULPremiumDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}

GULPremiumDialog::~GULPremiumDialog() = default;

TWindow* GULPremiumDialog::MakeControl(DDialogContext& context) {
  // The template gets the first chance to make the control; the base class makes those it does not
  // provide.
  if (TWindow* control = MakeTemplateControl(context)) return control;
  return GULBaseDialog::MakeControl(context);
}

void GULPremiumDialog::SetupControl(DDialogContext& context) {
  GULBaseDialog::SetupControl(context);
  if (context.GetId() == ulsym::Amount4396 || context.GetId() == ulsym::PremiumAmount) context.SetPattern(0xA0003);
}

int GULPremiumDialog::AvailabilityTest(DDialogContext& context) { return GULBaseDialog::AvailabilityTest(context); }

bool GULPremiumDialog::PaidupMature() {
  GULDocument* doc = GetULDocument();
  // Without a document there is nothing to hold against the option, so the answer is true.
  return !doc || PaidupMatureOf(*doc);
}

// Each changed field goes to one of three reactions: the premium option, the other premium fields,
// then the strategy boxes. DDialog gets the change afterwards in every case, so it sees the values
// already adjusted.
void GULPremiumDialog::ControlChange(DDialogContext& context) {
  if (GULDocument* doc = GetULDocument()) {
    const int id = context.GetId();
    DRecSet* rows = doc->GetGrid(ulsym::FundRows);
    if (id == ulsym::PremiumOption)
      AmountOptionChange(*this, *doc, rows, false);
    else if (!PremiumFieldChange(*this, *doc, rows, id))
      TaxStrategyChange(*this, *doc, id);
  }
  DDialog::ControlChange(context);
}

bool GULPremiumDialog::BnClicked(DDialogContext& context) {
  if (GULDocument* doc = GetULDocument())
    PremiumButton(*this, *doc, context.GetId(),
                  [&] { AmountOptionChange(*this, *doc, doc->GetGrid(ulsym::FundRows), false); });
  return false;
}

// ---- GULPremFundDialogEx

GULPremFundDialogEx::GULPremFundDialogEx(GULView* view, const char* resourceName)
    : GULFundDialog(view, resourceName) {
  GULDocument* doc = GetULDocument();
  // The ready-made allocations belong to the session, which is reached through the document.
  // Without either one they are not set here, and the methods that read their records test the
  // pointer first.
  if (GSession* session = doc ? doc->GetSession() : nullptr) m_pPortfolios = session->GetPortfolio();
}

GULPremFundDialogEx::GULPremFundDialogEx(GULView* view, const char* resourceName, TWindow* parent)
    : GULFundDialog(view, resourceName, parent) {
  GULDocument* doc = GetULDocument();
  if (GSession* session = doc ? doc->GetSession() : nullptr) m_pPortfolios = session->GetPortfolio();
}

GULPremFundDialogEx::~GULPremFundDialogEx() = default;

TWindow* GULPremFundDialogEx::MakeControl(DDialogContext& context) {
  if (context.GetId() == ulsym::ReadyMadeAllocation && context.Valid()) {
    char cls[32] = {};
    HWND window = context.GetControlWindow();
    // The query combo box is made only for a window whose class really is ComboBox. Any other
    // control under this id goes to the base class, and SetupControl then finds no list to fill.
    if (window && ::GetClassNameA(window, cls, sizeof cls) > 0 && std::string(cls) == "ComboBox") {
      context.SetHot();
      return m_pPortfolioList = new DQueryComboBox(context);
    }
  }
  return GULFundDialog::MakeControl(context);
}

void GULPremFundDialogEx::SetupControl(DDialogContext& context) {
  GULFundDialog::SetupControl(context);
  const int id = context.GetId();
  if (id == ulsym::Amount4396 || id == ulsym::PremiumAmount) context.SetPattern(0xA0003);
  if (id == ulsym::ReadyMadeAllocation && m_pPortfolioList) {
    m_pPortfolioList->SetDataSource(m_pPortfolios);
    m_pPortfolioList->SetTemplate("~SH_DBP_IS_PortfolioName");
    m_pPortfolioList->Refill();
    // The list opens with nothing chosen. The control and the field both get -1, so neither claims
    // an allocation that was not picked.
    m_pPortfolioList->SetSelIndex(-1);
    PokeInt(ulsym::ReadyMadeAllocation, -1);
  }
}

void GULPremFundDialogEx::SetupWindow() {
  GULFundDialog::SetupWindow();
  mapFrom();
}

// A stored solve-for-premium flag shows as paying option 3. When the flag is off the paying option
// stays as stored, since several choices are possible then.
void GULPremFundDialogEx::mapFrom() {
  GULDocument* doc = GetULDocument();
  if (doc && doc->PeekInt(ulsym::SolveForThePremium) != 0) PokeInt(ulsym::PayingOption, 3);
}

// The reverse of mapFrom: option 3 sets the flag and any other choice clears it.
void GULPremFundDialogEx::mapTo() {
  GULDocument* doc = GetULDocument();
  PokeInt(ulsym::SolveForThePremium, doc && doc->PeekInt(ulsym::PayingOption) == 3 ? 1 : 0);
  TransferAllToControls();
}

// Decides which codes the fund cell and the paying option list may offer. For the paying option
// the test also writes: a current choice that is no longer offered is replaced.
bool GULPremFundDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (!doc) return GULFundDialog::IsTypecodeValid(context, code);
  if (id == ulsym::Fund) {
    if (code == kNoAccountRow) return false;
    if (code == kEndAccount) return true;
    // The current row's category limits the funds. Without a current row, or with category 999,
    // every fund code is accepted.
    const int category = m_pFundRows && m_pFundRows->GetIndex() >= 0 ? m_pFundRows->PeekInt(ulsym::Value4405) : 999;
    if (category == 999) return true;
    DRecSet* funds = doc->GetFunds();
    // Looking the fund up moves the document's fund set to that record.
    return funds && funds->Goto(code) && funds->Valid() && funds->PeekInt(allsym::FundKind) == category;
  }
  if (id != ulsym::PayingOption) return DDialog::IsTypecodeValid(context, code);
  const int option = doc->PeekInt(ulsym::PremiumOption);
  bool offered = true;
  int replacement = 0;
  switch (code) {
    case 1:
      // Paying to an age needs one life and one contract. When the premium option becomes 5 with
      // choice 1 selected, this test changes it to 2, and the test for 2 then changes it to 4, the
      // one offered for option 5 alone.
      offered = option != 5 && doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife && doc->PeekInt(ulsym::MultipleLumivest) == 0;
      replacement = 2;
      break;
    case 2:
      offered = option != 5;
      replacement = 4;
      break;
    case 3:
      // The premium cannot be the unknown when the sum insured, the income or an amount in the
      // grid is already being solved for, or when the premium option is 3 or 4.
      offered = !(doc->PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor || option == 4 || option == 3 || doc->PeekInt(ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor ||
                  doc->PeekInt(ulsym::SolveForTheIncome) != 0 || GetULView()->GetULValidator().CheckAmountArrayForSolveFor());
      replacement = 2;
      break;
    case 4:
      offered = option == 5;
      replacement = 2;
      break;
    default:
      break;
  }
  // A list never keeps a choice it no longer offers.
  if (!offered && context.PeekInt() == code) context.PokeInt(replacement);
  return offered;
}

int GULPremFundDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (!doc) return GULFundDialog::AvailabilityTest(context);
  const int program = doc->PeekInt(ulsym::Program);
  // These programs fix the frequency and the premium option; head office can still change the
  // option, but not the frequency.
  const bool locked = program == 4 || program == 5 || doc->isAccountElevra();
  switch (context.GetId()) {
    case ulsym::PremiumFrequency:
      return locked ? 1 : 0;
    case ulsym::PremiumOption: {
      GSession* session = doc->GetSession();
      return !locked || (session && session->IsHeadOffice()) ? 0 : 1;
    }
    case ulsym::Value5946:
      return doc->PeekInt(ulsym::SharedOwnership) != 0 ? 1 : 0;
    default:
      return GULFundDialog::AvailabilityTest(context);
  }
}

bool GULPremFundDialogEx::IsDataValid(DDialogContext& context, long value) {
  if (context.GetId() != ulsym::ReadyMadeAllocation) return DDialog::IsDataValid(context, value);
  GULDocument* doc = GetULDocument();
  // The value is a record index in the portfolio set, and checking it moves the set there.
  if (!doc || !m_pPortfolios || !m_pPortfolios->Goto(value) || !m_pPortfolios->Valid()) return false;
  // The list shows the proposal's own producer, and of each portfolio the record with entry 1;
  // OpenPortfolio later goes through all the records of the chosen name.
  return m_pPortfolios->PeekLong(allsym::Producer) == doc->PeekLong(ulsym::ProducerIdOfTheProposal) && m_pPortfolios->PeekInt(allsym::PortfolioEntry) == 1;
}

// Gives each account its default rates again after the fund list was replaced, up to the row with
// code 999. The rates start at 0, so one that GetDefaultRate does not fill in is stored as 0.
void GULPremFundDialogEx::RefreshFundRates() {
  GULDocument* doc = GetULDocument();
  if (!m_pFundRows || !doc) return;
  m_pFundRows->Rewind();
  while (m_pFundRows->Skip(1)) {
    const int account = m_pFundRows->PeekInt(ulsym::Fund);
    if (account == kEndAccount) break;
    double first = 0.0, second = 0.0;
    doc->GetDefaultRate(account, &first, &second);
    m_pFundRows->PokeDouble(ulsym::FirstRate, first);
    m_pFundRows->PokeDouble(ulsym::SecondRate, second);
    m_pFundRows->PokeDouble(ulsym::Value4364, 100);
    m_pFundRows->Flush();
  }
}

// Replaces the fund rows with the accounts of a named portfolio. The order matters: reset the
// funds, fill the rows from the top, then set the rates and totals from the new accounts, and last
// give the set to the grid again.
void GULPremFundDialogEx::OpenPortfolio(const std::string& name) {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pFundRows) return;
  // Leaves the grid's current cell before the rows beneath it are replaced.
  if (m_pGrid && m_pGrid->HWindow) m_pGrid->GotoCell(3, 0);
  doc->SetFunds();
  const long producer = doc->PeekLong(ulsym::ProducerIdOfTheProposal);
  m_pFundRows->Rewind();
  if (m_pPortfolios) {
    m_pPortfolios->Rewind();
    while (m_pPortfolios->Skip(1)) {
      // The name alone is not enough, since another producer may have a portfolio with the same
      // name.
      if (m_pPortfolios->PeekLong(allsym::Producer) != producer || m_pPortfolios->PeekString(allsym::Portfolio) != name) continue;
      // When the fund rows run out, the remaining accounts of the portfolio are left out.
      if (!m_pFundRows->Skip(1)) break;
      const int account = m_pPortfolios->PeekInt(allsym::Account);
      m_pFundRows->PokeInt(ulsym::Fund, account);
      m_pFundRows->PokeInt(ulsym::FundShown, account);
      // Portfolios hold percentages and the fund rows hold fractions: 25 becomes 0.25, the form
      // SpreadPremium multiplies by.
      m_pFundRows->PokeDouble(ulsym::Allocation, m_pPortfolios->PeekDouble(allsym::Allocation) / 100);
      m_pFundRows->Flush();
    }
  }
  RefreshFundRates();
  UpdateTotalAlloc_Pct_Amt();
  if (m_pGrid && m_pGrid->HWindow) m_pGrid->SetDataSource(*m_pFundRows);
}

void GULPremFundDialogEx::AmountOptionChange() {
  // The leading :: is needed because this method hides the free function of the same name.
  if (GULDocument* doc = GetULDocument()) ::AmountOptionChange(*this, *doc, m_pFundRows, true);
}

// The page's own reactions come first, and the base class gets every change afterwards, with the
// dependent fields already set.
void GULPremFundDialogEx::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (doc) {
    switch (id) {
      case ulsym::AdditionalDeposits: case ulsym::PayToAge: case ulsym::PayToDuration: case ulsym::PremiumAmount:
        PremiumFieldChange(*this, *doc, m_pFundRows, id);
        break;
      case ulsym::PremiumOption:
        AmountOptionChange();
        break;
      case ulsym::PayingOption:
        // mapTo has to come first, because it sets the solve-for-premium flag that the next line
        // tests.
        mapTo();
        if (doc->PeekInt(ulsym::SolveForThePremium) != 0 && doc->PeekInt(ulsym::FirstGoal) != 5) PokeInt(ulsym::FirstGoal, 5);
        // Choice 1 lets the age drive the duration; the other choices let the duration drive the
        // age.
        if (doc->PeekInt(ulsym::PayingOption) == 1)
          PayToAgeChange(*this, *doc);
        else
          DurationChange(*this, *doc);
        break;
      case ulsym::ReadyMadeAllocation:
        if (m_pPortfolioList && m_pPortfolios) {
          const int at = m_pPortfolioList->GetSelIndex();
          // The list's item data is the index of the portfolio's record. With nothing selected it
          // stays at -1 and the fund rows are not touched.
          const long chosen = at >= 0 ? static_cast<long>(m_pPortfolioList->GetItemData(at)) : -1;
          if (chosen >= 0 && m_pPortfolios->Goto(chosen) && m_pPortfolios->Valid())
            OpenPortfolio(m_pPortfolios->PeekString(allsym::Portfolio));
        }
        break;
      default:
        break;
    }
  }
  GULFundDialog::ControlChange(context);
}

bool GULPremFundDialogEx::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (!doc) return GULFundDialog::BnClicked(context);
  if (PremiumButton(*this, *doc, id, [this] { AmountOptionChange(); })) return true;
  if (id != ulsym::Advanced) return GULFundDialog::BnClicked(context);
  // The fund selection replaces the rows, so it does not open while the current account cell holds
  // an invalid entry.
  if (DDialogContext* account = GetContext(ulsym::Fund); account && !Validate(*account)) return false;
  GSession* session = doc->GetSession();
  if (!session || !m_pFundRows) return true;
  Disabled(*this, [&] {
    AdvFundSelDlg choice("AdvFundSel", session, this, 1, m_pFundRows, this, doc->PeekLong(ulsym::ProducerIdOfTheProposal), GetModule());
    // Leaving the dialog without OK keeps the rows, rates and totals as they were.
    if (choice.Execute() != IDOK) return;
    if (m_pGrid && m_pGrid->HWindow) m_pGrid->GotoCell(3, 0);
    doc->SetFunds();
    choice.CopyFundList(m_pFundRows);
    if (m_pPortfolioList) {
      m_pPortfolioList->Refill();
      m_pPortfolioList->SetSelIndex(-1);
    }
    // The rows now come from the advanced selection, so no ready-made allocation may still appear
    // as chosen.
    PokeInt(ulsym::ReadyMadeAllocation, -1);
    RefreshFundRates();
    UpdateTotalAlloc_Pct_Amt();
    if (m_pGrid && m_pGrid->HWindow) m_pGrid->SetDataSource(*m_pFundRows);
  });
  return true;
}

// Goal 7 stands only for a single deposit of a specified amount, paid for a duration of 1, with
// the sum insured being solved for. If one of these no longer holds, for example a duration of 2,
// the goal returns to 5. The adjustment does not stop the page from closing; DDialog decides that.
bool GULPremFundDialogEx::CanClose() {
  if (GULDocument* doc = GetULDocument(); doc && doc->PeekInt(ulsym::FirstGoal) == 7) {
    const bool keep = doc->PeekInt(ulsym::PremiumOption) == ultc::ULPREMIUMOPTIONS::SpecifiedAmount && doc->PeekInt(ulsym::PayToDuration) == 1 &&
                      doc->PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor && doc->isSingleDeposit();
    if (!keep) doc->PokeInt(ulsym::FirstGoal, 5);
  }
  return DDialog::CanClose();
}
