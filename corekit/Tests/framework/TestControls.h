// Bound controls of the framework tests, registered through RegisterControl for the codes the tests use:
// integer edits (16), check boxes (10), radio buttons (102), combo boxes (104), and a long edit (108) whose
// table answers none of the protocol. The test dialogs' module and documents.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DDIALOG.h"
#include "FrameworkFixtures.h"
#include "JControl.h"
#include "win32/msgbox.h"

// Shows its symbol's integer; stores it on change when hot, else on leaving; reports keys when asked.
class TestEdit : public JControl<TEdit> {
 public:
  explicit TestEdit(DDialogContext& c) : JControl<TEdit>(c, 128) {}
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  void EvKillFocus(HWND gaining) override;
  LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  void EnChange() { StoreIfHot(); }
  void EvKeyDown(UINT key, UINT repeat, UINT flags);
  static int transfersFrom;
  DECLARE_RESPONSE_TABLE(TestEdit);
};

class TestCheck : public JControl<TCKCheckBox> {
 public:
  explicit TestCheck(DDialogContext& c) : JControl<TCKCheckBox>(c, 0) { context.SetHot(); }
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  LRESULT WMUTransferFrom(WPARAM, LPARAM) override;
  LRESULT WMUSaveData(WPARAM, LPARAM buffer);
  LRESULT WMURestoreData(WPARAM, LPARAM buffer);
  void Clicked() { StoreIfHot(); }
  DECLARE_RESPONSE_TABLE(TestCheck);
};

class TestRadio : public JControl<TCKRadioButton> {
 public:
  explicit TestRadio(DDialogContext& c) : JControl<TCKRadioButton>(c, 0) { context.SetHot(); }
  LRESULT WMUTransferTo(WPARAM, LPARAM) override;
  // Every check stores.
  LRESULT BmSetCheck(WPARAM, LPARAM);
  DECLARE_RESPONSE_TABLE(TestRadio);
};

class TestCombo : public JControl<TComboBox> {
 public:
  explicit TestCombo(DDialogContext& c) : JControl<TComboBox>(c, 128) {}
  DECLARE_RESPONSE_TABLE(TestCombo);
};

// Answers nothing of the protocol.
class TestMute : public JControl<TEdit> {
 public:
  explicit TestMute(DDialogContext& c) : JControl<TEdit>(c, 128) {}
};

// Every made control, for the tests to find.
std::vector<TWindow*>& MadeControls();
void RegisterTestControls();

// Fails AMOUNT (100) below zero with code -5; RATE (101) is greyed when AMOUNT is above 50 and hidden above 100.
class TestValidator : public DValidator {
 public:
  int ValidationTest(DContext& context) override;
  int AvailabilityTest(DContext& context) override;
  int availabilityCalls = 0;
};

class DialogTest : public FrameworkTest {
 protected:
  DialogTest();
  ~DialogTest() override;
  // The bound dialog's document: AMOUNT 100, RATE 101, PRICE 102 (double, no control class), FLAG 103, TWIN
  // 104, MUTE 105 (long), radios 110-114, CHOICE 120; the child's CHILDVALUE 299.
  std::unique_ptr<TestDocument> BoundDocument();
  // Pumps the posted messages.
  static void Pump();
  static std::string Text(HWND window);

  HMODULE library = nullptr;
  std::unique_ptr<TModule> module;
};
