// The spinner (type code 124): a small scroll bar whose arrows step a numeric field of the dialog, its buddy
// (named by the first word of the spinner symbol's first description), between two limits.
#pragma once

#include "JControl.h"

class PLN_EXPORT DSpinner : public JControl<TCKSpinner> {
 public:
  explicit DSpinner(DDialogContext& c);
  virtual void SBLineUp();
  virtual void SBLineDown();
  virtual int SetPattern(long pattern);
  virtual void SetSpinRange(long lower, long upper);
  virtual void SetSpinRange(double lower, double upper);
  virtual void SetRange(int lower, int upper);
  virtual LRESULT WMUSetPattern(WPARAM, LPARAM pattern);
  virtual LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  virtual LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  virtual LRESULT WMUIncrement(WPARAM, LPARAM);
  virtual LRESULT WMUDecrement(WPARAM, LPARAM);
  LRESULT WMUTransferTo(WPARAM, LPARAM) override { return 1; }
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override { return 1; }
  void EvVScroll(UINT code, UINT thumbPos, HWND ctl);
  void EvHScroll(UINT code, UINT thumbPos, HWND ctl);

  int GetBuddy() const { return buddy; }
  double GetCurrent() const { return current; }
  double GetUpperLimit() const { return upper; }
  double GetLowerLimit() const { return lower; }
  float GetStep() const { return step; }
  DECLARE_RESPONSE_TABLE(DSpinner);

 protected:
  // One step of delta towards the limit; 1 when the limit stopped it.
  LRESULT Step(double delta);

  int buddy = 0;
  double current = 0;
  double upper = 1.7976931348623157e308;
  double lower = 0;
  float step = 1;
};
