// The engine's life: what CALCENG_INITIALIZE opens and reads, what Mod_Deinitialize gives back, where the rate
// files are looked for and which password they are opened with.
#include <fstream>

#include "EngineFixture.h"
#include "RateFileFormat.h"

namespace {

using namespace ultest;

class ContextTest : public EngineTest {};

TEST_F(ContextTest, TheEngineOpensItsSixRateFilesAndReadsTheBonusQualifiers) {
  UlContext& cx = Engine(22);
  EXPECT_EQ(cx.ProductCode, 22);
  EXPECT_EQ(cx.Chain, &Chain());
  EXPECT_EQ(cx.ResultSet, 0);
  EXPECT_EQ(std::string(cx.RatesFolder), SampleRates());
  const std::vector<std::string> expected = {
      "open COSTVKUL.ERF [] 0 " + std::string(cx.RatesFolder), "open COMBVKUL.ERF [] 0 " + std::string(cx.RatesFolder),
      "open MISCVKUL.ERF [] 0 " + std::string(cx.RatesFolder), "open ETPVKUL.ERF [] 0 " + std::string(cx.RatesFolder),
      "open ETPJVKUL.ERF [] 0 " + std::string(cx.RatesFolder), "open MTAVKUL.ERF [] 0 " + std::string(cx.RatesFolder),
      "read COMBVKUL.ERF BONUS_QUALIFIER_ANNUAL 1 1 1 1 1 1 x1",
      "read COMBVKUL.ERF BONUS_QUALIFIER_ANNUAL 2 1 1 1 1 1 x1",
      "read COMBVKUL.ERF BONUS_QUALIFIER_ANNUAL 3 1 1 1 1 1 x1"};
  EXPECT_EQ(RateRecorder::Get().log, expected);
  EXPECT_DOUBLE_EQ(cx.BonusQualifierAnnual[2], 2.1001);  // the recorder's value for age 2, risk 1, position 1
  // The product help of local code 22 reached through the chain that the engine keeps.
  EXPECT_EQ(Mod_HelpInteger(cx.Chain, 168), 18);
  RateRecorder::Get().log.clear();
  Release();
  const std::vector<std::string> closed = {"close COMBVKUL.ERF", "close COSTVKUL.ERF", "close ETPVKUL.ERF",
                                           "close ETPJVKUL.ERF", "close MTAVKUL.ERF", "close MISCVKUL.ERF"};
  EXPECT_EQ(RateRecorder::Get().log, closed);
}

TEST_F(ContextTest, AFileThatDoesNotOpenIsNeitherReadNorClosed) {
  RateRecorder::Get().missing = {"COMBVKUL.ERF", "MTAVKUL.ERF"};
  UlContext& cx = Engine();
  EXPECT_EQ(RateRecorder::Get().CountOf("read"), 0u);
  EXPECT_EQ(RateFileOf(cx, kCombinedRates), nullptr);
  EXPECT_EQ(cx.BonusQualifierAnnual[1], 0.0);
  RateRecorder::Get().log.clear();
  Release();
  EXPECT_EQ(RateRecorder::Get().CountOf("close"), 4u);
}

TEST_F(ContextTest, TheRatesFolderIsTheMainIniFilesAndARelativeOneLiesBesideIt) {
  struct Case {
    std::string value, folder;
  } const cases[] = {
      {"/opt/rates/", "/opt/rates/"},
      {"/opt/rates", "/opt/rates\\"},
      {"C:\\Rates\\", "C:\\Rates\\"},
      {"..\\rates\\", dir_ + "\\..\\rates\\"},
      {"", ""},
  };
  for (const Case& c : cases) {
    WriteMainIni(c.value.empty() ? "" : "Rates=" + c.value + "\n");
    UlContext& cx = Engine();
    EXPECT_EQ(std::string(cx.RatesFolder), c.folder) << c.value;
  }
  // A folder longer than the engine keeps is not used, rather than cut to the name of another.
  WriteMainIni("Rates=/" + std::string(260, 'r') + "\n");
  EXPECT_EQ(std::string(Engine().RatesFolder), "");
  WriteMainIni("Rates=/" + std::string(252, 'r') + "\n");
  EXPECT_EQ(std::string(Engine().RatesFolder), "/" + std::string(252, 'r') + "\\");
}

// The rate files are opened with the installation's configured password (setting RatesPassword of the main
// INI file), never with one of the engine's own.
TEST_F(ContextTest, RateFilesOpenWithTheConfiguredPassword) {
  pln::erf::RateTable bonus;
  bonus.name = "BONUS_QUALIFIER_ANNUAL";
  bonus.minAge = 1;
  bonus.maxAge = 3;
  bonus.endAge = 3;
  bonus.rates = {1000, 2000, 3000};
  std::string error;
  const std::vector<uint8_t> image = pln::erf::BuildRateFile("Secret7", {bonus}, &error);
  ASSERT_FALSE(image.empty()) << error;
  const std::string rates = Path("rates");
  std::filesystem::create_directory(rates);
  std::ofstream(rates + "/COMBVKUL.ERF", std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));

  WriteMainIni("Rates=" + rates + "/\n");
  UlContext& without = Engine(21, nullptr);
  EXPECT_EQ(RateFileOf(without, kCombinedRates), nullptr);
  EXPECT_EQ(without.BonusQualifierAnnual[2], 0.0);
  Release();

  WriteMainIni("Rates=" + rates + "/\nRatesPassword=Secret7\n");
  pln::HeadlessBoxes().Clear();
  UlContext& with = Engine(21, nullptr);
  EXPECT_NE(RateFileOf(with, kCombinedRates), nullptr);
  EXPECT_EQ(with.BonusQualifierAnnual[2], 2000.0);
  for (const std::string& box : Boxes()) EXPECT_EQ(box.find("COMBVKUL"), std::string::npos) << box;
}

}  // namespace
