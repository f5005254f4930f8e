/*
 * Checks the static helpers of GTool, GFileCopy and CProductValidation against real files and
 * small tables. The plain tests call a helper and compare its answer. Those on the Tools fixture
 * first write files into the fixture's folder or read the sample lists under kRates. The record
 * test needs its table file written before the iterator and the copy calls can use it. The limits
 * test loads its list first, because the later calls take no file and answer from what was loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SessionFixture.h"
#include "sharedforms/CProductValidation.h"
#include "sharedforms/GTool.h"

namespace {

const std::string kRates = std::string(PLN_SAMPLE_BUILD) + "/rates/";
// Exactly 80 different characters; a character's position is its digit value, so '#' is 0, '$' is
// 1 and '}' is 79. Reordering them changes every code.
const char kEighty[] = "#$%&()*+/0123456789<>@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]abcdefghijklmnopqrstuvwxyz{|}";

TEST(ConvertValue, NumbersTravelBetweenDigitAlphabets) {
  struct Case {
    const char* number;
    const char* from;
    const char* to;
    const char* expected;
  };
  // Leading zeros of the source do not appear in the result, and a plain zero still gives one
  // digit. Empty input, a character outside the source alphabet and a number above 64 bits all
  // give an empty text.
  const Case cases[] = {
      {"00100000", "0123456789", "ABCDEFGHIJKLMNOPQRST", "MKAA"},  // 100000 = 12*20^3 + 10*20^2
      {"0", "0123456789", "ABCDEFGHIJKLMNOPQRST", "A"},
      {"19", "0123456789", "ABCDEFGHIJKLMNOPQRST", "T"},
      {"20", "0123456789", "ABCDEFGHIJKLMNOPQRST", "BA"},
      {"255", "0123456789", "0123456789abcdef", "ff"},
      {"ff", "0123456789abcdef", "0123456789", "255"},
      {"18446744073709551615", "0123456789", "0123456789abcdef", "ffffffffffffffff"},  // 64 bits
      {"18446744073709551616", "0123456789", "0123456789", ""},                       // beyond
      {"12a4", "0123456789", "01", ""},                                              // not a source digit
      {"", "0123456789", "01", ""},
      {"5", "0", "01", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GTool::ConvertValue(c.number, c.from, c.to), c.expected) << c.number;
  // The quotation codes: five decimal digits give at most three digits of the 80 and read back.
  for (const char* n : {"00000", "00001", "00079", "00080", "99999"}) {
    // 99999 is 15*6400 + 49*80 + 79, so three digits are enough; 80 becomes "$#".
    const std::string code = GTool::ConvertValue(n, "0123456789", kEighty);
    EXPECT_LE(code.size(), 3u) << n;
    // Compared as numbers because the padding is lost on the way: "00079" comes back as "79".
    EXPECT_EQ(std::stol(GTool::ConvertValue(code, kEighty, "0123456789")), std::stol(n));
  }
}

TEST(SystemTime, TheTimeTextAndTheSecondsOfTheDayAgree) {
  const long before = GTool::GetCurrentDaySeconds();
  const std::string text = GTool::GetSystemTimeString();
  ASSERT_EQ(text.size(), 8u);
  // Hours, minutes and seconds are taken from offsets 0, 3 and 6, so 01:02:03 gives 3723.
  const long at = std::stol(text.substr(0, 2)) * 3600 + std::stol(text.substr(3, 2)) * 60 + std::stol(text.substr(6, 2));
  // The two clock reads are separate calls and a second may pass between them, hence the
  // tolerance.
  EXPECT_LE(std::abs(at - before), 2);
  EXPECT_GE(before, 0);
  EXPECT_LT(before, 86400);
}

class Tools : public DataFolder {};

// The pattern carries its own leading backslash and is matched without regard to case. A.ERF and
// b.erf count; c.erf.bak does not end in the extension, and the folder sub.erf is no file, which
// leaves 2.
TEST_F(Tools, CountFilesAsTheDesktopChecksTheRatesFolder) {
  std::filesystem::create_directory(File("rates"));
  for (const char* name : {"A.ERF", "b.erf", "c.erf.bak", "ratedist.df"}) Write(std::string("rates/") + name, "x");
  std::filesystem::create_directory(File("rates/sub.erf"));
  EXPECT_EQ(GFileCopy::CountFiles(File("rates"), "\\*.erf"), 2);
  EXPECT_EQ(GFileCopy::CountFiles(File("rates"), "\\ratedist.df"), 1);
  EXPECT_EQ(GFileCopy::CountFiles(File("rates"), "\\brcodes.df"), 0);
  EXPECT_EQ(GFileCopy::CountFiles(File("none"), "*"), 0);
  EXPECT_TRUE(GFileCopy::DirExists(File("rates")));
  EXPECT_FALSE(GFileCopy::DirExists(File("rates/A.ERF")));
  ASSERT_TRUE(GFileCopy::CopyFile(File("rates/A.ERF"), File("copy.erf")));
  EXPECT_EQ(Read("copy.erf"), "x");
  // A copy whose source is missing must fail without emptying or removing the target left by the
  // copy before.
  EXPECT_FALSE(GFileCopy::CopyFile(File("missing"), File("copy.erf")));
  EXPECT_EQ(Read("copy.erf"), "x");
}

TEST_F(Tools, BranchCodesComeFromTheInstallationList) {
  std::string path = kRates + "brcodes.df";
  // Blanks around a code are ignored.
  for (const char* good : {"110", " 510 ", "000"}) {
    std::string code = good;
    EXPECT_EQ(GTool::IsBranchCodeValid(code, path), 1) << good;
  }
  // The whole code has to match: "11" is only the start of 110. An empty code and comment text are
  // refused too.
  for (const char* bad : {"111", "", "// Head office", "11"}) {
    std::string code = bad;
    EXPECT_EQ(GTool::IsBranchCodeValid(code, path), 0) << bad;
  }
  std::string code = "110", missing = File("none.df");
  EXPECT_EQ(GTool::IsBranchCodeValid(code, missing), 0);
}

TEST_F(Tools, RecordsAreBlankedCopiedAndListedByTheirTable) {
  Write("T.CTL", "#define TOOLREC\nTNAME 1 STRING\nTAGE 2 INTEGER\nTBORN 3 DATE\nTBLOCK 4 BLOB\nTFLAG 5 CHECKBOX\n#end\n");
  RecIterator fields(File("T.CTL"));
  CTLList* list = fields.GetRecList("TOOLREC");
  std::string letters;
  // Joins each field's id and type letter in table order; DATE reads as J, BLOB as O and CHECKBOX
  // as B.
  for (CTLList* f = list; f; f = f->next) letters += std::to_string(f->id) + f->type;
  EXPECT_EQ(letters, "1S2I3J4O5B");
  EXPECT_EQ(fields.GetRecList("NOSUCH"), nullptr);

  DRec a(LoadSymTable("TOOLREC"), nullptr, 0), b(LoadSymTable("TOOLREC"), nullptr, 0);
  a.PokeString(1, "Ann");
  a.PokeInt(2, 40);
  a.PokeJulian(3, TJulian(2440000));
  DBlobClipBuffer block;
  block.PutBlob("abc", 3);
  a.Poke(4, block);
  // The target comes first, then the source. This form finds the fields by table name and file,
  // while CopyFlatList below takes a list that is already loaded.
  ASSERT_TRUE(GTool::CopyFlatStructure(&b, &a, "TOOLREC", "T.CTL"));
  EXPECT_EQ(b.PeekString(1), "Ann");
  EXPECT_EQ(static_cast<LONG>(b.PeekJulian(3)), 2440000);
  DRec c(LoadSymTable("TOOLREC"), nullptr, 0);
  ASSERT_TRUE(GTool::CopyFlatList(&c, &a, list));
  EXPECT_EQ(c.PeekInt(2), 40);
  // The caller frees the list, and only after its last use in CopyFlatList.
  RecIterator::KillList(list);

  ASSERT_TRUE(GTool::ResetFlatStructure(&a, "TOOLREC", "T.CTL"));
  EXPECT_EQ(a.PeekString(1), "");
  EXPECT_EQ(a.PeekInt(2), 0);
  // A blanked date is NoDate, not day zero of the calendar.
  EXPECT_EQ(static_cast<LONG>(a.PeekJulian(3)), TJulian::NoDate);
  DBlobClipBuffer after;
  a.Request(4, after);
  EXPECT_EQ(after.GetBytesUsed(), 0u);
}

TEST_F(Tools, ProductLimitsOfTheInstallation) {
  ASSERT_TRUE(CProductValidation::LoadLimits(kRates + "limits.df"));
  EXPECT_TRUE(CProductValidation::valideProduct(1, 5, 0));
  // The same product and third argument pass for 5 and fail for 10, so a row for one province
  // overrides the general one.
  EXPECT_FALSE(CProductValidation::valideProduct(1, 10, 0));  // Quebec's own row
  EXPECT_TRUE(CProductValidation::valideProduct(1, 10, 1));
  EXPECT_FALSE(CProductValidation::valideProduct(2, 5, 76));
  EXPECT_FALSE(CProductValidation::valideProduct(4, 5, 30));  // no such product
  int min = 0, max = 0;
  ASSERT_TRUE(CProductValidation::getMinMax(20, 5, min, max));
  EXPECT_EQ(min, 18);
  EXPECT_EQ(max, 60);
  ASSERT_TRUE(CProductValidation::getMinMaxOwner(10, min, max));
  EXPECT_EQ(min, 18);
  ASSERT_TRUE(CProductValidation::getMinMaxOwner(3, min, max));
  EXPECT_EQ(min, 16);
  double low = 0, high = 0;
  ASSERT_TRUE(CProductValidation::getMinMaxAmount(5, low, high));
  EXPECT_DOUBLE_EQ(low, 50000);
  // An amount between steps is raised to the next one, 100001 to 100500, and an amount already on
  // a step stays.
  EXPECT_DOUBLE_EQ(CProductValidation::getSumInsured(30, 100001), 100500);
  EXPECT_DOUBLE_EQ(CProductValidation::getSumInsured(30, 100500), 100500);
  EXPECT_DOUBLE_EQ(CProductValidation::getDefaultSumInsured(7), 500000);
  // A failed load reports false and keeps the limits loaded earlier, so product 7 still answers
  // 500000.
  EXPECT_FALSE(CProductValidation::LoadLimits(File("none.df")));
  EXPECT_DOUBLE_EQ(CProductValidation::getDefaultSumInsured(7), 500000);
}

}  // namespace
