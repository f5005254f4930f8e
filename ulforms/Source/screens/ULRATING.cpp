// The rating dialogs: loading an insured and its ratings, showing and storing one rating, the field rules,
// the percentage rule on MISCVKUL.ERF, Edit/Save/Abort and the one-rating form of the coverage page.
#include <cstring>
#include <iterator>
#include <string>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DSpinner.h"
#include "Dates.h"
#include "GULGrids.h"
#include "GULRating.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "base/AppConfig.h"
#include "owl/win/winuser.h"
#include "rates/ZT1RATE.h"
#include "ulsym.h"
#include "ultc.h"

// Marks the owner with '>' and the base insured with '*', then shows the company name when
// UL_IT_IIndivType is 2, otherwise first and last name.
const char* GULRatingDialog::szBaseTemplate =
    "@if(UL_IB_IOwner, '>', ' ')@if(UL_IB_IBaseInsured, '*', ' ')@stuff(@if(UL_IT_IIndivType=2, UL_IS_ICompanyName, "
    "@string('~UL_IS_IFName ~UL_IS_ILName')))";
const char* GULRatingDialogEx::szTEMPLATE =
    "@Font('Arial',8) @stuff(@if(UL_IT_IIndivType=2, UL_IS_ICompanyName, @string('~UL_IS_IFName ~UL_IS_ILName "
    "(~UL_II_AgeNB)')))";

namespace {


// The rating's fields as the dialog shows them; the amounts, the multiplier and the percentage are doubles
// (copied as integers they would lose their fractions).
constexpr int kShown[] = {ulsym::PermanentFlatExtraChosen, ulsym::TemporaryFlatExtraChosen, ulsym::SecondPermanentValueChosen, ulsym::RatingFlag4510, ulsym::RatedAgeAdjustmentChosen, ulsym::PermanentFlatExtra, ulsym::TemporaryFlatExtra, ulsym::TemporaryDuration, ulsym::RatingAmount4515, ulsym::RatingAmount4517,
                          ulsym::RatingValue4512, ulsym::RatedAgeAdjustment, ulsym::MultiplierChosen, ulsym::Multiplier, ulsym::VariableExtraChosen, ulsym::PercentageExtraChosen, ulsym::PercentageExtraChoice, ulsym::PercentageAgeAdjustment, ulsym::PercentageExtraValue};
// The range test leans on the numeric order of the symbol ids: whatever is numbered from
// PermanentFlatExtra to RatingAmount4517 is copied as a double. Renumbering those symbols, or
// adding one between them, changes how a field is read and written in ShowRating and in Save.
bool IsAmount(int id) { return (id >= ulsym::PermanentFlatExtra && id <= ulsym::RatingAmount4517) || id == ulsym::Multiplier || id == ulsym::PercentageExtraValue; }

// Copies the current record of one manager over the current record of the other through a binary
// image. If the source cannot give its image, the target stays untouched. It runs both ways: from
// the list of insureds into the working insured, and back.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBinaryClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

// Types 148 and 149 differ from the rest in the one-rating form: they filter the single-life list
// by age, do not start in edit mode, have their own availability answers and keep the page open
// after Save.
bool IsOwnRule(long type) { return type == 148 || type == 149; }

}  // namespace

GULRatingDialog::GULRatingDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}
GULRatingDialog::GULRatingDialog(GULDocument* document, DDialog* parent, const char* resourceName)
    : GULBaseDialog(document, parent, resourceName) {}
GULRatingDialog::~GULRatingDialog() = default;

// Prefers the dialog's own validator for the message text; when that is absent or of another
// class, the static lookup takes the text by way of the document.
std::string GULRatingDialog::Text(int id) const {
  auto* v = dynamic_cast<GULValidator*>(GetValidator());
  return v ? v->MessageText(id) : GULValidator::MessageText(GetULDocument(), id);
}

// With this template the insured to edit comes from the document's ParticipantSelector instead of
// the dialog's list; see EditParticipant in BnClicked.
bool GULRatingDialog::IsSingleTemplate() const { return std::strcmp(GetDialogName(), "UL_DLG_RATING") == 0; }

int GULRatingDialog::NearestAge() const {
  return CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(ulsym::BirthDate)), static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)));
}

// Runs the click rules of a button from code. When the dialog has no context for the id, a
// temporary one is built on the document, with a null window if there is no such control, so the
// rule still runs on a template without that button. An existing context is copied first, so the
// handler works on the copy.
bool GULRatingDialog::Press(int id) {
  if (DDialogContext* c = GetContext(id)) {
    DDialogContext copy = *c;
    return BnClicked(copy);
  }
  DContext bound(GetDocument(), id);
  DDialogContext made(this, HWindow ? ::GetDlgItem(HWindow, id) : nullptr, bound, 0);
  return BnClicked(made);
}

// Asks the availability rules about a control in the same way as Press, with a temporary context
// if the dialog has none for the id.
int GULRatingDialog::Availability(int id) {
  if (DDialogContext* c = GetContext(id)) {
    DDialogContext copy = *c;
    return AvailabilityTest(copy);
  }
  DContext bound(GetDocument(), id);
  DDialogContext made(this, HWindow ? ::GetDlgItem(HWindow, id) : nullptr, bound, 0);
  return AvailabilityTest(made);
}

// Runs the change rules of a field without the user having changed it; set-up and Save use it to
// reload the insured and the ratings.
void GULRatingDialog::React(int id) {
  if (DDialogContext* c = GetContext(id)) {
    DDialogContext copy = *c;
    ControlChange(copy);
    return;
  }
  DContext bound(GetDocument(), id);
  DDialogContext made(this, HWindow ? ::GetDlgItem(HWindow, id) : nullptr, bound, 0);
  ControlChange(made);
}

// Copies the current row of the list into the working record and gives that record the row's index
// as its id. PutBackInsured relies on this id to find the row again, so the two steps belong
// together.
void GULRatingDialog::LoadInsured() {
  if (!m_pIndivs || !m_pIndiv) return;
  CopyRecord(m_pIndivs, m_pIndiv);
  m_pIndiv->AssignId(m_pIndivs->GetIndex());
}

// Rebuilds m_Ratings from the block held in the working insured, so LoadInsured has to come first.
// The old rows are zapped before anything is read: an insured without ratings ends with an empty
// set, not with those of the insured before.
void GULRatingDialog::LoadRatings() {
  m_Ratings.Zap();
  DBlobClipBuffer block(1, 1);
  if (m_pIndiv && m_pIndiv->Request(ulsym::Ratings, block)) {
    block.Reset();
    if (block.GetBytesUsed() != 0) m_Ratings.GetAllFromClipBuffer(block);
  }
  // The rating type becomes the record id. That is what lets the callers find a rating with
  // Goto(type); for example Goto(101) lands on the rating whose CoverageRated is 101.
  for (bool more = m_Ratings.Rewind() && m_Ratings.Skip(1); more && m_Ratings.Valid(); more = m_Ratings.Skip(1))
    m_Ratings.AssignId(m_Ratings.PeekLong(ulsym::CoverageRated));
}

// Pokes the fields of the current rating into the dialog. The caller must have placed m_Ratings on
// the wanted record.
void GULRatingDialog::ShowRating() {
  for (int id : kShown) {
    if (IsAmount(id)) PokeDouble(id, m_Ratings.PeekDouble(id));
    else PokeInt(id, m_Ratings.PeekInt(id));
  }
}

// Writes back in two stages: all the ratings go as one block into the working insured, then the
// whole insured goes into its row of the list. Edits in m_Ratings reach the list by this route, so
// leaving it out drops them at the next LoadRatings.
void GULRatingDialog::StoreRatings() {
  if (!m_pIndiv || !m_pIndivs) return;
  DBlobClipBuffer out(1, 1);
  m_Ratings.PutAllInClipBuffer(out);
  out.Reset();
  m_pIndiv->Poke(ulsym::Ratings, out);
  PutBackInsured();
}

void GULRatingDialog::PutBackInsured() {
  if (!m_pIndiv || !m_pIndivs) return;
  m_pIndivs->Rewind();
  // If the row can no longer be found by its id, nothing is copied, so no other insured is
  // overwritten.
  if (!m_pIndivs->Goto(m_pIndiv->GetId()) || !m_pIndivs->Valid()) return;
  CopyRecord(m_pIndiv, m_pIndivs);
  m_pIndivs->Flush();
}

// Derives the first person's birth date for a joint proposal by moving the effective date back by
// the joint equal age. The date is left alone when the rated age passes 80: a nearest age of 70
// with an adjustment of 10 gives 80 and is still worked out, with 11 it is not.
void GULRatingDialog::JointDateRule() {
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  if (NearestAge() + PeekInt(ulsym::RatedAgeAdjustment) > 80) return;
  const LONG date = static_cast<LONG>(PeekJulian(ulsym::EffectiveDate));
  PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(AdjustJulianByModPeriods(date, -doc->GetJointEqualAge(), 1)));
}

// ---- set-up

TWindow* GULRatingDialog::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == ulsym::ParticipantEdited) {
    auto* list = new DQueryListBox(context);
    list->SetDataSource(m_pIndivs);
    list->SetTemplate(szBaseTemplate);
    return list;
  }
  // The rating's switches are integers and the buttons plain symbols: the control follows the template's
  // window, as the other universal-life pages do.
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  const std::string kind = window && ::GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
  if (context.Valid() && kind == "Button") {
    // The low four bits of a button's style hold its kind, so the other style flags are masked off
    // before comparing.
    const LONG style = ::GetWindowLongA(window, GWL_STYLE) & 0x0F;
    if (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) return new DCheckBox(context);
    // A push button whose context code is 113 is left to DDialog::MakeControl below.
    if ((style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) && context.GetCode() != 113) return new DPushButton(context);
  }
  if (context.Valid() && kind == "ScrollBar" && context.GetId() == ulsym::MultiplierExtraField) return new DSpinner(context);
  if (context.Valid() && kind == "ComboBox" && context.GetCode() == 103) return new DTypecodeComboBox(context);
  return DDialog::MakeControl(context);
}

void GULRatingDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  switch (context.GetId()) {
    case ulsym::ParticipantEdited:
      m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (m_pList) {
        m_pList->SetDataSource(m_pIndivs);
        m_pList->SetTemplate(szBaseTemplate);
      }
      // The dialog starts on the first insured of the list. The working record has to be filled
      // before TransferAllToControls shows its fields.
      if (m_pIndivs && m_pIndivs->Rewind() && m_pIndivs->Skip(1) && m_pIndivs->Valid()) LoadInsured();
      TransferAllToControls();
      // A missing or negative selection is normalised to 0, the value that the later Goto on the
      // list will use.
      if (PeekLong(ulsym::ParticipantEdited) <= 0) PokeLong(ulsym::ParticipantEdited, 0);
      break;
    // Setting up the rating type reloads the selected insured with its ratings, so m_Ratings is
    // filled before a type is chosen.
    case ulsym::RatingCode: React(ulsym::ParticipantEdited); break;
    case ulsym::RatedAgeAdjustment: context.SetPattern(0x20000); break;
    case ulsym::Multiplier: context.SetPattern(0x10000); break;  // the multiplier, a whole number
    case ulsym::RatingValue4512: case ulsym::TemporaryDuration: case ulsym::RatingAmount4515: case ulsym::RatingAmount4517: context.SetPattern(0x30000); break;
    case ulsym::PermanentFlatExtra: case ulsym::TemporaryFlatExtra: context.SetPattern(0x40002); break;
    default: break;
  }
}

// ---- field rules

void GULRatingDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  // For the check boxes this means the box was cleared; the cases for other fields do not use it.
  // Clearing a box resets the values that belong to it, so a rating is not saved with an amount
  // behind an unticked box.
  const bool off = PeekInt(id) == 0;
  switch (id) {
    case ulsym::ParticipantEdited:
      if (m_pIndivs && m_pIndivs->Rewind() && m_pIndivs->Goto(PeekLong(ulsym::ParticipantEdited)) && m_pIndivs->Valid()) {
        LoadInsured();
        LoadRatings();
      }
      break;
    case ulsym::RatingCode:
      // Skipped while editing: a reload would replace m_Ratings and lose the record that Save is
      // going to write into.
      if (!m_bEditing && m_pIndivs && m_pIndivs->Rewind() && m_pIndivs->Goto(PeekLong(ulsym::ParticipantEdited)) && m_pIndivs->Valid()) {
        // The reload moves the record pointer, so the position is noted here and restored below
        // once the chosen rating has been shown. If the insured has no rating of that type, the
        // fields keep what they showed.
        const long at = m_Ratings.GetIndex();
        LoadInsured();
        LoadRatings();
        if (m_Ratings.Rewind() && m_Ratings.Goto(PeekLong(ulsym::RatingCode)) && m_Ratings.Valid()) ShowRating();
        m_Ratings.Rewind();
        if (at >= 0) m_Ratings.Goto(at);
      }
      break;
    case ulsym::PermanentFlatExtraChosen: if (off) PokeDouble(ulsym::PermanentFlatExtra, 0.0); break;
    case ulsym::SecondPermanentValueChosen: if (off) PokeDouble(ulsym::RatingAmount4515, 0.0); break;
    case ulsym::TemporaryFlatExtraChosen:
      if (off) { PokeDouble(ulsym::TemporaryFlatExtra, 0.0); PokeInt(ulsym::TemporaryDuration, 0); }
      break;
    case ulsym::RatingFlag4510:
      if (off) { PokeDouble(ulsym::RatingAmount4517, 0.0); PokeInt(ulsym::RatingValue4512, 0); }
      break;
    case ulsym::RatedAgeAdjustmentChosen:
      if (off) {
        PokeInt(ulsym::RatedAgeAdjustment, 0);
        // The adjustment has already been set to 0 above, so the date rule for two lives works
        // with the unadjusted nearest age.
        if (doc && doc->GetScenarioType() == GULDocument::kSingleLife) PokeInt(ulsym::Value4391, 0);
        else JointDateRule();
      }
      break;
    case ulsym::RatedAgeAdjustment: {
      const int years = PeekInt(ulsym::RatedAgeAdjustment);
      // An adjustment outside 0 to 20 is not passed on: 20 goes into Value4391, while 21 leaves
      // Value4391 and the joint date as they were.
      if (years >= 0 && years <= 20) {
        PokeInt(ulsym::Value4391, years);
        if (doc && doc->GetScenarioType() != GULDocument::kSingleLife) JointDateRule();
      }
      break;
    }
    case ulsym::Multiplier:
      // The multiplier can be 2 or 3; an entry such as 1, 5 or an empty 0 turns into 2.
      if (PeekInt(ulsym::Multiplier) != 2 && PeekInt(ulsym::Multiplier) != 3) PokeInt(ulsym::Multiplier, 2);
      break;
    case ulsym::MultiplierExtraField: context.SetPattern(0x30002); break;
    case ulsym::PercentageExtraChosen: case ulsym::PercentageExtraChoice: CalculateExtraRating(); break;
    default: break;
  }
  DDialog::ControlChange(context);
}

// Turns the percentage choice into another kind of extra, depending on the rating type. For types
// 101 and 113 a rate table converts it into years added to the age; for the others it becomes an
// amount of 0.25 per step. Clearing the box takes back the same fields, including their check
// boxes.
void GULRatingDialog::CalculateExtraRating() {
  const long type = PeekLong(ulsym::RatingCode);
  const int code = PeekInt(ulsym::PercentageExtraChoice);
  if (PeekInt(ulsym::PercentageExtraChosen) != 0 && (type == 101 || type == 113)) {
    CAppConfig* config = CAppConfig::GetInstance();
    const char* rates = config ? config->GetAppPath(CAppConfig::RATES) : "";
    std::string folder = rates ? rates : "";
    // A folder name longer than 254 characters is dropped and the table is then looked up with an
    // empty folder.
    if (folder.size() > 254) folder.clear();
    const int cls = m_pIndiv ? m_pIndiv->PeekInt(ulsym::RiskClass) : 0;
    // Maps the risk class to the table's key: classes 3 to 5 read with 2, classes 6 and 7 with 1,
    // and the rest, including a missing insured, with 99.
    const int risk = cls >= 3 && cls <= 5 ? 2 : cls == 6 || cls == 7 ? 1 : 99;
    double value = 0.0;
    bool read = false;
    if (HRATEFILE file = RATEIO_Initialize(folder.c_str(), "MISCVKUL.ERF", "", 0)) {
      read = RATEIO_Read_Table(file, RATEIO_OUT_DOUBLE, "RATED_AGE_ADJUSTMENT", m_pIndiv ? m_pIndiv->PeekInt(ulsym::Age) : 0,
                               m_pIndiv ? m_pIndiv->PeekInt(ulsym::Sex) : 0, risk, code, 1, 1, 1, 1, 1, 1, &value) == 0;
      RATEIO_Terminate(file);
    }
    // A table that cannot be read leaves the adjustment as it was.
    if (!read) return;
    // The cast cuts the fraction off, so a table value of 4.9 adds 4 years.
    const int years = static_cast<int>(value);
    PokeInt(ulsym::PercentageAgeAdjustment, years);
    PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
    PokeInt(ulsym::RatedAgeAdjustment, years);
    // This goes straight into the working insured and not through a dialog field; choice 3 stores
    // 0.75.
    if (m_pIndiv) m_pIndiv->PokeDouble(ulsym::PercentageExtra, code * 0.25);
  } else if (PeekInt(ulsym::PercentageExtraChosen) != 0) {
    // Choice 3 gives 0.75 here and again in RatingAmount4515, whose box is ticked so that the
    // amount counts as chosen.
    PokeDouble(ulsym::PercentageExtraValue, code * 0.25);
    PokeInt(ulsym::SecondPermanentValueChosen, 1);
    PokeDouble(ulsym::RatingAmount4515, code * 0.25);
  } else if (type == 101 || type == 113) {
    PokeInt(ulsym::RatedAgeAdjustmentChosen, 0);
    PokeInt(ulsym::RatedAgeAdjustment, 0);
    PokeInt(ulsym::PercentageAgeAdjustment, 0);
  } else {
    PokeInt(ulsym::SecondPermanentValueChosen, 0);
    PokeDouble(ulsym::RatingAmount4515, 0.0);
  }
}

// ---- buttons

bool GULRatingDialog::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return false;
  const long type = PeekLong(ulsym::RatingCode);
  switch (context.GetId()) {
    case ulsym::EditParticipant: {
      m_pIndivs->Rewind();
      // The single template has its insured picked on the page behind it, so the number is taken
      // from the document; otherwise the list in this dialog decides.
      const long insured = IsSingleTemplate() ? doc->PeekLong(ulsym::ParticipantSelector) : PeekLong(ulsym::ParticipantEdited);
      if (m_pIndivs->Goto(insured) && m_pIndivs->Valid()) {
        LoadInsured();
        // Type 101 can be edited for a base insured only. For anyone else the click counts as
        // handled, but edit mode is not entered.
        if (type == 101 && m_pIndiv->PeekInt(ulsym::BaseInsured) == 0) {
          SetFocusToControl(ulsym::MultiplierChosen);
          return true;
        }
        LoadRatings();
        m_Ratings.Rewind();
        // A first rating of this type gets its record here. Id and CoverageRated must both hold
        // the type, since LoadRatings later rebuilds the id from CoverageRated. The new record
        // lives in m_Ratings alone until Save stores the block.
        if (!m_Ratings.Goto(type) || !m_Ratings.Valid()) {
          m_Ratings.Append();
          m_Ratings.AssignId(type);
          m_Ratings.PokeLong(ulsym::CoverageRated, type);
          m_Ratings.PokeInt(ulsym::PercentageExtraChoice, 1);
          DBlobClipBuffer empty(1, 1);
          m_Ratings.Poke(ulsym::VariableExtraByYear, empty);
          m_Ratings.Flush();
        }
        // What Save gives back when the joint equivalent age is refused.
        m_iKeptRated = PeekInt(ulsym::Value4391);
        m_lKeptBirth = static_cast<LONG>(PeekJulian(ulsym::FirstPersonsBirthDate));
        // Set before the fields are filled: with the flag up, the change rule of RatingCode does
        // not reload m_Ratings, which stays on the record being edited.
        m_bEditing = true;
        TransferAllToControls();
        ShowRating();
        if (PeekInt(ulsym::MultiplierChosen) == 0) PokeInt(ulsym::Multiplier, 2);
      }
      SetFocusToControl(ulsym::MultiplierChosen);
      return true;
    }
    // Leaves edit mode and empties the entry fields without calling StoreRatings, so the block in
    // the insured stays as it was last saved.
    case ulsym::ParticipantButton4010:
      m_bEditing = false;
      m_Ratings.Rewind();
      for (int id : {ulsym::PermanentFlatExtraChosen, ulsym::TemporaryFlatExtraChosen, ulsym::SecondPermanentValueChosen, ulsym::RatingFlag4510, ulsym::VariableExtraChosen, ulsym::RatedAgeAdjustmentChosen}) PokeInt(id, 0);
      PokeDouble(ulsym::PermanentFlatExtra, 0.0);
      PokeDouble(ulsym::TemporaryFlatExtra, 0.0);
      PokeInt(ulsym::TemporaryDuration, 0);
      PokeDouble(ulsym::RatingAmount4515, 0.0);
      PokeDouble(ulsym::RatingAmount4517, 0.0);
      PokeInt(ulsym::RatingValue4512, 0);
      PokeInt(ulsym::RatedAgeAdjustment, 0);
      SetFocusToControl(ulsym::RatingCode);
      return true;
    case ulsym::SaveParticipant: {
      // The flag is lowered first so that ValidateAll makes just the field checks; with it up,
      // ValidateAll would ask the user and press Save again. A failed check raises it once more
      // and the edit goes on.
      m_bEditing = false;
      if (!ValidateAll()) {
        m_bEditing = true;
        return true;
      }
      // The insured as it was (its ratings included), for a refused joint equivalent age.
      DBinaryClipBuffer insured(1, 1);
      // This image must be taken before anything below is poked into the insured; it is the state
      // a refusal returns to.
      const bool kept = m_pIndiv->PutInClipBuffer(insured);
      for (int id : {ulsym::PermanentFlatExtraChosen, ulsym::TemporaryFlatExtraChosen, ulsym::SecondPermanentValueChosen, ulsym::RatingFlag4510, ulsym::RatedAgeAdjustmentChosen, ulsym::PermanentFlatExtra, ulsym::TemporaryFlatExtra, ulsym::TemporaryDuration, ulsym::RatingAmount4515, ulsym::RatingAmount4517, ulsym::RatingValue4512, ulsym::RatedAgeAdjustment, ulsym::MultiplierChosen, ulsym::Multiplier, ulsym::VariableExtraChosen, ulsym::PercentageExtraChosen,
                     ulsym::PercentageExtraChoice, ulsym::PercentageAgeAdjustment, ulsym::PercentageExtraValue}) {
        if (IsAmount(id)) m_Ratings.PokeDouble(id, PeekDouble(id));
        else m_Ratings.PokeInt(id, PeekInt(id));
      }
      m_Ratings.Flush();
      const long rated = m_Ratings.PeekLong(ulsym::CoverageRated);
      // Type 101, and type 113 for an insured who is not the base insured, also leave the age
      // adjustment on the insured itself. With a nearest age of 45 and 5 years added, the rated
      // age for the reports becomes 50.
      if ((rated == 113 && m_pIndiv->PeekInt(ulsym::BaseInsured) == 0) || rated == 101) {
        m_pIndiv->PokeInt(ulsym::RatedAgeAdjustmentImported, PeekInt(ulsym::RatedAgeAdjustmentChosen));
        if (PeekInt(ulsym::RatedAgeAdjustmentChosen) != 0) m_pIndiv->PokeInt(ulsym::RatedAgeForTheReports, NearestAge() + PeekInt(ulsym::RatedAgeAdjustment));
      }
      StoreRatings();
      if (m_pList) m_pList->Refill();
      // The limit is tested after storing, on the joint equal age the document then gives: 80
      // passes, 81 is refused and rolled back. Single-life proposals skip the test.
      if (doc->GetScenarioType() != GULDocument::kSingleLife && doc->GetJointEqualAge() > 80) {
        // Not left stored: the rating, the insured, 4391 and 4310 go back; the fields keep what was typed.
        if (kept) {
          double typed[std::size(kShown)];
          // The entries are read before the rollback and poked back after it, so the user can
          // correct them. Doubles hold the integer fields exactly, which makes the cast back
          // lossless.
          for (size_t i = 0; i < std::size(kShown); ++i) typed[i] = PeekDouble(kShown[i]);
          insured.Reset();
          m_pIndiv->GetFromClipBuffer(insured);
          PutBackInsured();
          LoadRatings();
          m_Ratings.Rewind();
          m_Ratings.Goto(rated);
          for (size_t i = 0; i < std::size(kShown); ++i) {
            if (IsAmount(kShown[i])) PokeDouble(kShown[i], typed[i]);
            else PokeInt(kShown[i], static_cast<int>(typed[i]));
          }
        }
        doc->PokeInt(ulsym::Value4391, m_iKeptRated);
        doc->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(m_lKeptBirth));
        ::MessageBoxA(HWindow, Text(4737).c_str(), Text(4736).c_str(), MB_OK);
        m_bEditing = true;
      }
      // Reached with the flag down only when the rating was kept. The riders are then updated and
      // the insured is read again from the list; after a refusal the edit simply continues.
      if (!m_bEditing) {
        doc->UpdateRiders();
        React(ulsym::ParticipantEdited);
      }
      SetFocusToControl(ulsym::RatingCode);
      return true;
    }
    case ulsym::VariableExtraButton: {
      // The rows go into the rating only after OK: the grid keeps no image of them, so Cancel must not store.
      if (!m_Ratings.Valid()) return false;
      ULGridRecord record(doc);
      // The grid works on the current rating, with the nearest age and the rating's type. Rows
      // accepted with OK go into m_Ratings and reach the insured when Save stores the block, so
      // leaving the edit without Save drops them.
      GVariableRatingGrid grid(doc, this, GetModule(), NearestAge(), static_cast<int>(m_Ratings.PeekLong(ulsym::CoverageRated)),
                               &m_Ratings);
      if (grid.Execute() == IDOK && grid.GetRowSet() && grid.GetRowSet()->GetRecordCount() > 0) {
        DBlobClipBuffer rows(1, 1);
        grid.GetRowSet()->PutAllInClipBuffer(rows);
        rows.Reset();
        m_Ratings.Poke(ulsym::VariableExtraByYear, rows);
        m_Ratings.Flush();
      }
      return false;
    }
    default: return false;
  }
}

// Leaving the dialog in the middle of an edit asks the user first. Cancel keeps the dialog in edit
// mode. OK checks the fields and then saves through Press, with the flag lowered beforehand so
// that the ValidateAll inside Save does not ask a second time.
bool GULRatingDialog::ValidateAll() {
  if (!m_bEditing) return DDialog::ValidateAll();
  if (::MessageBoxA(HWindow, Text(5828).c_str(), Text(1250).c_str(), MB_OKCANCEL) == IDCANCEL) return false;
  const bool valid = DDialog::ValidateAll();
  if (valid) {
    m_bEditing = false;
    Press(ulsym::SaveParticipant);
  }
  return valid;
}

// The answer 0 means the control can be used; 1 and 2 are the two ways of withholding it. Edit
// mode splits the dialog: the selection lists and Edit work outside it, Save, Abort and the entry
// fields inside it.
int GULRatingDialog::AvailabilityTest(DDialogContext& context) {
  const int id = context.GetId();
  switch (id) {
    case ulsym::ParticipantButton4010: case ulsym::SaveParticipant: return m_bEditing ? 0 : 1;
    case ulsym::EditParticipant: {
      const long type = PeekLong(ulsym::RatingCode);
      if (type > 0 && GetValidator()) {
        DContext ratings(GetDocument(), ulsym::RatingCode);
        // Edit is offered only for a rating type that the validator accepts in the current
        // proposal; without a validator it stays withheld.
        if (GetValidator()->IsTypecodeValid(ratings, static_cast<int>(type))) return m_bEditing ? 1 : 0;
      }
      return 1;
    }
    case ulsym::ParticipantEdited: case ulsym::RatingCode: return m_bEditing ? 1 : 0;
    case ulsym::RatingFlag4510: case ulsym::RatingValue4512: case ulsym::RatingAmount4517: case ulsym::RatingFlag4540: return 2;
    default:
      // This too depends on symbol order: ids from FlatExtraField1 to ExtraOfTheYear answer 2
      // outside an edit, where the other fields answer 1.
      if (id >= ulsym::FlatExtraField1 && id <= ulsym::ExtraOfTheYear) return m_bEditing ? DDialog::AvailabilityTest(context) : 2;
      return m_bEditing ? DDialog::AvailabilityTest(context) : 1;
  }
}

void GULRatingDialog::DoubleClick(DDialogContext& context) {
  if (context.GetId() != ulsym::RatingCode) return;
  // Edit comes first. Once it has started, the change rule that follows no longer reloads the
  // ratings; if the edit was turned down, that rule shows the selected rating as usual.
  Press(ulsym::EditParticipant);
  ControlChange(context);
}

// ---- the one-rating form

GULRatingDialogEx::GULRatingDialogEx(GULDocument* document, DDialog* parent, const char* resourceName, long ratingType)
    : GULRatingDialog(document, parent, resourceName),
      m_lRatingType(ratingType),
      m_pOwnList(new DMemRecSet(LoadSymTable("ULINDIV"), nullptr)) {}

// Frees the filtered list that the constructor allocated and that the list box displays.
GULRatingDialogEx::~GULRatingDialogEx() { delete m_pOwnList; }

void GULRatingDialogEx::SetupControl(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  const bool quick = doc && doc->PeekInt(ulsym::LivesType) == ultc::ULLIVES::SingleLife;
  // For two lives, and for types 148 and 149, the list shows a selection of the insureds from
  // m_pOwnList. DDialog::SetupControl is called directly here because the parent class would bind
  // the list box to the full m_pIndivs.
  if (id == ulsym::ParticipantEdited && m_pIndivs && (!quick || IsOwnRule(m_lRatingType))) {
    DDialog::SetupControl(context);
    m_pOwnList->Zap();
    for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1)) {
      const int age = m_pIndivs->PeekInt(ulsym::Age);
      // With two lives the base insured and the other insured qualify. On a single life the age
      // decides, both ends included: 18 and 54 are listed, 17 and 55 are not.
      const bool qualifies = !quick ? (m_pIndivs->PeekInt(ulsym::BaseInsured) != 0 || m_pIndivs->PeekInt(ulsym::OtherInsured) != 0)
                                    : (age >= 18 && age <= 54);
      if (!qualifies) continue;
      const long index = m_pIndivs->GetIndex();
      m_pOwnList->Append();
      CopyRecord(m_pIndivs, m_pOwnList);
      // The copy carries the index of its row in m_pIndivs, not its place in the short list. The
      // change and Edit rules pass the selected number to m_pIndivs->Goto, so any other id would
      // open the wrong insured.
      m_pOwnList->AssignId(index);
      m_pOwnList->Flush();
    }
    m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
    if (m_pList) {
      m_pList->SetDataSource(m_pOwnList);
      m_pList->SetTemplate(szTEMPLATE);
      m_pList->Refill();
    }
    return;
  }
  GULRatingDialog::SetupControl(context);
  if (id == ulsym::RatingCode) {
    PokeLong(ulsym::RatingCode, m_lRatingType);
    // The type has to be poked first, because Edit reads it from the dialog. The form then opens
    // straight in edit mode, except where an insured is to be picked from the list beforehand:
    // types 148 and 149, and type 101 on two lives.
    if (!IsOwnRule(m_lRatingType) && (quick || m_lRatingType != 101)) Press(ulsym::EditParticipant);
  }
}

void GULRatingDialogEx::ControlChange(DDialogContext& context) { GULRatingDialog::ControlChange(context); }

bool GULRatingDialogEx::BnClicked(DDialogContext& context) {
  const bool handled = GULRatingDialog::BnClicked(context);
  // The parent has already run the save, so a lowered flag means it went through; a failed check
  // or a refused joint age leaves it up and the page open. After a good save the page closes,
  // unless the type is one whose insured is picked from the list and another may follow.
  if (context.GetId() == ulsym::SaveParticipant && !m_bEditing) {
    GULDocument* doc = GetULDocument();
    const bool stays = IsOwnRule(m_lRatingType) || (doc && doc->PeekInt(ulsym::LivesType) != ultc::ULLIVES::SingleLife && m_lRatingType == 101);
    if (!stays) TPropertyPage::CmOk();
  }
  return handled;
}

bool GULRatingDialogEx::ValidateAll() { return GULRatingDialog::ValidateAll(); }

int GULRatingDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const bool own = IsOwnRule(m_lRatingType);
  switch (context.GetId()) {
    case ulsym::PermanentFlatExtraChosen: case ulsym::TemporaryFlatExtraChosen:
      if (!m_bEditing) return 1;
      if (own) return 0;
      break;
    // Types 148 and 149 take no age adjustment, whether or not an edit is running.
    case ulsym::RatedAgeAdjustmentChosen:
      if (own) return 1;
      break;
    case ulsym::EditParticipant:
      if (m_bEditing) return 1;
      // For types 148 and 149 an insured with either of these riders can be edited at once, ahead
      // of the base-insured test and the parent's check of the type.
      if (own && m_pIndiv && (m_pIndiv->PeekInt(ulsym::SecondJointCriticalIllnessRider) != 0 || m_pIndiv->PeekInt(ulsym::JointCriticalIllnessRider) != 0)) return 0;
      if (doc && doc->PeekInt(ulsym::LivesType) == ultc::ULLIVES::SingleLife) break;
      // With two lives an insured who is not the base insured cannot be edited; a single life
      // skips this test and gets the parent's answer.
      if (m_pIndiv && m_pIndiv->PeekInt(ulsym::BaseInsured) == 0) return 1;
      break;
    case ulsym::PercentageExtraChosen:
      // The percentage extra is withheld outside an edit and in either partner mode, and this
      // comes before the answer for types 148 and 149.
      if (!m_bEditing || (doc && (doc->PeekInt(allsym::PartnerModeQuorvex) != 0 || doc->PeekInt(allsym::PartnerModeQGH) != 0))) return 1;
      if (own) return 0;
      break;
    default: break;
  }
  return GULRatingDialog::AvailabilityTest(context);
}

void GULRatingDialogEx::DoubleClick(DDialogContext& context) {
  // Here the double click acts on the list of insureds, not on the rating type as in the parent,
  // and it starts an edit only if the Edit button itself would be usable.
  if (context.GetId() == ulsym::ParticipantEdited && Availability(ulsym::EditParticipant) == 0) Press(ulsym::EditParticipant);
  HideTestAll();
}

bool GULRatingDialogEx::CanClose() { return DDialog::CanClose(); }
