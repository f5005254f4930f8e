/*
 * Drives the dialog's edit controls and spinners with window messages, as a user would, and checks
 * the text shown, the beeps, the message boxes and the values stored in the document. The fixture
 * fixes the locale, builds a document with one symbol per kind of control and opens a dialog on
 * it. A typical test pokes a value, opens the dialog, types into a field and moves the focus to a
 * spare field, which makes the edited field check and store its text. Locale, box language and
 * control registration are shared state, so they have to be set before Open and put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DEdits.h"
#include "DLocale.h"
#include "DSpinner.h"
#include "MouseClicks.h"
#include "TestControls.h"
#include "base/Dates.h"
#include "owl/win/faces.h"
#include "win32/msgbox.h"
#include "win32/sound_text.h"

namespace {

// The lowest 32-bit value marks a date that is missing. A date symbol holds it until a date is
// stored, and again after the field is emptied.
constexpr LONG kNoDate = static_cast<LONG>(0x80000000);

// Notes the id of each control that reports a change or an error, then passes the call on to
// DDialog, so the normal handling still runs.
class EditDialog : public DDialog {
 public:
  EditDialog(DDocument* doc, DValidator* v, TModule* module) : DDialog(doc, nullptr, "EDITS_DLG", v, module) {}
  TWindow* MakeControl(DDialogContext& c) override {
    // The flag has to be on the context before the base class makes the control from it, which is
    // why Open sets the id before Create.
    if (c.GetId() == hot) c.SetHot();
    return DDialog::MakeControl(c);
  }
  void ControlChange(DDialogContext& c) override {
    changes.push_back(c.GetId());
    DDialog::ControlChange(c);
  }
  void ControlError(DDialogContext& c) override {
    errors.push_back(c.GetId());
    DDialog::ControlError(c);
  }
  std::vector<int> changes, errors;
  int hot = 0;  // the control that reports each change at once
};

// Gives each test the same locale, document and controls. The locale is copied in the initializer,
// before the body changes it, and the destructor writes that copy back, so a test may alter the
// locale freely.
class Edits : public DialogTest {
 protected:
  Edits() : saved(*GetDLocale()) {
    DLocale* l = GetDLocale();
    l->SetDecimal('.');
    l->SetThousand(',');
    l->SetCurrencyStr("$");
    l->SetCurrencyFormat(0);
    l->SetDateFormatStr("MM/dd/yyyy");
    RegisterDialogControls();
    // The quoted text of a spinner names the symbol it steps: COUNT is 151 and RATE is 153. LONELY
    // names none and ODD names one that is not in the table, so both end up without a buddy.
    doc = MakeDocument(
        "NUM 150 DOUBLE\nCOUNT 151 INTEGER\nAMT 152 CURRENCY\nRATE 153 PERCENT\nPHONE 154 STRING\n"
        "BIRTH 155 DATE\nOTHER 156 LONG\nSPARE 157 STRING\nSPIN 158 SPINNER \"COUNT\"\nSPINRATE 159 SPINNER \"RATE\"\n"
        "LONELY 160 SPINNER\nODD 161 SPINNER \"NOSUCH 1\"");
  }
  ~Edits() override {
    // The dialog was given a raw pointer to the document, so it goes first. Locale and
    // registrations are put back only when no control is left to use them.
    dialog.reset();
    doc.reset();
    *GetDLocale() = saved;
    RegisterTestControls();
  }
  void Open(int hot = 0, DValidator* validator = nullptr) {
    dialog = std::make_unique<EditDialog>(doc.get(), validator, module.get());
    dialog->hot = hot;
    ASSERT_TRUE(dialog->Create());
    Pump();
    // Creating the dialog may report changes of its own. Dropping them lets a test compare the
    // list with exactly what it did after opening.
    dialog->changes.clear();
  }
  template <class C>
  C* Control(int id) {
    DDialogContext* c = dialog->GetContext(id);
    // The cast gives null for a control of another class, so a non-null result also proves the
    // type. A derived class passes as well: the currency field can be fetched as DNumEdit.
    return c ? dynamic_cast<C*>(c->GetControlObject()) : nullptr;
  }
  HWND Item(int id) { return GetDlgItem(dialog->HWindow, id); }
  static unsigned Beeps() { return pln::DefaultSounds().Beeps(); }
  // Key-down and the character it makes, as the keyboard sends them.
  static void Type(HWND w, const std::string& text) {
    for (char c : text) {
      // For digits the key code equals the ASCII code, and letters use the code of their capital.
      // Punctuation needs the separate codes below.
      UINT vk = static_cast<unsigned char>(c);
      if (c >= 'a' && c <= 'z') vk = static_cast<UINT>(c - 'a' + 'A');
      if (c == '.') vk = 0xBE;  // the punctuation keys' own codes (ASCII '.' is VK_DELETE)
      // ASCII '-' equals VK_INSERT and ASCII '/' equals VK_HELP, so sending the character itself
      // as the key would press the wrong key.
      if (c == '-') vk = 0xBD;
      if (c == '/') vk = 0xBF;
      SendMessageA(w, WM_KEYDOWN, vk, 1);
      SendMessageA(w, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
  }
  static void Backspace(HWND w) {
    SendMessageA(w, WM_KEYDOWN, VK_BACK, 1);
    SendMessageA(w, WM_CHAR, 8, 1);
  }
  // The Delete key makes no character, so unlike BackSpace it is a key-down alone.
  static void Delete(HWND w) { SendMessageA(w, WM_KEYDOWN, VK_DELETE, 1); }
  static void Caret(HWND w, int at) { SendMessageA(w, EM_SETSEL, static_cast<WPARAM>(at), at); }
  static int CaretOf(HWND w) {
    DWORD s = 0, e = 0;
    SendMessageA(w, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    // The start of the selection equals the caret only while nothing is selected.
    return static_cast<int>(s);
  }
  void Clear(HWND w) {
    // The focus comes first, so the field has been entered before its text is emptied and the
    // typing that follows is an edit inside it.
    SetFocus(w);
    SetWindowTextA(w, "");
  }

  DLocale saved;
  std::unique_ptr<TestDocument> doc;
  std::unique_ptr<EditDialog> dialog;
};

TEST_F(Edits, FactoryMakesEachEditForItsTypeCode) {
  Open();
  EXPECT_NE(Control<DNumEdit>(150), nullptr);
  EXPECT_NE(Control<DNumEdit>(151), nullptr);
  EXPECT_NE(Control<DCurrencyEdit>(152), nullptr);
  EXPECT_NE(Control<DPercentEdit>(153), nullptr);
  EXPECT_NE(Control<DPatternEdit>(154), nullptr);
  EXPECT_NE(Control<DDateEdit>(155), nullptr);
  EXPECT_NE(Control<DNumEdit>(156), nullptr);
  // Defaults: an integer symbol has no decimals and no grouping.
  EXPECT_EQ(Control<DNumEdit>(151)->GetPrecision(), 0);
  // The length limits the integer digits: the keystroke test below has the eighth digit refused in
  // this same field.
  EXPECT_EQ(Control<DNumEdit>(151)->GetLength(), 7);
  EXPECT_FALSE(Control<DNumEdit>(151)->HasSeparators());
  EXPECT_EQ(Control<DNumEdit>(150)->GetPrecision(), 2);
  EXPECT_TRUE(Control<DNumEdit>(150)->HasSeparators());
  EXPECT_EQ(Control<DCurrencyEdit>(152)->GetLength(), 15);
  EXPECT_EQ(Control<DPercentEdit>(153)->GetLength(), 6);
}

TEST_F(Edits, TypingGroupsThousandsWithTheCaretAfterTheLastDigit) {
  Open();
  HWND num = Item(150);
  Clear(num);
  Type(num, "1234");
  EXPECT_EQ(Text(num), "1,234");
  EXPECT_EQ(CaretOf(num), 5);
  Type(num, "567");
  EXPECT_EQ(Text(num), "1,234,567");
  Type(num, ".5");
  EXPECT_EQ(Text(num), "1,234,567.5");
  // Field 157 takes no part in the tests. Moving the focus there makes the edited field store its
  // value, so the document is read only afterwards.
  SetFocus(Item(157));
  EXPECT_DOUBLE_EQ(doc->PeekDouble(150), 1234567.5);
}

TEST_F(Edits, KeystrokesBreakingThePatternBeepAndChangeNothing) {
  Open();
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {
      {151, "12.", "12"},        // precision 0 refuses the separator
      {150, "1.234", "1.23"},    // a third decimal
      {150, "1.2.", "1.2"},      // a second separator
      {150, "-1", "1"},          // no sign allowed
      {150, "1a", "1"},          // a letter
      {151, "12345678", "1234567"},  // more integer digits than the length
  };
  // Each row contains exactly one keystroke that is refused, so the beep count must rise by
  // exactly one. In "-1" the sign is dropped and the digit after it is still taken.
  for (const Case& c : cases) {
    HWND w = Item(c.id);
    Clear(w);
    unsigned before = Beeps();
    Type(w, c.typed);
    EXPECT_EQ(Text(w), c.shown) << c.typed;
    EXPECT_EQ(Beeps(), before + 1) << c.typed;
  }
}

TEST_F(Edits, SignAllowedByFormatFlagsNeverFollowedBySeparator) {
  Open();
  HWND w = Item(150);
  SendMessageA(w, WMU_SETFORMATFLAGS, 0, 9);
  Clear(w);
  Type(w, "-1234");
  EXPECT_EQ(Text(w), "-1,234");
  Clear(w);
  // Three digits behind a sign are the edge case: counting the sign as a digit would group the
  // text as "-,123".
  Type(w, "-123");
  EXPECT_EQ(Text(w), "-123");
}

TEST_F(Edits, PercentShowsHundredfoldAndStoresTheFraction) {
  doc->PokeDouble(153, 0.5);
  Open();
  HWND w = Item(153);
  EXPECT_EQ(Text(w), "50.00%");
  Clear(w);
  Type(w, "12.5");
  EXPECT_EQ(Text(w), "12.5%");
  SetFocus(Item(157));
  // The shown number is divided by 100 on its way to the document: 12.5% is stored as 0.125.
  EXPECT_DOUBLE_EQ(doc->PeekDouble(153), 0.125);
}

TEST_F(Edits, CurrencySymbolTakesItsPlaceForEveryFormat) {
  struct Case {
    int format;
    const char* shown;
  } cases[] = {{0, "$1,234.50"}, {1, "1,234.50$"}, {2, "$ 1,234.50"}, {3, "1,234.50 $"}, {7, "1,234.50"}};
  doc->PokeDouble(152, 1234.5);
  for (const Case& c : cases) {
    GetDLocale()->SetCurrencyFormat(c.format);
    Open();
    EXPECT_EQ(Text(Item(152)), c.shown) << c.format;
    // The dialog is destroyed on each turn, so the next format is met by newly made controls.
    // Format 7 shows the amount without a symbol.
    dialog.reset();
  }
}

TEST_F(Edits, CurrencySymbolLongerThanNineCharactersIsCut) {
  GetDLocale()->SetCurrencyStr("ABCDEFGHIJKL");
  Open();
  EXPECT_STREQ(Control<DCurrencyEdit>(152)->LeadingText(), "ABCDEFGHI");
}

TEST_F(Edits, BackspaceAtTheStartOfALeadingSymbolBeeps) {
  doc->PokeDouble(152, 12);
  Open();
  HWND w = Item(152);
  SetFocus(w);
  ASSERT_EQ(Text(w), "$12.00");
  // At 0 nothing stands before the caret, and at 1 only the symbol does. Neither can be deleted,
  // so both positions beep.
  for (int at : {0, 1}) {
    Caret(w, at);
    unsigned before = Beeps();
    Backspace(w);
    EXPECT_EQ(Text(w), "$12.00");
    EXPECT_EQ(Beeps(), before + 1);
  }
}

// Digits typed where a deletion or a click left the caret, in front of the currency symbol or behind the
// percent sign, are taken as typed: the symbols go back to their places and nothing beeps.
TEST_F(Edits, DigitsTypedBesideTheSymbolsAreTaken) {
  doc->PokeDouble(152, 12);
  Open();
  HWND w = Item(152);
  SetFocus(w);
  ASSERT_EQ(Text(w), "$12.00");
  unsigned before = Beeps();
  SendMessageA(w, EM_SETSEL, 0, -1);  // the whole text selected, then BackSpace
  Backspace(w);
  EXPECT_EQ(Text(w), "$");
  EXPECT_EQ(CaretOf(w), 1);
  Type(w, "345");
  EXPECT_EQ(Text(w), "$345");
  EXPECT_EQ(Beeps(), before);
  SetFocus(Item(150));
  EXPECT_DOUBLE_EQ(doc->PeekDouble(152), 345.0);
  // The caret put in front of the symbol.
  SetFocus(w);
  Caret(w, 0);
  Type(w, "9");
  EXPECT_EQ(Text(w), "$9,345");
  // The 9 was typed in front of "$345", and the symbol moved back to the first place. Caret 2 is
  // therefore just behind the new digit, with the separator after it.
  EXPECT_EQ(CaretOf(w), 2);
  HWND pct = Item(153);
  Clear(pct);
  Type(pct, "12");
  ASSERT_EQ(Text(pct), "12%");
  Caret(pct, 3);  // behind the sign
  Type(pct, "5");
  EXPECT_EQ(Text(pct), "125%");
  // "12%5" becomes "125%", and the caret stays behind the 5, between the digit and the sign.
  EXPECT_EQ(CaretOf(pct), 3);
  EXPECT_EQ(Beeps(), before);
}

TEST_F(Edits, DeleteAndBackspaceAroundAThousandsSeparatorTakeTheDigitBeyondIt) {
  Open();
  HWND w = Item(150);
  Clear(w);
  Type(w, "1234567");
  ASSERT_EQ(Text(w), "1,234,567");
  Caret(w, 5);  // before the second separator
  Delete(w);
  // Index 5 is the second comma. Deleting only the comma would change nothing, since grouping puts
  // it back, so the 5 behind it goes: 123467 is left and is grouped anew.
  EXPECT_EQ(Text(w), "123,467");
  Clear(w);
  Type(w, "1234567");
  Caret(w, 6);  // after the second separator
  Backspace(w);
  // BackSpace works the other way: it skips the comma before the caret and takes the 4, leaving
  // 123567.
  EXPECT_EQ(Text(w), "123,567");
  // Delete in the trailing text beeps.
  HWND pct = Item(153);
  Clear(pct);
  Type(pct, "12");
  ASSERT_EQ(Text(pct), "12%");
  Caret(pct, 2);
  unsigned before = Beeps();
  Delete(pct);
  EXPECT_EQ(Beeps(), before + 1);
  EXPECT_EQ(Text(pct), "12%");
}

TEST_F(Edits, NoValueShowsEmptyOrOnlyTheSymbol) {
  // The number -1e32 stands for "no value". It must never appear as digits; only the currency or
  // percent symbol remains.
  for (int id : {150, 152, 153}) doc->PokeDouble(id, -1e32);
  Open();
  EXPECT_EQ(Text(Item(150)), "");
  EXPECT_EQ(Text(Item(152)), "$");
  EXPECT_EQ(Text(Item(153)), "%");
}

TEST_F(Edits, EnteringAndLeavingAnUntouchedFieldStoresNothing) {
  doc->PokeDouble(150, 1.23456);
  doc->PokeDouble(152, -1e32);
  doc->PokeDouble(153, 0.123456);
  Open();
  // The fields show two decimals. Storing the shown text on leaving would turn 1.23456 into 1.23
  // and 0.123456, shown as 12.35%, into 0.1235.
  for (int id : {150, 152, 153}) {
    SetFocus(Item(id));
    SetFocus(Item(157));
  }
  EXPECT_TRUE(dialog->changes.empty());
  EXPECT_DOUBLE_EQ(doc->PeekDouble(150), 1.23456);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(152), -1e32);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(153), 0.123456);
}

TEST_F(Edits, AHotNumberShownRoundedKeepsItsValue) {
  doc->PokeDouble(150, 0.1745);
  Open(150);
  auto* edit = Control<DNumEdit>(150);
  ASSERT_NE(edit, nullptr);
  edit->SetPatternDirect(2, 3, 0, 1);
  // The new pattern with three decimals is set first and the value is sent to the control again,
  // so 0.1745 is shown rounded as 0.175. A hot control reports changes at once, which makes this
  // the moment when a rounded value could slip back into the document.
  dialog->TransferAllToControls();
  char text[32] = {};
  GetWindowTextA(Item(150), text, sizeof text);
  EXPECT_STREQ(text, "0.175");
  // Showing the value is no change: the shown, rounded text is not stored back.
  EXPECT_DOUBLE_EQ(doc->PeekDouble(150), 0.1745);
  EXPECT_TRUE(dialog->changes.empty());
  // Typing still stores at once.
  SetFocus(Item(150));
  Type(Item(150), "2");
  EXPECT_FALSE(dialog->changes.empty());
  // Where the digit lands depends on the caret, so only the fact that the value changed is
  // checked, with the focus still in the field.
  EXPECT_NE(doc->PeekDouble(150), 0.1745);
}

TEST_F(Edits, EmptyNumberStoresZero) {
  doc->PokeDouble(150, 5);
  Open();
  HWND w = Item(150);
  SetFocus(w);
  Backspace(w);  // a user change
  SetWindowTextA(w, "");
  // Setting the text of an edit clears its modified flag. It is raised again by hand, since
  // leaving an unmodified field stores nothing and the 5 would stay.
  SendMessageA(w, EM_SETMODIFY, 1, 0);
  SetFocus(Item(157));
  EXPECT_DOUBLE_EQ(doc->PeekDouble(150), 0.0);
}

TEST_F(Edits, SetPatternLengthsAndPrecisions) {
  Open();
  auto* num = Control<DNumEdit>(150);
  // The high word of the pattern asks for the length and the low word for the decimals. 0x10002
  // asks for length 1 with 2 decimals and gets 4, which leaves room for a digit and the separator.
  // 0x400000 asks for 64 and gets 22; 0x10019 asks for 25 decimals and gets 20, with length 22.
  struct Case {
    long pattern;
    int length, precision;
  } cases[] = {{0x20000, 2, 0}, {0x10002, 4, 2}, {0x50003, 5, 3}, {0x30000, 3, 0}, {0x400000, 22, 0}, {0x10019, 22, 20}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageA(Item(150), WMU_SETPATTERN, 0, c.pattern), 1);
    EXPECT_EQ(num->GetLength(), c.length) << std::hex << c.pattern;
    EXPECT_EQ(num->GetPrecision(), c.precision) << std::hex << c.pattern;
  }
  auto* cur = Control<DCurrencyEdit>(152);
  // This asks for length 8 and 3 decimals. The length is taken, but the currency field keeps its 2
  // decimals.
  SendMessageA(Item(152), WMU_SETPATTERN, 0, 0x80003);
  EXPECT_EQ(cur->GetLength(), 8);
  EXPECT_EQ(cur->GetPrecision(), 2);
  EXPECT_TRUE(cur->HasSeparators());
  EXPECT_FALSE(cur->AllowsSign());
}

TEST_F(Edits, TextBeyondTheWorkingSizeIsRefused) {
  Open();
  HWND num = Item(150);
  Clear(num);
  Type(num, "12");
  unsigned before = Beeps();
  SendMessageA(num, EM_SETSEL, 0, -1);
  // Fifty digits replace the whole selection in one step, so the change is refused as a whole: one
  // beep, and the earlier text stays. The temporary string lives until SendMessageA has returned.
  SendMessageA(num, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(50, '1').c_str()));
  EXPECT_EQ(Text(num), "12");
  EXPECT_EQ(Beeps(), before + 1);
}

TEST_F(Edits, TextOperationsArePublic) {
  Open();
  auto* cur = Control<DCurrencyEdit>(152);
  char buffer[96] = "$1,234.50";
  EXPECT_STREQ(cur->UnFormatText(buffer), "1234.50");
  EXPECT_STREQ(cur->ReFormatText(buffer), "$1,234.50");
  // This pattern turns grouping off, so 1234 gains the leading symbol but no separator, unlike the
  // amount above.
  cur->SetPatternDirect(10, 0, 0, 0);
  char plain[96] = "1234";
  EXPECT_STREQ(cur->ReFormatText(plain), "$1234");
}

TEST_F(Edits, LeavingForCancelMakesNoCheckAndAFailedCheckTakesTheFocusBack) {
  Open();
  HWND date = Item(155);
  Clear(date);
  Type(date, "0230");  // partly typed
  EXPECT_EQ(Text(date), "02/30");
  // Cancel as the target of the focus skips the check, although 02/30 is unfinished. The same text
  // is refused below when the focus goes to an ordinary field.
  SetFocus(Item(IDCANCEL));
  Pump();
  EXPECT_TRUE(dialog->errors.empty());
  SetFocus(date);
  unsigned before = Beeps();
  SetFocus(Item(157));
  // The queue is emptied before the results are read, so that whatever the focus change posted has
  // been handled.
  Pump();
  EXPECT_EQ(dialog->errors, std::vector<int>{155});
  EXPECT_EQ(Beeps(), before + 1);
  EXPECT_EQ(GetFocus(), date);
  EXPECT_EQ(doc->PeekJulian(155), kNoDate);  // not stored
  EXPECT_FALSE(dialog->CanClose());
}

// A validator with a message of each field's own.
class FieldMessages : public DValidator {
 protected:
  std::string GetValidationError(DContext& c, int code) override {
    return "Message of field " + std::to_string(c.GetId()) + " code " + std::to_string(code);
  }
};

// Returns the texts of the boxes shown since the last call and clears the list. Called for its
// effect alone, it drops earlier boxes so the next comparison starts from nothing.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : pln::HeadlessBoxes().Shown()) texts.push_back(box.text);
  pln::HeadlessBoxes().Clear();
  return texts;
}

TEST_F(Edits, ADateThatCannotBeReadSaysSoWithTheFieldsMessageAndCancelStillCloses) {
  FieldMessages validator;
  Open(0, &validator);
  HWND date = Item(155);
  Clear(date);
  Type(date, "150");  // an age typed into a date
  EXPECT_EQ(Text(date), "15/0");
  const std::vector<std::string> once{"Message of field 155 code -1"};
  BoxTexts();
  // Left for another field: told why, and the focus comes back.
  SetFocus(Item(157));
  Pump();
  EXPECT_EQ(BoxTexts(), once);
  EXPECT_EQ(GetFocus(), date);
  // A click on OK takes the focus, then asks the dialog to close: refused and told once.
  SetFocus(Item(IDOK));
  EXPECT_FALSE(dialog->CanClose());
  Pump();
  EXPECT_EQ(BoxTexts(), once);
  EXPECT_EQ(GetFocus(), date);
  // A later OK (Enter in the field) tells the same text again.
  EXPECT_FALSE(dialog->CanClose());
  Pump();
  EXPECT_EQ(BoxTexts(), once);
  EXPECT_EQ(GetFocus(), date);
  // Another text that cannot be read is told on OK.
  Type(date, "1");
  EXPECT_FALSE(dialog->CanClose());
  Pump();
  EXPECT_EQ(BoxTexts(), once);
  EXPECT_EQ(GetFocus(), date);
  EXPECT_EQ(doc->PeekJulian(155), kNoDate);  // nothing stored
  // Cancel asks nothing and closes.
  dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  Pump();
  EXPECT_TRUE(BoxTexts().empty());
  // Closing destroys the window, while the dialog object stays alive in the fixture and can still
  // be asked for its handle.
  EXPECT_FALSE(IsWindow(dialog->HWindow));
  EXPECT_EQ(doc->PeekJulian(155), kNoDate);
}

// A date refused on a field without a message of its own (a validator that has none, or no validator) is told
// plainly in the user's language with the picture to type it by, never by the field's number; a field with a
// message of its own keeps it (above).
TEST_F(Edits, ARefusedDateOfAFieldWithoutItsOwnMessageIsToldPlainlyInTheUsersLanguage) {
  // Language 0x0C is LANG_FRENCH; with 0 the texts are English. The picture is also rewritten for
  // the reader, so dd.MM.yyyy is told as jj.mm.aaaa in French. The rows cover an unfinished text,
  // a complete but impossible date, and a real date that only the field's pattern forbids.
  struct Case {
    bool withValidator;
    WORD language;
    const char* picture;
    const char* typed;
    bool noFebruary29;
    const char* told;
  };
  const Case cases[] = {
      {true, 0, "MM/dd/yyyy", "150", false, "The date typed is not a valid date. Please enter it as mm/dd/yyyy."},
      {false, 0, "MM/dd/yyyy", "13/01/2000", false,
       "The date typed is not a valid date. Please enter it as mm/dd/yyyy."},
      {true, 0x0C, "MM/dd/yyyy", "02/30/2001", false,
       "La date saisie n'est pas une date valide. Veuillez l'entrer sous la forme mm/jj/aaaa."},
      {true, 0x0C, "dd.MM.yyyy", "32", false,
       "La date saisie n'est pas une date valide. Veuillez l'entrer sous la forme jj.mm.aaaa."},
      {true, 0, "MM/dd/yyyy", "02/29/2004", true, "February 29 is not accepted for this date."},
      {true, 0x0C, "MM/dd/yyyy", "02/29/2004", true, "Le 29 f\xE9vrier n'est pas accept\xE9 pour cette date."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GetDLocale()->SetDateFormatStr(c.picture);
    pln::SetUserBoxLanguage(c.language);
    DValidator validator;
    Open(0, c.withValidator ? &validator : nullptr);
    HWND date = Item(155);
    // 2004 is a leap year, so without this pattern 02/29/2004 would be accepted. The refusal, with
    // its own text, comes from the pattern alone.
    if (c.noFebruary29) SendMessageA(date, WMU_SETPATTERN, 0, 4);
    Clear(date);
    Type(date, c.typed);
    BoxTexts();
    SetFocus(Item(157));
    Pump();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.told});
    EXPECT_EQ(GetFocus(), date);
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Pump();
    // The dialog was given a pointer to the validator declared in this loop, so it is destroyed
    // before that validator goes out of scope.
    dialog.reset();
  }
  // The box language is not part of the locale that the fixture restores, so it is set back here
  // for the tests that follow.
  pln::SetUserBoxLanguage(0);
}

// Leaving for a control of the same window under another parent (a sheet's tabs or buttons, from a field of its
// page) is leaving too: refused and told. The focus going to another window makes no check.
TEST_F(Edits, ARefusedDateIsToldWhenTheFocusGoesToAControlOfTheSameWindowUnderAnotherParent) {
  Open();
  HWND holder = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 30, dialog->HWindow, nullptr,
                                nullptr, nullptr);
  // The button is a child of the holder, not of the dialog, but still belongs to the same
  // top-level window. For a child window the menu argument is the control id.
  HWND tabs = CreateWindowExA(0, "BUTTON", "Tabs", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, holder,
                              reinterpret_cast<HMENU>(29000), nullptr, nullptr);
  HWND other = CreateWindowExA(0, "BUTTON", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 40, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(holder && tabs && other);
  HWND date = Item(155);
  Clear(date);
  Type(date, "13/45/1950");
  BoxTexts();
  SetFocus(tabs);
  Pump();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The date typed is not a valid date. Please enter it as mm/dd/yyyy."});
  EXPECT_EQ(GetFocus(), date);
  SetFocus(other);
  Pump();
  // The date is still unreadable, but the focus went to a separate top-level window: no message is
  // shown and the focus is not pulled back.
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(GetFocus(), other);
  // This window has no parent and is destroyed by hand. The holder and its button go with the
  // dialog.
  DestroyWindow(other);
  dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  Pump();
}

TEST_F(Edits, PatternWritesItsSeparatorsAndRefusesLetters) {
  Open();
  HWND w = Item(154);
  SendMessageA(w, WMU_SETPATTERN, 0, reinterpret_cast<LPARAM>("(000) 000-0000"));
  Clear(w);
  Type(w, "5");
  EXPECT_EQ(Text(w), "(5");
  // A 0 in the pattern is a digit place and the other characters are filled in by the field. The
  // third digit completes the group, so ") " appears before the 1.
  Type(w, "5512");
  EXPECT_EQ(Text(w), "(555) 12");
  unsigned before = Beeps();
  Type(w, "x");
  EXPECT_EQ(Text(w), "(555) 12");
  EXPECT_EQ(Beeps(), before + 1);
  // The text has 15 characters and the pattern 14. It is refused whole and not cut, so the earlier
  // text stays.
  SetWindowTextA(w, "(555) 123-45678");  // longer than the pattern
  EXPECT_EQ(Text(w), "(555) 12");
  // A half-typed text is stored as it stands.
  SetFocus(Item(157));
  EXPECT_EQ(doc->PeekString(154), "(555) 12");
}

TEST_F(Edits, DateFromEightDigitsAndTheNoFebruary29Bit) {
  Open();
  HWND date = Item(155);
  Clear(date);
  Type(date, "02/29/2004");  // typed separators sit at literal places
  EXPECT_EQ(Text(date), "02/29/2004");
  Clear(date);
  Type(date, "02292004");
  EXPECT_EQ(Text(date), "02/29/2004");
  SetFocus(Item(157));
  Pump();
  EXPECT_TRUE(dialog->errors.empty());
  LONG day = doc->PeekJulian(155);
  EXPECT_EQ(GetDayFromJulian(day), 29);
  EXPECT_EQ(GetMonthNumFromJulian(day), 2);
  EXPECT_EQ(GetYearFromJulian(day), 2004);
  SendMessageA(date, WMU_SETPATTERN, 0, 4);
  // Nothing is typed here. The same date was accepted a moment ago, and entering and leaving the
  // field is enough to have it checked against the new pattern.
  SetFocus(date);
  SetFocus(Item(157));
  Pump();
  EXPECT_EQ(dialog->errors, std::vector<int>{155});
}

TEST_F(Edits, ASeparatorAtADigitPlaceIsDropped) {
  Open();
  HWND date = Item(155);
  Clear(date);
  // In MM/dd/yyyy the slash belongs after two digits. Typed after one it meets a digit place,
  // whereas in "02/29/2004" it falls on the literal.
  Type(date, "0/");
  EXPECT_EQ(Text(date), "0");
}

TEST_F(Edits, AnImpossibleDateIsNeitherStoredNorAccepted) {
  // A real date is stored first, so a refused text that left the value alone can be told from one
  // that stored the missing-date marker.
  doc->PokeJulian(155, TJulian(DateToJulian(1, 1, 2001)));
  Open();
  LONG before = doc->PeekJulian(155);
  HWND date = Item(155);
  Clear(date);
  Type(date, "02302004");
  EXPECT_EQ(Text(date), "02/30/2004");
  SetFocus(Item(157));
  Pump();
  EXPECT_EQ(doc->PeekJulian(155), before);
  EXPECT_EQ(dialog->errors, std::vector<int>{155});
  EXPECT_EQ(GetFocus(), date);
}

TEST_F(Edits, ATwoDigitYearLocaleStillShowsAndKeepsTheCentury) {
  GetDLocale()->SetDateFormatStr("M/d/yy");  // the old Windows short date
  struct Case {
    LONG day;
    const char* text;
  };
  // DateToJulian takes day, month and year, while the shown text has the month first.
  const Case cases[] = {{DateToJulian(19, 12, 2026), "12/19/2026"},
                        {DateToJulian(5, 3, 1926), "03/05/1926"},
                        {DateToJulian(29, 2, 2000), "02/29/2000"}};
  for (const Case& c : cases) {
    doc->PokeJulian(155, TJulian(c.day));
    Open();
    EXPECT_EQ(Control<DDateEdit>(155)->GetPicture(), "MM/dd/yyyy");
    EXPECT_EQ(Text(Item(155)), c.text);
    // The text goes straight back to the document. With two digits 1926 would be shown as 26 and
    // read back as 2026, which is why the picture is widened to four.
    dialog->TransferAllFromControls();
    EXPECT_EQ(doc->PeekJulian(155), c.day) << c.text;
    dialog.reset();
  }
}

TEST_F(Edits, ATypedTwoDigitYearReadsInTheCenturyWindow) {
  struct Case {
    const char* typed;
    LONG day;
  };
  // The window turns at 50: 49 reads as 2049 and 50 as 1950. The typed text stops two characters
  // short of the picture and is still complete.
  const Case cases[] = {{"12/19/26", DateToJulian(19, 12, 2026)},
                        {"01/01/49", DateToJulian(1, 1, 2049)},
                        {"01/01/50", DateToJulian(1, 1, 1950)}};
  for (const Case& c : cases) {
    doc->PokeJulian(155, TJulian(DateToJulian(1, 1, 2001)));
    Open();
    HWND date = Item(155);
    Clear(date);
    Type(date, c.typed);
    SetFocus(Item(157));
    Pump();
    EXPECT_TRUE(dialog->errors.empty()) << c.typed;
    EXPECT_EQ(doc->PeekJulian(155), c.day) << c.typed;
    dialog.reset();
  }
}

TEST_F(Edits, FrenchDatesShowAndReadBack) {
  // Only the date picture comes from locale 4; the separators and currency settings of the fixture
  // stay.
  GetDLocale()->SetDateFormatStr(DLocale(4).GetDateFormatStr());
  doc->PokeJulian(155, TJulian(DateToJulian(19, 12, 2026)));
  Open();
  EXPECT_EQ(Text(Item(155)), "12/19/2026");  // month first, as the desktop writes French dates
  dialog->TransferAllFromControls();
  EXPECT_EQ(doc->PeekJulian(155), DateToJulian(19, 12, 2026));
}

TEST_F(Edits, AnEmptyDateStoresTheMissingDateMarker) {
  doc->PokeJulian(155, TJulian(DateToJulian(1, 1, 2001)));
  Open();
  HWND date = Item(155);
  EXPECT_EQ(Text(date), "01/01/2001");
  Clear(date);
  SetFocus(Item(157));
  // An emptied field is a valid answer and overwrites the old date, unlike an unreadable text,
  // which leaves it in place.
  EXPECT_EQ(doc->PeekJulian(155), kNoDate);
}

TEST_F(Edits, DigitsFillTheirPatternFromTheRight) {
  // Registered before Open, because the controls are made while the dialog is created. It replaces
  // the pattern edit that string symbols otherwise get.
  RegisterControl(15, [](DDialogContext& c) -> TWindow* { return new DFDigitsRightEdit(c); });
  Open();
  HWND w = Item(154);
  ASSERT_NE(Control<DFDigitsRightEdit>(154), nullptr);
  SendMessageA(w, WMU_SETPATTERN, 0, reinterpret_cast<LPARAM>("000-000"));
  Clear(w);
  struct Step {
    const char* typed;
    // Each digit enters at the right and pushes the others left, so the separator is counted from
    // the right end: 123 becomes 1-234, not 123-4.
    const char* shown;
  } steps[] = {{"1", "1"}, {"2", "12"}, {"3", "123"}, {"4", "1-234"}, {"5", "12-345"}, {"6", "123-456"}};
  for (const Step& s : steps) {
    Type(w, s.typed);
    EXPECT_EQ(Text(w), s.shown) << s.typed;
  }
  unsigned before = Beeps();
  Type(w, "7");  // longer than the pattern
  EXPECT_EQ(Text(w), "123-456");
  EXPECT_EQ(Beeps(), before + 1);
}

// A spinner cannot be reached through GetContext, which returns null for its id, so it is looked
// up by its window.
DSpinner* Spinner(EditDialog& d, int id) { return dynamic_cast<DSpinner*>(TWindow::GetWindowPtr(d.GetDlgItem(id))); }

TEST_F(Edits, SpinnerStepsItsBuddyBetweenTheDefaultLimits) {
  Open();
  DSpinner* spin = Spinner(*dialog, 158);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->GetBuddy(), 151);
  EXPECT_EQ(spin->GetStep(), 1.0f);
  EXPECT_EQ(dialog->GetContext(158), nullptr);  // never found by context
  HWND w = Item(158);
  // The result is 1 when a limit stops the step and 0 otherwise. The count is already 0, so
  // nothing is stored and no change is reported.
  EXPECT_EQ(SendMessageA(w, WMU_DECREMENT, 0, 0), 1);  // the lower limit is 0
  EXPECT_EQ(doc->PeekInt(151), 0);
  EXPECT_EQ(SendMessageA(w, WMU_INCREMENT, 0, 0), 0);
  EXPECT_EQ(doc->PeekInt(151), 1);
  EXPECT_EQ(doc->PeekInt(158), 1);
  EXPECT_EQ(Text(Item(151)), "1");  // the buddy's control is refreshed
  // The spinner reports first and its buddy second. The decrement refused above left no entry.
  EXPECT_EQ(dialog->changes, (std::vector<int>{158, 151}));
  doc->PokeDouble(151, 1e300);
  EXPECT_EQ(SendMessageA(w, WMU_INCREMENT, 0, 0), 0);
}

TEST_F(Edits, SpinnerStoresTheTypedValueBeforeStepping) {
  Open();
  HWND buddy = Item(151);
  Clear(buddy);
  Type(buddy, "7");
  // The arrow: the scroll bar's line up, whose step is posted.
  SendMessageA(Item(158), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(Item(158)));
  Pump();
  // The 7 had not been stored yet, as the buddy still had the focus. Stepping from the stored 0
  // would have given 1.
  EXPECT_EQ(doc->PeekInt(151), 8);
  EXPECT_EQ(Text(buddy), "8");
}

TEST_F(Edits, SpinnerOfAPercentageStepsByOnePoint) {
  doc->PokeDouble(153, 0.05);
  Open();
  DSpinner* spin = Spinner(*dialog, 159);
  ASSERT_NE(spin, nullptr);
  EXPECT_FLOAT_EQ(spin->GetStep(), 0.01f);
  SendMessageA(Item(159), WMU_INCREMENT, 0, 0);
  // The step is a float, and 0.01f is not exactly 0.01, so the sum is compared with a tolerance.
  EXPECT_NEAR(doc->PeekDouble(153), 0.06, 1e-7);
  EXPECT_EQ(Text(Item(153)), "6.00%");
}

TEST_F(Edits, SpinnerWithoutBuddyIgnoresItsArrows) {
  Open();
  for (int id : {160, 161}) {
    ASSERT_NE(Spinner(*dialog, id), nullptr);
    EXPECT_EQ(Spinner(*dialog, id)->GetBuddy(), 0);
    EXPECT_EQ(SendMessageA(Item(id), WMU_INCREMENT, 0, 0), 0);
    EXPECT_EQ(doc->PeekInt(id), 0);
  }
  EXPECT_TRUE(dialog->changes.empty());
}

TEST_F(Edits, SpinnerPatternGivesItsLimits) {
  doc->PokeInt(151, 9);
  Open();
  HWND w = Item(158);
  // The low word is the lower limit and the high word the upper one.
  EXPECT_EQ(SendMessageA(w, WMU_SETPATTERN, 0, MAKELPARAM(2, 10)), 1);
  EXPECT_EQ(Spinner(*dialog, 158)->GetLowerLimit(), 2);
  EXPECT_EQ(Spinner(*dialog, 158)->GetUpperLimit(), 10);
  EXPECT_EQ(SendMessageA(w, WMU_INCREMENT, 0, 0), 0);
  // The first step took 9 to 10; this one meets the limit, returns 1 and leaves 10.
  EXPECT_EQ(SendMessageA(w, WMU_INCREMENT, 0, 0), 1);
  EXPECT_EQ(doc->PeekInt(151), 10);
  // Poked straight into the document: the next step starts from 3, reaches 2 and then stops at the
  // lower limit.
  doc->PokeInt(151, 3);
  EXPECT_EQ(SendMessageA(w, WMU_DECREMENT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(w, WMU_DECREMENT, 0, 0), 1);
  EXPECT_EQ(doc->PeekInt(151), 2);
}

}  // namespace

// An amount selected by the mouse is replaced whole by what is typed, in both languages' formats: a triple click
// or a double click selects the whole text, and a digit past the field's width is refused.
TEST_F(Edits, TypingOverAnAmountSelectedByTheMouseReplacesIt) {
  // A word selection would take only one group of "$100,000" or "100 000$" and leave the other
  // digits beside the typed ones. The expected texts hold only what was typed, which proves that
  // the whole amount was selected.
  struct Case {
    int locale;
    int id;
    int clicks;
    double value;
    const char* typed;
    const char* shown;
    double stored;
  } cases[] = {
      {1, 152, 3, 0, "100000", "$100,000", 100000},
      {1, 152, 3, 100000, "1234567890123", "$1,234,567,890,123", 1234567890123.0},
      {1, 152, 2, 100000, "25", "$25", 25},
      {1, 150, 3, 100000, "42", "42", 42},
      {1, 150, 2, 100000, "42", "42", 42},
      {4, 152, 3, 0, "100000", "100 000$", 100000},
      {4, 152, 3, 100000, "1234567890123", "1 234 567 890 123$", 1234567890123.0},
      {4, 152, 2, 100000, "25", "25$", 25},
      {4, 150, 3, 100000, "42", "42", 42},
  };
  for (const Case& c : cases) {
    *GetDLocale() = DLocale(c.locale);
    doc->PokeDouble(c.id, c.value);
    Open();
    // With this pattern the amount is full at 13 digits, which the check for one more digit below
    // relies on.
    if (c.id == 152) Control<DNumEdit>(152)->SetPattern(editwidth::CurrencyAmount(true));
    HWND w = Item(c.id);
    QWidget* face = pln::win::WindowFace(w);
    ASSERT_NE(face, nullptr);
    // The presses alone, as the desktop's window system gives quick clicks.
    pln::test::MouseClicks mouse(face, QPoint(12, face->height() / 2), Pump);
    ASSERT_TRUE(mouse.Ready());
    const std::string before = Text(w);
    // The clicks are the only selection made: no focus call or selection message comes before
    // them, so the typing depends on what the mouse did.
    mouse.Click(c.clicks);
    Type(w, c.typed);
    EXPECT_EQ(Text(w), c.shown) << before << " <- " << c.typed << " after " << c.clicks;
    if (std::strlen(c.typed) == 13) {
      // The field is full: one more digit is refused with a beep.
      unsigned beeps = Beeps();
      Type(w, "4");
      EXPECT_EQ(Text(w), c.shown) << c.typed;
      EXPECT_EQ(Beeps(), beeps + 1) << c.typed;
    }
    SetFocus(Item(157));
    EXPECT_DOUBLE_EQ(doc->PeekDouble(c.id), c.stored) << before << " <- " << c.typed << " after " << c.clicks;
    dialog.reset();
  }
}
