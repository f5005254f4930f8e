// The tests' own Windows folder, with the WIN.INI [intl] settings that the locale list and the regional records
// read when first used: year-first short dates with '-', ',' decimal, '.' thousands, EUR after the amount.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class IntlSettings : public testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/plnlocaleXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("PLENORA_WINDIR", pattern, 1);
    std::ofstream(folder / "win.ini")
        << "[intl]\nsLanguage=ENC\nsShortDate=yyyy-MM-dd\nsDecimal=,x\nsThousand=.\nsCurrency=EUR\niCurrency=3\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

 private:
  std::filesystem::path folder;
};

const auto* const kIntl = testing::AddGlobalTestEnvironment(new IntlSettings);

}  // namespace
