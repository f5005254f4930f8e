/*
 * Checks the texts the solver shows: trial values padded to 12 characters, error reports in
 * message boxes, solve object names and the progress texts sent to a host window. The box tests
 * read back what HeadlessBoxes recorded, so they clear that record before the call they check. The
 * progress tests hand a ProgressWindow's handle to the function and compare the code and text
 * pairs it kept, so both the content and the order of the messages count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "SolverText.h"
#include "win32/msgbox.h"
#include "win32/window.h"

namespace {

using Sent = std::vector<std::pair<WPARAM, std::string>>;

// A host window that keeps the progress texts it receives.
class ProgressWindow {
 public:
  // The callback holds this, so the object must stay where it was built until the destructor
  // unregisters it.
  ProgressWindow()
      : handle_(pln::InProcessWindows().Register([this](HWND, UINT message, WPARAM what, LPARAM text) -> LRESULT {
          // The LPARAM carries a pointer to the text. It is copied into a string here, so the
          // sender's buffer need not outlive the message.
          if (message == VAVEVI_PROGRESS_MESSAGE) sent_.push_back({what, reinterpret_cast<const char*>(text)});
          return 0;
        })) {}
  ~ProgressWindow() { pln::InProcessWindows().Unregister(handle_); }
  HWND handle() const { return handle_; }
  const Sent& sent() const { return sent_; }

 private:
  // Declared before handle_, so the list exists before the constructor registers the callback that
  // appends to it.
  Sent sent_;
  HWND handle_;
};

// The width of 12 is a minimum: 1234.5 at two decimals gets five leading spaces, while -1e15 runs
// over to 20 characters. The cutoff to "None" is on the negative side only: -1e15 is still written
// and -1.5e15 is not, yet 1e32 comes out with all its 33 digits and positive infinity as padded
// "inf".
TEST(SolverText, TrialValues) {
  struct Case {
    int decimals;
    double value;
    const char* expected;
  } cases[] = {
      {2, 1234.5, "     1234.50"},
      {0, 42, "          42"},
      {5, -0.1, "    -0.10000"},
      {2, -1e15, "-1000000000000000.00"},
      {2, -1.5e15, "None"},
      {2, -1e32, "None"},
      {2, -std::numeric_limits<double>::infinity(), "None"},
      {2, std::numeric_limits<double>::infinity(), "         inf"},
  };
  for (const Case& c : cases) EXPECT_STREQ(FormatTrialValue(c.decimals, c.value), c.expected) << c.value;
  EXPECT_EQ(std::strlen(FormatTrialValue(0, 1e32)), 33u);
  // Only the length and the letters "nan" are checked, because C libraries differ in how they
  // print a NaN, for example with a sign.
  const std::string nan = FormatTrialValue(2, std::nan(""));
  EXPECT_EQ(nan.size(), 12u);
  EXPECT_NE(nan.find("nan"), std::string::npos);
}

// The widest values at the most decimals are written whole.
TEST(SolverText, TrialValueTextsAreBoundedAndWhole) {
  struct Case {
    double value;
    const char* integerPart;
  } cases[] = {
      {std::numeric_limits<double>::max(), "179769313486231570"},
      {-1e15, "-1000000000000000"},
  };
  for (const Case& c : cases) {
    const std::string text = FormatTrialValue(255, c.value);
    const size_t point = text.find('.');
    ASSERT_NE(point, std::string::npos);
    // rfind with position 0 can match only at the start, so this tests a prefix. For the largest
    // double it covers the first 18 of its 309 integer digits.
    EXPECT_EQ(text.rfind(c.integerPart, 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(text.substr(point + 1), std::string(255, '0'));
  }
  EXPECT_EQ(std::strlen(FormatTrialValue(255, std::numeric_limits<double>::max())), 309u + 1 + 255);
}

// Each code gives two boxes, a fixed heading and then the text of the code; 13 and -1 share the
// fallback text. The scripted answers differ, IDOK and then IDCANCEL, so the return value shows
// which box it came from.
TEST(SolverText, ErrorReportIsTwoBoxes) {
  const std::pair<INT, std::string> cases[] = {{0, "Unknown Solve Object"},
                                               {1, "Unknown Solve Type"},
                                               {2, "Invalid Handle"},
                                               {5, "Unknown Parameter Code"},
                                               {6, "Req Prem Help Fillin Unknown"},
                                               {7, "Rec Prem Help Fillin Unknown"},
                                               {8, "Pure Prem Help Fillin Unknown"},
                                               {11, "SchedPay Duration Remedy Opt Unknown"},
                                               {12, "Tax Favored Fillin Unknown"},
                                               {13, "Unknown Error Code"},
                                               {-1, "Unknown Error Code"}};
  for (const auto& [code, text] : cases) {
    // Without this the boxes of the previous code would still be in the record and the count of
    // two would fail.
    pln::HeadlessBoxes().Clear();
    pln::HeadlessBoxes().Script({IDOK, IDCANCEL});
    EXPECT_EQ(ReportSolverError(code), IDCANCEL) << code;  // the second box's answer
    const auto& shown = pln::HeadlessBoxes().Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "ERROR : ZVAVEVI");
    EXPECT_EQ(shown[1].text, text);
    for (const auto& box : shown) {
      EXPECT_EQ(box.caption, "Debug Message");
      EXPECT_EQ(box.style, 0x30u);
      EXPECT_EQ(box.language, 0);
      EXPECT_EQ(box.owner, GetActiveWindow());
    }
  }
}

// The array index is the object code, so the names must stay in the order of the codes. The loop
// runs to SOLVE_OBJECT_COUNT, so a new object needs its name here too, or the loop reads past the
// array. Codes 15 and -1 lie just outside the range on either side.
TEST(SolverText, SolveObjectNames) {
  const char* names[] = {"Scheduled Payment", "Lump Sum Payment", "Scheduled Withdrawal", "Lump Sum Withdrawal",
                         "Scheduled Loan", "Lump Sum Loan", "Scheduled Repayment", "Lump Sum Repayment",
                         "Death Benefit", "Term Rider", "Dividend Rate", "Interest Rate", "Base Mix", "Term Mix",
                         "Death Benefit Option"};
  for (INT object = 0; object < SOLVE_OBJECT_COUNT; ++object) EXPECT_STREQ(SolveObjectName(object), names[object]);
  EXPECT_STREQ(SolveObjectName(15), "Unknown Solve Object");
  EXPECT_STREQ(SolveObjectName(-1), "Unknown Solve Object");
}

// Shows the precedence of the flags: unacceptable hides the other two, low and high together give
// the joint text, and no flag gives "None". One window serves every case, so the messages pile up
// and are compared once at the end.
TEST(SolverText, ResultClassReachesTheProgressWindow) {
  struct Case {
    BOOL low, high, unacceptable;
    const char* text;
  } cases[] = {{1, 1, 1, "UNACCEPTABLE"}, {0, 0, 1, "UNACCEPTABLE"}, {1, 1, 0, "HIGH/LOW"},
               {0, 1, 0, "HIGH"},         {1, 0, 0, "LOW"},          {0, 0, 0, "None"}};
  ProgressWindow window;
  Sent expected;
  for (const Case& c : cases) {
    ShowResultClass(window.handle(), c.low, c.high, c.unacceptable);
    expected.push_back({VAVEVI_PROGRESS_RESULT_CLASS, c.text});
  }
  EXPECT_EQ(window.sent(), expected);
}

// Value initialisation leaves next null, so a record ends its list until a test links it.
SolveRecord Record(INT kind, INT object) {
  SolveRecord r{};
  r.kind = kind;
  r.solveObject = object;
  return r;
}

// Both lines are first reset to "None", then the list is walked in order. Fill-ins (kind 2) are
// all sent under code 2, but a goal solve (kind 0 or 1) is sent under code 1 only when it is the
// current record. With records[1] current, "Death Benefit" of records[3] is therefore left out.
TEST(SolverText, SolveObjectsOfTheList) {
  // Fill-in, goal solve, fill-in, goal solve, in list order.
  SolveRecord records[] = {Record(2, 3), Record(0, 0), Record(2, 9), Record(1, 8)};
  // Links the first three records to their successors; the fourth keeps its null next and ends the
  // list.
  for (int i = 0; i < 3; ++i) records[i].next = &records[i + 1];
  const Sent start = {{1, "None"}, {2, "None"}};
  struct Case {
    const SolveRecord* current;
    Sent after;
  } cases[] = {
      {&records[1], {{2, "Lump Sum Withdrawal"}, {1, "Scheduled Payment"}, {2, "Term Rider"}}},
      {&records[3], {{2, "Lump Sum Withdrawal"}, {2, "Term Rider"}, {1, "Death Benefit"}}},
      {nullptr, {{2, "Lump Sum Withdrawal"}, {2, "Term Rider"}}},
  };
  for (const Case& c : cases) {
    ProgressWindow window;
    ShowSolveObjects(records, window.handle(), c.current);
    Sent expected = start;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(window.sent(), expected);
  }
  // An empty list still sends the two resets, so texts of an earlier solve are replaced.
  ProgressWindow window;
  ShowSolveObjects(nullptr, window.handle(), nullptr);
  EXPECT_EQ(window.sent(), start);
}

// The current record has kind 5, which brings up the two error boxes and sends no progress text.
// The fill-in behind it must still arrive.
TEST(SolverText, UnknownKindIsReportedAndTheListGoesOn) {
  pln::HeadlessBoxes().Clear();
  SolveRecord records[] = {Record(5, 0), Record(2, 1)};
  records[0].next = &records[1];
  ProgressWindow window;
  ShowSolveObjects(records, window.handle(), &records[0]);
  EXPECT_EQ(window.sent(), (Sent{{1, "None"}, {2, "None"}, {2, "Lump Sum Payment"}}));
  const auto& shown = pln::HeadlessBoxes().Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "ERROR : ZVAVEVI");
  EXPECT_EQ(shown[1].text, "Unknown Solve Type");
}

}  // namespace
