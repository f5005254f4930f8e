// The substandard ratings dialog: a participant's ratings edited one rated coverage at a time. The participant
// is the one chosen in the list; its ratings live in its record (16309) and are worked on in the rating set,
// each rating under its coverage code as record id.
#include "GLFSubstandardDialog.h"

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "lftc.h"
#include "owl/win/winuser.h"

using namespace lfsym;

namespace {

enum { txtJointTitle = 17115, txtJointAge = 17116 };
constexpr int kMaxJointAge = 80;

constexpr long Pattern(int high, int low) { return (static_cast<long>(high) << 16) | low; }

}  // namespace

GLFSubstandardDialog::GLFSubstandardDialog(GLFView* view) : GLFIndivDialog(view, "Life_Notice") {}

GLFSubstandardDialog::GLFSubstandardDialog(GLFDocument* document, DDialog* parent, const char* resourceName)
    : GLFIndivDialog(document, parent, resourceName) {}

GLFSubstandardDialog::~GLFSubstandardDialog() = default;

void GLFSubstandardDialog::AfterSelected() { TransferAllToControls(); }

TWindow* GLFSubstandardDialog::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == CoverageSelectedForRating) return new DTypecodeListBox(context);
  // The variable extra's button keeps its text: the field it is named by holds no value of its own.
  if (context.Valid() && context.GetId() == EditTheVariableExtra) return new DPushButton(context);
  return GLFIndivDialog::MakeControl(context);
}

// The participant and its ratings come with the rated years' field, the last of the rating fields set up.
void GLFSubstandardDialog::SetupControl(DDialogContext& context) {
  GLFIndivDialog::SetupControl(context);
  switch (context.GetId()) {
    case PermanentFlatExtraPer1000:
    case TemporaryFlatExtraPer1000: context.SetPattern(Pattern(4, 2)); break;
    case TemporaryFlatExtraDuration:
    case RatingField16149:
    case PercentageRating2Value:
    case PercentageRating2Duration: context.SetPattern(Pattern(3, 0)); break;
    case RatedAgeAdjustmentInYears:
      context.SetPattern(Pattern(2, 0));
      LoadChosen();
      TransferAllToControls();
      break;
    case RatingField49744: context.SetPattern(Pattern(3, 2)); break;
    case PermanentMultiplier:
      PokeInt(PermanentMultiplier, 2);
      TransferAllToControls();
      break;
    default: break;
  }
}

int GLFSubstandardDialog::AvailabilityTest(DDialogContext& context) {
  if (context.GetId() == EditParticipant) {
    const long code = PeekLong(CoverageSelectedForRating);
    DDialogContext* coverages = GetContext(CoverageSelectedForRating);
    if (code <= 0 || (coverages && !IsTypecodeValid(*coverages, static_cast<int>(code)))) return 1;
  }
  return GLFIndivDialog::AvailabilityTest(context);
}

void GLFSubstandardDialog::ControlChange(DDialogContext& context) {
  switch (context.GetId()) {
    case ParticipantBeingEdited: LoadChosen(); break;
    case PermanentFlatExtra:
      if (!PeekInt(PermanentFlatExtra)) PokeDouble(PermanentFlatExtraPer1000, 0.0);
      break;
    case TemporaryFlatExtra:
      if (!PeekInt(TemporaryFlatExtra)) {
        PokeDouble(TemporaryFlatExtraPer1000, 0.0);
        PokeInt(TemporaryFlatExtraDuration, 0);
      }
      break;
    case PercentageRating1:
      if (!PeekInt(PercentageRating1)) PokeDouble(RatingField16149, 0.0);
      break;
    case PercentageRating2:
      if (!PeekInt(PercentageRating2)) {
        PokeDouble(PercentageRating2Value, 0.0);
        PokeInt(PercentageRating2Duration, 0);
      }
      break;
    case RatedAgeAdjustment:
      if (!PeekInt(RatedAgeAdjustment)) {
        PokeInt(RatedAgeAdjustment, 0);
        PokeInt(RatedAgeAdjustmentInYears, 0);
      }
      JointBirthDate();
      break;
    case RatedAgeAdjustmentInYears: JointBirthDate(); break;
    case PercentageExtraRating: case PercentageExtraChoice:
      // The extra becomes what the product prices it by: a rated age or a percentage rating.
      if (GLFDocument* doc = Doc(); doc && participantRec) {
        doc->CalculateExtraRating(participantRec, &ratingSet);
        TransferAllToControls();
      }
      break;
    default: break;
  }
  GLFIndivDialog::ControlChange(context);
}

bool GLFSubstandardDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case EditParticipant: return EditRating();
    case SaveParticipant: return SaveRatings();
    case AbortParticipant: return AbortRating();
    case EditTheVariableExtra: return EditVariableExtra();
    default: return GLFIndivDialog::BnClicked(context);
  }
}

int GLFSubstandardDialog::GridCode(int ratedCoverage, int plan) {
  if (ratedCoverage != lftc::LFRATINGCOVERAGES::BaseCoverage) return ratedCoverage;
  switch (plan) {
    case 108: return 107;
    case 109: return 108;
    case 111: return 112;
    default: return 114;
  }
}

int GLFSubstandardDialog::RunGrid(GLFVariableRatingGrid& grid) { return grid.Execute(); }

bool GLFSubstandardDialog::LoadChosen() {
  GLFDocument* doc = Doc();
  if (!doc || !LoadParticipant(Selected())) return false;
  doc->ReadRatings(participantRec, ratingSet);
  return true;
}

// A coverage without a rating gets one: its code, no variable extra and an empty table.
bool GLFSubstandardDialog::EditRating() {
  if (!Doc() || !LoadChosen()) return true;
  EditLoadedRating();
  return true;
}

void GLFSubstandardDialog::EditLoadedRating() {
  const long code = PeekLong(CoverageSelectedForRating);
  if (!ratingSet.Goto(code) || !ratingSet.Valid()) {
    ratingSet.Append();
    ratingSet.AssignId(code);
    ratingSet.PokeLong(RatedCoverageCode, code);
    ratingSet.PokeInt(PermanentVariableExtra, 0);
    ratingSet.PokeInt(PercentageExtraRating, 0);
    ratingSet.PokeInt(PercentageExtraChoice, 1);
    EmptyVariableExtra(ratingSet);
    ratingSet.Flush();
    ratingSet.Goto(code);
  }
  PokeInt(PermanentVariableExtra, ratingSet.PeekInt(PermanentVariableExtra));
  PokeInt(PermanentMultiplier, ratingSet.PeekInt(PermanentMultiplierExtra) ? ratingSet.PeekInt(PermanentMultiplier) : 2);
  editing = true;
  TransferAllToControls();
  if (HWindow) HideTestAll();
}

// The ratings stored in the participant and the participant in the set; a joint equal age over the maximum is
// told and keeps the rating in edit. The dialog stays open for the next rating.
bool GLFSubstandardDialog::SaveRatings() {
  GLFDocument* doc = Doc();
  editing = false;
  if (!doc) return true;
  if (!DDialog::ValidateAll()) {
    editing = true;
    return true;
  }
  ratingSet.Flush();
  DMemRecSet before(LoadSymTable("LFSUBSTD"), nullptr);
  const bool hadBefore = doc->ReadRatings(participantRec, before);
  doc->WriteRatings(participantRec, ratingSet);
  StoreParticipant();
  doc->UpdateDuration();
  TransferAllToControls();
  RefillList();
  if (doc->GetScenarioType() != GLFDocument::kScenarioSingleLife && doc->GetJointEqualAge() > kMaxJointAge) {
    if (!KeepsRefusedRating()) {
      // The participant's stored ratings go back to what they were; the rating stays in edit.
      if (!hadBefore) before.Zap();
      doc->WriteRatings(participantRec, before);
      StoreParticipant();
      doc->UpdateDuration();
    }
    TPropertyPage::MessageBox(
        Text(txtJointAge, " The addition of a Rated Age Adjustment of this amount to this insured would cause the "
                          "Joint Equivalent Age maximum of 80 to be exceeded. An insured of this age (in "
                          "combination with the insureds previously specified) is not allowed.").c_str(),
        Text(txtJointTitle, "Joint Equivalent Age/Rated Age Adjustment Maximum Exceeded.").c_str(), MB_OK);
    editing = true;
  }
  if (HWindow) HideTestAll();
  return true;
}

// The entry cleared; the percentage extra and the ratings kept in the participant are left as they are.
bool GLFSubstandardDialog::AbortRating() {
  editing = false;
  for (int f : {PermanentFlatExtra, TemporaryFlatExtra, PercentageRating1, PercentageRating2, RatedAgeAdjustment,
                PermanentMultiplierExtra, PermanentVariableExtra, TemporaryFlatExtraDuration,
                PercentageRating2Duration, RatedAgeAdjustmentInYears})
    PokeInt(f, 0);
  for (int f : {PermanentFlatExtraPer1000, TemporaryFlatExtraPer1000, RatingField16149, PercentageRating2Value})
    PokeDouble(f, 0.0);
  TransferAllToControls();
  if (HWindow) HideTestAll();
  return true;
}

// The table of the rating in hand; its rows are kept only when it has some.
bool GLFSubstandardDialog::EditVariableExtra() {
  GLFDocument* doc = Doc();
  if (!doc || !ratingSet.Valid()) return true;
  const int code = GridCode(static_cast<int>(ratingSet.PeekLong(RatedCoverageCode)), PeekInt(Plan));
  GLFVariableRatingGrid grid(doc, this, "LF_Grid_Rating", GetModule(), Age(), code, &ratingSet);
  RunGrid(grid);
  DRecSet* rows = grid.GetRowSet();
  if (rows && rows->GetRecordCount() > 0) {
    DBlobClipBuffer block(1, 1);
    rows->Rewind();
    if (rows->PutAllInClipBuffer(block)) {
      block.Reset();
      ratingSet.Poke(PermanentVariableExtraRows, block);
      ratingSet.Flush();
    }
  }
  return true;
}

void GLFSubstandardDialog::JointBirthDate() {
  GLFDocument* doc = Doc();
  if (!doc || doc->GetScenarioType() == GLFDocument::kScenarioSingleLife) return;
  if (Age() + PeekInt(RatedAgeAdjustmentInYears) > kMaxJointAge) return;
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  PokeJulian(FirstClientsBirthDate, TJulian(AdjustJulianByModPeriods(effective, -doc->GetJointEqualAge(), 1)));
}
