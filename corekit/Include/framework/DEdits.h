// The bound edits: the plain text edit, the base of the edits checked while typing, the number, currency and
// percent edits, and the pattern and date edits. Made by the control factory for their symbols' type codes:
//   15 DPatternEdit, 16, 18 and 108 DNumEdit, 17 DDateEdit, 19 DCurrencyEdit, 20 DPercentEdit, and the
//   spinner (DSpinner.h) for 124.
// DEdit, DOnFlyValidEdit and DFDigitsRightEdit serve derived screens.
#pragma once

#include <string>

#include "JControl.h"

// Shows and stores its symbol's text; reports its key-downs to a key-notify window when one is set.
class PLN_EXPORT DEdit : public JControl<TEdit> {
 public:
  explicit DEdit(DDialogContext& c);
  bool Create() override;
  void EvKillFocus(HWND gaining) override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  virtual void EvEnChange();
  virtual void EvKeyDown(UINT key, UINT repeat, UINT flags);
  virtual LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  virtual LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  DECLARE_RESPONSE_TABLE(DEdit);

 protected:
  std::string Text() const;
  // True while the control shows a value it was given: the change notifications of that text store nothing
  // (a hot edit would store its shown, rounded text back over the value).
  bool showing = false;
};

// Checks every change of its text before it shows (a rejected change is undone with a beep) and checks again
// when the focus leaves it for another control of the dialog or the dialog closes. A text refused then is
// reported with the field's message (the dialog's ReportValidationError, code kTextRefused) and the focus goes
// back to it; leaving it for Cancel makes no check, so the dialog can always be cancelled. A button of the dialog
// other than Cancel does nothing while the text stands refused (DDialog::EditsStand).
class PLN_EXPORT DOnFlyValidEdit : public DEdit {
 public:
  // The validation code of a text the leaving check refuses.
  static constexpr int kTextRefused = -1;
  explicit DOnFlyValidEdit(DDialogContext& c);
  void EvKillFocus(HWND gaining) override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  bool CanClose() override;
  virtual void Check();
  virtual int SetPattern(long pattern) = 0;
  virtual int OnFlyValidated() = 0;
  virtual int OnLeavingValidated() { return 1; }
  virtual void EnUpdate() { Check(); }
  virtual LRESULT WMUSetPattern(WPARAM, LPARAM pattern);
  virtual LRESULT WMUReturnFocus(WPARAM, LPARAM);
  int GetChanged() const { return changed; }
  const std::string& GetLastGoodText() const { return lastGoodText; }
  DECLARE_RESPONSE_TABLE(DOnFlyValidEdit);

 protected:
  // Reports the refused text with the field's message, once a gesture.
  void ReportRefused();
  void Tell(DDialog& dialog);
  int changed = 0;
  std::string lastGoodText;
  // A refusal on leaving not yet reported: the report waits for the focus change to end.
  bool refusalPending = false;
  // A refusal told whose box the person has not yet left behind: the checks of one gesture (a click on OK takes
  // the focus, then asks the dialog to close) tell it once; a later gesture tells it again.
  bool told = false;
};

// A number typed against a pattern of digits before and after the decimal separator, grouped in thousands
// while it is typed; stored as a double.
class PLN_EXPORT DNumEdit : public DOnFlyValidEdit {
 public:
  // The working size of the immediate check; longer texts are refused.
  static constexpr size_t kWorkSize = 43;
  explicit DNumEdit(DDialogContext& c);
  int SetPattern(long pattern) override;
  int OnFlyValidated() override;
  void EvKeyDown(UINT key, UINT repeat, UINT flags) override;
  // A double click selects the whole amount: its grouping and symbols make it no words of its own, and typing
  // over a part of it would merge the old value with the new one.
  virtual void EvLButtonDblClk(UINT modKeys, const TPoint& point);
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  LRESULT WMUSaveData(WPARAM, LPARAM buffer) override;
  LRESULT WMURestoreData(WPARAM, LPARAM buffer) override;

  virtual void SetPatternDirect(int length, int precision, int separators, int sign);
  // In place on a buffer of at least kWorkSize + 1 characters; each returns the buffer.
  virtual char* UnFormatText(char* text);
  virtual char* ReFormatText(char* text);
  virtual char* StripLeadingText(char* text);
  virtual char* StripTrailingText(char* text);
  virtual char* AddLeadingText(char* text);
  virtual char* AddTrailingText(char* text);
  virtual const char* LeadingText() { return ""; }
  virtual const char* TrailingText() { return ""; }
  virtual LRESULT WMUSetLength(WPARAM, LPARAM length);
  virtual LRESULT WMUSetPrec(WPARAM, LPARAM precision);
  virtual LRESULT WMUSetFormatFlags(WPARAM, LPARAM flags);

  int GetLength() const { return length; }
  int GetPrecision() const { return precision; }
  bool HasSeparators() const { return separators; }
  bool AllowsSign() const { return allowSign; }
  DECLARE_RESPONSE_TABLE(DNumEdit);

 protected:
  // Unformats a shown text and reads it as a double (the locale's decimal separator taken as a point).
  double ReadNumber(const std::string& shown);
  // The symbol's value as the edit writes it, unformatted (empty for no value).
  std::string ValueText(double value);
  void ShowValue(double value, bool formatFirst);
  // The text with the leading text moved back to its front and the trailing text to its end, where characters
  // were typed before or after them; each position is where its text was found out of place (npos if not).
  std::string Reseated(const std::string& shown, size_t& leadAt, size_t& trailAt);

  bool separators = true;
  bool allowSign = false;
  int length = 10;
  int precision = 2;
  UINT lastKey = 0;
};

// An amount with the locale's currency symbol before or after it.
class PLN_EXPORT DCurrencyEdit : public DNumEdit {
 public:
  explicit DCurrencyEdit(DDialogContext& c);
  int SetPattern(long pattern) override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  const char* LeadingText() override { return leading; }
  const char* TrailingText() override { return trailing; }
  LRESULT WMUSetFormatFlags(WPARAM, LPARAM flags) override;

 protected:
  char leading[10] = {};
  char trailing[10] = {};
};

// A fraction shown as a percentage: 0.125 shows as 12.50%.
class PLN_EXPORT DPercentEdit : public DNumEdit {
 public:
  explicit DPercentEdit(DDialogContext& c);
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  const char* TrailingText() override { return "%"; }
};

// A text typed against a picture: 0 a digit, A a letter, any other character a separator the edit writes.
class PLN_EXPORT DPatternEdit : public DOnFlyValidEdit {
 public:
  explicit DPatternEdit(DDialogContext& c);
  int SetPattern(long pattern) override;
  int OnFlyValidated() override;
  virtual void SetPatternDirect(const char* pattern);
  const std::string& GetPattern() const { return pattern; }

 protected:
  // Shows the text with the caret moved by its growth when it differs from the window text.
  void Show(const std::string& before, const std::string& after);
  std::string pattern;
};

// A date typed against the locale's date picture; stored as a day number (0x80000000 for no date).
class PLN_EXPORT DDateEdit : public DPatternEdit {
 public:
  explicit DDateEdit(DDialogContext& c);
  int SetPattern(long pattern) override;
  int OnLeavingValidated() override;
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  LRESULT WMUSaveData(WPARAM, LPARAM buffer) override;
  LRESULT WMURestoreData(WPARAM, LPARAM buffer) override;
  bool NoFebruary29() const { return noFebruary29; }
  // The picture the edit shows and reads: the locale's, with four year digits and two for day and month.
  const std::string& GetPicture() const { return picture; }

 protected:
  // The text as a day number by the picture, or by its two-digit-year form; false when it fits neither.
  bool ToJulian(const std::string& text, LONG& day) const;
  bool noFebruary29 = false;
  std::string picture;
};

// A pattern edit whose digit places fill from the right: 000-000 shows 1234 as 1-234.
class PLN_EXPORT DFDigitsRightEdit : public DPatternEdit {
 public:
  explicit DFDigitsRightEdit(DDialogContext& c);
  int OnFlyValidated() override;
};

// The widths of typed amounts and ages, as patterns for DDialogContext::SetPattern. Each is wider than any value
// a range rule allows, so a value too large is typed whole and refused with its field's range message instead of
// being cut, a keystroke at a time, to one that passes; a keystroke past the width is refused with a beep.
namespace editwidth {
// Whole-dollar digits of an amount: 10^12 is typed whole.
inline constexpr int kAmountDigits = 13;
// Digits of an age: 150 is typed whole.
inline constexpr int kAgeDigits = 3;
// A currency edit's amount, grouped in thousands, with or without cents.
inline constexpr long CurrencyAmount(bool cents = false) {
  return (static_cast<long>(kAmountDigits + (cents ? 2 : 0)) << 16) | 1 | (cents ? 2 : 0);
}
// A number edit's amount (a dictionary amount kept as a plain number) with so many decimals.
inline constexpr long NumberAmount(int decimals = 0) {
  return (static_cast<long>(kAmountDigits + decimals) << 16) | decimals;
}
// A number edit's age in whole years.
inline constexpr long kAge = static_cast<long>(kAgeDigits) << 16;
}  // namespace editwidth

// Registers the edits above and the spinner with the control factory for their type codes.
PLN_EXPORT void RegisterEditControls();
