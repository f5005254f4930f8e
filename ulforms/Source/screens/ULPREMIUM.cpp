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
#include "base/Dates.h"
#include "owl/win/winuser.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"

namespace {

constexpr int kMaxAge = GULDocument::m_ciMAX_VUVEDEZAVIDU;
constexpr int kFrequency = 4472, kAmountOption = 4473, kPremium = 4436, kPayToAge = 4389, kDuration = 4390;
constexpr int kAgeChoice = 4035, kDurationChoice = 4103, kDeposits = 4351, kSolveFor = 4363, kConcept = 4463;
constexpr int kEntryMode = 4336, kRows = 5749, kMix = 4399, kAmount = 4398, kTotalAmount = 4439;
constexpr int kPaidUp = 4944, kPaidUpYears = 4945, kPayTo = 4471, kSumOption = 4476, kIncomeOption = 4467;
constexpr int kRedate = 5987, kTransfer = 5988, kOptimal = 6868, kStrategy = 6250;
constexpr int kStrategyEdit = 6240, kPremiumEdit = 4018, kDepositEdit = 4016, kAdvanced = 4407;
constexpr int kPortfolio = 4406, kAccount = 4451, kAccountCopy = 4452, kCategory = 4405;
constexpr int kAverageRate = 4400, kYears = 4364, kLaterRate = 4401;
constexpr int kProducer = 1050, kOwner = 6420, kPortfolioName = 6421, kPortfolioAccount = 6422,
              kPortfolioMix = 6423, kPortfolioHead = 6424;
constexpr int kFundCategory = 36006, kProgram = 6671, kMonthlyAccount = 5946, kMonthlyFlag = 5686;
constexpr int kPremiumRows = 5309, kEffective = 4341, kBirth = 4159, kRatedAge = 4391;
constexpr int kEndAccount = 999, kNoAccountRow = 998, kWizard = 1060;

void RunDisabled(GULBaseDialog& page, void (*run)(GULBaseDialog&, void*), void* data) {
  ulowner::Disabled behind(&page);
  run(page, data);
}

template <class F>
void Disabled(GULBaseDialog& page, F&& run) {
  RunDisabled(page, [](GULBaseDialog&, void* f) { (*static_cast<F*>(f))(); }, &run);
}

void Back(DRecSet* rows, long remembered) {
  if (rows && remembered >= 0 && rows->RecordExists(remembered)) rows->Goto(remembered);
}

// Premium amount times each row's allocation into the row's amount; the sum into 4439.
void SpreadPremium(GULBaseDialog& page, DRecSet* rows, double premium) {
  if (!rows) return;
  double total = 0.0;
  rows->Rewind();
  while (rows->Skip(1)) {
    const double amount = premium * rows->PeekDouble(kMix);
    rows->PokeDouble(kAmount, amount);
    rows->Flush();
    total += amount;
  }
  page.PokeDouble(kTotalAmount, total);
}

void ZeroAmounts(GULBaseDialog& page, DRecSet* rows) {
  if (rows) {
    rows->Rewind();
    while (rows->Skip(1)) {
      rows->PokeDouble(kAmount, 0.0);
      rows->Flush();
    }
  }
  page.PokeDouble(kTotalAmount, 0.0);
}

void OptimalStrategy(GULDocument& doc) {
  doc.PokeInt(kTransfer, 0);
  doc.PokeInt(kRedate, 0);
  doc.PokeInt(kOptimal, 1);
  doc.PokeInt(kStrategy, 2);
}

int EqualAge(GULDocument& doc) {
  return doc.PeekInt(kEntryMode) == 3 ? doc.GetJointEqualAge() : doc.GetJointExpressEqualAge();
}

bool PaidupMatureOf(GULDocument& doc) {
  if (doc.PeekInt(kPaidUp) == 0 || doc.PeekInt(kEntryMode) == 2) return true;
  return doc.PeekInt(kPaidUpYears) >= 100 - doc.GetJointEqualAge();
}

// The wizard mode (1060) is the control document's; the proposal may hold it too.
bool Wizard(GULBaseDialog& page, GULDocument& doc) {
  if (doc.PeekInt(kWizard) != 0) return true;
  GControlDocument* control = page.GetULView() ? page.GetULView()->GetControlDocument() : nullptr;
  return control && control->PeekInt(kWizard) != 0;
}

void PayToAgeChange(GULBaseDialog& page, GULDocument& doc) {
  if (!(doc.PeekInt(kAgeChoice) != 0 || (Wizard(page, doc) && doc.PeekInt(4088) != 0))) return;
  const int age = doc.PeekInt(kPayToAge);
  if (doc.GetScenarioType() == GULDocument::kSingleLife) {
    page.PokeInt(kDuration, doc.GetDurationFromSingleAge(age, kMaxAge, true));
    return;
  }
  const int e = EqualAge(doc);
  page.PokeInt(kDuration, age <= e + 1 ? 1 : age >= kMaxAge ? kMaxAge : age - e);
}

void DurationChange(GULBaseDialog& page, GULDocument& doc) {
  if (!(doc.PeekInt(kDurationChoice) != 0 || (Wizard(page, doc) && doc.PeekInt(4101) != 0))) return;
  const int d = doc.PeekInt(kDuration);
  if (doc.GetScenarioType() == GULDocument::kSingleLife) {
    const int b = CalcAgeNearestBirthday(doc.GetJulianFieldFromBase(kBirth), static_cast<LONG>(doc.PeekJulian(kEffective)));
    const int r = doc.PeekInt(kRatedAge);
    page.PokeInt(kPayToAge, d <= 1 ? b + 1 : d + b < kMaxAge - r ? d + b : kMaxAge);
  } else {
    const int e = EqualAge(doc);
    page.PokeInt(kPayToAge, d <= 1 ? e + 1 : e + d < kMaxAge ? e + d : kMaxAge);
  }
  page.PokeInt(4485, 0);
}

// The amount-option reaction; `page` adds the premium and accounts page's default duration and strategy.
void AmountOptionChange(GULBaseDialog& page, GULDocument& doc, DRecSet* rows, bool fundPage) {
  const int option = doc.PeekInt(kAmountOption);
  if (option == 9) {
    page.PokeDouble(4431, 0.0);
    page.PokeInt(kIncomeOption, 0);
    for (int id : {4380, 4382, 4381, 4383}) page.PokeInt(id, 100);
    page.PokeInt(kDeposits, 0);
    page.PokeInt(4361, 0);
  }
  if (option == 4) page.PokeInt(kConcept, 5);
  if (fundPage && option == 11) doc.SetDefaultPremiumDuration(1);
  page.TransferAllToControls();
  page.PokeInt(4485, 0);
  const long remembered = rows ? rows->GetIndex() : -1;
  if (option == 5 && doc.PremGridTypeCodeSpecified()) {
    page.PokeDouble(kPremium, doc.GetAmountFromPremiumGrid());
    SpreadPremium(page, rows, doc.PeekDouble(kPremium));
  } else {
    page.PokeInt(4450, 1);
    page.PokeInt(4045, 1);
    page.PokeInt(4044, 0);
    page.PokeDouble(kPremium, 0.0);
    ZeroAmounts(page, rows);
  }
  if ((option == 4 || option == 3) && !PaidupMatureOf(doc)) page.PokeInt(kPaidUp, 0);
  page.PokeInt(kConcept, option == 3 ? 6 : 5);
  if (rows) rows->Rewind();
  if (option == 1 || option == 4) {
    if (rows && rows->Skip(1)) {
      rows->PokeDouble(kAmount, 0.0);
      rows->Flush();
    }
    page.PokeDouble(kTotalAmount, 0.0);
    page.PokeDouble(kPremium, 0.0);
  } else if (option == 0) {
    SpreadPremium(page, rows, doc.PeekDouble(kPremium));
  }
  Back(rows, remembered);
  if (option != 5) doc.ResetPremiumsType();
  if (fundPage && option >= 0 && option <= 11) OptimalStrategy(doc);
}

// The premium-field reactions but the amount option's; true when `id` is one of them.
bool PremiumFieldChange(GULBaseDialog& page, GULDocument& doc, DRecSet* rows, int id) {
  switch (id) {
    case kDeposits:
      if (doc.PeekInt(kDeposits) == 0) doc.ResetAddDepositType();
      return true;
    case kSolveFor:
      if (doc.PeekInt(kSolveFor) != 0 && doc.PeekInt(kConcept) != 5) page.PokeInt(kConcept, 5);
      return true;
    case kPayToAge:
      PayToAgeChange(page, doc);
      return true;
    case kDuration:
      DurationChange(page, doc);
      return true;
    case kPremium: {
      const long remembered = rows ? rows->GetIndex() : -1;
      SpreadPremium(page, rows, doc.PeekDouble(kPremium));
      Back(rows, remembered);
      return true;
    }
    default:
      return false;
  }
}

// The 250 % rule strategy boxes: every write goes into the document.
bool TaxStrategyChange(GULBaseDialog& page, GULDocument& doc, int id) {
  int refresh = 0;
  if (id == kRedate) {
    if (doc.PeekInt(kRedate) != 0) {
      doc.PokeInt(kTransfer, 0);
      doc.PokeInt(kRedate, 1);
      doc.PokeInt(kOptimal, 0);
      doc.PokeInt(kStrategy, 1);
    } else {
      OptimalStrategy(doc);
    }
    refresh = kTransfer;
  } else if (id == kTransfer) {
    if (doc.PeekInt(kTransfer) != 0) {
      doc.PokeInt(kTransfer, 1);
      doc.PokeInt(kRedate, 0);
      doc.PokeInt(kOptimal, 0);
      doc.PokeInt(kStrategy, 0);
    } else {
      OptimalStrategy(doc);
    }
    refresh = kRedate;
  } else if (id == kOptimal) {
    OptimalStrategy(doc);
    refresh = kOptimal;
  } else {
    return false;
  }
  if (page.HWindow && page.GetDlgItem(refresh)) page.TransferToControl(refresh);
  return true;
}

// The buttons 6240, 4018 and 4016; true when `id` is one of them. `afterPremiums` follows the premium grid.
template <class After>
bool PremiumButton(GULBaseDialog& page, GULDocument& doc, int id, After&& afterPremiums) {
  switch (id) {
    case kStrategyEdit:
      Disabled(page, [&] {
        GULPremiumDialog rules(page.GetULView(), "UL_INCOME_TAX_RULES");
        rules.SetModule(page.GetModule());
        rules.Execute();
      });
      return true;
    case kPremiumEdit:
      Disabled(page, [&] {
        ULGridRecord record(&doc);
        GSelecPremGrid grid(&doc, &page, page.GetModule());
        grid.Execute();
      });
      doc.CountVariablePremiumsType(1, doc.PeekInt(kPremiumRows));
      afterPremiums();
      return true;
    case kDepositEdit:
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
  if (TWindow* control = MakeTemplateControl(context)) return control;
  return GULBaseDialog::MakeControl(context);
}

void GULPremiumDialog::SetupControl(DDialogContext& context) {
  GULBaseDialog::SetupControl(context);
  if (context.GetId() == 4396 || context.GetId() == kPremium) context.SetPattern(0xA0003);
}

int GULPremiumDialog::AvailabilityTest(DDialogContext& context) { return GULBaseDialog::AvailabilityTest(context); }

bool GULPremiumDialog::PaidupMature() {
  GULDocument* doc = GetULDocument();
  return !doc || PaidupMatureOf(*doc);
}

void GULPremiumDialog::ControlChange(DDialogContext& context) {
  if (GULDocument* doc = GetULDocument()) {
    const int id = context.GetId();
    DRecSet* rows = doc->GetGrid(kRows);
    if (id == kAmountOption)
      AmountOptionChange(*this, *doc, rows, false);
    else if (!PremiumFieldChange(*this, *doc, rows, id))
      TaxStrategyChange(*this, *doc, id);
  }
  DDialog::ControlChange(context);
}

bool GULPremiumDialog::BnClicked(DDialogContext& context) {
  if (GULDocument* doc = GetULDocument())
    PremiumButton(*this, *doc, context.GetId(),
                  [&] { AmountOptionChange(*this, *doc, doc->GetGrid(kRows), false); });
  return false;
}

// ---- GULPremFundDialogEx

GULPremFundDialogEx::GULPremFundDialogEx(GULView* view, const char* resourceName)
    : GULFundDialog(view, resourceName) {
  GULDocument* doc = GetULDocument();
  if (GSession* session = doc ? doc->GetSession() : nullptr) m_pPortfolios = session->GetPortfolio();
}

GULPremFundDialogEx::GULPremFundDialogEx(GULView* view, const char* resourceName, TWindow* parent)
    : GULFundDialog(view, resourceName, parent) {
  GULDocument* doc = GetULDocument();
  if (GSession* session = doc ? doc->GetSession() : nullptr) m_pPortfolios = session->GetPortfolio();
}

GULPremFundDialogEx::~GULPremFundDialogEx() = default;

TWindow* GULPremFundDialogEx::MakeControl(DDialogContext& context) {
  if (context.GetId() == kPortfolio && context.Valid()) {
    char cls[32] = {};
    HWND window = context.GetControlWindow();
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
  if (id == 4396 || id == kPremium) context.SetPattern(0xA0003);
  if (id == kPortfolio && m_pPortfolioList) {
    m_pPortfolioList->SetDataSource(m_pPortfolios);
    m_pPortfolioList->SetTemplate("~SH_DBP_IS_PortfolioName");
    m_pPortfolioList->Refill();
    m_pPortfolioList->SetSelIndex(-1);
    PokeInt(kPortfolio, -1);
  }
}

void GULPremFundDialogEx::SetupWindow() {
  GULFundDialog::SetupWindow();
  mapFrom();
}

void GULPremFundDialogEx::mapFrom() {
  GULDocument* doc = GetULDocument();
  if (doc && doc->PeekInt(kSolveFor) != 0) PokeInt(kPayTo, 3);
}

void GULPremFundDialogEx::mapTo() {
  GULDocument* doc = GetULDocument();
  PokeInt(kSolveFor, doc && doc->PeekInt(kPayTo) == 3 ? 1 : 0);
  TransferAllToControls();
}

bool GULPremFundDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (!doc) return GULFundDialog::IsTypecodeValid(context, code);
  if (id == kAccount) {
    if (code == kNoAccountRow) return false;
    if (code == kEndAccount) return true;
    const int category = m_pFundRows && m_pFundRows->GetIndex() >= 0 ? m_pFundRows->PeekInt(kCategory) : 999;
    if (category == 999) return true;
    DRecSet* funds = doc->GetFunds();
    return funds && funds->Goto(code) && funds->Valid() && funds->PeekInt(kFundCategory) == category;
  }
  if (id != kPayTo) return DDialog::IsTypecodeValid(context, code);
  const int option = doc->PeekInt(kAmountOption);
  bool offered = true;
  int replacement = 0;
  switch (code) {
    case 1:
      offered = option != 5 && doc->PeekInt(4470) == 21 && doc->PeekInt(5035) == 0;
      replacement = 2;
      break;
    case 2:
      offered = option != 5;
      replacement = 4;
      break;
    case 3:
      offered = !(doc->PeekInt(kSumOption) == 2 || option == 4 || option == 3 || doc->PeekInt(kIncomeOption) == 3 ||
                  doc->PeekInt(4358) != 0 || GetULView()->GetULValidator().CheckAmountArrayForSolveFor());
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
  const int program = doc->PeekInt(kProgram);
  const bool locked = program == 4 || program == 5 || doc->isAccountElevra();
  switch (context.GetId()) {
    case kFrequency:
      return locked ? 1 : 0;
    case kAmountOption: {
      GSession* session = doc->GetSession();
      return !locked || (session && session->IsHeadOffice()) ? 0 : 1;
    }
    case kMonthlyAccount:
      return doc->PeekInt(kMonthlyFlag) != 0 ? 1 : 0;
    default:
      return GULFundDialog::AvailabilityTest(context);
  }
}

bool GULPremFundDialogEx::IsDataValid(DDialogContext& context, long value) {
  if (context.GetId() != kPortfolio) return DDialog::IsDataValid(context, value);
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pPortfolios || !m_pPortfolios->Goto(value) || !m_pPortfolios->Valid()) return false;
  return m_pPortfolios->PeekLong(kOwner) == doc->PeekLong(kProducer) && m_pPortfolios->PeekInt(kPortfolioHead) == 1;
}

void GULPremFundDialogEx::RefreshFundRates() {
  GULDocument* doc = GetULDocument();
  if (!m_pFundRows || !doc) return;
  m_pFundRows->Rewind();
  while (m_pFundRows->Skip(1)) {
    const int account = m_pFundRows->PeekInt(kAccount);
    if (account == kEndAccount) break;
    double first = 0.0, second = 0.0;
    doc->GetDefaultRate(account, &first, &second);
    m_pFundRows->PokeDouble(kAverageRate, first);
    m_pFundRows->PokeDouble(kLaterRate, second);
    m_pFundRows->PokeDouble(kYears, 100);
    m_pFundRows->Flush();
  }
}

void GULPremFundDialogEx::OpenPortfolio(const std::string& name) {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pFundRows) return;
  if (m_pGrid && m_pGrid->HWindow) m_pGrid->GotoCell(3, 0);
  doc->SetFunds();
  const long producer = doc->PeekLong(kProducer);
  m_pFundRows->Rewind();
  if (m_pPortfolios) {
    m_pPortfolios->Rewind();
    while (m_pPortfolios->Skip(1)) {
      if (m_pPortfolios->PeekLong(kOwner) != producer || m_pPortfolios->PeekString(kPortfolioName) != name) continue;
      if (!m_pFundRows->Skip(1)) break;
      const int account = m_pPortfolios->PeekInt(kPortfolioAccount);
      m_pFundRows->PokeInt(kAccount, account);
      m_pFundRows->PokeInt(kAccountCopy, account);
      m_pFundRows->PokeDouble(kMix, m_pPortfolios->PeekDouble(kPortfolioMix) / 100);
      m_pFundRows->Flush();
    }
  }
  RefreshFundRates();
  UpdateTotalAlloc_Pct_Amt();
  if (m_pGrid && m_pGrid->HWindow) m_pGrid->SetDataSource(*m_pFundRows);
}

void GULPremFundDialogEx::AmountOptionChange() {
  if (GULDocument* doc = GetULDocument()) ::AmountOptionChange(*this, *doc, m_pFundRows, true);
}

void GULPremFundDialogEx::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (doc) {
    switch (id) {
      case kDeposits: case kPayToAge: case kDuration: case kPremium:
        PremiumFieldChange(*this, *doc, m_pFundRows, id);
        break;
      case kAmountOption:
        AmountOptionChange();
        break;
      case kPayTo:
        mapTo();
        if (doc->PeekInt(kSolveFor) != 0 && doc->PeekInt(kConcept) != 5) PokeInt(kConcept, 5);
        if (doc->PeekInt(kPayTo) == 1)
          PayToAgeChange(*this, *doc);
        else
          DurationChange(*this, *doc);
        break;
      case kPortfolio:
        if (m_pPortfolioList && m_pPortfolios) {
          const int at = m_pPortfolioList->GetSelIndex();
          const long chosen = at >= 0 ? static_cast<long>(m_pPortfolioList->GetItemData(at)) : -1;
          if (chosen >= 0 && m_pPortfolios->Goto(chosen) && m_pPortfolios->Valid())
            OpenPortfolio(m_pPortfolios->PeekString(kPortfolioName));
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
  if (id != kAdvanced) return GULFundDialog::BnClicked(context);
  if (DDialogContext* account = GetContext(kAccount); account && !Validate(*account)) return false;
  GSession* session = doc->GetSession();
  if (!session || !m_pFundRows) return true;
  Disabled(*this, [&] {
    AdvFundSelDlg choice("AdvFundSel", session, this, 1, m_pFundRows, this, doc->PeekLong(kProducer), GetModule());
    if (choice.Execute() != IDOK) return;
    if (m_pGrid && m_pGrid->HWindow) m_pGrid->GotoCell(3, 0);
    doc->SetFunds();
    choice.CopyFundList(m_pFundRows);
    if (m_pPortfolioList) {
      m_pPortfolioList->Refill();
      m_pPortfolioList->SetSelIndex(-1);
    }
    PokeInt(kPortfolio, -1);
    RefreshFundRates();
    UpdateTotalAlloc_Pct_Amt();
    if (m_pGrid && m_pGrid->HWindow) m_pGrid->SetDataSource(*m_pFundRows);
  });
  return true;
}

bool GULPremFundDialogEx::CanClose() {
  if (GULDocument* doc = GetULDocument(); doc && doc->PeekInt(kConcept) == 7) {
    const bool keep = doc->PeekInt(kAmountOption) == 0 && doc->PeekInt(kDuration) == 1 &&
                      doc->PeekInt(kSumOption) == 2 && doc->isSingleDeposit();
    if (!keep) doc->PokeInt(kConcept, 5);
  }
  return DDialog::CanClose();
}
