/*
 * Checks that CDataFileReader gives back what CDataFileWriter builds and that malformed input is
 * refused. Sample sections go to a file in the test's own folder, through Write or as Image bytes
 * passed to store, and a reader made on that path is asked for blocks, tables and key values.
 * Damaged files are spelled out by hand to break the layout at a chosen place. The last test pins
 * the writer's bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "sharedcore/DataFileReader.h"

namespace {

using Table = std::vector<std::vector<double>>;

const char kBitmapBytes[] = "BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xff\x00\x0d\x0a";
// The length is passed because the data holds zero bytes, where a plain C string would end; the
// minus 1 drops the literal's own terminator.
const std::string kBitmap(kBitmapBytes, sizeof kBitmapBytes - 1);

// Param repeats a key, Band separates numbers by commas and by blanks, and Broken and Loose each
// hold one bad line. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
CDataFileWriter sampleWriter() {
  CDataFileWriter w;
  EXPECT_TRUE(w.AddText("Param", "// product parameters\r\nAIRMargin = 0.5\r\n\r\nIntRateStep=1, 2,3\r\n"
                                 "TaxationMortality = GAM83, G2, 1983\r\nAIRMargin=9\r\n"));
  EXPECT_TRUE(w.AddText("Band", "// lower, upper\n0, 49999.99\n50000 1e6\n\n"));
  EXPECT_TRUE(w.AddBytes("LOGO.BMP", kBitmap.data(), kBitmap.size()));
  EXPECT_TRUE(w.AddText("Empty", ""));
  EXPECT_TRUE(w.AddText("Broken", "1, 2\n3, x\n"));
  EXPECT_TRUE(w.AddText("Loose", "A=1\nno value here\n"));
  return w;
}

class DataFile : public ::testing::Test {
 protected:
  std::string store(const std::string& bytes, const std::string& name = "AN.dat") {
    dir_.write(name, bytes);
    return dir_.file(name);
  }
  TempFolder dir_;
};

std::string dataOf(const CDataFileReader& r, const std::string& name, size_t* length = nullptr) {
  std::unique_ptr<char[]> block(r.GetData(name, length));
  return block ? std::string(block.get(), length ? *length : std::string(block.get()).size()) : "<none>";
}

}  // namespace

TEST_F(DataFile, SectionsReadBackWhole) {
  CDataFileWriter w = sampleWriter();
  ASSERT_TRUE(w.Write(dir_.file("AN.dat")));
  CDataFileReader r(dir_.file("AN.dat"));
  EXPECT_TRUE(r.IsValid()) << r.GetError();
  size_t length = 99;
  EXPECT_EQ(dataOf(r, "logo.bmp", &length), kBitmap);  // names are found in any case
  EXPECT_EQ(length, kBitmap.size());
  std::unique_ptr<char[]> bytes(r.GetData("LOGO.BMP"));
  EXPECT_EQ(bytes[kBitmap.size()], '\0');  // a terminator follows every block
  EXPECT_EQ(dataOf(r, "Band"), "// lower, upper\n0, 49999.99\n50000 1e6\n\n");
  EXPECT_EQ(dataOf(r, "Empty", &length), "");
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(r.GetData("Missing", &length), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(r.GetSectionNames(), (std::vector<std::string>{"Param", "Band", "LOGO.BMP", "Empty", "Broken", "Loose"}));
  EXPECT_TRUE(CDataFileReader(dir_.file("none.dat")).GetSectionNames().empty());
}

TEST_F(DataFile, TablesAndKeyValues) {
  CDataFileReader r(store(sampleWriter().Image()));
  EXPECT_EQ(r.GetTable("band"), (Table{{0, 49999.99}, {50000, 1e6}}));
  EXPECT_EQ(r.GetTable("Broken"), Table{});    // one bad entry refuses the table
  EXPECT_EQ(r.GetTable("LOGO.BMP"), Table{});  // byte sections are no tables
  EXPECT_EQ(r.GetTable("Missing"), Table{});
  // A missing section, a missing key and a refused section give the same empty string, so the
  // value alone does not tell them apart.
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"Param", "AIRMargin", "0.5"},  // the first line of a key holds
      {"PARAM", "intratestep", "1, 2,3"},
      {"Param", "TaxationMortality", "GAM83, G2, 1983"},
      {"Param", "Missing", ""},
      {"Missing", "AIRMargin", ""},
      {"Loose", "A", ""},  // a line that is not key = value refuses the section
      {"LOGO.BMP", "BM", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(r.GetParamValue(c.section, c.key), c.value) << c.section << " " << c.key;
}

TEST(DataFileReader, ParseVectorDouble) {
  struct Case {
    std::string text;
    bool ok;
    std::vector<double> numbers;
  } cases[] = {
      {"1, 2,3", true, {1, 2, 3}},
      {" -0.5e-2 ,,+4\t7\r\n", true, {-0.005, 4, 7}},
      {"", true, {}},
      {"1, two, 3", false, {}},
      {"1.5.2", false, {}},
      {"nan", false, {}},
      {"+-1", false, {}},
  };
  for (const Case& c : cases) {
    // The 42 must not survive: success replaces the content and failure empties it, so "1, two, 3"
    // leaves not even the 1.
    std::vector<double> v{42};
    EXPECT_EQ(CDataFileReader::ParseVectorDouble(v, c.text), c.ok) << c.text;
    EXPECT_EQ(v, c.numbers) << c.text;
  }
}

TEST_F(DataFile, DamagedFilesHoldNoSection) {
  const std::string good = sampleWriter().Image();
  // The signature line takes 20 bytes, so offset 23 is the 3 in "#T 3 Band", the length of "1 2"
  // without its line feed. The first two cases replace that digit: 4 takes in the line feed and 2
  // stops before the last digit, so neither finds a line feed after the counted bytes.
  std::string header = "PLENORA DATA FILE 1\n#T 3 Band\n1 2\n";
  struct Case {
    const char* what;
    // In "1\0002\n" the octal escape ends after three digits, which gives 1, a zero byte, 2 and a
    // line feed; the count of 4 keeps the text from ending at the zero.
    std::string bytes;
  } cases[] = {
      {"length one over", header.substr(0, 23) + "4" + header.substr(24) + "#END 1\n"},
      {"length one short", header.substr(0, 23) + "2" + header.substr(24) + "#END 1\n"},
      {"wrong count", header + "#END 2\n"},
      {"bytes after the end", header + "#END 1\nx"},
      {"no end line", header},
      {"signature", "PLENORA DATA FILE 2\n#END 0\n"},
      {"kind", "PLENORA DATA FILE 1\n#X 3 Band\n1 2\n#END 1\n"},
      {"signed length", "PLENORA DATA FILE 1\n#T -3 Band\n1 2\n#END 1\n"},
      {"huge length", "PLENORA DATA FILE 1\n#T 99999999999 Band\n1 2\n#END 1\n"},
      {"no name", "PLENORA DATA FILE 1\n#T 3 \n1 2\n#END 1\n"},
      {"same name twice", header + "#T 3 BAND\n1 2\n#END 2\n"},
      {"zero byte in text", "PLENORA DATA FILE 1\n#T 3 Band\n" + std::string("1\0002\n", 4) + "#END 1\n"},
      {"windows line ends", "PLENORA DATA FILE 1\r\n#END 0\r\n"},
  };
  for (const Case& c : cases) {
    CDataFileReader r(store(c.bytes, "case.dat"));
    EXPECT_FALSE(r.IsValid()) << c.what;
    EXPECT_FALSE(r.GetError().empty()) << c.what;
    EXPECT_EQ(r.GetData("Band"), nullptr) << c.what;
    EXPECT_EQ(r.GetTable("Band"), Table{}) << c.what;
  }
  CDataFileReader sound(store(header + "#END 1\n", "case.dat"));
  EXPECT_EQ(sound.GetTable("Band"), (Table{{1, 2}}));
  // Every cut of a sound file is refused whole.
  for (size_t n = 0; n < good.size(); ++n) {
    CDataFileReader r(store(good.substr(0, n), "cut.dat"));
    ASSERT_FALSE(r.IsValid()) << n;
    ASSERT_EQ(r.GetData("LOGO.BMP"), nullptr) << n;
  }
}

TEST_F(DataFile, MissingFileAndCopies) {
  CDataFileReader missing(dir_.file("none.dat"));
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(missing.GetData("Band"), nullptr);
  EXPECT_EQ(missing.GetParamValue("Param", "AIRMargin"), "");

  CDataFileReader r(store(sampleWriter().Image()));
  EXPECT_EQ(r.GetParamValue("Param", "AIRMargin"), "0.5");  // read before the copy
  CDataFileReader copy(r);
  missing = r;
  EXPECT_EQ(copy.GetTable("Band").size(), 2u);
  EXPECT_EQ(missing.GetParamValue("Param", "AIRMargin"), "0.5");
  EXPECT_EQ(missing.GetPath(), r.GetPath());
}

TEST(DataFileWriter, RefusesWhatTheReaderWould) {
  CDataFileWriter w;
  EXPECT_TRUE(w.AddText("Band", "1"));
  struct Case {
    const char* what;
    std::string name, text;
  } cases[] = {
      {"repeated name", "BAND", "2"}, {"empty name", "", "x"},           {"blank at the end", "A ", "x"},
      {"line break", "A\nB", "x"},   {"long name", std::string(256, 'n'), "x"},
      {"zero byte", "Z", std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(w.AddText(c.name, c.text)) << c.what;
    EXPECT_FALSE(w.GetError().empty()) << c.what;
  }
  EXPECT_TRUE(w.AddText(std::string(255, 'n'), "x"));
  // Z is still free although a text of that name was refused above, and a byte section may hold
  // the zero byte a text may not.
  EXPECT_TRUE(w.AddBytes("Z", "a\0b", 3));
  // The refused calls leave no trace in the image. #END carries the number of sections, here 3.
  EXPECT_EQ(w.Image(), "PLENORA DATA FILE 1\n#T 1 Band\n1\n#T 1 " + std::string(255, 'n') +
                           "\nx\n#B 3 Z\n" + std::string("a\0b", 3) + "\n#END 3\n");
}
