/*
 * Checks the four exported solver calls from the outside: opening a handle on a store, setting its
 * parameters, refusing handles that are not valid, and ending it. Errors are observed as message
 * boxes, which fixture::Boxes() hands over and empties, so an expectation sees what came since the
 * last read. The progress tests register in-process windows as store owners: VAVEVI_Initialize
 * sends the owner a handshake, the reply and the window written back decide where progress goes,
 * and VAVEVI_Terminate sends that window the closing message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SolverFixture.h"
#include "SolverText.h"
#include "Vavevi.h"
#include "win32/window.h"

using namespace solverfix;

namespace {

// A window answering the progress handshake with a reply, naming a window or not, and keeping what it receives.
class Host {
 public:
  // The handler captures this, so a Host must stay at one address while it is registered. received
  // is declared before handle_ and is therefore built before Register runs.
  Host(LRESULT reply, HWND named = nullptr)
      : handle_(pln::InProcessWindows().Register([this, reply, named](HWND, UINT message, WPARAM what,
                                                                     LPARAM l) -> LRESULT {
          if (message != VAVEVI_PROGRESS_MESSAGE) return 0;
          received.push_back(what);
          if (what == VAVEVI_PROGRESS_HANDSHAKE) {
            // The handshake passes the address of a window handle in lParam; writing there names
            // another window for the progress.
            if (named) *reinterpret_cast<HWND*>(l) = named;
            return reply;
          }
          return 0;
        })) {}
  // Once unregistered, the handle is no longer a window, which AnOwnerThatIsNoWindowIsNotAsked
  // relies on.
  ~Host() { pln::InProcessWindows().Unregister(handle_); }
  HWND handle() const { return handle_; }
  std::vector<WPARAM> received;

 private:
  HWND handle_;
};

class VaveviTest : public SolverStore {};

TEST(VaveviExports, TheEnginesBindTheFourByNameAndOrdinal) {
  HMODULE m = LoadLibraryA("utilkit.DLL");
  ASSERT_NE(m, nullptr);
  const std::pair<const char*, int> exports[] = {
      {"VAVEVI_Calculate", 444}, {"VAVEVI_Initialize", 445}, {"VAVEVI_ModParameter", 446}, {"VAVEVI_Terminate", 447}};
  for (auto [name, ordinal] : exports) {
    FARPROC byName = GetProcAddress(m, name);
    EXPECT_NE(byName, nullptr) << name;
    // The ordinal travels in the place of the name, and both lookups must reach the same function;
    // a caller bound by ordinal would break if the numbers shifted.
    EXPECT_EQ(byName, GetProcAddress(m, MAKEINTRESOURCEA(ordinal))) << name;
  }
  // Ties the export to the function this test is linked with, so the module looked up is the code
  // under test.
  EXPECT_EQ(GetProcAddress(m, "VAVEVI_Initialize"), reinterpret_cast<FARPROC>(&VAVEVI_Initialize));
  FreeLibrary(m);
}

TEST_F(VaveviTest, ANewHandleHasItsDefaults) {
  HVAVEVI h = VAVEVI_Initialize(nullptr, store_, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->tag, VAVEVI_TAG);
  EXPECT_EQ(h->store, store_);
  // The order is that of the parameter codes: index 0 is tolerance A, 1 tolerance B, 2 the payment
  // step and 5 the rate step, as the table of the next test sets them.
  EXPECT_EQ(std::vector<double>(h->parameters, h->parameters + VAVEVI_PARAM_COUNT),
            (std::vector<double>{0.5, 10.0, 0.01, 0.1, 1.0, 0.001}));
  EXPECT_EQ(h->pointCapacity, 10);
  EXPECT_EQ(h->displayDecimals, 2);
  EXPECT_EQ(h->firstResultSet, 1);
  EXPECT_EQ(h->periodMarker, SOLVER_NO_PERIOD);
  EXPECT_EQ(h->freshTrialBlock, 1);
  EXPECT_EQ(h->resultMode, 0);
  EXPECT_EQ(h->resultRecordSet, 0) << "no chain: no record set";
  EXPECT_EQ(h->goalSeekFlag, 0);
  for (double o : {h->startOverride, h->lowerOverride, h->upperOverride, h->stepOverride}) EXPECT_EQ(o, -1e32);
  EXPECT_NE(h->trialFunction, nullptr);
  EXPECT_EQ(h->progressWindow, nullptr);
  // Asserted because the next line reads instance 1. VAVEVI_Terminate must take that instance out
  // of the store again.
  ASSERT_EQ(SERFPEEK_NumSubClasses(store_, kProgress), 1);
  EXPECT_EQ(h->progressInstance, At(kProgress, 1));
  VAVEVI_Terminate(h);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kProgress), 0);
  EXPECT_TRUE(fixture::Boxes().empty());
}

TEST_F(VaveviTest, ParametersAreSetByCodeAndBadOnesRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    INT code;
    double value;
    std::vector<double> parameters;
    INT flag;
    std::vector<std::string> boxes;
  } cases[] = {
      {"tolerance A", 0, 0.25, {0.25, 10, 0.01, 0.1, 1, 0.001}, 0, {}},
      {"tolerance B may be 0", 1, 0.0, {0.5, 0, 0.01, 0.1, 1, 0.001}, 0, {}},
      {"payment step", 2, 0.05, {0.5, 10, 0.05, 0.1, 1, 0.001}, 0, {}},
      {"rate step", 5, 0.0001, {0.5, 10, 0.01, 0.1, 1, 0.0001}, 0, {}},
      {"flag on by 0.5", 6, 0.5, {0.5, 10, 0.01, 0.1, 1, 0.001}, 1, {}},
      {"unknown code", 7, 3.0, {0.5, 10, 0.01, 0.1, 1, 0.001}, 0, {"ERROR : ZVAVEVI", "Unknown Parameter Code"}},
      {"negative code", -1, 3.0, {0.5, 10, 0.01, 0.1, 1, 0.001}, 0, {"ERROR : ZVAVEVI", "Unknown Parameter Code"}},
      {"zero step", 3, 0.0, {0.5, 10, 0.01, 0.1, 1, 0.001}, 0, {"ERROR : ZVAVEVI", "Invalid Parameter Value"}},
      {"negative step", 4, -1.0, {0.5, 10, 0.01, 0.1, 1, 0.001}, 0, {"ERROR : ZVAVEVI", "Invalid Parameter Value"}},
      {"step not a number", 2, nan, {0.5, 10, 0.01, 0.1, 1, 0.001}, 0, {"ERROR : ZVAVEVI", "Invalid Parameter Value"}},
      {"tolerance not a number", 0, nan, {0.5, 10, 0.01, 0.1, 1, 0.001}, 0,
       {"ERROR : ZVAVEVI", "Invalid Parameter Value"}},
  };
  // Each row opens a handle of its own, so a value set in one row cannot reach the next. Codes 0
  // to 5 index the parameters and code 6 sets the flag, where 0.5 already counts as on. A refused
  // value leaves both as they were. NaN has its own rows because every ordered comparison with it
  // is false, so a plain test for values of 0 or less lets it through.
  for (const Case& c : cases) {
    HVAVEVI h = VAVEVI_Initialize(nullptr, store_, nullptr);
    VAVEVI_ModParameter(h, c.code, c.value);
    EXPECT_EQ(std::vector<double>(h->parameters, h->parameters + VAVEVI_PARAM_COUNT), c.parameters) << c.what;
    EXPECT_EQ(h->goalSeekFlag, c.flag) << c.what;
    EXPECT_EQ(fixture::Boxes(), c.boxes) << c.what;
    // Code 6 must switch off as well as on, after a refused call too.
    VAVEVI_ModParameter(h, 6, 1.0);
    VAVEVI_ModParameter(h, 6, 0.0);
    EXPECT_EQ(h->goalSeekFlag, 0);
    VAVEVI_Terminate(h);
  }
}

TEST_F(VaveviTest, InvalidHandlesAreReportedAndLeftAlone) {
  const std::vector<std::string> invalid = {"ERROR : ZVAVEVI", "Invalid Handle"};
  VAVEVI_ModParameter(nullptr, 0, 1.0);
  EXPECT_EQ(fixture::Boxes(), invalid);
  VAVEVI_Calculate(nullptr);
  EXPECT_EQ(fixture::Boxes(), invalid);
  // The right tag alone does not make a handle. This one lies on the stack, so VAVEVI_Terminate
  // must refuse it and not free it.
  VAVEVI stranger{};  // never made by the solver
  stranger.tag = VAVEVI_TAG;
  VAVEVI_Terminate(&stranger);
  EXPECT_EQ(fixture::Boxes(), invalid);

  HVAVEVI h = VAVEVI_Initialize(nullptr, store_, nullptr);
  // The reverse case: a handle that was opened properly is refused while its tag is wrong, and its
  // parameter stays at 0.5.
  h->tag = 0x12345678;
  VAVEVI_Calculate(h);
  EXPECT_EQ(fixture::Boxes(), invalid);
  VAVEVI_ModParameter(h, 0, 0.75);
  EXPECT_EQ(fixture::Boxes(), invalid);
  EXPECT_EQ(h->parameters[0], 0.5);
  // The tag has to be put back, or VAVEVI_Terminate would refuse the handle and leave it open.
  h->tag = VAVEVI_TAG;
  VAVEVI_Terminate(h);
  EXPECT_TRUE(fixture::Boxes().empty());
  VAVEVI_Terminate(h);  // already ended
  EXPECT_EQ(fixture::Boxes(), invalid);
}

class ProgressTest : public ::testing::Test {
 protected:
  // A store owned by the window, on the solver bank.
  HDIDU StoreOwnedBy(HWND owner) {
    // The keyword file has to lie in the folder before DIDU_Initialize is given its path.
    dir_.Write("RAREVED.KWF", fixture::Image(SolverBank()));
    HDIDU s = DIDU_Initialize(owner, J(1, 1, 2020), (dir_.path() + "/").c_str());
    stores_.push_back(s);
    return s;
  }
  void TearDown() override {
    // Stores end here, after the test bodies have ended the handles opened on them.
    for (HDIDU s : stores_) DIDU_Terminate(s);
  }
  fixture::Folder dir_;
  std::vector<HDIDU> stores_;
};

TEST_F(ProgressTest, TheOwnerAcceptsTheHandshakeWithTheAgreedReply) {
  // This window is named by the owners and is not itself asked, so its reply of 0 does not matter.
  Host named(0);
  struct Case {
    const char* what;
    LRESULT reply;
    HWND name;
    bool self;  // the owner itself becomes the progress window
    bool none;
  } cases[] = {
      {"accepts, names no window", VAVEVI_PROGRESS_ACCEPT, nullptr, true, false},
      {"accepts, names a window", VAVEVI_PROGRESS_ACCEPT, named.handle(), false, false},
      {"another reply", 1, named.handle(), false, true},
      {"no reply", 0, nullptr, false, true},
  };
  // The reply decides, not the handle written back: the third row names a window but answers 1, so
  // no progress window is kept. With the agreed reply and no name, the owner shows the progress
  // itself.
  for (const Case& c : cases) {
    Host owner(c.reply, c.name);
    HVAVEVI h = VAVEVI_Initialize(nullptr, StoreOwnedBy(owner.handle()), nullptr);
    ASSERT_EQ(owner.received, std::vector<WPARAM>{VAVEVI_PROGRESS_HANDSHAKE}) << c.what;
    const HWND expected = c.none ? nullptr : c.self ? owner.handle() : named.handle();
    EXPECT_EQ(h->progressWindow, expected) << c.what;
    // Emptied so that the closing message checked below comes from this row's VAVEVI_Terminate and
    // not from an earlier one.
    named.received.clear();
    VAVEVI_Terminate(h);
    const Host& shown = c.self ? owner : named;
    if (c.none) {
      EXPECT_TRUE(named.received.empty()) << c.what;
    } else {
      EXPECT_EQ(shown.received.back(), VAVEVI_PROGRESS_DONE) << c.what;
    }
  }
}

TEST_F(ProgressTest, AnOwnerThatIsNoWindowIsNotAsked) {
  HWND gone = nullptr;
  {
    // The inner block ends the window while its handle value lives on in gone, so the store is
    // opened with an owner that no longer exists.
    Host owner(VAVEVI_PROGRESS_ACCEPT);
    gone = owner.handle();
  }
  HVAVEVI h = VAVEVI_Initialize(nullptr, StoreOwnedBy(gone), nullptr);
  EXPECT_EQ(h->progressWindow, nullptr);
  VAVEVI_Terminate(h);
}

}  // namespace
