#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

#include "Dates.h"
#include "DiduFixture.h"
#include "DiduStore.h"
#include "Scrub.h"
#include "Vector.h"

using namespace fixture;

// The keyword files made by tools/kwbank and tools/kwproduct from their descriptions.
namespace {

std::string Generated(const std::string& name) { return std::string(PLN_DIDU_FIXTURES) + "/" + name; }

class GeneratedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* sample = std::getenv("PLENORA_SAMPLE");
    ASSERT_NE(sample, nullptr);
    ::setenv("PLENORA_WINDIR", (std::string(sample) + "/windows").c_str(), 1);  // the dates of the files
    Boxes();
  }
};

TEST_F(GeneratedFiles, TheDefaultBankLoadsAndWritesBackToTheSameBytes) {
  HDIDU s = DIDU_Initialize(nullptr, 730120, Generated("RAREVED.KWF").c_str());
  ASSERT_EQ(s->banks.size(), 1u);
  const KW_FileInfo* info = s->banks[0]->info;
  EXPECT_EQ(info->subclassCount, 68);
  EXPECT_EQ(info->keywordCount, 120);
  EXPECT_STREQ(info->subclasses[65].name, "ProductHelp");
  EXPECT_STREQ(info->subclasses[30].name, "Spare31");
  EXPECT_STREQ(info->keywords[115 - 101].name, "BirthDate");
  EXPECT_EQ(info->keywords[187 - 101].subclass, 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(s, 2), 1);  // one policy instance to begin with
  EXPECT_EQ(DIDU_SpecialText(s, 27), std::string("="));
  Folder dir;
  SERFDISK_WriteKWBankFile(s, (dir / "copy.KWF").c_str(), 1, 1);
  EXPECT_EQ(dir.Read("copy.KWF"), [&] {
    std::ifstream in(Generated("RAREVED.KWF"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }());
  HSCINSTANCE policy = SERFIO_OrdinaltoSCInstance(s, 2, 1);
  SERFIO_PutString(policy, 120, "Monthly");
  EXPECT_EQ(SERFIO_GetInteger(policy, 120), 4);
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(s);
}

TEST_F(GeneratedFiles, HelpLookupsOverTheGeneratedProductFile) {
  HSCRUB c = Scrub_Initialize(Generated("RAREVED.KWF").c_str());
  EXPECT_EQ(Scrub_LoadUserKWF(c, Generated("HELPUSER.KWF").c_str()), 1);
  EXPECT_EQ(Scrub_LoadProduct(c, Generated("HELP.IPF").c_str(), 12), 1);
  EXPECT_EQ(Scrub_HelpInteger(c, 153), 70);
  EXPECT_EQ(Scrub_HelpRealNum(c, 155), 5000000.0);
  EXPECT_EQ(Scrub_HelpRealNum(c, 195), 2.25);
  EXPECT_EQ(Scrub_HelpDate(c, 156), DateToJulian(1, 3, 2020));
  EXPECT_EQ(Scrub_HelpBoolean(c, 158), 1);
  LPSTR plan = Scrub_HelpString(c, 151);
  EXPECT_STREQ(plan, "Term 10 \"Plus\"");
  SERFIO_FreeString(nullptr, plan);
  HVector scale = Scrub_HelpVector(c, 157);
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(VecGetValD(scale, DateToJulian(1, 6, 2021)), 3.0);
  EXPECT_EQ(VecGetValD(scale, DateToJulian(1, 6, 2030)), 3.5);
  EXPECT_EQ(Scrub_HelpRealNum(c, 1001), 0.5);
  EXPECT_EQ(Scrub_HelpInteger(c, 1015), 3);
  INT a, b;
  char text[256];
  EXPECT_EQ(Scrub_EnumInfo(c, 120, 2, &a, &b, text), 1);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 12);
  EXPECT_STREQ(text, "Monthly");
  double r;
  EXPECT_EQ(Scrub_EnumReals(c, 119, 2, &r), 1);
  EXPECT_EQ(r, 250000.0);
  EXPECT_TRUE(Boxes().empty());
  Scrub_Deinitialize(c);
  HSCRUB other = Scrub_Initialize(Generated("RAREVED.KWF").c_str());
  Scrub_LoadProduct(other, Generated("HELP.IPF").c_str(), 14);
  EXPECT_EQ(Scrub_HelpInteger(other, 153), 80);
  Scrub_Deinitialize(other);
}

}  // namespace

namespace {

// How many instances a keyword file in the named form holds.
int Instances(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("BEGIN "); at != std::string::npos; at = text.find("BEGIN ", at + 1))
    if (at == 0 || text[at - 1] == '\n') ++n;
  return n;
}

}  // namespace

// A product description's instances are the file's, whatever the order in which it lists its banks: the first
// instances a bank brings with it are not written.
TEST_F(GeneratedFiles, AProductFileHoldsTheDescribedInstancesWhateverTheOrderOfItsBanks) {
  Folder dir;
  for (const char* bank : {"RAREVED.KWF", "DIVARAV.KWF"})
    std::filesystem::copy_file(std::string(PLN_SAMPLE_RATES) + "/" + bank, dir / bank);
  const std::string body = "form named\n\n[DIVARAV]\nResultDump = N\n\n[PLAN 1]\nRunStart = 2025-03-01\n";
  std::vector<std::string> texts;
  for (const char* banks : {"bank RAREVED.KWF\nbank DIVARAV.KWF\n", "bank DIVARAV.KWF\nbank RAREVED.KWF\n"}) {
    const std::string name = "p" + std::to_string(texts.size());
    dir.WriteText(name + ".ipf", banks + body);
    const std::string command =
        "'" + std::string(PLN_KWPRODUCT) + "' '" + (dir / (name + ".ipf")) + "' '" + (dir / (name + ".out")) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<uint8_t> bytes = dir.Read(name + ".out");
    texts.emplace_back(bytes.begin(), bytes.end());
    EXPECT_EQ(Instances(texts.back()), 2) << banks << texts.back();
  }
}
