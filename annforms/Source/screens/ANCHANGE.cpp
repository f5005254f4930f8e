// What a changed field does to the rest of an annuity proposal: one row per control id, its steps in order
// (options the new value excludes deleted after a Yes/No question, defaults and rates derived again, dependent
// fields cleared or copied, the rule set told what to check again). Every question comes before anything it
// guards is changed, so that No leaves the proposal as it was. Every path ends in the base page's handler.
#include <unordered_map>
#include <vector>

#include "ANDOCUM.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GANRateCalc.h"
#include "GANRuleSet.h"
#include "GANView.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"
#include "win32/msgbox.h"

namespace {

// Stands for an empty date. Set also treats 0 as empty, so test a date with Set rather than
// comparing it with this value alone.
constexpr long kNoDate = TJulian::NoDate;
// kSolve is the same code in AnnuityAmtKind, PremiumAmtType, VariableAmtType and LumpSumAmtKind.
// kNoReduction and kNoIncrease are both 1 but belong to different fields, NewRed and NewInc.
enum : int { kStructured = 11, kSolve = 2, kNoIntegration = 8, kNoReduction = 1, kNoIncrease = 1 };
// Message ids for Change::Yes; each one is the text of a question whose answer decides whether a
// cascade goes on.
enum : int {
  txtSpouseAges = 14052, txtReduction = 14054, txtBridge = 14055, txtIntegration = 14059,
  txtIncreaseIntegrationLumpSums = 14063, txtMultiplePremiums = 14084, txtLumpSums = 14112,
  txtIntegrationAndBridge = 14134, txtVariableWithIncrease = 14874, txtVariable = 14875
};

// Call this before taking a year from a date or comparing two dates, because both empty values
// would otherwise take part as real days.
bool Set(long date) { return date != kNoDate && date != 0; }

// One change's cascade over its page: the page's values, its document and the named steps it runs.
struct Change {
  // The page and document are held by reference, so a Change must not outlive the ControlChange
  // call that builds it. The const on the methods below does not stop them from altering either
  // one.
  GANProposalDialog& page;
  GANDocument& doc;
  // The control that changed. Functions shared by several rows read it to tell which life,
  // guarantee slot or button they are working for.
  int id;

  // With one argument these overloads read a field, and with two they write it; a dropped second
  // argument compiles as a read that does nothing.
  int Int(int f) const { return page.PeekInt(f); }
  double Dbl(int f) const { return page.PeekDouble(f); }
  long Date(int f) const { return page.PeekJulian(f); }
  void Int(int f, int v) const { page.PokeInt(f, v); }
  void Dbl(int f, double v) const { page.PokeDouble(f, v); }
  void Date(int f, long v) const { page.PokeJulian(f, v); }
  bool SS() const { return page.IsSS(); }
  int Product() const { return Int(allsym::ProductType); }

  // A document operation of no argument, named for the record of steps.
  void Op(const char* name, void (GANDocument::*op)()) const {
    // The name is recorded before the operation runs, so the record follows the order in which
    // steps start.
    page.Step(name);
    (doc.*op)();
  }
  // Fee, RateUp and Charge have wrappers of their own because their operations take an argument,
  // which the pointer type in Op does not allow.
  void Fee() const {
    page.Step("PolicyFeeDefault");
    doc.PolicyFeeDefault(nullptr);
  }
  void RateUp() const {
    page.Step("RateUpAgeDefault");
    doc.RateUpAgeDefault(nullptr);
  }
  void Charge() const {
    page.Step("AnnuityChargeDefault");
    doc.AnnuityChargeDefault(nullptr);
  }
  void Refresh() const {
    page.Step("refresh");
    page.RefreshAll();
  }
  // Any answer other than IDYES counts as No, so callers must put the changed field back on every
  // false result.
  bool Yes(int message) const { return page.Ask(message) == IDYES; }
  GRuleSet* Rules() const { return page.GetRuleSet(); }
  // The step is recorded even when the page has no rule set; only the check itself is skipped.
  void FieldChange(int f) const {
    page.Step("FieldChange");
    if (GRuleSet* r = Rules()) r->FieldChange(f);
  }
  void Validate() const {
    page.Step("ValidateScreen");
    if (GRuleSet* r = Rules()) r->ValidateScreen();
  }
  // Cascades can also run on a page without a window, so anything that touches controls is guarded
  // by HWindow, here and in the functions below.
  void Focus(int f) const {
    if (page.HWindow) page.SetFocusToControl(f);
  }
  // Without rate routines nothing is loaded, and the cascade goes on with the fees already in
  // place.
  void LoadFees() const {
    page.Step("LoadNewPolicyFees");
    if (GANRateCalc* r = doc.GetRateRoutines()) r->LoadNewPolicyFees(Product(), &doc);
  }
  void LoadRates() const {
    page.Step("LoadRates");
    if (GANRateCalc* r = doc.GetRateRoutines()) r->LoadRates(Product(), page.IsHeadOffice() ? 1 : 0, &doc);
  }
  // False when there is no annuity record, so a true result also means that GetAN and its lump sum
  // table can be used.
  bool HasLumpSumRows() const { return doc.GetAN() && doc.GetAN()->GetLumpSums()->GetRecordCount() > 0; }
  // Empties the rows and the charge taken on them, then resets the edit flags. The LumpSums choice
  // itself is not touched: LumpSums runs this with the choice already off, and Prescribed turns it
  // off afterwards.
  void EmptyLumpSums() const {
    page.Step("lump sums emptied");
    if (doc.GetAN()) doc.GetAN()->GetLumpSums()->Zap();
    Dbl(ansym::LumpSumCharge, 0.0);
    doc.RestoreEditFlags(doc.IsImmediate(), 0);
  }
  // Either a start date or an amount is enough, so a half-entered bridge still leads to the
  // question and the deletion.
  bool Bridge() const { return Set(Date(ansym::BridgeStartDate)) || Dbl(ansym::BridgeAmt) > 0.0; }
  // Any value but kNoIntegration counts as an integration, 0 included.
  bool Integration() const { return Int(ansym::IntegrationType) != kNoIntegration; }
  // Premium and annuity must not both be solved for, since one has to be given to work out the
  // other. PremiumKind, AnnuityKind and CustomSolve each turn the other side back to a given
  // amount when both would be solved.
  bool AnnuitySolved() const { return Int(ansym::AnnuityAmtKind) == kSolve; }
  bool PremiumSolved() const { return Int(ansym::PremiumAmtType) == kSolve; }
  // The tax rate has a use only while Net is on, so the two are cleared together.
  void NetOff() const {
    Int(ansym::Net, 0);
    Dbl(ansym::TaxRate, 0.0);
  }
  // The sheet's second tab enabled or disabled, only when its state differs.
  void SecondTab(bool enabled) const {
    // Enabling a tab needs both the page's window and the parent sheet; without either the call
    // does nothing.
    if (!page.HWindow || !page.Parent) return;
    if (page.IsTabEnabled(1) != enabled) page.EnableTab(1, enabled);
  }
  // The rate block's default variable portion for the proposal's profile.
  double DefaultVariablePortion() const {
    GANRateCalc* r = doc.GetRateRoutines();
    if (!r) return 0.0;
    const int profile = Int(ansym::VariableAnnuityProfile);
    // Custom profiles share row 4; the others start at profile 2, so profile 2 reads row 0 and
    // profile 5 reads row 3. Profile 1 gives row -1, which the range test below turns into a
    // portion of 0.
    const int row = doc.isCustomPerf() ? 4 : profile - 2;
    return row >= 0 && row < 5 ? r->m_dPerformanceRates[row] : 0.0;
  }
  // The preference is kept as a whole number and widened here for the amount field.
  double DefaultAnnuityAmount() const { return static_cast<double>(Int(allsym::PreferredAnnuityAmount)); }
};

// ---- Shared steps

void GuaranteeEndDates(const Change& c) {
  // Both dates come from the first guarantee only, which is why the guarantee functions call this
  // just for slot 0. It must run again whenever the commencement date, frequency or first term
  // changes.
  if (!c.SS()) return;
  const long start = c.Date(ansym::AnnuityCommDate);
  const int years = c.Int(ansym::GuarPeriodYears1), months = c.Int(ansym::GuarPeriodMonths1);
  // The last payment date depends on the payment frequency, while the anniversary below is the
  // start date plus the term alone.
  c.Date(ansym::LastGuaranteedPaymentDate, c.doc.CalcEndDate(start, c.Int(ansym::Frequency), years, months));
  c.Date(ansym::GuaranteeEndAnniversary, c.doc.AddTermToDate(start, years, months));
}

// Turns Net off when the annuity starts more than one calendar year after the premium. Only the
// year numbers count: December 2020 to January 2022 gives 2 and turns it off, while January 2020
// to December 2021 gives 1 and keeps it. If either date is empty, Net stays as it is.
void NetCheck(const Change& c) {
  if (c.Int(ansym::Net) == 0) return;
  const long start = c.Date(ansym::AnnuityCommDate), paid = c.Date(ansym::PremiumDate);
  if (Set(start) && Set(paid) && GetYearFromJulian(start) - GetYearFromJulian(paid) > 1) c.NetOff();
}

// ---- Lives, dates of birth and clients

void Impairment(const Change& c) {
  // One function serves both lives; the changed id picks the birth dates, and its own value is the
  // impairment passed on.
  const bool prime = c.id == ansym::PrimeImpairment;
  c.page.Step("UpdateImpairedDateOfBirth");
  // The rated birth date is derived first, so that the defaults and the limit that follow run with
  // the new date already in place.
  c.doc.UpdateImpairedDateOfBirth(prime ? ansym::PrimeRatedBirthDate : ansym::JointRatedBirthDate,
                                  prime ? ansym::PrimeBirthDate : ansym::JointBirthDate, c.Int(c.id));
  c.Fee();
  c.Op("CommissionRatesDefault", &GANDocument::CommissionRatesDefault);
  c.RateUp();
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
}

// Several controls report a change of the same life's sex. Comparing with the remembered value
// makes one real change run the rate-up default once, however many of them report it.
void Sex(const Change& c, int field, int& remembered) {
  const int now = c.Int(field);
  if (now == remembered) return;
  // This is a reference to a member of the document, so the value lasts until the next control
  // change.
  remembered = now;
  c.RateUp();
}

// Turning the joint life off removes its data and checks the screen again; the rate-up age and
// guarantee limit are derived again in both directions.
void Joint(const Change& c) {
  const bool on = c.Int(ansym::Joint) != 0;
  if (!on) {
    c.Op("DeleteJoint", &GANDocument::DeleteJoint);
    c.Refresh();
    c.Validate();
  }
  c.RateUp();
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
  // What follows only switches the button of the joint client combo box, which needs a window.
  if (!c.SS() || !c.page.HWindow) return;
  if (DDialogContext* combo = c.page.GetContext(ansym::JointEditWatch))
    if (auto* box = dynamic_cast<DEditQueryComboBox*>(combo->GetControlObject())) {
      if (on) box->EnableMockBtn();
      else box->DisableMockBtn();
    }
}

void Owner(const Change& c) {
  c.Op("UpdateOwner", &GANDocument::UpdateOwner);
  c.Refresh();
}

void PrimeName(const Change& c) {
  // Structured settlement pages keep owner and payee apart from the annuitant's name, so nothing
  // is copied there.
  if (c.SS()) return;
  // Kind 1 is the value set when the owner is not a company. The owner is then brought up to date
  // before the payee's name is copied, and that copy replaces any payee name entered earlier.
  if (c.Int(ansym::PolicyholderKind) == 1) Owner(c);
  c.page.PokeString(ansym::PayeeLastName, c.page.PeekString(ansym::PrimeLastName));
  c.page.PokeString(ansym::PayeeFirstName, c.page.PeekString(ansym::PrimeFirstName));
}

// A client chosen in a participant combo box: its names, sex and birth date into the life.
void Client(const Change& c, DDialogContext& context) {
  const bool prime = c.id == ansym::PrimeEditWatch;
  GSession* session = c.doc.GetSession();
  DRecSet* clients = session ? session->GetClients() : nullptr;
  bool found = false;
  if (clients) {
    // The search starts from a rewound record set, whatever record an earlier use left current.
    clients->Rewind();
    found = clients->Goto(context.PeekLong());
  }
  if (found) {
    // The values are poked straight into the life's fields, so the follow-on work for them is run
    // explicitly further down.
    c.Date(prime ? ansym::PrimeBirthDate : ansym::JointBirthDate, clients->PeekJulian(allsym::BirthDate));
    c.page.PokeString(prime ? ansym::PrimeFirstName : ansym::JointFirstName, clients->PeekString(allsym::FirstName_29001));
    c.page.PokeString(prime ? ansym::PrimeLastName : ansym::JointLastName, clients->PeekString(allsym::LastName_29002));
    c.Int(prime ? ansym::PrimeSex : ansym::JointSex, clients->PeekInt(allsym::Sex));
    // An impairment entered for the previous person must not carry over to the client just chosen.
    c.Int(prime ? ansym::PrimeImpairment : ansym::JointImpairment, 0);
    c.Refresh();
    if (prime) {
      // Runs after the birth date is in place and the page is refreshed, since it works from the
      // new date.
      c.page.PrimeBirthDateChanged();
      c.RateUp();
      // The joint list is filled again after a new prime client is chosen; with no window there is
      // no list to fill.
      if (c.page.HWindow)
        if (DDialogContext* joint = c.page.GetContext(ansym::JointEditWatch))
          if (auto* box = dynamic_cast<DQueryComboBox*>(joint->GetControlObject())) box->Refill();
    } else {
      c.page.JointBirthDateChanged();
    }
    // The rule set is told about the birth date only after the date has been stored and its own
    // handler has run.
    c.FieldChange(prime ? ansym::PrimeBirthDate : ansym::JointBirthDate);
    // Sends each name through ControlChange as if it had been typed. For the prime life this
    // reaches PrimeName and so the payee; the joint names have no row and go straight to the base
    // handler. Without a window this is skipped.
    for (int name : {prime ? ansym::PrimeFirstName : ansym::JointFirstName, prime ? ansym::PrimeLastName : ansym::JointLastName})
      if (DDialogContext* n = c.page.HWindow ? c.page.GetContext(name) : nullptr) c.page.ControlChange(*n);
    // Only the rule set hears of the cleared impairment; the Impairment cascade is not run from
    // here.
    c.FieldChange(prime ? ansym::PrimeImpairment : ansym::JointImpairment);
  }
  // Done even when the client was not found, so choosing from the list always leaves the save flag
  // off.
  c.Int(allsym::SaveClientOnExit, 0);
}

// ---- Dates and timing

void PremiumDate(const Change& c) {
  // Options that depend on the payment date are put right before the ages and limits are worked
  // out again.
  c.page.ClearRefundsBeforePaymentDate();
  c.page.AdjustIncreaseTypesForPaymentDate();
  c.page.UpdateAges();
  // Stored after the page steps above, so the earlier date can still be read while they run.
  c.Date(ansym::PremiumDateBeforeTheChange, c.Date(ansym::PremiumDate));
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
  NetCheck(c);
  c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
}

void CommencementDate(const Change& c) {
  namespace I = antc::ANINCREASES;
  // Whether the annuity is immediate or deferred is settled first, because the vesting defaults,
  // the indexing check and the limit come after it.
  c.page.UpdateImmediateDeferred(ansym::AnnuityCommDate);
  c.Op("Vest_PreVestDefaults", &GANDocument::Vest_PreVestDefaults);
  GuaranteeEndDates(c);
  c.Op("UpdateTerm", &GANDocument::UpdateTerm);
  c.page.CheckIndexingAllowed();
  const long last = c.doc.GetLastPremiumDate(), start = c.Date(ansym::AnnuityCommDate);
  // Applies only when payments start before the last premium is paid; equal dates do not count,
  // and an empty date skips the block. At most one of the three guarantees below is cleared per
  // change, the first one found on in the order tested.
  if (Set(last) && Set(start) && start < last) {
    if (c.Int(ansym::InstallmentRefund) != 0) {
      c.Int(ansym::InstallmentRefund, 0);
    } else if (c.Int(ansym::LifeCashRefund) != 0) {
      c.Int(ansym::LifeCashRefund, 0);
      c.Fee();
    } else if (c.Int(ansym::ConcurrentGuarantees) != 0) {
      c.Int(ansym::ConcurrentGuarantees, 0);
      c.Fee();
    }
    const int type = c.Int(ansym::NewInc);
    // A deferred CPI increase becomes its immediate counterpart, full to full and partial to
    // partial; any other type is left alone. The grouped variables are then derived from the new
    // type.
    if (type == I::FullCPIDeferred || type == I::PartialCPIDeferred) {
      c.Int(ansym::NewInc, type == I::FullCPIDeferred ? I::FullCPIImmediate : I::PartialCPIImmediate);
      c.Op("UpdateGroupedIncreasingVariables", &GANDocument::UpdateGroupedIncreasingVariables);
    }
  }
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
  // Runs after the date work above, since the gap between premium and commencement may have grown
  // past the limit in NetCheck.
  NetCheck(c);
  c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
  c.Refresh();
}

void Frequency(const Change& c) {
  // The fees are loaded before the charge default is taken, in the same order as in Mortality.
  c.LoadFees();
  c.Charge();
  // Shows the new charge in its control at once, ahead of the full refresh at the end.
  if (c.page.HWindow) c.page.TransferToControl(ansym::AnnuityCharge);
  GuaranteeEndDates(c);
  c.Op("UpdateTerm", &GANDocument::UpdateTerm);
  c.Op("ResetFinalQuote", &GANDocument::ResetFinalQuote);
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
  c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
  c.Refresh();
}

void Term(const Change& c) {
  c.Op("UpdateTerm", &GANDocument::UpdateTerm);
  c.Refresh();
  // After the years are entered the focus moves on to the months; the other term controls leave it
  // where it is.
  if (c.id == ansym::TermAnnuityTermYears) c.Focus(ansym::TermAnnuityTermMonths);
}

void TermFor(const Change& c) {
  const int type = c.Int(ansym::AnnuityType);
  // Fills in a preferred term only for the temporary types 4 and 5, and only when no term is given
  // at all. A term of 0 years and 6 months is kept.
  if (c.Int(ansym::TermAnnuityTermYears) == 0 && c.Int(ansym::TermAnnuityTermMonths) == 0 && (type == 4 || type == 5)) {
    c.Int(ansym::TermAnnuityTermYears, c.Int(allsym::PreferredTermYears));
    Term(c);
  }
}

// ---- Premium and annuity amounts

void Premium(const Change& c) {
  // With several premiums this amount does not drive the gain, so only a single premium sends it
  // to the rule set.
  if (c.Int(ansym::MultiplePremiums) == 0) c.page.ForwardToRuleSet(ansym::ReportableGain);
  // The fee depends on the size of the premium, so it is left alone while the premium is still to
  // be solved.
  if (c.SS() && !c.PremiumSolved()) c.Op("UpdateLowPremiumFee", &GANDocument::UpdateLowPremiumFee);
  c.page.UpdateUnisexPortions();
}

void PremiumKind(const Change& c) {
  if (c.Product() == 8 && c.PremiumSolved()) c.Dbl(ansym::UnisexPortionAmt, 0.0);
  if (c.PremiumSolved()) {
    c.Dbl(ansym::PremiumAmt, 0.0);
    // The user has just asked for the premium to be solved, so the annuity gives way: it becomes a
    // given amount, starting from the preferred one.
    if (c.AnnuitySolved()) {
      c.Int(ansym::AnnuityAmtKind, 0);
      c.Dbl(ansym::AnnuityAmt, c.DefaultAnnuityAmount());
      if (c.doc.isPerf()) {
        // The variable portion is set first because the fixed portion, and the two amounts below,
        // are derived from it. A portion of 0.3 gives 0.7 fixed, and an annuity of 1000 then
        // splits into 300 variable and 700 fixed.
        c.Dbl(ansym::VariablePortion, c.DefaultVariablePortion());
        c.Dbl(ansym::FixedPortion, 1 - c.Dbl(ansym::VariablePortion));
      }
      if (c.doc.isCustomPerfAmount()) {
        const double portion = c.Dbl(ansym::VariablePortion), amount = c.Dbl(ansym::AnnuityAmt);
        c.Int(ansym::VariableAmtType, 0);
        c.Dbl(ansym::VariableAmt, portion * amount);
        c.Dbl(ansym::FixedAmt, (1 - portion) * amount);
      }
      c.Focus(ansym::AnnuityCommDate);
    }
  } else if (c.SS()) {
    // A premium that is given again can carry its low premium fee, which was not worked out while
    // it was solved.
    c.Op("UpdateLowPremiumFee", &GANDocument::UpdateLowPremiumFee);
    c.Refresh();
  }
  // Comes after all amounts have settled, so the unisex portions are not taken from values that
  // are about to change.
  c.page.UpdateUnisexPortions();
  c.page.ForwardToRuleSet(ansym::ReportableGain);
}

void AnnuityKind(const Change& c) {
  if (c.Int(ansym::AnnuityAmtKind) != 0) {
    // A reduction in dollars cannot stay next to a solved annuity, because there is no amount yet
    // to reduce. A percentage can, so only the dollar form is dealt with here.
    const bool dollars = c.Int(ansym::NewRed) != kNoReduction && c.Int(ansym::ReductionAsAmount) != 0;
    // The question comes first: No puts the choice back and changes nothing else.
    if (dollars && !c.SS() && !c.Yes(txtReduction)) {
      c.Int(ansym::AnnuityAmtKind, 0);
      return;
    }
    // The reverse of PremiumKind: the annuity is now solved, so a solved premium goes back to the
    // preferred given amount.
    if (c.PremiumSolved()) {
      c.Int(ansym::PremiumAmtType, 0);
      c.Dbl(ansym::PremiumAmt, static_cast<double>(c.Int(allsym::PreferredPremiumAmount)));
    }
    if (c.Product() == 8) c.Dbl(ansym::AnnuityUnisexPortion, 0.0);
    // A net amount has to be given, so Net does not survive a solved annuity.
    if (c.Int(ansym::Net) != 0) c.NetOff();
    c.Dbl(ansym::AnnuityAmt, 0.0);
    // Structured settlements ask nothing and turn the reduction into a percentage; elsewhere it is
    // deleted, after the Yes above.
    if (dollars && c.SS()) {
      c.Int(ansym::Reduction, 1);
      c.Int(ansym::ReductionAsAmount, 0);
      c.Int(ansym::ReductionAsPercent, 1);
      c.Dbl(ansym::ReductionAmt, 0.0);
      c.Refresh();
    } else if (dollars) {
      c.Op("DeleteReduction", &GANDocument::DeleteReduction);
      c.Refresh();
    }
    // Increases in unit 2 are not kept with a solved annuity either; Product makes the same test
    // for custom percentage profiles.
    if (c.Int(ansym::IncreaseUnit) == 2) {
      c.Op("DeleteIncreasing", &GANDocument::DeleteIncreasing);
      c.Fee();
      c.Refresh();
    }
  }
  c.page.UpdateUnisexPortions();
}

void CustomSolve(const Change& c) {
  // On custom profiles the choice is made on the variable amount, and the annuity follows it so
  // that tests of AnnuitySolved give the same answer.
  c.Int(ansym::AnnuityAmtKind, c.Int(ansym::VariableAmtType));
  if (c.AnnuitySolved()) {
    if (c.PremiumSolved()) {
      c.Int(ansym::PremiumAmtType, 0);
      c.Dbl(ansym::PremiumAmt, static_cast<double>(c.Int(allsym::PreferredPremiumAmount)));
    }
    if (c.Int(ansym::Net) != 0) c.NetOff();
  }
  // Runs once both kinds and the premium are final, so the custom amounts are matched to the
  // finished state.
  c.Op("SyncCustomPerf", &GANDocument::SyncCustomPerf);
  c.page.UpdateUnisexPortions();
  c.Refresh();
}

void MultiplePremiums(const Change& c) {
  GANRec* rec = c.doc.GetAN();
  // Only turning the choice off with rows present loses anything, so only then is the question
  // asked.
  if (c.Int(ansym::MultiplePremiums) == 0 && rec && rec->GetPremiums()->GetRecordCount() > 0) {
    if (c.Yes(txtMultiplePremiums)) {
      // Results that were worked out from the premium rows go before the rows themselves.
      if (GRuleSet* r = c.Rules()) r->DelResults(2);
      c.page.Step("premiums emptied");
      rec->GetPremiums()->Zap();
      // The emptied table gets its defaults back before ages, mortality and the table number are
      // worked out from it.
      rec->SetupPremiumDefaults(nullptr);
      c.page.UpdateAges();
      c.page.RefreshMortalityAndRates();
      c.page.UpdateTableNumberFromPremiums();
      c.page.ForwardToRuleSet(ansym::InterestTableNumber);
      c.Refresh();
    } else {
      // No ticks the box again and keeps the rows; the two steps below still run, on unchanged
      // premiums.
      c.Int(ansym::MultiplePremiums, 1);
    }
  }
  c.page.ForwardToRuleSet(ansym::ReportableGain);
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
}

// A table number and its rate: a valid number sets the rate; the none number is rebuilt from the rate.
void TableNumber(const Change& c, int table, int rate) {
  // 32767 is the answer for a number that names no table. The number is then rebuilt from the
  // rate, and since the rate has not changed, the calculated ICA and CPI rates need no reset.
  const double r = GANRateCalc::CalcInterestRate(c.Int(table));
  if (r == 32767.0) {
    c.Int(table, GANRateCalc::CalcContractTableNumber(c.Dbl(rate)));
    return;
  }
  c.Dbl(rate, r);
  c.Op("ResetCalcICARates", &GANDocument::ResetCalcICARates);
  c.Op("ResetCalcCPIRates", &GANDocument::ResetCalcCPIRates);
}

// The opposite direction of TableNumber: the rate stays as entered and only the number follows it.
void TableRate(const Change& c, int table, int rate) {
  c.Int(table, GANRateCalc::CalcContractTableNumber(c.Dbl(rate)));
  c.Op("ResetCalcICARates", &GANDocument::ResetCalcICARates);
  c.Op("ResetCalcCPIRates", &GANDocument::ResetCalcCPIRates);
}

// ---- Guaranteed periods

struct Slot {
  // These are control ids, not values. Their order here is the order SlotOf lists them in, and its
  // template argument counts from it.
  int inUse, entry, years, months, age, kind;
  void (GANDocument::*remove)();
  void (GANDocument::*update)();
};
// The position matters: slot 0 also feeds the end dates and the special term certain, and the name
// tables below are read with the same index.
constexpr Slot kSlots[] = {
    {ansym::GuarInUse1, ansym::Guarantee1, ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarAge1,
     ansym::GuarKind1, &GANDocument::DeleteGuarantee1, &GANDocument::UpdateGuarantee1},
    {ansym::GuarInUse2, ansym::Guarantee2, ansym::GuarPeriodYears2, ansym::GuarPeriodMonths2, ansym::GuarAge2,
     ansym::GuarKind2, &GANDocument::DeleteGuarantee2, &GANDocument::UpdateGuarantee2},
    {ansym::GuarInUse3, ansym::Guarantee3, ansym::GuarPeriodYears3, ansym::GuarPeriodMonths3, ansym::GuarAge3,
     ansym::GuarKind3, &GANDocument::DeleteGuarantee3, &GANDocument::UpdateGuarantee3},
    {ansym::GuarInUse4, ansym::Guarantee4, ansym::GuarPeriodYears4, ansym::GuarPeriodMonths4, ansym::GuarAge4,
     ansym::GuarKind4, &GANDocument::DeleteGuarantee4, &GANDocument::UpdateGuarantee4},
};
// Step names in the order of kSlots; a slot added or moved there must be added or moved in both
// lists.
constexpr const char* kDeleteSlot[] = {"DeleteGuarantee1", "DeleteGuarantee2", "DeleteGuarantee3", "DeleteGuarantee4"};
constexpr const char* kUpdateSlot[] = {"UpdateGuarantee1", "UpdateGuarantee2", "UpdateGuarantee3", "UpdateGuarantee4"};

// Finds the slot that holds an id as one given member, 0 for inUse up to 5 for kind.
// GuarPeriodMonths3 as member 3 gives slot 2, and as member 2 gives -1.
template <int Member>
int SlotOf(int id) {
  for (int i = 0; i < 4; ++i) {
    const Slot& s = kSlots[i];
    const int f[] = {s.inUse, s.entry, s.years, s.months, s.age, s.kind};
    if (f[Member] == id) return i;
  }
  return -1;
}

void MarkOwnAge(const Change& c, const Slot& s) {
  // Kind 1 is the annuitant's own guarantee and kind 2 the spouse's. A slot with a term becomes
  // kind 1, so GuaranteeAge no longer counts it for the spouse; with a term of zero the kind stays
  // as it was.
  if (c.Int(s.years) != 0 || c.Int(s.months) != 0) c.Int(s.kind, 1);
}

void GuaranteeInUse(const Change& c) {
  // The index is used without a test here and in GuaranteeEntry, so the rows for these functions
  // must list only ids found in that member of kSlots.
  const int i = SlotOf<0>(c.id);
  if (c.Int(c.id) == 0) {
    c.Op(kDeleteSlot[i], kSlots[i].remove);
    c.Refresh();
  }
  c.page.CheckIndexingAllowed();
}

void GuaranteeEntry(const Change& c) {
  const int i = SlotOf<1>(c.id);
  // The update turns the single entry into the slot's fields, so the term read by MarkOwnAge and
  // GuaranteeEndDates below is the new one.
  c.Op(kUpdateSlot[i], kSlots[i].update);
  c.Refresh();
  c.page.CheckIndexingAllowed();
  MarkOwnAge(c, kSlots[i]);
  if (i == 0) {
    GuaranteeEndDates(c);
    c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
  }
  // Moves to the next guarantee's entry; the fourth has none after it.
  if (i < 3) c.Focus(kSlots[i + 1].entry);
}

void GuaranteeTerm(const Change& c) {
  int i = SlotOf<2>(c.id);
  // A change of months is not found among the years, so the -1 leads to a second search among the
  // months.
  if (i < 0) i = SlotOf<3>(c.id);
  // The entry shows whole years only: 10 years and 6 months appear as 10.
  c.Int(kSlots[i].entry, c.Int(kSlots[i].years));
  c.page.CheckIndexingAllowed();
  MarkOwnAge(c, kSlots[i]);
  if (i == 0) {
    GuaranteeEndDates(c);
    c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
  }
}

void SpouseBirthDate(const Change& c) {
  c.page.CheckIndexingAllowed();
  c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
}

void GuaranteeAge(const Change& c) {
  bool spouse = false;
  // The spouse's birth date is needed only if some slot is of kind 2 and has an age; a kind
  // without an age is not enough.
  for (const Slot& s : kSlots) spouse = spouse || (c.Int(s.kind) == 2 && c.Int(s.age) != 0);
  if (spouse) {
    // The joint life's birth date is only a starting value. One already entered for the spouse is
    // kept.
    if (!Set(c.Date(ansym::SpouseBirthDate)) && Set(c.Date(ansym::JointBirthDate)))
      c.Date(ansym::SpouseBirthDate, c.Date(ansym::JointBirthDate));
  } else {
    c.Date(ansym::SpouseBirthDate, kNoDate);
  }
  // Shows the age in the entry field of each slot that has one; slots given by a term keep their
  // entry.
  for (const Slot& s : kSlots)
    if (c.Int(s.age) != 0) c.Int(s.entry, c.Int(s.age));
  SpouseBirthDate(c);
}

// ---- Income options

void Reduction(const Change& c) {
  if (c.Int(ansym::NewRed) == kNoReduction) {
    c.Op("DeleteReduction", &GANDocument::DeleteReduction);
    c.Refresh();
    return;
  }
  // A reduction needs a unit. When neither button is on, percentage is chosen, and the Reduction
  // field is set to match.
  if (c.Int(ansym::ReductionAsPercent) == 0 && c.Int(ansym::ReductionAsAmount) == 0) {
    c.Int(ansym::Reduction, 1);
    c.Int(ansym::ReductionAsPercent, 1);
  }
  c.Op("UpdateGroupedReductionVariables", &GANDocument::UpdateGroupedReductionVariables);
  c.Op("UpdateIncreasingAmtAfterRed", &GANDocument::UpdateIncreasingAmtAfterRed);
  c.Fee();
  c.Refresh();
}

void ReductionValue(const Change& c) {
  if (c.Int(ansym::NewRed) != kNoReduction)
    c.Op("UpdateIncreasingAmtAfterRed", &GANDocument::UpdateIncreasingAmtAfterRed);
  Reduction(c);
}

void ReductionButton(const Change& c) {
  const bool percent = c.id == ansym::ReductionAsPercent;
  if (c.Int(c.id) != 0) {
    // Reduction repeats the pair of buttons as one code, 1 for percentage and 2 for dollars, and
    // must change with them. The value of the other unit is cleared so that only one can apply. A
    // button going off changes neither.
    c.Int(ansym::Reduction, percent ? 1 : 2);
    c.Dbl(percent ? ansym::ReductionAmt : ansym::ReductionPct, 0.0);
  }
  c.Op("UpdateGroupedReductionVariables", &GANDocument::UpdateGroupedReductionVariables);
  c.Refresh();
}

void IntegrationChoice(const Change& c) {
  c.page.Step("IntegratedAgeAmountDefault");
  c.doc.IntegratedAgeAmountDefault(false);
  c.Op("UpdateIntegrationAge", &GANDocument::UpdateIntegrationAge);
  c.Op("ResetFinalQuote", &GANDocument::ResetFinalQuote);
  c.Refresh();
}

void IntegrationEntry(const Change& c) {
  // Age 0 means no integration age, so the three benefit ages go to 0 too and no default amounts
  // are taken.
  if (c.Int(ansym::IntegrationAge) == 0) {
    for (int f : {ansym::OasAge, ansym::CqppAge, ansym::OtherAge}) c.Int(f, 0);
    return;
  }
  c.page.Step("IntegratedAgeAmountDefault");
  c.doc.IntegratedAgeAmountDefault(true);
}

void Net(const Change& c) {
  if (c.Int(ansym::Net) == 0) {
    c.Dbl(ansym::TaxRate, 0.0);
    return;
  }
  // Clears one refund at most, the installment refund first; the cash refund is tested only when
  // that one is off.
  if (c.Int(ansym::InstallmentRefund) != 0) c.Int(ansym::InstallmentRefund, 0);
  else if (c.Int(ansym::LifeCashRefund) != 0) c.Int(ansym::LifeCashRefund, 0);
  // Net does not keep a reduction in dollars. It becomes the preferred percentage, with the code,
  // both buttons and both values changed together.
  if (c.Int(ansym::Reduction) == 2) {
    c.Int(ansym::Reduction, 1);
    c.Int(ansym::ReductionAsPercent, 1);
    c.Int(ansym::ReductionAsAmount, 0);
    c.Dbl(ansym::ReductionAmt, 0.0);
    c.Dbl(ansym::ReductionPct, c.Dbl(allsym::PreferredReductionPercentage));
  }
}

// ---- Prescribed and lump sums

void Prescribed(const Change& c) {
  if (c.Int(ansym::Prescribed) != 0) {
    // The four tests are taken before the question and kept, because the deletions below would
    // change their answers.
    const bool lumps = c.Int(ansym::LumpSums) != 0 && c.HasLumpSumRows();
    const bool increase = c.Int(ansym::NewInc) != kNoIncrease;
    // On structured settlement pages bridge and integration neither raise the question nor get
    // deleted.
    const bool bridge = !c.SS() && c.Bridge();
    const bool integration = !c.SS() && c.Integration();
    if (lumps || increase || bridge || integration) {
      if (!c.Yes(txtIncreaseIntegrationLumpSums)) {
        // No takes the choice back, and the taxation kind returns to the value for an annuity that
        // is not prescribed.
        c.Int(ansym::Prescribed, 0);
        c.Int(ansym::TaxationKind, 2);
        c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
        return;
      }
      if (increase) {
        c.Op("DeleteIncreasing", &GANDocument::DeleteIncreasing);
        c.Fee();
        c.Refresh();
      }
      if (bridge) {
        c.Op("DeleteBridge", &GANDocument::DeleteBridge);
        c.Fee();
        c.Refresh();
      }
      if (integration) {
        c.Op("DeleteIntegration", &GANDocument::DeleteIntegration);
        c.Refresh();
      }
      if (lumps) {
        c.EmptyLumpSums();
        c.Refresh();
      }
    }
    // The lump sum choices go off even when there were no rows to ask about, since a prescribed
    // annuity does not keep them.
    c.Int(ansym::LumpSums, 0);
    c.Int(ansym::LumpSumsOnly, 0);
    // With LumpSumsOnly just cleared the second tab must be usable again.
    c.SecondTab(true);
    c.Int(ansym::TaxationKind, 1);
  } else {
    c.Int(ansym::TaxationKind, 2);
    // Net is kept only with prescribed taxation, so it goes off when that does.
    c.NetOff();
  }
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
}

void LumpSums(const Change& c) {
  // Turning lump sums on, or off with no rows entered, loses nothing and needs no question.
  if (c.Int(ansym::LumpSums) != 0 || !c.HasLumpSumRows()) return;
  if (!c.Yes(txtLumpSums)) {
    c.Int(ansym::LumpSums, 1);
    return;
  }
  c.EmptyLumpSums();
  // The commission rates are taken again only after the rows have gone, so they rest on the
  // proposal without lump sums.
  c.Op("CommissionRatesDefault", &GANDocument::CommissionRatesDefault);
  c.Refresh();
}

void LumpSumsOnly(const Change& c) {
  if (c.Int(ansym::LumpSumsOnly) != 0) {
    if (c.page.ConfirmLumpSumsOnly()) {
      if (!c.SS()) {
        // A proposal of lump sums alone needs the lump sum choice on, and the rule set is told
        // because the field is set here and not by the user.
        c.Int(ansym::LumpSums, 1);
        c.FieldChange(ansym::LumpSums);
      }
    } else {
      // No: the box goes back off and the proposal stays as it was.
      c.Int(ansym::LumpSumsOnly, 0);
      return;
    }
  } else {
    // Going back to a full annuity starts over with a date counted from today, moved off 29
    // February where needed, followed by the product's basic defaults.
    c.Date(ansym::AnnuityCommDate, GANRec::AdjustIfFeb29(AdjustJulianByModPeriods(GetSystemJulian(), 1, 4)));
    c.page.Step("GetAnnuityBasicDefaults");
    c.doc.GetAnnuityBasicDefaults(c.Product());
    // Sets the annuity to the opposite of the premium, so that one is given and the other solved.
    if (c.PremiumSolved()) {
      c.Int(ansym::AnnuityAmtKind, 0);
      c.Dbl(ansym::AnnuityAmt, c.DefaultAnnuityAmount());
    } else {
      c.Int(ansym::AnnuityAmtKind, kSolve);
      c.Dbl(ansym::AnnuityAmt, 0.0);
    }
    c.Op("GetGuaranteesDefaults", &GANDocument::GetGuaranteesDefaults);
    c.Op("GetIncreasingDefaults", &GANDocument::GetIncreasingDefaults);
    c.Op("GetReductionDefaults", &GANDocument::GetReductionDefaults);
    c.Op("DeleteIntegration", &GANDocument::DeleteIntegration);
    // The lump sum choice is kept only if there are rows behind it.
    if (c.Int(ansym::LumpSums) != 0 && !c.HasLumpSumRows()) c.Int(ansym::LumpSums, 0);
    c.Refresh();
  }
  // The second tab is shut while the proposal holds lump sums only. From here on both directions
  // share the same steps; a No has already returned.
  if (!c.SS()) c.SecondTab(c.Int(ansym::LumpSumsOnly) == 0);
  c.Op("CommissionRatesDefault", &GANDocument::CommissionRatesDefault);
  c.RateUp();
  c.Fee();
  c.Op("ChargesDefault", &GANDocument::ChargesDefault);
  c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
  c.Refresh();
}

// ---- Annuity type

void AnnuityType(const Change& c) {
  const int type = c.Int(ansym::AnnuityType), before = c.Int(ansym::AnnuityTypeBeforeTheChange);
  // Types 4 and 5 are temporary and types 2 and 5 reduce, so type 5 is both.
  const bool temporary = type == 4 || type == 5, reducing = type == 2 || type == 5;
  // A bridge is at stake only when the earlier type was 1, and an integration only when the new
  // type is 3, 4 or 5. Both answers are kept here to choose the question and later the deletions.
  const bool bridge = !c.SS() && before == 1 && c.Bridge();
  const bool integration = !c.SS() && (type == 3 || temporary) && c.Integration();
  // The question comes before anything is deleted: No restores the type and changes nothing else.
  if (bridge || integration) {
    const int question = bridge && integration ? txtIntegrationAndBridge : bridge ? txtBridge : txtIntegration;
    if (!c.Yes(question)) {
      // The type goes back to the remembered one, which has not been overwritten yet.
      c.Int(ansym::AnnuityType, before);
      return;
    }
  }
  if (c.doc.isSpecialTC()) {
    c.Op("DeleteGuarantee2", &GANDocument::DeleteGuarantee2);
    c.Op("DeleteGuarantee3", &GANDocument::DeleteGuarantee3);
    c.Op("DeleteGuarantee4", &GANDocument::DeleteGuarantee4);
  }
  c.LoadFees();
  if (!temporary) c.Op("DeleteTemporaryAnnuity", &GANDocument::DeleteTemporaryAnnuity);
  if ((before == 2 || before == 5) && !reducing && c.Int(ansym::NewRed) != kNoReduction) {
    c.Op("DeleteReduction", &GANDocument::DeleteReduction);
    c.Refresh();
  }
  if (bridge) c.Op("DeleteBridge", &GANDocument::DeleteBridge);
  if (integration) {
    c.Op("DeleteIntegration", &GANDocument::DeleteIntegration);
    c.Refresh();
  }
  // A reducing type needs its reduction fields filled. The unit is set to percentage, and the
  // refresh comes before the values are derived.
  if (reducing && c.Int(ansym::NewRed) == kNoReduction) {
    c.Int(ansym::NewRed, c.Int(ansym::InstallmentRefund) != 0 ? 1 : c.Int(allsym::PreferredReductionType));
    c.Int(ansym::ReductionAsPercent, 1);
    c.Int(ansym::ReductionAsAmount, 0);
    c.Int(ansym::Reduction, 1);
    c.Refresh();
    // With an installment refund on, NewRed stays at 1, which is no reduction, so the percentage
    // is 0. Otherwise the preferred type and percentage apply.
    c.Dbl(ansym::ReductionPct, c.Int(ansym::NewRed) == 1 ? 0.0 : c.Dbl(allsym::PreferredReductionPercentage));
    c.Dbl(ansym::ReductionAmt, 0.0);
    c.Op("UpdateGroupedReductionVariables", &GANDocument::UpdateGroupedReductionVariables);
    c.Op("UpdateIncreasingAmtAfterRed", &GANDocument::UpdateIncreasingAmtAfterRed);
  }
  if (!temporary) {
    c.Op("DeleteTemporaryAnnuity", &GANDocument::DeleteTemporaryAnnuity);
  } else if (c.Int(ansym::TermAnnuityTermYears) == 0) {
    c.Int(ansym::TermAnnuityTermYears, c.Int(allsym::PreferredTermYears));
    c.Op("UpdateTerm", &GANDocument::UpdateTerm);
  }
  if (!reducing) {
    c.Op("DeleteReduction", &GANDocument::DeleteReduction);
    c.Refresh();
  }
  // The installment refund is allowed with types 1 and 2, the cash refund with type 1 only, and
  // concurrent guarantees with types that do not reduce. The chain clears at most one of them.
  if (c.Int(ansym::InstallmentRefund) != 0 && type != 1 && type != 2) {
    c.Int(ansym::InstallmentRefund, 0);
  } else if (c.Int(ansym::LifeCashRefund) != 0 && type != 1) {
    c.Int(ansym::LifeCashRefund, 0);
  } else if (c.Int(ansym::ConcurrentGuarantees) != 0 && reducing) {
    c.Int(ansym::ConcurrentGuarantees, 0);
    c.Fee();
  }
  if (type != 3 && c.Int(ansym::ChildInheritance) != 0) {
    // Writing the field does not start its own cascade here, so the page's handler for it is
    // called directly.
    c.Int(ansym::ChildInheritance, 0);
    c.page.ChildInheritanceChanged();
  }
  if (type != before) {
    c.Op("CommissionRatesDefault", &GANDocument::CommissionRatesDefault);
    c.RateUp();
    c.Fee();
  }
  // Needed only on entering type 2 from another type, so a repeated change to 2 does not touch the
  // spouse's date.
  if (before != 2 && type == 2) c.Op("UpdateSpouseBirthDate", &GANDocument::UpdateSpouseBirthDate);
  // Overwritten only now, because the question, the deletions and the tests above all need the
  // earlier type.
  c.Int(ansym::AnnuityTypeBeforeTheChange, type);
  c.page.CheckIndexingAllowed();
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
  c.Op("UpdateSpecialTC", &GANDocument::UpdateSpecialTC);
}

// ---- Annuity product (fixed or Velora)

void Product(const Change& c) {
  GANDocument& doc = c.doc;
  const bool variable = doc.isPerf(), custom = doc.isCustomPerf();
  // An increase raises the question only for variable profiles that are not custom, and it also
  // selects the wording that mentions it.
  const bool increase = c.Int(ansym::NewInc) != kNoIncrease && variable && !custom;
  const bool ask = c.HasLumpSumRows() || c.Dbl(ansym::BridgeAmt) > 0.0 || c.Integration() || increase ||
                   (c.Int(ansym::IncreaseUnit) == 2 && doc.isCustomPerfPercent() && c.AnnuitySolved());
  if (ask && !c.Yes(increase ? txtVariableWithIncrease : txtVariable)) {
    // No goes back to the last accepted profile, which is stored at the end of this function.
    c.Int(ansym::VariableAnnuityProfile, doc.m_iVariableProfileAtLoad);
    return;
  }
  if (variable) {
    // Options that a variable annuity excludes are removed before the returns grid runs and the
    // amounts are split.
    c.Op("MakeRoomForVariableAnnuity", &GANDocument::MakeRoomForVariableAnnuity);
    c.page.RunReturnsGrid(true);
    if (doc.isCustomPerfAmount()) {
      // With a solved annuity the variable part is the unknown, so the fixed part gets the
      // preferred amount. Otherwise the given annuity is split by the portion: 0.25 of 2000 gives
      // 500 variable and 1500 fixed.
      if (c.AnnuitySolved()) {
        c.Int(ansym::VariableAmtType, kSolve);
        c.Dbl(ansym::FixedAmt, c.DefaultAnnuityAmount());
        c.Dbl(ansym::UnisexPortionAmt, 0.0);
      } else {
        const double portion = c.Dbl(ansym::VariablePortion), amount = c.Dbl(ansym::AnnuityAmt);
        c.Int(ansym::VariableAmtType, 0);
        c.Dbl(ansym::VariableAmt, portion * amount);
        c.Dbl(ansym::FixedAmt, (1 - portion) * amount);
      }
    } else if (doc.isCustomPerfPercent() && c.Int(ansym::IncreaseUnit) == 2 && c.AnnuitySolved()) {
      c.Op("DeleteIncreasing", &GANDocument::DeleteIncreasing);
      c.Fee();
    }
    if (doc.isCustomPerf()) c.Op("SyncCustomPerf", &GANDocument::SyncCustomPerf);
  } else {
    c.Op("DeleteVariableAnnuity", &GANDocument::DeleteVariableAnnuity);
  }
  c.Focus(ansym::VariableAnnuityProfile);
  c.page.UpdateUnisexPortions();
  if (variable && c.Int(ansym::ChildInheritance) != 0) {
    c.Int(ansym::ChildInheritance, 0);
    c.page.ChildInheritanceChanged();
  }
  // The rates are loaded for the new profile before the commission defaults are taken.
  c.LoadRates();
  c.Op("CommissionRatesDefault", &GANDocument::CommissionRatesDefault);
  c.Refresh();
  c.Validate();
  // The accepted profile becomes the one a later No returns to, so this must stay behind the
  // question.
  doc.m_iVariableProfileAtLoad = c.Int(ansym::VariableAnnuityProfile);
}

void VariablePortion(const Change& c) {
  // A portion of exactly 1 leaves no fixed part for an increase to act on, so the increase is
  // deleted and its fee taken again.
  if (c.Dbl(ansym::VariablePortion) == 1.0) {
    c.Op("DeleteIncreasing", &GANDocument::DeleteIncreasing);
    c.Fee();
  }
  c.Dbl(ansym::FixedPortion, 1 - c.Dbl(ansym::VariablePortion));
  c.Refresh();
  c.Validate();
  // The next field to fill depends on the split: Air when there is a variable part, otherwise the
  // annuity type.
  c.Focus(c.Dbl(ansym::VariablePortion) > 0.0 ? ansym::Air : ansym::AnnuityType);
}

void CustomAmounts(const Change& c) {
  // No fixed amount means the annuity is wholly variable: the portions become 1 and 0, and the
  // increase goes, as in VariablePortion.
  if (c.Dbl(ansym::FixedAmt) == 0.0) {
    c.Op("DeleteIncreasing", &GANDocument::DeleteIncreasing);
    c.Fee();
    c.Dbl(ansym::VariablePortion, 1.0);
    c.Dbl(ansym::FixedPortion, 0.0);
  }
  c.Op("SyncCustomPerf", &GANDocument::SyncCustomPerf);
  c.page.UpdateUnisexPortions();
  c.Refresh();
}

// ---- Plan, funds, fees and head-office fields

void CommutedOff(const Change& c) {
  // Does nothing when the commuted value is already off, so its page handler runs only on a real
  // change.
  if (c.Int(ansym::CommutedValue) == 0) return;
  c.Int(ansym::CommutedValue, 0);
  c.page.CommutedValueChanged();
}

void Plan(const Change& c) {
  CommutedOff(c);
  c.page.Step("MortalityTableDefault");
  c.doc.MortalityTableDefault(c.Product());
  // Rates are loaded with the plan's mortality table already chosen, and the commission defaults
  // follow them.
  c.LoadRates();
  c.Op("CommissionRatesDefault", &GANDocument::CommissionRatesDefault);
  c.page.Step("ResetRates");
  c.doc.ResetRates(c.Product());
  c.LoadFees();
  c.Fee();
  c.RateUp();
}

void Mortality(const Change& c) {
  c.LoadFees();
  c.LoadRates();
  c.Fee();
  c.Charge();
  if (c.Product() == 8) c.RateUp();
  c.Refresh();
}

void Source(const Change& c) {
  CommutedOff(c);
  const int source = c.Int(ansym::Source), integration = c.Int(ansym::IntegrationType);
  // For product 8, sources 1 and 6 exclude integration types 2 and 3. After a Yes, type 2 becomes
  // no integration, while type 3 becomes type 1.
  if (c.Product() == 8 && (source == 1 || source == 6) && (integration == 2 || integration == 3)) {
    if (c.Yes(txtIntegration)) {
      c.Int(ansym::CqppAge, 0);
      c.Dbl(ansym::CqppAmt, 0.0);
      c.Int(ansym::IntegrationType, integration == 2 ? kNoIntegration : 1);
    } else {
      c.Int(ansym::Source, c.Int(ansym::SourceOfFundsBeforeTheChange));
    }
  }
  c.page.CheckIntegrationAgainstSource();
  // The source is read again, because a No above may have put the earlier one back.
  if (c.Int(ansym::Source) == 7) {
    bool spouse = false;
    for (const Slot& s : kSlots) spouse = spouse || (c.Int(s.kind) == 2 && c.Int(s.age) != 0);
    if (spouse) {
      if (c.Yes(txtSpouseAges)) {
        // Source 7 allows no spouse ages, so the birth date and each slot based on the spouse's
        // age are removed.
        c.Date(ansym::SpouseBirthDate, kNoDate);
        for (int i = 0; i < 4; ++i) {
          if (c.Int(kSlots[i].kind) == 2 && c.Int(kSlots[i].age) != 0) c.Op(kDeleteSlot[i], kSlots[i].remove);
          c.Refresh();
        }
      } else {
        c.Int(ansym::Source, c.Int(ansym::SourceOfFundsBeforeTheChange));
      }
    }
    // Tested once more, since the No just above also restores the source. Slots still of kind 2
    // have no age left to lose and simply become the annuitant's own.
    if (c.Int(ansym::Source) == 7)
      for (const Slot& s : kSlots)
        if (c.Int(s.kind) == 2) c.Int(s.kind, 1);
  }
  // Stored after the last question, as both refusals rely on the earlier source.
  c.Int(ansym::SourceOfFundsBeforeTheChange, c.Int(ansym::Source));
  const int now = c.Int(ansym::Source);
  if (c.Product() == 8 && (now == 1 || now == 6 || now == 8)) c.page.ClearPremiumUnisexPortions();
  c.page.UpdateUnisexPortions();
  c.Op("CalcGuarLimit", &GANDocument::CalcGuarLimit);
}

void Province(const Change& c) {
  c.page.CheckIntegrationAgainstSource();
  // Stored after the integration check, so the earlier province can still be read during it.
  c.Int(ansym::ProvinceBeforeTheChange, c.Int(ansym::Province));
  c.page.UpdateUnisexPortions();
}

void NoFees(const Change& c) {
  c.Fee();
  c.Charge();
  c.Op("CommissionRatesDefault", &GANDocument::CommissionRatesDefault);
  c.Op("Vest_PreVestDefaults", &GANDocument::Vest_PreVestDefaults);
  c.Op("ResetLumpSumCharges", &GANDocument::ResetLumpSumCharges);
  GANRateCalc* r = c.doc.GetRateRoutines();
  // Trailer rates apply only to a variable annuity that charges fees and has rate routines; in any
  // other case both are set to 0, not left at old values.
  const bool trailers = c.Int(ansym::NoFees) == 0 && c.doc.isPerf() && r;
  c.Dbl(ansym::TrailerCommission, trailers ? r->m_dTrailerCommissionRate : 0.0);
  c.Dbl(ansym::TrailerOverride, trailers ? r->m_dTrailerOverrideRate : 0.0);
}

void LowPremiumFee(const Change& c) {
  // Turning the fee on without a rate per life fills in the default; a rate already entered is
  // kept.
  if (c.Int(ansym::LowPremiumFee) != 0 && c.Dbl(ansym::LowPremiumFeePerLives) == 0.0) {
    if (GANRateCalc* r = c.doc.GetRateRoutines()) c.Dbl(ansym::LowPremiumFeePerLives, r->m_dLowPremiumFee);
    c.Refresh();
  }
  // The fee cannot be worked out before the premium is known, so it stands at 0 while the premium
  // is solved.
  if (c.PremiumSolved()) {
    c.doc.PokeDouble(ansym::LowPremiumFeeAmt, 0.0);
    return;
  }
  c.Op("UpdateLowPremiumFee", &GANDocument::UpdateLowPremiumFee);
  c.Refresh();
}

void LowPremiumFeeAmount(const Change& c) {
  // A rate of 0 per life is the same as no fee, so the choice goes off with it.
  if (c.Dbl(ansym::LowPremiumFeePerLives) == 0.0) {
    c.Int(ansym::LowPremiumFee, 0);
    c.doc.PokeDouble(ansym::LowPremiumFeeAmt, 0.0);
  } else if (c.PremiumSolved()) {
    c.doc.PokeDouble(ansym::LowPremiumFeeAmt, 0.0);
  } else {
    c.Op("UpdateLowPremiumFee", &GANDocument::UpdateLowPremiumFee);
  }
  c.Refresh();
}

// ---- The dispatch table

using Run = void (*)(const Change&, DDialogContext&);
// Wraps statements in a lambda without captures, so that it converts to the plain function pointer
// Run. Several statements may be given, but a comma outside parentheses would split the macro's
// argument.
#define ROW(fn) [](const Change& c, DDialogContext&) { fn; }

// Controls that share a cascade are listed in one row; the function tells them apart by Change::id
// when it needs to.
struct Row {
  std::vector<int> ids;
  Run run;
};

const std::unordered_map<int, Run>& Table() {
  // Built on the first call and then shared by all pages, so rows must keep no state and take
  // everything from the Change they are given.
  static const std::unordered_map<int, Run> table = [] {
    const Row rows[] = {
        {{ansym::PrimeBirthDate}, ROW(c.page.PrimeBirthDateChanged())},
        {{ansym::JointBirthDate}, ROW(c.page.JointBirthDateChanged())},
        {{ansym::PrimeImpairment, ansym::JointImpairment}, ROW(Impairment(c))},
        {{ansym::PrimeSex, ansym::PrimeFemale, ansym::PrimeMButton},
         ROW(Sex(c, ansym::PrimeSex, c.doc.m_iPrimeSexAtLoad))},
        {{ansym::JointSex, ansym::JointFemale, ansym::JointMButton},
         ROW(Sex(c, ansym::JointSex, c.doc.m_iJointSexAtLoad))},
        {{ansym::Joint}, ROW(Joint(c))},
        {{ansym::PrimeLastName, ansym::PrimeFirstName}, ROW(PrimeName(c))},
        {{ansym::OwnerLastName, ansym::OwnerFirstName, ansym::CompanyName, ansym::EstateName, ansym::PolicyholderKind},
         ROW(Owner(c))},
        {{ansym::CompanyOwner},
         ROW(c.Int(ansym::PolicyholderKind, c.Int(ansym::CompanyOwner) != 0 ? 2 : 1); Owner(c))},
        {{ansym::PrimeEditWatch, ansym::JointEditWatch},
         [](const Change& c, DDialogContext& context) { Client(c, context); }},
        {{ansym::PremiumDate}, ROW(PremiumDate(c))},
        {{ansym::AnnuityCommDate}, ROW(CommencementDate(c))},
        {{ansym::Frequency}, ROW(Frequency(c))},
        {{ansym::TermAnnuityTermYears, ansym::TermAnnuityTermMonths, ansym::TermAnnuityTermYearsAge}, ROW(Term(c))},
        {{ansym::TermGivenYearsMonths}, ROW(TermFor(c))},
        {{ansym::PremiumAmt}, ROW(Premium(c))},
        {{ansym::PremiumAmtType}, ROW(PremiumKind(c))},
        {{ansym::AnnuityAmt}, ROW(c.page.UpdateUnisexPortions())},
        {{ansym::UnisexPortionAmt, ansym::AnnuityUnisexPortion}, ROW(c.page.RefreshMortalityAndRates())},
        {{ansym::AnnuityAmtKind}, ROW(AnnuityKind(c))},
        {{ansym::VariableAmtType}, ROW(CustomSolve(c))},
        {{ansym::MultiplePremiums}, ROW(MultiplePremiums(c))},
        {{ansym::InterestTableNumber}, ROW(TableNumber(c, ansym::InterestTableNumber, ansym::InterestRate1))},
        {{ansym::InterestRate1}, ROW(TableRate(c, ansym::InterestTableNumber, ansym::InterestRate1))},
        {{ansym::LtcTableNumber}, ROW(TableNumber(c, ansym::LtcTableNumber, ansym::LtcRate))},
        {{ansym::LtcRate}, ROW(TableRate(c, ansym::LtcTableNumber, ansym::LtcRate))},
        {{ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4}, ROW(GuaranteeInUse(c))},
        {{ansym::Guarantee1, ansym::Guarantee2, ansym::Guarantee3, ansym::Guarantee4}, ROW(GuaranteeEntry(c))},
        {{ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarPeriodYears2, ansym::GuarPeriodMonths2,
          ansym::GuarPeriodYears3, ansym::GuarPeriodMonths3, ansym::GuarPeriodYears4, ansym::GuarPeriodMonths4},
         ROW(GuaranteeTerm(c))},
        {{ansym::GuarAge1, ansym::GuarAge2, ansym::GuarAge3, ansym::GuarAge4, ansym::GuarKind1, ansym::GuarKind2,
          ansym::GuarKind3, ansym::GuarKind4},
         ROW(GuaranteeAge(c))},
        {{ansym::SpouseBirthDate}, ROW(SpouseBirthDate(c))},
        {{ansym::NewInc}, ROW(c.Op("UpdateAllIncreasingVariables", &GANDocument::UpdateAllIncreasingVariables); c.Refresh())},
        {{ansym::ReductionPct, ansym::IncreasingAmt}, ROW(ReductionValue(c))},
        {{ansym::NewRed}, ROW(Reduction(c))},
        {{ansym::ReductionAsPercent, ansym::ReductionAsAmount}, ROW(ReductionButton(c))},
        {{ansym::IntegrationType}, ROW(IntegrationChoice(c))},
        {{ansym::IntegrationAge}, ROW(IntegrationEntry(c))},
        {{ansym::CqppAge, ansym::OasAge, ansym::OtherAge}, ROW(c.Op("UpdateIntegrationAge", &GANDocument::UpdateIntegrationAge))},
        {{ansym::BridgeAmt}, ROW(c.Fee(); c.Op("ResetFinalQuote", &GANDocument::ResetFinalQuote))},
        {{ansym::BridgeStartDate}, ROW(c.Op("ResetFinalQuote", &GANDocument::ResetFinalQuote))},
        {{ansym::InstallmentRefund}, ROW(c.page.InstallmentRefundChanged())},
        {{ansym::LifeCashRefund}, ROW(c.page.CashRefundChanged())},
        {{ansym::ConcurrentGuarantees}, ROW(c.page.DoubleGuaranteeChanged())},
        {{ansym::ChildInheritance}, ROW(c.page.ChildInheritanceChanged())},
        {{ansym::Net}, ROW(Net(c))},
        {{ansym::Prescribed}, ROW(Prescribed(c))},
        {{ansym::LumpSums}, ROW(LumpSums(c))},
        {{ansym::LumpSumsOnly}, ROW(LumpSumsOnly(c))},
        {{ansym::LumpSumAmtKind}, ROW(if (c.Int(ansym::LumpSumAmtKind) == kSolve) c.Dbl(ansym::LumpSumAmt, 0.0))},
        {{ansym::AnnuityType}, ROW(AnnuityType(c))},
        {{ansym::VariableAnnuityProfile}, ROW(Product(c))},
        {{ansym::VariablePortion}, ROW(VariablePortion(c))},
        {{ansym::FixedAmt, ansym::VariableAmt}, ROW(CustomAmounts(c))},
        {{ansym::Plan}, ROW(Plan(c))},
        {{ansym::MortalityTable}, ROW(Mortality(c))},
        {{ansym::Source}, ROW(Source(c))},
        {{ansym::Province}, ROW(Province(c))},
        {{ansym::Currency}, ROW(c.Op("UpdateCurrency", &GANDocument::UpdateCurrency))},
        {{ansym::NoFees}, ROW(NoFees(c))},
        {{ansym::CommutedValue}, ROW(c.page.CommutedValueChanged(); c.page.ClearFinalQuotationForCommutedValue())},
        {{ansym::Rbg}, ROW(c.Int(ansym::RBGCompanionChoice2RBG, c.Int(ansym::Rbg) != 0 ? 1 : 2))},
        {{ansym::LowPremiumFee}, ROW(LowPremiumFee(c))},
        {{ansym::LowPremiumFeePerLives}, ROW(LowPremiumFeeAmount(c))},
    };
    std::unordered_map<int, Run> t;
    // Spreads each row over its ids. emplace keeps an entry that already exists, so an id listed
    // in two rows would use the first and ignore the second.
    for (const Row& r : rows)
      for (int id : r.ids) t.emplace(id, r.run);
    return t;
  }();
  return table;
}
#undef ROW

}  // namespace

// True only for ids with a row of their own; the others still get the base handling in
// ControlChange.
bool GANProposalDialog::HasCascade(int id) { return Table().count(id) != 0; }

void GANProposalDialog::ControlChange(DDialogContext& context) {
  GANDocument* doc = GetANDocument();
  const int id = context.GetId();
  const auto& table = Table();
  const auto row = table.find(id);
  // Without a document the cascade is skipped. The temporary Change lasts until the row's function
  // returns, which is as long as its references are used.
  if (doc && row != table.end()) row->second(Change{*this, *doc, id}, context);
  // Outside the condition, so it also runs for ids without a row and after a No, whose early
  // return leaves only the row's function.
  GProposalDialog::ControlChange(context);
}
