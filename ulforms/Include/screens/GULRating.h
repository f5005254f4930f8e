// The rating dialogs of a universal-life proposal: GULRatingDialog edits the ratings of the proposal's
// insureds one rating type at a time ("UL_DLG_RATINGS" with the insureds list, "UL_DLG_RATING" for the
// participant of 6324); GULRatingDialogEx is the form the coverage page runs for one rating type.
#pragma once

#include "GULView.h"

class PLN_EXPORT GULRatingDialog : public GULBaseDialog {
 public:
  GULRatingDialog(GULView* view, const char* resourceName);
  GULRatingDialog(GULDocument* document, DDialog* parent, const char* resourceName);
  ~GULRatingDialog() override;

  // The insureds list is a query list whatever its symbol's type.
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;

  static const char* szBaseTemplate;

 protected:
  // The individuals' current record into the individual record, with its index as id.
  void LoadInsured();
  // The individual record's blob 4145 into the ratings, each with its rating type as id.
  void LoadRatings();
  // The current rating into the dialog's fields.
  void ShowRating();
  // The ratings into the individual record and the record back into the individuals.
  void StoreRatings();
  // The individual record back into the individuals.
  void PutBackInsured();
  // The joint date rule after a change of the rated age adjustment.
  void JointDateRule();
  // Handles a button as clicked (its context, else one made for the id).
  bool Press(int id);
  void React(int id);
  // The insured's nearest age at the proposal date.
  int NearestAge() const;
  std::string Text(int id) const;
  bool IsSingleTemplate() const;
  // The availability of a control of the dialog (its context, else one made for the id).
  int Availability(int id);

  // 4391 and 4310 as they were when editing began.
  int m_iKeptRated = 0;
  LONG m_lKeptBirth = 0;

 private:
  void CalculateExtraRating();
};

class PLN_EXPORT GULRatingDialogEx : public GULRatingDialog {
 public:
  GULRatingDialogEx(GULDocument* document, DDialog* parent, const char* resourceName, long ratingType);
  ~GULRatingDialogEx() override;

  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  bool CanClose() override;

  static const char* szTEMPLATE;

  long m_lRatingType;
  DMemRecSet* m_pOwnList;
};
