// The rating dialog of the coverage tab and the express dialog: the participant's ratings edited one rated
// coverage at a time, with the substandard dialog's fields and rules; the participant and the opening edit
// follow the template and the coverage it was opened for.
#include "GLFRatingDialog.h"

#include <cstring>

#include "DDialogContext.h"
#include "LFDOCUM.h"
#include "LFOneOf.h"
#include "lfsym.h"
#include "lftc.h"
#include "owl/win/winuser.h"

using namespace lfsym;

namespace {

enum { txtMessage = 1250, txtSaveRating = 17152 };
constexpr long kBaseCoverage = lftc::LFRATINGCOVERAGES::BaseCoverage;

}  // namespace

// Only the template named LF_DLG_RATING turns singleLife on; the null test has to come first
// because strcmp must not be given a null pointer.
GLFRatingDialog::GLFRatingDialog(GLFDocument* document, DDialog* parent, const char* resourceName, long start)
    : GLFSubstandardDialog(document, parent, resourceName),
      startCoverage(start),
      singleLife(resourceName && std::strcmp(resourceName, "LF_DLG_RATING") == 0) {}

bool GLFRatingDialog::IsJointRiderCode(long code) { return OneOf(static_cast<int>(code), {148, 149, 151, 152}); }

// The base class sets up the controls before the requested coverage is selected in them. Editing
// then starts at once for policy type 1 or for a coverage other than the base one. Joint rider
// codes, and the base coverage under other policy types, wait for a participant to be picked.
void GLFRatingDialog::SetupWindow() {
  GLFSubstandardDialog::SetupWindow();
  PokeLong(CoverageSelectedForRating, startCoverage);
  TransferToControl(CoverageSelectedForRating);
  if (IsJointRiderCode(startCoverage)) return;
  const bool single = PeekInt(PolicyType) == 1;
  if (single || startCoverage != kBaseCoverage) Press(EditTheRating);
}

bool GLFRatingDialog::Edit() {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet || !participantRec) return true;
  participantSet->Rewind();
  // With singleLife on, the participant comes from the document's CoverageParticipant, not from
  // the choice in the list.
  const long id = singleLife ? doc->PeekLong(CoverageParticipant) : Selected();
  if (!LoadParticipant(id)) return true;
  if (doc->PeekLong(CoverageSelectedForRating) == kBaseCoverage && participantRec->PeekInt(BaseInsured) == 0)
    return true;
  // EditLoadedRating looks the coverage up in ratingSet, so the set has to hold this participant's
  // ratings before that call.
  doc->ReadRatings(participantRec, ratingSet);
  EditLoadedRating();
  return true;
}

bool GLFRatingDialog::StaysOpen() {
  return IsJointRiderCode(startCoverage) || (PeekInt(PolicyType) != 1 && startCoverage == kBaseCoverage);
}

bool GLFRatingDialog::Save() {
  SaveRatings();
  // SaveRatings clears editing but sets it again when validation fails or the joint equal age
  // exceeds 80, so a rating still in edit keeps the dialog open.
  if (!StaysOpen() && !editing) {
    closed = true;
    if (HWindow) CmOk();
  }
  return true;
}

bool GLFRatingDialog::Abort() {
  AbortRating();
  // AbortRating leaves the percentage extra alone; here it returns to 0 and choice 1, the values a
  // new rating starts with. The second transfer is needed because the one in AbortRating ran
  // before these two pokes.
  PokeInt(PercentageExtraRating, 0);
  PokeInt(PercentageExtraChoice, 1);
  TransferAllToControls();
  return true;
}

bool GLFRatingDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case EditTheRating: return Edit();
    case SaveParticipant: return Save();
    case AbortParticipant: return Abort();
    default: return GLFSubstandardDialog::BnClicked(context);
  }
}

bool GLFRatingDialog::ValidateAll() {
  if (!editing) return GLFSubstandardDialog::ValidateAll();
  if (Say(txtSaveRating, "Do you want to save rating information?", txtMessage, "SH0016 Message", MB_OKCANCEL) !=
      IDOK)
    return false;
  if (!DDialog::ValidateAll()) return false;
  // Cleared before the save is pressed, so that a further ValidateAll during the save takes the
  // first branch and does not ask the question again.
  editing = false;
  Press(SaveParticipant);
  return true;
}

bool GLFRatingDialog::IsJointCIMember() {
  return participantRec && (participantRec->PeekInt(JointCI65Enhanced) != 0 || participantRec->PeekInt(JointCI65) != 0);
}

int GLFRatingDialog::AvailabilityTest(DDialogContext& context) {
  if (context.GetId() != EditTheRating) return GLFSubstandardDialog::AvailabilityTest(context);
  if (editing) return 1;
  if (startCoverage == 148 || startCoverage == 149) {
    if (IsJointCIMember()) return 0;
    return GLFIndivDialog::AvailabilityTest(context);
  }
  // A base insured gets 0 before the coverage is looked at; for others, a code of 0 or less, or
  // one not valid in the coverage list, gives 1.
  if (participantRec && participantRec->PeekInt(BaseInsured) != 0) return 0;
  const long code = PeekLong(CoverageSelectedForRating);
  DDialogContext* coverages = GetContext(CoverageSelectedForRating);
  if (code <= 0 || (coverages && !IsTypecodeValid(*coverages, static_cast<int>(code)))) return 1;
  return 0;
}

void GLFRatingDialog::DoubleClick(DDialogContext& context) {
  if (context.GetId() != ParticipantBeingEdited) return;
  if (LoadChosen()) {
    const bool single = PeekInt(PolicyType) == 1;
    if (!single) {
      if (participantRec->PeekInt(BaseInsured) != 0) Press(EditTheRating);
    } else if (IsJointRiderCode(startCoverage)) {
      if (IsJointCIMember()) Press(EditTheRating);
      if (participantRec->PeekInt(TakesTheJoint10YearTermRider) != 0 ||
          participantRec->PeekInt(TakesTheJoint20YearTermRider) != 0)
        Press(EditTheRating);
    } else {
      Press(EditTheRating);
    }
  }
  if (HWindow) HideTestAll();
}
