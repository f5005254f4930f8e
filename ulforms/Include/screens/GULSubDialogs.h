// The dialogs the advanced coverage page opens for a program or a rider: GULZivSolveForDlg sets up a solve-for
// on the sum insured (and, on the help templates, explains the Account Elevra programs); GULInvestmentLoanProgramDlg
// sets up the investment loan program with the limits of the product data; GULChildDlg lists the children of
// the multiple-children critical-illness rider, checked by GULChildVal.
#pragma once

#include <memory>
#include <string>

#include "DDIALOG.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "DValidator.h"

class DQueryListBox;
class GULDocument;

namespace ulsub {
// A drop-down list of a code list's codes for a combo box of the template on a code-list field, else null.
TWindow* MakeCodeList(DDialogContext& context);
}  // namespace ulsub

class PLN_EXPORT GULZivSolveForDlg : public DDialog {
 public:
  // The validator is the parent's (the first dialog above with one).
  GULZivSolveForDlg(GULDocument* document, TWindow* parent, const char* templateName);
  ~GULZivSolveForDlg() override;

  // The code lists are drop-down lists of their codes.
  TWindow* MakeControl(DDialogContext& context) override;

  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SetupWindow() override;

  int GetProgram() const { return m_iProgram; }
  // The help template the "Information" button opens for the program.
  static const char* HelpTemplate(int program);

 protected:
  GULDocument* Doc() const;
  int D(int symbol) const;
  int ShelterRule() const;

  int m_iProgram = 0;
};

class PLN_EXPORT GULInvestmentLoanProgramDlg : public DDialog {
 public:
  GULInvestmentLoanProgramDlg(GULDocument* document, TWindow* parent, const char* templateName, int program);
  ~GULInvestmentLoanProgramDlg() override;

  // The two interest repayment choices are radio buttons on integer fields; code lists as the solve-for's.
  TWindow* MakeControl(DDialogContext& context) override;

  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SetupWindow() override;
  // True when the loan field passes its limits; otherwise its message in a box ("Error") and false.
  virtual bool ValidateLoanField(int symbol);

  // The message of a loan field outside its limits, empty when it passes.
  std::string LoanFieldError(int symbol) const;
  // The caption for the program (empty for a program without one).
  std::string ProgramCaption() const;
  // The display pattern of a control (0 for the base's).
  static long Pattern(int symbol);

  double m_dMinInterestRate;
  double m_dMaxInterestRate;
  double m_dMinInvestmentRate;
  double m_dMaxInvestmentRate;
  int m_iMinDuration;
  double m_dMinRepaymentAmount;
  double m_dMaxCustomLoanPercentage;
  int m_iProgram;

 protected:
  GULDocument* Doc() const;
  double D(int symbol) const;
  int ShelterRule() const;
  // Gives an unused repayment row (1 to 4) its defaults and refreshes the controls.
  void ResetRow(int row);
  std::string Text(int id) const;
  bool m_bResetting = false;
};

class GULChildDlg;

// The children dialog's validator: the entry fields while a child is added or edited, and the buttons.
class PLN_EXPORT GULChildVal : public DValidator {
 public:
  explicit GULChildVal(GULChildDlg* dialog) : m_pDialog(dialog) {}
  int AvailabilityTest(DContext& context) override;
  int ValidationTest(DContext& context) override;
  std::string GetValidationError(DContext& context, int code) override;

 private:
  GULChildDlg* m_pDialog;
};

namespace ulchild {
// Built before the dialog, so that the dialog's base is made with it.
struct ValidatorHolder {
  std::unique_ptr<GULChildVal> m_pChildVal;
};
}  // namespace ulchild

class PLN_EXPORT GULChildDlg : private ulchild::ValidatorHolder, public DDialog {
 public:
  enum Mode { kIdle = 0, kAdding = 1, kDeleting = 2, kEditing = 3 };

  GULChildDlg(GULDocument* document, TWindow* parent, DRec* participant, DRecSet* participants);
  ~GULChildDlg() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;

  // 21 less the youngest child's age (21 without children).
  static int GetMaxYearsTo21(GULChildDlg& dialog);

  int GetMode() const { return m_iMode; }
  DRec& GetChild() { return m_Child; }
  DMemRecSet& GetChildren() { return m_Children; }
  // The children set from the participant's blob 6161 (done when the list is set up).
  void LoadChildren();
  // Positions the children on the child the list selects; false when none is.
  bool FindSelected();
  // The children into the participant's blob and the participant back into the participants.
  void Store();
  long EffectiveDate() const;

  static const char* szTemplate;

 protected:
  void Refill();
  void React(int id);
  void SetAgeFromBirth();
  void EditSelected();

  GULDocument* m_pDoc;
  DRec m_Child;
  DMemRecSet m_Children;
  DRec* m_pParticipant;
  DRecSet* m_pParticipants;
  int m_iMode = kIdle;
  DQueryListBox* m_pChildList = nullptr;
  // The id of the child that Edit loaded (Save writes into it), -1 when none.
  long m_lEditedId = -1;

  friend class GULChildVal;
};
