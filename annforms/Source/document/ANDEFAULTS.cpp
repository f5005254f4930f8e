// What a new annuity proposal starts with: its reports, version stamps and administrative fields, the standard
// blank values, and the producer's own annuity preferences.
#include <algorithm>
#include <vector>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "DRecSet.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

constexpr long kNoDate = TJulian::NoDate;

// The reports of each product: always, only in head-office mode, only outside it.
struct ProductReports {
  // A zero in the second place of always means that the product has just one report of that kind.
  int product;
  int always[2];
  int headOffice, outside;
};
constexpr ProductReports kReports[] = {
    {8, {171, 0}, 279, 174},
    {9, {172, 0}, 280, 175},
    {10, {173, 0}, 281, 176},
    {11, {177, 234}, 282, 178},
};

// A product takes its fixed reports plus one that depends on the mode: product 11 gets 177, 234
// and 282 in head-office mode, and 178 in place of 282 outside it. A product not in the table has
// no reports.
bool Selected(int product, bool headOffice, int report) {
  for (const ProductReports& r : kReports) {
    if (r.product != product) continue;
    return report == r.always[0] || (r.always[1] && report == r.always[1]) ||
           report == (headOffice ? r.headOffice : r.outside);
  }
  return false;
}

bool JointType(int t) { return t == antc::ANANNUITYTYPES::JointLife || t == antc::ANANNUITYTYPES::TemporaryJointLife; }

}  // namespace

void GANDocument::GetReports(int productType) {
  PokeInt(allsym::ReportSelection, 20);
  CAppConfig* config = CAppConfig::GetInstance();
  // Only a user setting of 1 selects language 1; any other value, or no configuration, gives 0.
  PokeInt(allsym::ReportLanguage, config && config->GetUserInt("Language", 0) == 1 ? 1 : 0);
  // The chosen reports are the catalogue rows' numbers, in catalogue order (the annuity rows' record ids are
  // their numbers), as the view and the report choice read them.
  std::vector<long> chosen;
  if (DRecSet* catalogue = m_pSession ? m_pSession->GetReports() : nullptr) {
    // The catalogue belongs to the session and may be standing on a row in use, so its position is
    // put back after the scan.
    const long keep = catalogue->GetIndex();
    catalogue->Rewind();
    while (catalogue->Skip(1)) {
      const int report = catalogue->PeekInt(allsym::ReportNumber);
      if (Selected(productType, IsHeadOffice(), report)) chosen.push_back(report);
    }
    catalogue->Goto(keep);
  }
  // The list is written even when empty, as it is without a session or a catalogue.
  GTool::WriteIdList(*this, allsym::ChosenReports, chosen);
}

void GANDocument::GetVersion(int) {
  // Without a session the stamps keep what they hold.
  if (!m_pSession) return;
  PokeString(allsym::ApplicationVersion, m_pSession->GetAppVersion().c_str());
  PokeString(allsym::ProductVersion, m_pSession->GetProductVersion().c_str());
  PokeString(ansym::ProductVersionAnnuityLine, m_pSession->GetProductVersion().c_str());
}

// Marks the proposal as created today, not submitted, never calculated and open to changes. The
// dates that have no value yet are set to NoDate, the mark the date methods test for.
void GANDocument::GetProposalParameters(int productType) {
  const long today = GetSystemJulian();
  PokeInt(allsym::Submitted, 0);
  PokeInt(ansym::ReadOnlyProposal, 0);
  PokeJulian(allsym::CreatedOn, today);
  PokeJulian(ansym::EffectiveDate, today);
  PokeString(ansym::TimeTextEffectiveDate, GTool::GetSystemTimeString().c_str());
  PokeJulian(ansym::LastCalculation, kNoDate);
  PokeString(ansym::LastCalculationTimeText, "");
  PokeJulian(allsym::SubmissionDate, kNoDate);
  PokeString(allsym::SubmissionTime, "");
  PokeLong(allsym::ChosenColumns, 1);
  // The agent's fields are brought up to date through the annuity record, so this step is left out
  // when there is none.
  if (GANRec* rec = GetAN()) rec->UpdatePropAgent();
  CreateReferenceNumber();
  PokeString(allsym::Picture, "MONEY.BMP");
  PokeInt(ansym::FinalQuotation, 0);
  PokeInt(ansym::FinalQuotationShown, 0);
  PokeInt(ansym::FinalQuotationAtLoad, 0);
  PokeInt(ansym::ProposalCameCentralDatabase, 0);
  PokeLong(ansym::PolicyNumber, 0);
  // GetStandardDefaults sets these three Rbg fields to the same values, so a change here has to be
  // made there too.
  PokeInt(ansym::Rbg, 0);
  PokeInt(ansym::RBGCompanionChoice2RBG, 2);
  PokeJulian(ansym::RbgReceivedDate, kNoDate);
  // Product 8 is the registered one; the text for all others is the non-registered one.
  PokeString(ansym::RegistrationText,
             ControlText(productType == 8 ? allsym::Registered : allsym::NonRegistered).c_str());
}

// Clears what belongs to a single case, such as the owner, payee, bridge and integration, so that
// nothing from an earlier proposal stays. The producer's amounts and choices come from
// GetProducerDefaults, except the plan, which is taken from the preferences here.
void GANDocument::GetStandardDefaults(int) {
  PokeJulian(ansym::PremiumDate, GetSystemJulian());
  PokeInt(ansym::MultiplePremiums, 0);
  DeleteOwner();
  PokeString(ansym::PayeeLastName, "");
  PokeString(ansym::PayeeFirstName, "");
  PokeInt(ansym::Rbg, 0);
  PokeInt(ansym::RBGCompanionChoice2RBG, 2);
  PokeJulian(ansym::RbgReceivedDate, kNoDate);
  PokeDouble(ansym::BridgeAmt, 0.0);
  PokeJulian(ansym::BridgeStartDate, kNoDate);
  DeleteIntegration();
  CPIRatesSetUp();
  SetOtherBlankValues();
  PokeInt(ansym::Plan, PeekInt(allsym::PreferredPlan));
  PokeInt(ansym::NoFees, 0);
}

// These fields have no producer preference in this method, so fixed values are enough.
void GANDocument::SetOtherBlankValues() {
  PokeDouble(ansym::ReportableGain, 0.0);
  PokeString(ansym::ProposalDescription, "");
  PokeJulian(ansym::SpouseBirthDate, kNoDate);
  PokeInt(ansym::LowPremiumFee, 1);
  PokeDouble(ansym::LowPremiumFeeAmt, 0.0);
  PokeInt(ansym::GridInitialised, 0);
  PokeDouble(allsym::OriginalValue, 0.0);
}

// Copies the preferences into the proposal group by group. Each helper pokes its choice fields
// first and then calls the update method that derives further fields from them, so the calls
// inside the helpers should keep that order.
void GANDocument::GetProducerDefaults(int productType) {
  GetFundsDefaults(productType);
  PokeInt(ansym::Joint, PeekInt(allsym::PreferredJointSetting));
  // Product 8 starts without lump sums whatever the producer prefers.
  PokeInt(ansym::LumpSums, productType == 8 ? 0 : PeekInt(allsym::PreferredLumpSumsSetting));
  GetAnnuityBasicDefaults(productType);
  GetSolveForDefaults();
  GetGuaranteesDefaults();
  GetIncreasingDefaults();
  GetReductionDefaults();
  // UpdateAllIncreasingVariables worked this out before GetReductionDefaults set the percentage,
  // so it is computed again with the final one. The percentage is a fraction: 0.25 off an increase
  // of 100 leaves 75.
  PokeDouble(ansym::IncreaseAmtAfterRed, (1.0 - PeekDouble(ansym::ReductionPct)) * PeekDouble(ansym::IncreasingAmt));
}

void GANDocument::GetFundsDefaults(int productType) {
  // Source and province are set for product 8 only; for other products they stay as they are.
  if (productType == 8) {
    PokeInt(ansym::Source, PeekInt(allsym::PreferredSourceOfFunds));
    PokeInt(ansym::Province, PeekInt(allsym::PreferredRegistrationProvince));
  }
  PokeInt(ansym::Currency, PeekInt(allsym::PreferredCurrency));
  // The currency codes are derived from the field just poked, so this must follow it.
  UpdateCurrency();
  MapMortalityTableWithTCC(GetMortalityTable(productType));
}

void GANDocument::GetAnnuityBasicDefaults(int productType) {
  // Only product 9 can start as prescribed. The taxation kind below reads this field back, so the
  // two lines must stay in this order.
  PokeInt(ansym::Prescribed, productType == 9 ? PeekInt(allsym::PreferredPrescribedSetting) : 0);
  PokeInt(ansym::TaxationKind, PeekInt(ansym::Prescribed) != 0 ? 1 : 2);
  PokeInt(ansym::Frequency, PeekInt(allsym::PreferredPaymentFrequency));
  const int type = PeekInt(allsym::PreferredAnnuityType);
  PokeInt(ansym::AnnuityType, type);
  const bool temporary = type == antc::ANANNUITYTYPES::TemporarySingleLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
  // A life annuity has a term of zero. The preference holds whole years only, so the months are
  // always zero.
  PokeInt(ansym::TermAnnuityTermYears, temporary ? PeekInt(allsym::PreferredTermYears) : 0);
  PokeInt(ansym::TermAnnuityTermMonths, 0);
  PokeInt(ansym::ShowAllTaxationYears,
          productType == 9 || productType == 10 ? PeekInt(allsym::PreferredShowAllTaxationYears) : 0);
  PokeInt(ansym::VariableAnnuityProfile, 1);
}

void GANDocument::GetSolveForDefaults() {
  // A preference of 2 solves for the premium from an entered annuity amount; any other value
  // solves for the annuity from an entered premium. Just the entered side receives a preferred
  // amount, while the solved side keeps its old figure.
  if (PeekInt(allsym::PreferredSolveFor) == 2) {
    PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
    PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
    PokeInt(ansym::VariableAmtType, antc::ANAMOUNTKINDS::Entered);
    PokeDouble(ansym::AnnuityAmt, PeekDouble(allsym::PreferredAnnuityAmount));
  } else {
    PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::Entered);
    PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::SolveFor);
    PokeInt(ansym::VariableAmtType, antc::ANAMOUNTKINDS::SolveFor);
    PokeDouble(ansym::PremiumAmt, PeekDouble(allsym::PreferredPremiumAmount));
  }
}

void GANDocument::GetGuaranteesDefaults() {
  const int preferred[] = {allsym::PreferredGuaranteeColumn1, allsym::PreferredGuaranteeColumn2,
                           allsym::PreferredGuaranteeColumn3, allsym::PreferredGuaranteeColumn4};
  // The four guarantee fields are addressed by adding to the first, so their ids must be
  // consecutive. The preference ids need not be, which is why they are listed.
  for (int i = 0; i < 4; ++i) PokeInt(ansym::Guarantee1 + i, PeekInt(preferred[i]));
  UpdateGuarantees();
}

void GANDocument::GetIncreasingDefaults() {
  const int type = PeekInt(allsym::PreferredIncreaseType);
  PokeInt(ansym::NewInc, type);
  // The range tests rely on the percent choices being numbered consecutively, and likewise the
  // amount choices. At most one of rate and amount is therefore filled, and a level or CPI
  // increase has neither.
  PokeDouble(ansym::IncreasingRate, type >= antc::ANINCREASES::PercentFromJanuary1 && type <= antc::ANINCREASES::PercentFromADate
                                        ? PeekDouble(allsym::PreferredIncreaseRate)
                                        : 0.0);
  PokeDouble(ansym::IncreasingAmt, type >= antc::ANINCREASES::AmountFromJanuary1 && type <= antc::ANINCREASES::AmountFromADate
                                       ? PeekDouble(allsym::PreferredIncreaseAmount)
                                       : 0.0);
  // This reads the choice, rate and amount poked above. It also clears the first-increase date for
  // choices that do not use one.
  UpdateAllIncreasingVariables();
}

void GANDocument::GetReductionDefaults() {
  // A reduction applies when one of two lives ends, so a single life gets choice 1 and no
  // percentage.
  if (JointType(PeekInt(allsym::PreferredAnnuityType))) {
    const int type = PeekInt(allsym::PreferredReductionType);
    PokeInt(ansym::NewRed, type);
    PokeDouble(ansym::ReductionPct, type == 1 ? 0.0 : PeekDouble(allsym::PreferredReductionPercentage));
  } else {
    PokeInt(ansym::NewRed, 1);
    PokeDouble(ansym::ReductionPct, 0.0);
  }
  PokeInt(ansym::ReductionAsPercent, 1);
  PokeInt(ansym::ReductionAsAmount, 0);
  PokeInt(ansym::Reduction, 1);
  PokeDouble(ansym::ReductionAmt, 0.0);
  // The update reads the choice, the form and the percentage, so it has to come after all of them.
  UpdateGroupedReductionVariables();
}

void GANDocument::GetIntegrationDefaults() {
  PokeInt(ansym::IntegrationType, PeekInt(allsym::PreferredIntegrationType));
  const int age = PeekInt(allsym::PreferredIntegrationAge);
  // One preferred age serves all four integration fields.
  for (int field : {ansym::IntegrationAge, ansym::CqppAge, ansym::OasAge, ansym::OtherAge}) PokeInt(field, age);
  PokeDouble(ansym::OtherAmt, PeekDouble(allsym::PreferredOtherIntegrationAmount));
}
