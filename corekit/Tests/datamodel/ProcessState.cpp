// Every test of the program starts on the process-wide state the program started with: the current locale, the
// regional records (read once and kept) and the Windows folder they are read from, empty symbol and type
// databases, and the control factory as the framework filled it. Many tests load another locale (French, English,
// a changed currency or date picture, a print currency), point the Windows folder at their own, register controls
// of their own, or load tables whose names other tests use too (the first loaded table of a name is the one
// found); whatever one leaves must not become the next one's starting point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DDIALOG.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "Regional.h"

namespace {

class ProcessStateAtEveryStart : public ::testing::EmptyTestEventListener {
 public:
  // The first test's start takes the state as the environments left it (the tests' own Windows settings).
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!initial_) {
      const char* windows = std::getenv("PLENORA_WINDIR");
      hadWindows_ = windows != nullptr;
      windows_ = windows ? windows : "";
      initial_ = std::make_unique<DLocale>(*GetDLocale());
      controls_ = *GetDDialogControlManager();
      return;
    }
    if (hadWindows_)
      setenv("PLENORA_WINDIR", windows_.c_str(), 1);
    else
      unsetenv("PLENORA_WINDIR");
    pln::ResetRegionalSettings();
    ClearSymDatabase();
    ClearTypeDatabase();
    DLocale* current = GetDLocale();
    *current = *initial_;  // the print currency stays through an assignment: it is given back on its own
    current->SetDollarFormat(initial_->GetDollarFormat());
    current->SetLeading(initial_->GetLeading());
    *GetDDialogControlManager() = controls_;  // the controls the framework registered as it loaded
  }

 private:
  std::unique_ptr<DLocale> initial_;
  DDialogControlManager controls_;
  std::string windows_;
  bool hadWindows_ = false;
};

[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateAtEveryStart);
  return true;
}();

}  // namespace
