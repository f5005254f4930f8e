// The advanced coverage page: the participants chosen for a joint or multi-life coverage, the per-person limit
// of the critical-illness riders and the fitting of the joint rider, the count and the cost-of-insurance
// switch of the multiple coverages, the availability and validation of one section at a time, the title.
#include <algorithm>
#include <cmath>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DLocale.h"
#include "DMemRecSet.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULCoverage.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"
#include "ulsym.h"

namespace {

// Decides who takes part in a coverage, how much critical illness each person may carry and which
// fields of a section are shown and checked. SectionGroup is the hub: TestAvailability and
// ValidateSection walk the list it returns for a section number, and HideTestAll and ValidateAll
// choose the number. The participant list is an array with a separate count, and
// ClearParticipantList has to run before RefillParticipantList, which takes that count as its
// capacity. The methods that walk m_pIndivs move its cursor, so they save the position first and
// restore it at the end.
constexpr double kCILimit = 2500000.0;
// The least room a critical-illness box needs to stay ticked. It is also the amount written back
// when an amount field finds no room left or when the joint rider is dropped.
constexpr double kCIMinimum = 25000.0;
// Start value for the search of the lowest joint amount. It lies above kCILimit, so the first
// joint participant's fitted amount replaces it in std::min.
constexpr double kNoLimitYet = 9000000.0;

// The critical-illness riders with an amount, as (box, amount).
constexpr int kCIPairs[][2] = {
    {ulsym::Rider5835, ulsym::CriticalIllnessAmount5836}, {ulsym::Rider6000, ulsym::CriticalIllnessAmount6001},
    {ulsym::Rider6651, ulsym::CriticalIllnessAmount6647}, {ulsym::Rider6658, ulsym::CriticalIllnessAmount6659},
    {ulsym::Rider5837, ulsym::CriticalIllnessAmount5838}, {ulsym::Rider6004, ulsym::CriticalIllnessAmount6005},
    {ulsym::Rider5841, ulsym::CriticalIllnessAmount5842}, {ulsym::Rider6007, ulsym::CriticalIllnessAmount6008}};
// Every critical-illness amount field and its box (6704, the joint amount, has none).
constexpr int kCIAmountBoxes[][2] = {{ulsym::CriticalIllnessAmount5836, ulsym::Rider5835},
                                     {ulsym::CriticalIllnessAmount5838, ulsym::Rider5837},
                                     {ulsym::CriticalIllnessAmount5840, ulsym::Rider5839},
                                     {ulsym::CriticalIllnessAmount5842, ulsym::Rider5841},
                                     {ulsym::CriticalIllnessAmount6001, ulsym::Rider6000},
                                     {ulsym::CriticalIllnessAmount6005, ulsym::Rider6004},
                                     {ulsym::CriticalIllnessAmount6008, ulsym::Rider6007},
                                     {ulsym::CriticalIllnessAmount6014, ulsym::Rider6013},
                                     {ulsym::CriticalIllnessAmount6018, ulsym::Rider6017},
                                     {ulsym::CriticalIllnessAmount6021, ulsym::Rider6020},
                                     {ulsym::CriticalIllnessAmount6647, ulsym::Rider6651},
                                     {ulsym::CriticalIllnessAmount6659, ulsym::Rider6658},
                                     {ulsym::JointCIAmount, 0}};

// Three kinds of answer: a box symbol, 0 for the joint amount, which is an amount without a box,
// and -1 for a symbol that is no critical-illness amount. ValidateMultipleCI relies on the
// difference between 0 and -1, so the two must not be merged.
int BoxOfAmount(int amount) {
  for (const auto& p : kCIAmountBoxes)
    if (p[0] == amount) return p[1];
  return -1;
}

// Accepts twelve boxes, four more than kCIPairs holds: 5839, 6013, 6017 and 6020 are checked
// against the limit when ticked, but their own amounts are neither added to the total nor reduced.
bool IsCIBox(int symbol) {
  switch (symbol) {
    case ulsym::Rider5835:
    case ulsym::Rider5837:
    case ulsym::Rider5839:
    case ulsym::Rider5841:
    case ulsym::Rider6000:
    case ulsym::Rider6004:
    case ulsym::Rider6007:
    case ulsym::Rider6013:
    case ulsym::Rider6017:
    case ulsym::Rider6020:
    case ulsym::Rider6651: case ulsym::Rider6658:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Maps a section number to the symbols that are tested and validated together. The vectors are
// static, built once and returned by reference, so a caller may keep the reference but cannot
// change the list. The order matters to ValidateSection, which walks it from the front and stops
// at the first refusal.
const std::vector<int>& GULCoverageDialogEx::SectionGroup(int section) {
  static const std::vector<int> header = {ulsym::LivesType,
                                          ulsym::ProductChoice,
                                          ulsym::SurvivorsInsuranceBenefitLabel,
                                          ulsym::SurvivorsInsuranceBenefitOption,
                                          ulsym::MultipleLumivest,
                                          ulsym::RCALeveraged,
                                          ulsym::MultipleLumivestOptions,
                                          ulsym::CoverageSection,
                                          ulsym::ParticipantSelector,
                                          ulsym::SelectParticipants,
                                          ulsym::Rating,
                                          ulsym::CoverageList,
                                          ulsym::EditCoverage,
                                          ulsym::DeleteCoverage,
                                          ulsym::Choose,
                                          ulsym::BaseInsuredLabel,
                                          ulsym::EditTheZiruruvitionConcept,
                                          ulsym::Program};
  static const std::vector<int> base = {ulsym::SumInsuredKind,
                                        ulsym::SumInsured,
                                        ulsym::DeathBenefitOption,
                                        ulsym::CoverageIndexFactor,
                                        ulsym::IndexDuration,
                                        ulsym::SumInsuredAdjustments,
                                        ulsym::EditSumInsuredAdjustments,
                                        ulsym::SwitchToLevel,
                                        ulsym::SwitchByAge,
                                        ulsym::PaidUpOptions,
                                        ulsym::SwitchAge,
                                        ulsym::ShelterElevraOption,
                                        ulsym::NoDecreaseBefore,
                                        ulsym::DecreaseLimit,
                                        ulsym::DecreaseSetting6345,
                                        ulsym::DecreaseValue,
                                        ulsym::Label5090,
                                        ulsym::IndexFactorDuration,
                                        ulsym::IndexFactor,
                                        ulsym::IndexFactorOfTheCoverage,
                                        ulsym::DeathBenefitLabel,
                                        ulsym::CostOfInsuranceLabel,
                                        ulsym::Label6349,
                                        ulsym::CoverageLabel6350,
                                        ulsym::Label6351,
                                        ulsym::DecreaseSetting5056,
                                        ulsym::SwitchDuration,
                                        ulsym::Label6346,
                                        ulsym::SharedOwnership,
                                        ulsym::PaidUpOnFirstDeath,
                                        ulsym::AutomaticIncreases,
                                        ulsym::SumInsuredOption,
                                        ulsym::CostOfInsuranceType,
                                        ulsym::SwitchToLevel};
  static const std::vector<int> multiple = {ulsym::MultipleCoverage,
                                            ulsym::RatingOfTheMultipleLumivest,
                                            ulsym::CostOfInsuranceAmount,
                                            ulsym::SumInsuredAdjustmentsPresent,
                                            ulsym::EditSumInsuredAdjustments_5080,
                                            ulsym::MultipleCostOfInsurance6353,
                                            ulsym::MultipleCostOfInsurance5041,
                                            ulsym::MultipleCoverageSwitchMode,
                                            ulsym::SwitchAgeShown,
                                            ulsym::MultipleCoverageCostOfInsuranceLabel,
                                            ulsym::SwitchDurationShown,
                                            ulsym::MultipleCoverageLabel6355};
  // Each row is one term rider: its box, its two Indi fields and its rating button.
  static const std::vector<int> term = {
      ulsym::Rider4140, ulsym::Indi4181, ulsym::Indi4157, ulsym::RatingOfTermRider6430,
      ulsym::Rider4141, ulsym::Indi4182, ulsym::Indi4158, ulsym::RatingOfTermRider6431};
  // Holds the joint rider's fields and the return-of-premium fields beside the single riders, so
  // validating section 3 covers them too. A rider added here must also go into the tables at the
  // top of the file if its amount is to count toward the limit.
  static const std::vector<int> ci = {ulsym::CriticalIllnessRidersLabel6400,
                                      ulsym::Rider6000,
                                      ulsym::CriticalIllnessAmount6001,
                                      ulsym::Ci6003,
                                      ulsym::RatingOfCriticalIllnessRider6403,
                                      ulsym::Rider6004,
                                      ulsym::CriticalIllnessAmount6005,
                                      ulsym::RatingOfCriticalIllnessRider6404,
                                      ulsym::Rider6658,
                                      ulsym::CriticalIllnessAmount6659,
                                      ulsym::RatingOfCriticalIllnessRider6664,
                                      ulsym::Rider6007,
                                      ulsym::CriticalIllnessAmount6008,
                                      ulsym::RatingOfCriticalIllnessRider6405,
                                      ulsym::CriticalIllnessRidersLabel6401,
                                      ulsym::Rider6013,
                                      ulsym::CriticalIllnessAmount6014,
                                      ulsym::Ci6016,
                                      ulsym::RatingOfCriticalIllnessRider6406,
                                      ulsym::Rider6017,
                                      ulsym::CriticalIllnessAmount6018,
                                      ulsym::RatingOfCriticalIllnessRider6407,
                                      ulsym::Rider6020,
                                      ulsym::CriticalIllnessAmount6021,
                                      ulsym::RatingOfCriticalIllnessRider6408,
                                      ulsym::CriticalIllnessRidersLabel6402,
                                      ulsym::Rider5835,
                                      ulsym::CriticalIllnessAmount5836,
                                      ulsym::Ci5904,
                                      ulsym::RatingOfCriticalIllnessRider6409,
                                      ulsym::Rider6651,
                                      ulsym::CriticalIllnessAmount6647,
                                      ulsym::RatingOfCriticalIllnessRider6665,
                                      ulsym::Rider5837,
                                      ulsym::CriticalIllnessAmount5838,
                                      ulsym::RatingOfCriticalIllnessRider6410,
                                      ulsym::Rider5839,
                                      ulsym::CriticalIllnessAmount5840,
                                      ulsym::RatingOfCriticalIllnessRider6411,
                                      ulsym::Rider5841,
                                      ulsym::CriticalIllnessAmount5842,
                                      ulsym::RatingOfCriticalIllnessRider6412,
                                      ulsym::Guardona65,
                                      ulsym::SelectTheJointRidersParticipants,
                                      ulsym::RatingOfGuardona65,
                                      ulsym::Guardona65Option3,
                                      ulsym::JointCIAmount,
                                      ulsym::Guardona65Option5,
                                      ulsym::JointCIEnhanced,
                                      ulsym::Guardona65Option7,
                                      ulsym::ReturnOfPremiumOnDeath,
                                      ulsym::JointRider,
                                      ulsym::ReturnOfPremiumOnDeathRider6000,
                                      ulsym::ReturnOfPremiumOnDeathRider6658,
                                      ulsym::ReturnOfPremiumOnDeathRider6004,
                                      ulsym::ReturnOfPremiumOnDeathRider6007,
                                      ulsym::ReturnOfPremiumOnDeathRider5835,
                                      ulsym::ReturnOfPremiumOnDeathRider6651,
                                      ulsym::ReturnOfPremiumOnDeathRider5837,
                                      ulsym::ReturnOfPremiumOnDeathRider5841,
                                      ulsym::ReturnOfPremiumOnDeath6759,
                                      ulsym::ReturnOfPremiumOnDeath6760};
  static const std::vector<int> child = {ulsym::MultipleChildrenCIRider,
                                         ulsym::ChildCIField1,
                                         ulsym::Rider6103,
                                         ulsym::ChildCIField5,
                                         ulsym::RatingOfChildRider6371,
                                         ulsym::GuardonaCIChildRider,
                                         ulsym::GuardonaCIChildAmount,
                                         ulsym::ItsReturnOfPremiumOnDeath,
                                         ulsym::GuardonaCIChildRiderReturnOfPremiumCode,
                                         ulsym::RatingOfChildRider6372,
                                         ulsym::ChildRider,
                                         ulsym::ChildrensProtection,
                                         ulsym::ChildrensEnhancedProtection,
                                         ulsym::ChildRiderUnits,
                                         ulsym::ChildRiderField,
                                         ulsym::RatingOfChildRider6373,
                                         ulsym::ChildRiderField2,
                                         ulsym::ChildRiderAmount,
                                         ulsym::ChildRidersLabel,
                                         ulsym::ChildCIField2,
                                         ulsym::Amount6104};
  static const std::vector<int> other = {ulsym::AccidentalDeathBenefit,
                                         ulsym::AccidentalDeathAmount,
                                         ulsym::RatingOfBenefit6450,
                                         ulsym::GuaranteedInsurability,
                                         ulsym::GuaranteedInsurabilityAmount,
                                         ulsym::RatingOfBenefit6451,
                                         ulsym::WaiverOfAllCosts_5769,
                                         ulsym::RatingOfBenefit6440,
                                         ulsym::WaiverOfOwnCosts,
                                         ulsym::RatingOfBenefit6441,
                                         ulsym::EnhancedWaiver,
                                         ulsym::WaiverAmount1,
                                         ulsym::EnhancedWaiverAgeBand,
                                         ulsym::RatingOfBenefit6442,
                                         ulsym::WaiverOnDeathAndDisability,
                                         ulsym::WaiverAmount2,
                                         ulsym::RatingOfBenefit6443};
  // Sections 0, 7 and 8 share the base fields. A number without a case falls to the header list,
  // and this is what TestAvailability(65535) uses to refresh the top of the page whatever section
  // is open. Section 5 has no list of its own and gets the header as well.
  switch (section) {
    case 0: case 7: case 8: return base;
    case 1: return multiple;
    case 2: return term;
    case 3: return ci;
    case 4: return child;
    case 6: return other;
    default: return header;
  }
}

// ---- the selected participants

void GULCoverageDialogEx::ClearParticipantList() {
  // 255 is a capacity here, not a number of participants: RefillParticipantList reads it as the
  // most it may take and then overwrites it with the real count. Until then the two count tests
  // below, for the minimum and the maximum, both answer true.
  m_iParticipantCount = 255;
  std::fill(std::begin(m_aiParticipants), std::end(m_aiParticipants), -1);
}

void GULCoverageDialogEx::RefillParticipantList() {
  // Rebuilds the list from the participants marked as base insured, in record order, storing each
  // one's index in the record set. It writes only the slots it fills; the -1 in the others comes
  // from ClearParticipantList.
  if (!m_pIndivs) return;
  const int r = CurrentId();
  // The count left by the previous step limits this one. After a clear it allows 255 entries; with
  // a count of 2 still in place, a third base insured would not be taken.
  const int capacity = std::clamp(m_iParticipantCount, 0, 255);
  int taken = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && taken < capacity; more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(ulsym::BaseInsured) != 0)
      m_aiParticipants[taken++] = static_cast<int>(m_pIndivs->GetIndex());
  // From here on the count is the number of slots filled, 0 when nobody is marked.
  m_iParticipantCount = taken;
  sincIndiv(r);
}

// Looks at the first slot and not at the count, because the count is 255 after a clear. It
// therefore depends on the slots having been reset to -1.
bool GULCoverageDialogEx::IsParticipantListEmpty() const { return m_aiParticipants[0] == -1; }

bool GULCoverageDialogEx::IsFoundInParticipantList(int participant) const {
  // The search covers the counted slots only, so an index left behind in a later slot is not
  // found. The clamp keeps a negative count from giving a range that ends before it starts.
  const int n = std::clamp(m_iParticipantCount, 0, 255);
  return std::find(m_aiParticipants, m_aiParticipants + n, participant) != m_aiParticipants + n;
}

// A joint coverage needs two people.
bool GULCoverageDialogEx::IsMinParticipantSelected() const { return m_iParticipantCount >= 2; }

bool GULCoverageDialogEx::IsMaxParticipantSelected() const {
  // True only once the limit is exceeded: a sixth participant for policy type 2, a third for the
  // other types. Exactly five, or exactly two, still answers false.
  return m_iParticipantCount > (PolicyType() == 2 ? 5 : 2);
}

bool GULCoverageDialogEx::IsAnyPartMatchProductCriteria() {
  // One participant whose age fits the product in the chosen province is enough. Product and
  // province come from the page and are read once before the walk; the age is read from each
  // record in turn.
  if (!m_pIndivs) return false;
  const int r = CurrentId();
  bool any = false;
  const int product = PeekInt(ulsym::ProductChoice), province = PeekInt(ulsym::Province_4193);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1))
    if (CProductValidation::valideProduct(product, province, m_pIndivs->PeekInt(ulsym::Age))) any = true;
  // The walk runs to the end even after a match, so this restore is needed on both outcomes.
  sincIndiv(r);
  return any;
}

double GULCoverageDialogEx::getRatedAge(int ratingType) {
  // Gives the age adjustment of one rating type for the current participant. The ratings are kept
  // as a block inside the individual's record, so they are unpacked into a record set in memory
  // and searched there. No participant, no block, an empty block or no row of that type all give
  // 0.0, which callers can add to an age without a test.
  if (!m_pIndiv) return 0.0;
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  DBlobClipBuffer block(1, 1);
  if (!m_pIndiv->Request(ulsym::Ratings, block)) return 0.0;
  block.Reset();
  if (block.GetBytesUsed() == 0 || !rows.GetAllFromClipBuffer(block)) return 0.0;
  // A participant keeps one rating row per type; the row of the type answers, wherever it stands.
  for (bool more = rows.Rewind() && rows.Skip(1); more; more = rows.Skip(1))
    if (rows.PeekLong(ulsym::CoverageRated) == ratingType) return rows.PeekDouble(ulsym::RatedAgeAdjustment);
  return 0.0;
}

// ---- critical-illness checks

void GULCoverageDialogEx::SayEx(int text) { ::MessageBoxA(HWindow, Text(text).c_str(), "", 0); }

// Adds up the critical-illness amounts on the page, leaving out the one being checked, so that the
// limit less this total is the room left for it. The caller may pass either the box or the amount
// symbol. With 1,000,000 and 500,000 ticked and a joint amount of 300,000, skipping the first
// rider gives 800,000.
double GULCoverageDialogEx::CIRidersTotal(int skip) const {
  // The joint amount counts once: not beside itself when it is the amount entered.
  const bool joint = skip != ulsym::JointCIAmount && (PeekInt(ulsym::SecondJointCriticalIllnessRider) != 0 ||
                                                      PeekInt(ulsym::JointCriticalIllnessRider) != 0);
  double total = joint ? PeekDouble(ulsym::JointCIAmount) : 0.0;
  // An amount counts only while its box is ticked; an unticked rider can still hold a figure in
  // its field.
  for (const auto& p : kCIPairs)
    if (p[0] != skip && p[1] != skip && PeekInt(p[0]) != 0) total += PeekDouble(p[1]);
  return total;
}

// Called with the symbol of the field that changed, and works in two ways. For an amount, the
// entry is cut to the room the other riders leave. For a box, the tick is refused if too little
// room is left, and otherwise the amount is cut to fit. Any other symbol is ignored.
void GULCoverageDialogEx::ValidateMultipleCI(int symbol) {
  if (const int box = BoxOfAmount(symbol); box >= 0) {
    // With 2,000,000 in the other riders the room is 500,000: an entry of 800,000 brings the
    // message and becomes 500,000, while an entry of exactly 500,000 passes in silence.
    const double room = kCILimit - CIRidersTotal(symbol);
    if (PeekDouble(symbol) <= room) return;
    SayEx(35129);
    if (room > 0.0) {
      PokeDouble(symbol, room);
      return;
    }
    // The other riders already use up the whole limit, so the amount goes back to the minimum and
    // its rider is switched off. The joint amount has box 0, so only its figure is reset.
    PokeDouble(symbol, kCIMinimum);
    if (box) PokeInt(box, 0);
    return;
  }
  if (!IsCIBox(symbol)) return;
  // The box's own amount is left out of the total, so the test asks whether the other riders leave
  // room for it.
  const double total = CIRidersTotal(symbol);
  if (total >= kCILimit) {
    SayEx(35130);
    PokeInt(symbol, 0);
  } else {
    // Others of 2,480,000 leave 20,000, which is under the minimum of 25,000, so the box is
    // cleared. Others of 2,475,000 leave exactly 25,000 and the box stays.
    const double room = kCILimit - total;
    if (room < kCIMinimum) {
      SayEx(35131);
      PokeInt(symbol, 0);
    } else {
      // The amount is only ever lowered: one that already fits is written back unchanged.
      for (const auto& p : kCIPairs)
        if (p[0] == symbol) PokeDouble(p[1], std::min(room, PeekDouble(p[1])));
    }
  }
  // Three boxes also fill in a companion field with 75 less the age: a participant aged 40 gives
  // 35. This runs after the checks above, whether the box was kept or cleared.
  const int age = m_pIndiv ? m_pIndiv->PeekInt(ulsym::Age) : 0;
  if (symbol == ulsym::Rider5835) PokeInt(ulsym::Ci5904, 75 - age);
  if (symbol == ulsym::Rider6000) PokeInt(ulsym::Ci6003, 75 - age);
  if (symbol == ulsym::Rider6013) PokeInt(ulsym::Ci6016, 75 - age);
}

void GULCoverageDialogEx::ValidateCIJoint() {
  // Fits the joint amount to the participant with the least room. A first walk finds the highest
  // amount that everyone in the joint rider can carry, a second writes it to each of them. Two
  // walks are needed because the last participant may lower the amount for those before. With
  // 1,000,000 asked, one person holding 1,800,000 in other riders and another holding none, the
  // rooms are 700,000 and 2,500,000, so both get 700,000.
  if (!m_pIndivs) return;
  double a = PeekDouble(ulsym::JointCIAmount);
  if (a < kCIMinimum) {
    SayEx(35128);
    PokeDouble(ulsym::JointCIAmount, kCIMinimum);
    a = kCIMinimum;
  }
  double low = kNoLimitYet;
  const long s = m_pIndivs->GetIndex();
  DRecSet* p = m_pIndivs;
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    // Those outside the joint rider do not restrict its amount.
    if (p->PeekInt(ulsym::JointCriticalIllnessRider) == 0 && p->PeekInt(ulsym::SecondJointCriticalIllnessRider) == 0)
      continue;
    // Summed from the participant's own record, as CIRidersTotal reads the page's fields and takes
    // in the joint amount, which is the figure being fitted here.
    double total = 0.0;
    for (const auto& pair : kCIPairs)
      if (p->PeekInt(pair[0]) != 0) total += p->PeekDouble(pair[1]);
    if (total >= kCILimit) {
      SayEx(35130);
      // Zero marks a refusal for the whole group. It holds for the rest of the walk, since
      // std::min with a positive amount leaves it at 0, so one participant without room drops the
      // rider for all.
      low = 0.0;
    } else if (kCILimit - total < kCIMinimum) {
      SayEx(35131);
      low = 0.0;
    } else {
      low = std::min(low, std::min(a, kCILimit - total));
    }
  }
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    bool changed = false;
    // A participant can hold either joint rider or both, each with its own amount; whichever is
    // ticked gets the same treatment.
    for (const auto& rider :
         {std::array<int, 2>{ulsym::JointCriticalIllnessRider, ulsym::JointCriticalIllnessAmount},
          std::array<int, 2>{ulsym::SecondJointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessAmount}}) {
      if (p->PeekInt(rider[0]) == 0) continue;
      if (low == 0.0) {
        p->PokeInt(rider[0], 0);
        p->PokeDouble(rider[1], kCIMinimum);
      } else {
        p->PokeDouble(rider[1], low);
      }
      changed = true;
    }
    // Written before the cursor moves on, and only for records that were touched.
    if (changed) p->Flush();
  }
  // The page's own fields follow the records: the joint box is cleared on a refusal, otherwise the
  // fitted amount is shown while the box is ticked.
  if (low == 0.0) {
    PokeInt(ulsym::Guardona65, 0);
    PokeDouble(ulsym::JointCIAmount, kCIMinimum);
  } else if (PeekInt(ulsym::Guardona65) != 0) {
    PokeDouble(ulsym::JointCIAmount, low);
  }
  p->Rewind();
  p->Goto(s);
}

// ---- multiple coverages

void GULCoverageDialogEx::recalcMultLumivest() {
  GULDocument* doc = GetULDocument();
  // Recounts from the records instead of adjusting a running number, so it can be called after any
  // save or deletion. The total is kept in the document.
  if (!doc || !m_pIndivs) return;
  const int s = static_cast<int>(m_pIndivs->GetIndex());
  int count = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(ulsym::MultipleCoverage) != 0) ++count;
  doc->PokeInt(ulsym::MultipleCoverageHolders, count);
  sincIndiv(s);
}

void GULCoverageDialogEx::recalcMultLumivestMaxDurAge() {
  // Brings the switch age and the switch duration of the multiple coverage into line with each
  // other and within their range. The age entered is what counts; the duration is derived from it
  // and any earlier value is overwritten.
  if (!m_pIndiv) return;
  constexpr int m = GULDocument::m_ciMAXSWITCH_AGE;
  // The starting age is the nearest-birthday age on the effective date plus the rated adjustment,
  // of which only whole years count: 40 with an adjustment of 3.7 gives 43.
  const int a = CalcAgeNearestBirthday(static_cast<LONG>(m_pIndiv->PeekJulian(ulsym::BirthDate)),
                                       static_cast<LONG>(PeekJulian(ulsym::EffectiveDate))) +
                static_cast<int>(std::trunc(getRatedAge(PeekInt(ulsym::RatingTypeOfTheMultipleCoverage))));
  const int e = PeekInt(ulsym::SwitchAgeShown);
  // Both ends are counted, so the duration is one more than the difference. From age 40 to 65 it
  // is 26, and t below leads back to 65, provided the maximum is higher.
  const int d = e - a + 1;
  // Two is the floor: a switch age of 30 for someone aged 40 gives a duration of 2 and is replaced
  // by 41, the next age. At the other end the switch age is held at m.
  int duration = 2;
  if (d > 2 && e > a + 1) duration = d >= m - a + 1 || e >= m ? m - a + 1 : d;
  const int t = a + duration - 1;
  int age = a + 1;
  if (duration > 2 && t > a + 1) age = duration >= m - a + 1 || t >= m ? m : t;
  PokeInt(ulsym::SwitchAgeShown, age);
  PokeInt(ulsym::SwitchDurationShown, duration);
}

// ---- sections

void GULCoverageDialogEx::TestAvailability(int section) {
  // Hidden or shown state is worked out field by field, with the document's cache switched on
  // around the loop. The two cache calls must stay paired, so an early return between them would
  // leave it on. Without a document the tests still run.
  GULDocument* doc = GetULDocument();
  if (doc) doc->EnableCache();
  for (int id : SectionGroup(section)) HideTest(id);
  if (doc) doc->DisableCache();
}

bool GULCoverageDialogEx::ValidateSection(int section) {
  bool ok = true;
  for (int id : SectionGroup(section)) {
    // Stops at the first refusal, so the user deals with one field at a time.
    if (!ok) break;
    // A symbol without a context on the page is passed over and counts as valid. Validate receives
    // a copy, so the page's own context is not the object handed over.
    if (DDialogContext* c = GetContext(id)) {
      DDialogContext copy = *c;
      ok = Validate(copy);
    }
  }
  return ok;
}

bool GULCoverageDialogEx::ValidateAll() {
  // Once the close has been accepted nothing is checked again. Otherwise only the section now open
  // is validated, not the whole page.
  if (m_bCloseAccepted) return true;
  return ValidateSection(PeekInt(ulsym::CoverageSection));
}

void GULCoverageDialogEx::HideTestAll() {
  // Does nothing before the window exists or while availability is switched off. The header goes
  // first, then the section being left, so that its fields are tested too, then the new one if it
  // differs; the blocks are arranged last, once the fields are settled.
  if (!availabilityEnabled || !HWindow) return;
  TestAvailability(65535);
  TestAvailability(m_iPreviousSection);
  if (m_iCurrentSection != m_iPreviousSection) TestAvailability(m_iCurrentSection);
  ShowSectionBlocks();
}

void GULCoverageDialogEx::refreshTitle() {
  std::string title;
  // A product type other than these two has no leading text, so the title then starts with the
  // space before the product code.
  switch (PeekInt(ulsym::ProductType)) {
    case 4: title = Text(5825); break;
    case 15: title = Text(5830); break;
    default: break;
  }
  title += " " + PeekString(ulsym::ProductCode) + " " + Text(5826) + " [" +
           GetDLocale()->JulianToString(static_cast<LONG>(PeekJulian(ulsym::Date4394)), nullptr) + "]";
  // The title is set on the active window, not on this page's own handle; with no active window it
  // is dropped.
  if (HWND active = TWindow::GetActiveWindow()) ::SetWindowTextA(active, title.c_str());
}
