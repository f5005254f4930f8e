// GLFRatingDialog "LF_DLG_RATING" (single life) or "LF_DLG_RATINGS" (the other policy types): the known ratings
// of a proposal's participants, one rated coverage at a time, opened by the coverage tab's rating buttons and the
// express dialog's with the rated coverage to show. On the single-life template the participant is the one the
// coverage tab shows and the dialog opens in edit; on the other it is the one chosen in its list. A rating that
// would bring the joint equivalent age over its maximum is told and not stored.
#pragma once

#include "GLFSubstandardDialog.h"

class PLN_EXPORT GLFRatingDialog : public GLFSubstandardDialog {
 public:
  GLFRatingDialog(GLFDocument* document, DDialog* parent, const char* resourceName, long startCoverage);

  void SetupWindow() override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;

  // The rated coverages of the joint riders: the dialog stays open after a save.
  static bool IsJointRiderCode(long code);
  long StartCoverage() const { return startCoverage; }
  bool IsSingleLifeTemplate() const { return singleLife; }
  // Whether the last Save closed the dialog.
  bool Closed() const { return closed; }

 protected:
  bool KeepsRefusedRating() const override { return false; }

 private:
  bool Edit();
  bool Save();
  bool Abort();
  bool StaysOpen();
  bool IsJointCIMember();

  long startCoverage;
  bool singleLife;
  bool closed = false;
};
