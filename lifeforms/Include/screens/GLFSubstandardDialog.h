// GLFSubstandardDialog "Life_Notice": a participant's ratings edited one rated coverage at a time, beside the
// rating dialog of the coverage tab and with the same fields. The participant is the one chosen in its list;
// Edit takes the rating of the coverage chosen in the coverage list (making it when the participant has none),
// Save stores the participant's ratings and keeps the dialog open for the next one, Abort clears the entry, and
// the permanent variable extra opens its year-by-year table "LF_Grid_Rating". Nothing in the desktop opens it.
#pragma once

#include "GLFIndivDialog.h"

class GLFVariableRatingGrid;

class PLN_EXPORT GLFSubstandardDialog : public GLFIndivDialog {
 public:
  explicit GLFSubstandardDialog(GLFView* view);
  ~GLFSubstandardDialog() override;

  // Every value of the rating in hand to the controls.
  void AfterSelected();
  // The coverage list offers the rated coverages the validator allows; the variable extra's table is a button.
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;

  // The coverage code whose table the permanent variable extra of a rating opens.
  static int GridCode(int ratedCoverage, int plan);

 protected:
  // Over a parent dialog, on a template of its own.
  GLFSubstandardDialog(GLFDocument* document, DDialog* parent, const char* resourceName);
  // The year-by-year table run modally; its answer.
  virtual int RunGrid(GLFVariableRatingGrid& grid);

  // The participant chosen in the list copied into the participant record, its ratings into the rating set.
  bool LoadChosen();
  bool EditRating();
  // The rating of the coverage chosen, of the participant loaded, put in edit (made when it has none).
  void EditLoadedRating();
  // The participant's ratings stored; told when the joint equal age goes over its maximum.
  bool SaveRatings();
  // Whether a rating the joint equal age refuses stays stored.
  virtual bool KeepsRefusedRating() const { return true; }
  bool AbortRating();
  bool EditVariableExtra();
  // The first insured's birth date of a joint policy from the joint equal age, while the rated age allows it.
  void JointBirthDate();
};
