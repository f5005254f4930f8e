// Every test of the program starts on the state the program started with: no message box left shown by an
// earlier test, and the system's clock as the environment sets it.
#include <gtest/gtest.h>

#include "Clock.h"
#include "win32/msgbox.h"

namespace {

class ProcessStateAtEveryStart : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    pln::HeadlessBoxes().Clear();
    pln::ResetClock();
  }
};

[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateAtEveryStart);
  return true;
}();

}  // namespace
