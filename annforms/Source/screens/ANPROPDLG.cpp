// The annuity page base: the client lists, the per-control set-up (patterns, text limits, client combo boxes,
// the income group's caption, the policy fee of each set of lives), the buttons that open the sub-dialogs and
// what each writes back, the reset of the annuity options, the age rate-ups of the sets of lives, and the
// policy fees copied back when the page closes.
#include <cstdarg>

#include "ANDOCUM.h"
#include "DEdits.h"
#include "DRecSet.h"
#include "GANRateCalc.h"
#include "GANRuleFcts.h"
#include "GANRuleSet.h"
#include "GANListPages.h"
#include "GANVariableRates.h"
#include "GANView.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"
#include "win32/msgbox.h"

namespace {

// kOK equals the Windows IDOK, the result compared below to tell whether a sub-dialog was
// accepted.
enum : int { kStructured = 11, kOK = 1 };
enum : int { txtWarning = 14051, txtAnnuityIncome = 14889, txtVeloraIncome = 14890 };
// Buttons of the pages (their ids are the dictionary's button symbols).
enum : int {
  btnReturns = ansym::VeloraAnnuityZiruruvitedReturnsButton, btnClear = ansym::ClearButton,
  btnTermRates = ansym::TermRatesButton
};

// Packs the digits into the high 16 bits and the decimals into the low 16: Pat(5, 3) is 5 * 65536
// + 3 = 327683. The decimals must stay below 65536 or they would spill into the digits.
constexpr long Pat(int digits, int decimals) { return (static_cast<long>(digits) << 16) | decimals; }
// An amount in dollars and cents, wide enough that a value past its range is typed whole and refused by the rule.
constexpr long kAmount = editwidth::CurrencyAmount(true);

// Both ends are inclusive, and Pattern takes the first row that matches, so a new row must not
// overlap an earlier one. Id 13095 falls in 13090 to 13098 and gets Pat(5, 3).
struct Range {
  int first, last;
  long pattern;
};
// The pattern of each numeric control by id ranges (the head-office AIR apart).
constexpr Range kPatterns[] = {
    {13014, 13014, kAmount}, {13016, 13016, kAmount}, {13020, 13020, kAmount}, {13037, 13037, kAmount},
    {13049, 13049, kAmount}, {13066, 13066, kAmount}, {13099, 13102, kAmount}, {13105, 13105, kAmount},
    {13177, 13177, kAmount}, {14885, 14885, kAmount}, {14887, 14887, kAmount}, {14895, 14895, kAmount},
    {13030, 13030, Pat(4, 2)},  {13031, 13031, Pat(5, 3)},  {13090, 13098, Pat(5, 3)},  {13103, 13104, Pat(5, 3)},
    {13106, 13109, Pat(5, 3)},  {13113, 13113, Pat(5, 3)},  {13448, 13448, Pat(5, 3)},  {13456, 13456, Pat(5, 3)},
    {13505, 13524, Pat(5, 3)},  {13877, 13899, Pat(5, 3)},  {13903, 13920, Pat(5, 3)},  {13929, 13931, Pat(5, 3)},
    {13938, 13938, Pat(5, 3)},  {14878, 14878, Pat(5, 3)},  {14896, 14896, Pat(5, 3)},  {14901, 14920, Pat(5, 3)},
    {15001, 15020, Pat(5, 3)},  {13036, 13036, Pat(6, 3)},  {13089, 13089, kAmount},  {13142, 13142, kAmount},
    {13964, 13964, Pat(6, 3)},  {13038, 13039, Pat(2, 0)},  {13055, 13060, Pat(2, 0)},  {13076, 13078, Pat(2, 0)},
    {13125, 13125, Pat(2, 0)},  {13127, 13127, Pat(2, 0)},  {13144, 13145, Pat(2, 0)},  {13148, 13148, Pat(2, 0)},
    {13040, 13040, Pat(3, 0)},  {13110, 13112, Pat(3, 0)},  {13124, 13124, Pat(3, 0)},  {13126, 13126, Pat(3, 0)},
    {13203, 13206, Pat(3, 0)},  {13208, 13210, Pat(3, 0)},  {14314, 14314, Pat(3, 0)},  {14800, 14801, Pat(3, 0)},
    {14879, 14879, Pat(3, 0)},  {13079, 13081, kAmount},  {13083, 13083, kAmount},  {13146, 13146, kAmount},
    {13438, 13438, Pat(5, 2)},
};
// Integer edits set directly: digits and whether a sign is allowed.
struct Direct {
  // These rows are reached only when Pattern gives 0 for the id; an id listed in both tables would
  // never get here.
  int first, last, digits;
  bool sign;
};
constexpr Direct kDirect[] = {{13015, 13015, 3, true}, {13041, 13041, 3, true}, {13045, 13046, 3, true},
                              {14877, 14877, 3, true}, {13161, 13162, 2, true}, {13166, 13166, 2, true},
                              {13246, 13255, 2, true}, {13527, 13531, 2, true}, {13383, 13383, 6, false},
                              {13143, 13143, 7, false}};
// The length is in characters and goes to EM_LIMITTEXT, which limits what the user types but not
// text the program sets.
struct Limit {
  int first, last, length;
};
constexpr Limit kLimits[] = {{13067, 13068, 30}, {13070, 13070, 30}, {13114, 13117, 30}, {13132, 13133, 30},
                             {13141, 13141, 30}, {13069, 13069, 50}, {13378, 13378, 5}};

}  // namespace

// The prime and joint clients use the same table layout but separate record sets, so filling one
// list leaves the other alone.
GANProposalDialog::GANProposalDialog(GANView* view, const char* resourceName)
    : GProposalDialog(view, resourceName, 0),
      m_PrimeClients(LoadSymTable("SHCLIENT"), nullptr),
      m_JointClients(LoadSymTable("SHCLIENT"), nullptr) {}

GANProposalDialog::GANProposalDialog(GANDocument* document, TWindow* parent, const char* resourceName,
                                     DValidator* validator)
    : GProposalDialog(document, parent, resourceName, validator),
      m_PrimeClients(LoadSymTable("SHCLIENT"), nullptr),
      m_JointClients(LoadSymTable("SHCLIENT"), nullptr) {}

GANProposalDialog::~GANProposalDialog() = default;

DEFINE_RESPONSE_TABLE1(GANProposalDialog, GProposalDialog)
END_RESPONSE_TABLE;

// Gives null when the document is of another class or there is none, which is why callers test the
// result before using it.
GANDocument* GANProposalDialog::GetANDocument() const { return dynamic_cast<GANDocument*>(GetDocument()); }

GANRuleSet* GANProposalDialog::GetANRuleSet() const { return dynamic_cast<GANRuleSet*>(GetRuleSet()); }

bool GANProposalDialog::IsSS() const { return PeekInt(allsym::ProductType) == kStructured; }

bool GANProposalDialog::IsHeadOffice() const {
  GANDocument* doc = GetANDocument();
  return doc && doc->IsHeadOffice();
}

std::string GANProposalDialog::Message(int id) const { return GRuleFcts(GetDocument()).GetMessageText(id); }

// Returns the message box's own answer, IDYES or IDNO, so a caller must compare with IDYES: both
// answers are nonzero.
int GANProposalDialog::Ask(int message) {
  const std::string caption = Message(txtWarning);
  return MessageBoxExA(HWindow, Message(message).c_str(), caption.empty() ? "Warning" : caption.c_str(),
                       MB_YESNO | MB_ICONQUESTION, 0);
}

void GANProposalDialog::RefreshAll() {
  if (HWindow) TransferAllToControls();
}

TWindow* GANProposalDialog::MakeControl(DDialogContext& context) {
  if (TWindow* made = MakeTemplateControl(context)) return made;
  return GProposalDialog::MakeControl(context);
}

// Returns 0 when the id has no pattern, and SetupControl then goes on to its other tables. The AIR
// is tested first because its pattern depends on the office: Pat(3, 1) for head office, Pat(2, 0)
// otherwise.
long GANProposalDialog::Pattern(int id, bool headOffice) {
  if (id == ansym::Air) return headOffice ? Pat(3, 1) : Pat(2, 0);
  for (const Range& r : kPatterns)
    if (id >= r.first && id <= r.last) return r.pattern;
  return 0;
}

// The kinds of control are tried in turn and the first match ends the set-up, so the order of the
// blocks decides when an id fits more than one. A control without a dictionary symbol gets only
// the base set-up.
void GANProposalDialog::SetupControl(DDialogContext& context) {
  GProposalDialog::SetupControl(context);
  DSym* sym = context.GetSym();
  if (!sym) return;
  const int id = sym->GetId();
  HWND window = context.GetControlWindow();
  // The policy fee of each set of lives (the sets beyond the proposal's show nothing).
  if (id >= ansym::PolicyFeeLives1 && id <= ansym::PolicyFeeLives5) {
    GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
    DMemRecSet* lives = rec ? rec->GetLives() : nullptr;
    // Sets are counted from 1, and Rewind stands before the first record. PolicyFeeLives3 gives i
    // = 3, so Skip(3) lands on the third set; with only two sets the field is poked with 0.0
    // instead.
    const int i = id - ansym::PolicyFeeLives1 + 1;
    if (!lives || lives->GetRecordCount() < i) {
      PokeDouble(id, 0.0);
      return;
    }
    // The set's position is shared with the rest of the program, so it is noted before the walk
    // and restored after it. A negative index means there was no current record to go back to.
    const long keep = lives->GetIndex();
    lives->Rewind();
    lives->Skip(i);
    PokeDouble(id, lives->PeekDouble(ansym::PolicyFee));
    if (keep >= 0) lives->Goto(keep);
    context.SetPattern(kAmount);
    return;
  }
  if (const long pattern = Pattern(id, IsHeadOffice())) {
    context.SetPattern(pattern);
    return;
  }
  for (const Direct& d : kDirect)
    if (id >= d.first && id <= d.last) {
      // A control that is not a numeric edit is left as it is, yet the id still counts as handled.
      if (auto* edit = dynamic_cast<DNumEdit*>(context.GetControlObject())) edit->SetPatternDirect(d.digits, 0, 0, d.sign);
      return;
    }
  for (const Limit& l : kLimits)
    if (id >= l.first && id <= l.last) {
      if (window) ::SendMessageA(window, EM_LIMITTEXT, static_cast<WPARAM>(l.length), 0);
      return;
    }
  if (id == ansym::ProducerBusinessPhoneProposal || id == ansym::ProducerFaxProposal) {
    if (auto* edit = dynamic_cast<DPatternEdit*>(context.GetControlObject())) edit->SetPatternDirect("(000) 000-0000");
    return;
  }
  GANDocument* doc = GetANDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (id == ansym::PrimeEditWatch && session) {
    // Once the list is filled, the values are sent to the controls again so that the combo box can
    // show the stored client.
    session->SetupClientList(context, &m_PrimeClients);
    TransferAllToControls();
  } else if (id == ansym::JointEditWatch && session) {
    session->SetupClientList(context, &m_JointClients);
    TransferAllToControls();
    // The joint client can be chosen only while the proposal is joint, so the combo box follows
    // the Joint field.
    if (TWindow* combo = context.GetControlObject()) combo->EnableWindow(PeekInt(ansym::Joint) != 0);
  } else if (id == ansym::AnnuityIncomeGroup && window) {
    const std::string caption = Message(PeekInt(ansym::VariableAnnuityProfile) == 1 ? txtAnnuityIncome : txtVeloraIncome);
    if (!caption.empty()) ::SetWindowTextA(window, caption.c_str());
  }
}

bool GANProposalDialog::IsPremiumSolvedFor() { return PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor; }

// Gives 2 for an amount that is to be solved for and 0 when this rule has nothing to say. The
// premium and the income are judged separately, each by its own amount kind.
int GANProposalDialog::SolvedAmountAvailability(int id) {
  if (id == ansym::PremiumAmt) return IsPremiumSolvedFor() ? 2 : 0;
  if (id == ansym::AnnuityAmt) return PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor ? 2 : 0;
  return 0;
}

int GANProposalDialog::AvailabilityTest(DDialogContext& context) {
  const int value = GProposalDialog::AvailabilityTest(context);
  // A solved amount overrides the base's answer with 2; the base's value stands for the rest.
  return SolvedAmountAvailability(context.GetId()) ? 2 : value;
}

void GANProposalDialog::SetupWindow() {
  // The premium date is noted as the page opens, before the controls are filled, so that a later
  // change can be compared with it.
  PokeJulian(ansym::PremiumDateBeforeTheChange, PeekJulian(ansym::PremiumDate));
  TransferAllToControls();
  GProposalDialog::SetupWindow();
}

// This calls DDialog::CanClose directly, passing over GProposalDialog's. Without an annuity record
// there are no fees to copy back and the page may close.
bool GANProposalDialog::CanClose() {
  if (!DDialog::CanClose()) return false;
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return true;
  doc->CompressGuarantees();
  DMemRecSet* lives = rec->GetLives();
  const long keep = lives->GetIndex();
  lives->Rewind();
  for (int k = 0; lives->Skip(1); ++k) {
    // The first four sets use their own fields, and k = 4 and above use the fifth: k = 2 reads
    // PolicyFeeLives3, k = 5 reads PolicyFeeLives5.
    const int field = ansym::PolicyFeeLives1 + (k < 4 ? k : 4);
    // A page that does not show this fee field must leave the stored fee alone; otherwise a page
    // without the fees would write over them.
    if (!GetContext(field)) continue;
    lives->PokeDouble(ansym::PolicyFee, PeekDouble(field));
    lives->Flush();
  }
  if (keep >= 0) lives->Goto(keep);
  return true;
}

double GANProposalDialog::GetPremiumAmount() { return PeekDouble(ansym::PremiumAmt); }

// Both ages are measured at the premium date. The rate-up and vesting defaults come last because
// the document works them out after the ages have been updated.
void GANProposalDialog::UpdateAges() {
  UpdateImmediateDeferred(ansym::PremiumDate);
  UpdateAgeFields(ansym::PrimeBirthDate, ansym::PrimeAgeYears, ansym::PrimeAgeMonths, ansym::PremiumDate);
  UpdateAgeFields(ansym::JointBirthDate, ansym::JointAgeYears, ansym::JointAgeMonths, ansym::PremiumDate);
  if (GANDocument* doc = GetANDocument()) {
    doc->RateUpAgeDefault(nullptr);
    doc->Vest_PreVestDefaults();
  }
}

// ---- sub-dialogs

void GANProposalDialog::EnableSheet(bool enable) {
  // A page sits inside the tab control, which sits inside the sheet, hence two parents up. A
  // dialog without that nesting disables nothing.
  TWindow* sheet = Parent ? Parent->Parent : nullptr;
  if (sheet && sheet->HWindow) sheet->EnableWindow(enable);
}

// Runs a dialog that needs no class of its own: the template is opened as another
// GANProposalDialog on the same document and validator, so its fields are set up by the same
// tables.
int GANProposalDialog::RunSubDialog(const char* resource, bool cast) {
  return RunDialog([&](const Runner& run) {
    GANProposalDialog dialog(cast ? GetANDocument() : dynamic_cast<GANDocument*>(GetDocument()), this, resource,
                             GetValidator());
    return run(dialog);
  });
}

// The caller builds its dialog inside make and passes it to the runner it is given, so dialogs of
// different classes share the same steps before and after. The sheet is disabled meanwhile so that
// its pages cannot be used behind the dialog.
int GANProposalDialog::RunDialog(const std::function<int(const Runner&)>& make) {
  EnableSheet(false);
  // The dialog lives inside make: it is destroyed before the sheet is enabled again.
  const int result = make([this](TDialog& dialog) { return ExecuteSubDialog(dialog); });
  EnableSheet(true);
  // Done whatever the result, so that rules evaluated after the sub-dialog work on this page
  // again.
  if (GRuleSet* rules = GetRuleSet()) rules->SetPage(this);
  return result;
}

// The sub-dialogs run and write back first; the base then gets the click in every case, including
// for ids not handled here and when there is no annuity document.
bool GANProposalDialog::BnClicked(DDialogContext& context) {
  DSym* sym = context.GetSym();
  GANDocument* doc = GetANDocument();
  GRuleSet* rules = GetRuleSet();
  const int id = sym ? sym->GetId() : 0;
  auto premiumFields = [rules] {
    if (!rules) return;
    // The argument list has no count, so the closing 0 marks its end and must stay last when ids
    // are added.
    rules->EvaluateForFields(13505, 13506, 13507, 13508, 13509, 13510, 13511, 13512, 13513, 13514, 14901, 14902,
                             14903, 14904, 14905, 14906, 14907, 14908, 14909, 14910, 14911, 14912, 14913, 14914,
                             14915, 14916, 14917, 14918, 14919, 14920, 0);
  };
  if (doc) {
    if (id == btnReturns) {
      RunReturnsGrid(false);
    } else if (id == ansym::MultiplePremiumsViewButton) {
      const int result = RunDialog([&](const Runner& run) {
        GANMultPremDialog dialog(doc, this, "ANN_MultiplePremiumsDlg", GetValidator());
        return run(dialog);
      });
      // Called on Cancel as well, with the result passed on. The rules are evaluated again only
      // after OK, starting with the table change so that the fields below are computed from the
      // new premiums.
      AfterMultiplePremiums(result);
      if (result == kOK && rules) {
        rules->TableChange(2);
        ForwardToRuleSet(ansym::ReportableGain);
        premiumFields();
        rules->EvaluateForFields(ansym::UnisexPortionAmt, ansym::PrimeImpairment, ansym::JointImpairment, 0);
      }
      // Runs whatever the result, but only on a page that holds the commencement date.
      if (DDialogContext* c = GetContext(ansym::AnnuityCommDate)) ControlChange(*c);
    } else if (id == ansym::LumpSumViewButtonPageTwo || id == ansym::LumpSumViewButton) {
      const int result = RunDialog([&](const Runner& run) {
        GANLumpSumsDialog dialog(doc, this, GetValidator());
        return run(dialog);
      });
      if (result == kOK && rules) {
        rules->TableChange(3);
        rules->ValidateScreen();
      }
    } else if (id == ansym::MultiplePremiumsSecondViewButton) {
      const int result = RunDialog([&](const Runner& run) {
        GANMultPremDialog dialog(doc, this, "ANN_SSMultiplePremiumsDlg", GetValidator());
        return run(dialog);
      });
      AfterMultiplePremiums(result);
      // The low-premium fee is updated on Cancel too, and only then is its field forwarded, so
      // that the rules see the new fee.
      doc->UpdateLowPremiumFee();
      if (result == kOK && rules) {
        rules->TableChange(2);
        premiumFields();
      }
      ForwardToRuleSet(ansym::LowPremiumFeePerLives);
    } else if (id == ansym::AgeRateUpButton) {
      RunAgeRateUps();
    } else if (id == btnClear) {
      ClearAnnuityOptions();
    } else if (id == btnTermRates) {
      RunSubDialog("ANN_TermRatesDlg");
    } else if (id == ansym::CPIRatesButton) {
      RunSubDialog("ANN_CPIRatesDlg");
      GANRateCalc* rates = doc->GetRateRoutines();
      if (rates) {
        // Both table numbers are derived from the rates over ten, and are worked out again after
        // the dialog closes either way, so number and rate stay in step.
        PokeInt(ansym::PartialCPITableNumber, rates->CalcContractTableNumber(PeekDouble(ansym::PartialCpiRateOver10)));
        PokeInt(ansym::FullCPITableNumber, rates->CalcContractTableNumber(PeekDouble(ansym::FullCpiRateOver10)));
      }
    } else if (id == ansym::ProducerButton) {
      RunSubDialog("ANN_AgentDlg");
      doc->UpdateReferenceNumber();
    }
  }
  return GProposalDialog::BnClicked(context);
}

void GANProposalDialog::RunReturnsGrid(bool automatic) {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  RunDialog([&](const Runner& run) {
    GANVariableRatesDialog grid(doc, this, GetModule());
    // A grid that could not load is never shown: its message is told and the run ends as a Cancel.
    if (!grid.GetLoadFailure().empty()) {
      grid.Tell(grid.GetLoadFailure());
      return IDCANCEL;
    }
    grid.SetAutoAccept(automatic);
    const int result = run(grid);
    // A refused automatic OK was told by the grid and closed it with Cancel.
    if (automatic && !grid.GetAutoFailure().empty()) Step("ReturnsGridRefused");
    return result;
  });
}

// The rate-ups live in the lives' records, but the dialog edits document fields, one row per set.
// They are copied out before the dialog and written back only after OK, so Cancel leaves the
// records untouched.
void GANProposalDialog::RunAgeRateUps() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  DMemRecSet* lives = rec->GetLives();
  const long keep = lives->GetIndex();
  lives->Rewind();
  const long n = lives->GetRecordCount();
  for (int i = 1; i <= GANRec::kMaxLives; ++i) {
    // The count is tested before Skip, so the walk never steps past the last set. With two sets,
    // rows 1 and 2 are filled and the remaining rows get 0, which clears values left from an
    // earlier run.
    const bool has = i <= n && lives->Skip(1);
    doc->PokeInt(ansym::SsPrimeRow1 + i - 1, has ? lives->PeekInt(ansym::PrimeRateUp) : 0);
    doc->PokeInt(ansym::SsJointRowExtra1 + i - 1, has ? lives->PeekInt(ansym::PrimeRateUpDefault) : 0);
    doc->PokeInt(ansym::SsJointRow1 + i - 1, has ? lives->PeekInt(ansym::JointRateUp) : 0);
  }
  if (RunSubDialog("ANN_SSAgeRateUpDlg", false) == kOK) {
    lives->Rewind();
    for (int k = 0; k < n && lives->Skip(1); ++k) {
      // Should there be more sets than rows, the extra ones take the values of the last row.
      const int row = k < GANRec::kMaxLives ? k : GANRec::kMaxLives - 1;
      lives->PokeInt(ansym::PrimeRateUp, doc->PeekInt(ansym::SsPrimeRow1 + row));
      lives->PokeInt(ansym::PrimeRateUpDefault, doc->PeekInt(ansym::SsJointRowExtra1 + row));
      lives->PokeInt(ansym::JointRateUp, doc->PeekInt(ansym::SsJointRow1 + row));
      lives->Flush();
    }
    // Told once after all the sets are written, so the rules do not run on a half-updated table.
    if (GRuleSet* rules = GetRuleSet()) rules->TableChange(1);
  }
  if (keep >= 0) lives->Goto(keep);
}

void GANProposalDialog::ClearAnnuityOptions() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  PokeInt(ansym::AnnuityType, PeekInt(allsym::PreferredAnnuityType));
  // The remembered type is set along with the type itself, so the reset does not look like a
  // change made by the user.
  PokeInt(ansym::AnnuityTypeBeforeTheChange, PeekInt(allsym::PreferredAnnuityType));
  PokeInt(ansym::Frequency, PeekInt(allsym::PreferredPaymentFrequency));
  PokeJulian(ansym::SpouseBirthDate, TJulian::NoDate);
  PokeInt(ansym::InstallmentRefund, 0);
  PokeInt(ansym::LifeCashRefund, 0);
  PokeInt(ansym::ConcurrentGuarantees, 0);
  // Child inheritance is cleared together with the tax fields: Prescribed goes to 0 and the
  // taxation kind to 2. Without it those fields keep their values, apart from the test that
  // follows.
  if (PeekInt(ansym::ChildInheritance) != 0) {
    PokeInt(ansym::Prescribed, 0);
    PokeInt(ansym::TaxationKind, 2);
    PokeInt(ansym::ChildInheritance, 0);
  }
  // Kind 1 is not kept while Prescribed is 0: it becomes 2, and other kinds stay as they are.
  if (PeekInt(ansym::Prescribed) == 0 && PeekInt(ansym::TaxationKind) == 1) PokeInt(ansym::TaxationKind, 2);
  doc->DeleteGuarantees();
  doc->DeleteReduction();
  doc->DeleteIncreasing();
  doc->DeleteIntegration();
  doc->DeleteBridge();
  doc->DeleteTemporaryAnnuity();
  // The policy fee default follows the deletions, so it is worked out on the proposal without the
  // removed options. The validation and the refresh come last so that rules and screen see the
  // final values.
  doc->PolicyFeeDefault(nullptr);
  if (DDialogContext* c = GetContext(btnClear)) ControlChange(*c);
  doc->AnnuityChargeDefault(nullptr);
  if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
  RefreshAll();
}
