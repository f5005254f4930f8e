// The tests' own Windows folder, with the WIN.INI [intl] settings that the locale list and the regional records
// read when first used: year-first short dates with '-', ',' decimal, '.' thousands, EUR after the amount.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "TempFolders.h"
#include <memory>

namespace {

class IntlSettings : public testing::Environment {
 public:
  void SetUp() override {
    temp = std::make_unique<pln::test::TempFolder>("plnlocale");
    folder = temp->AsWindowsFolder().path();
    std::ofstream(folder / "win.ini")
        << "[intl]\nsLanguage=ENC\nsShortDate=yyyy-MM-dd\nsDecimal=,x\nsThousand=.\nsCurrency=EUR\niCurrency=3\n";
  }
  void TearDown() override { temp.reset(); }

 private:
  std::unique_ptr<pln::test::TempFolder> temp;
  std::filesystem::path folder;
};

const auto* const kIntl = testing::AddGlobalTestEnvironment(new IntlSettings);

}  // namespace
