// The coverage tab's checks of the joint riders and participants: the list of base insureds tested, some
// participant fitting a product, the joint critical-illness and term amounts bounded and handed to their
// members, the window's caption, and a rating button's rated coverage.
#include "DLocale.h"
#include "DRecSet.h"
#include "GLFCoverage.h"
#include "GLFView.h"
#include "allsym.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

#include <algorithm>

using namespace lfsym;

namespace {

enum { txtJointMinimum = 35128, txtJointAttained = 35130, txtJointNoRoom = 35131 };
constexpr double kJointMinimum = 25000, kJointCeiling = 2500000, kJointBound = 9000000;

struct RiderAmount {
  int rider, amount;
};
// Pairs of participant fields whose amounts add up towards a member's ceiling. The joint riders
// are absent, so the joint amount being bounded is not counted against itself.
constexpr RiderAmount kCIRiders[] = {{CI10Enhanced, CI10EnhancedAmount}, {Ci10, CI10Amount},
                                     {CI65Enhanced, CI65EnhancedAmount}, {Ci65, CI65Amount},
                                     {CI75Enhanced, CI75EnhancedAmount}, {Ci75, CI75Amount},
                                     {CI100Enhanced, CI100EnhancedAmount}, {Ci100, CI100Amount}};
// Under these plans the base insured's basic sum insured counts towards the same ceiling as the
// riders.
constexpr int kCIBasePlans[] = {111, 124, 112, 114, 115};

struct ButtonCode {
  int button, code;
};
// Buttons 6153 to 6155 and 6158 are not on the page and have no symbol.
constexpr ButtonCode kRatingCodes[] = {
    {Rating, 101},
    {RateTheAccidentalDeathBenefit, 102},
    {RateTheGuaranteedInsurabilityBenefit, 103},
    {RateTheWaiverOfPremium, 104},
    {RateThe20YearTerm, 107},
    {RateThe10YearTerm, 108},
    {RateTheLevelTermTo65, 109},
    {RateTheEnhancedCI10, 112},
    {RateTheEnhancedCI75, 113},
    {6158, 114},
    {RateTheEnhancedCI100, 115},
    {RateTheCI10, 121},
    {RateTheCI75, 122},
    {RateTheCI100, 123},
    {6153, 127},
    {6154, 128},
    {6155, 129},
    {CriticalIllnessRider13ReturnOfPremiumOnDeathShown, 136},
    {CriticalIllnessRider21ReturnOfPremiumOnDeathShown, 137},
    {RateTheEnhancedCI65, 138},
    {RateTheCI65, 139},
    {RateThe100AccessE, 144},
    {RateTheCI100AccessB, 145},
    {RateTheWaiverOnDeathAndDisability, 150},
    {RateTheJoint10YearTerm, 151},
    {RateTheJoint20YearTerm, 152},
};

}  // namespace

// A -1 in the first slot marks the empty list, so ids have to be filled from the front.
bool GLFCoverageDialogEx::IsParticipantListEmpty() const { return participantIds[0] == -1; }

bool GLFCoverageDialogEx::IsMinParticipantSelected() const { return participantCount >= 2; }

// Walks the shared participant set, which moves its current record. The id is taken beforehand and
// given to Reload at the end, or -1 if there was no record.
bool GLFCoverageDialogEx::IsAnyPartMatchProductCriteria() {
  if (!participantSet) return false;
  const long at = participantRec ? participantRec->GetId() : -1;
  const int product = PeekInt(Product), province = PeekInt(ProvinceOfResidence);
  bool any = false;
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1))
    if (CProductValidation::valideProduct(product, province, participantSet->PeekInt(AgeNearestBirthday))) any = true;
  Reload(at);
  return any;
}

// Works in two passes because all members share one amount: the first finds the lowest bound over
// the members, the second writes it to each of them. A bound of 0 means the rider is refused;
// otherwise it is at least 25,000.
void GLFCoverageDialogEx::ValidateCIJoint() {
  if (!participantSet) return;
  const long at = participantSet->GetIndex();
  double amount = PeekDouble(JointCriticalIllnessAmount);
  if (amount < kJointMinimum) {
    Say(txtJointMinimum, "The minimum amount of coverage is $25,000.");
    amount = kJointMinimum;
    PokeDouble(JointCriticalIllnessAmount, amount);
  }
  const double sumInsured = PeekDouble(BasicSumInsured);
  const int plan = PeekInt(Plan);
  const bool ciPlan = std::find(std::begin(kCIBasePlans), std::end(kCIBasePlans), plan) != std::end(kCIBasePlans);
  // No member may go above the ceiling: the bound starts there at most.
  double bound = std::min(amount, kJointCeiling);
  int members = 0;
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    // A participant with neither joint rider is no member and must not lower the bound.
    if (participantSet->PeekInt(JointCI65) == 0 && participantSet->PeekInt(JointCI65Enhanced) == 0) continue;
    ++members;
    // Example: a base insured with a sum of 2,000,000 under a listed plan and a Ci10 amount of
    // 400,000 totals 2,400,000. That leaves room for 100,000, so a joint amount of 250,000 drops
    // to 100,000 for all members.
    double total = ciPlan && participantSet->PeekInt(BaseInsured) != 0 ? sumInsured : 0;
    for (const RiderAmount& r : kCIRiders)
      if (participantSet->PeekInt(r.rider) != 0) total += participantSet->PeekDouble(r.amount);
    // One member at the ceiling refuses the rider for the whole group, so the walk can stop here.
    if (total >= kJointCeiling) {
      Say(txtJointAttained, "The maximum amount of Guardona coverage has already been attained.");
      bound = 0;
      break;
    }
    const double room = kJointCeiling - total;
    // Some room is left but less than the minimum: a total of 2,480,000 leaves 20,000, which also
    // refuses the rider.
    if (room < kJointMinimum) {
      Say(txtJointNoRoom, "Cannot allocate the minimum sum insured.");
      bound = 0;
      break;
    }
    bound = std::min({bound, amount, room});
  }
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    bool changed = false;
    for (auto [flag, share] : {std::pair{JointCI65, JointCI65Amount}, std::pair{JointCI65Enhanced, JointCI65EnhancedAmount}}) {
      if (participantSet->PeekInt(flag) == 0) continue;
      // A refusal clears the member's flag but leaves the minimum in the amount field, not zero.
      if (bound == 0) participantSet->PokeInt(flag, 0);
      participantSet->PokeDouble(share, bound == 0 ? kJointMinimum : bound);
      changed = true;
    }
    if (changed) participantSet->Flush();
  }
  // The proposal follows its members: a refusal also takes back the joint choice. With no members,
  // or the rider not chosen, the proposal's amount is left alone.
  if (bound == 0) {
    PokeInt(JointCI65Chosen, 0);
    PokeDouble(JointCriticalIllnessAmount, kJointMinimum);
  } else if (members > 0 && PeekInt(JointCI65Chosen) != 0) {
    PokeDouble(JointCriticalIllnessAmount, bound);
  }
  participantSet->Rewind();
  if (at >= 0) participantSet->Goto(at);
}

// Here shown is the proposal's amount field and plan selects the limits, while flag and share are
// fields of each participant.
void GLFCoverageDialogEx::ValidateJointTerm(int shown, int plan, int flag, int share) {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet) return;
  const long at = participantSet->GetIndex();
  double amount = doc->PeekDouble(shown);
  // The upper limit is applied last, so it wins if the two conflict. Assigning inside the call
  // keeps the local amount equal to the stored one for the loop below.
  if (const double least = doc->SIMinAmount(plan); least > amount) PokeDouble(shown, amount = least);
  if (const double most = doc->SIMaxAmount(plan); most < amount) PokeDouble(shown, amount = most);
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    if (participantSet->PeekInt(flag) == 0) continue;
    participantSet->PokeDouble(share, amount);
    participantSet->Flush();
  }
  participantSet->Rewind();
  if (at >= 0) participantSet->Goto(at);
}

// The plan numbers run against the terms: 109 limits the 10-year rider and 108 the 20-year one.
void GLFCoverageDialogEx::ValidateT10Joint() {
  ValidateJointTerm(Joint10YearTermAmountShown, 109, TakesTheJoint10YearTermRider, Joint10YearTermAmount);
}

void GLFCoverageDialogEx::ValidateT20Joint() {
  ValidateJointTerm(Joint20YearTermAmountShown, 108, TakesTheJoint20YearTermRider, Joint20YearTermAmount);
}

// The sheet's caption as the sheet itself builds it: the product's name, the coverage kind's text and the date.
std::string GLFCoverageDialogEx::Title() { return view ? view->SheetCaption() : std::string(); }

// The caption goes to whichever window is active, not necessarily this dialog; without a view it
// becomes empty.
void GLFCoverageDialogEx::refreshTitle() {
  if (TWindow* active = GetWindowPtr(TWindow::GetActiveWindow())) active->SetCaption(Title().c_str());
}

int GLFCoverageDialogEx::getSubsType(int symbol) {
  // One button serves both joint series, so its code depends on the proposal's setting and cannot
  // stand in the table.
  if (symbol == ProposalField51362) return PeekInt(JointCIEnhanced) == 1 ? 148 : 149;
  for (const ButtonCode& b : kRatingCodes)
    if (b.button == symbol) return b.code;
  // A symbol without an entry comes back unchanged.
  return symbol;
}
