// Bank files parsed once per process: a new store on a file that has not changed starts from the parsed copy
// and gets the same bank as a fresh read; a file that changed (size or modification time), one written just
// now, and one that is refused are read again every time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "DiduFixture.h"
#include "DiduStore.h"

using namespace fixture;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

void NoticeValue(HDIDU, HSCINSTANCE, INT, INT, LPVOID) {}

std::string Describe(const KW_FileInfo& fi) {
  std::string s = std::to_string(fi.base) + "/" + std::to_string(fi.subclassCount) + "/" +
                  std::to_string(fi.keywordCount) + "/" + std::to_string(fi.enumTextCount) + ";";
  for (auto& sc : fi.subclasses) s += std::string(sc.name) + "*" + std::to_string(sc.initialCount) + ",";
  for (size_t i = 0; i < fi.keywords.size(); ++i) {
    const KwDescriptor& d = fi.keywords[i];
    s += std::string(d.name) + ":" + std::to_string(d.subclass) + ":" + std::to_string(d.datatype) + ":";
    for (uint8_t b : d.area) s += std::to_string(b) + ".";
    for (int n = 0; n < d.enumCount; ++n) s += "e" + std::to_string(d.enumItems[n]);
    if (fi.defaultTexts[i]) s += "'" + std::string(fi.defaultTexts[i]) + "'";
    s += ",";
  }
  for (const char* t : fi.enumTexts) s += std::string(t) + ",";
  return s;
}

// Every text of a bank lies in that bank's own blocks (never in another store's).
bool OwnTexts(const KW_FileInfo& fi) {
  auto inside = [](const char* p, const std::vector<char>& block) {
    return !*p || (p >= block.data() && p < block.data() + block.size());
  };
  for (auto& sc : fi.subclasses)
    if (!inside(sc.name, fi.blocks[kBlockSubClassNames])) return false;
  for (auto& d : fi.keywords) {
    if (!inside(d.name, fi.blocks[kBlockKeywordNames])) return false;
    const uint16_t* items = fi.enumItemStore.data();
    if (d.enumItems && (d.enumItems < items || d.enumItems >= items + fi.enumItemStore.size())) return false;
  }
  for (const char* t : fi.enumTexts)
    if (!inside(t, fi.blocks[kBlockEnumTexts])) return false;
  return true;
}

// The file's time set some minutes back, as a bank installed before the run has.
void Age(const std::string& path, int minutes) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

TEST(ParsedBanks, ANewStoreGetsTheSameBankAsAFreshRead) {
  Folder dir;
  dir.Write("RAREVED.KWF", Image(TestBank()));
  Age(dir / "RAREVED.KWF", 60);
  HDIDU a = DIDU_Initialize(nullptr, 730120, (dir / "RAREVED.KWF").c_str());
  HDIDU b = DIDU_Initialize(nullptr, 730120, (dir / "RAREVED.KWF").c_str());
  const std::string fresh = Describe(*a->banks[0]->info);
  DIDU_Terminate(a);  // the second store owns its own copy
  ASSERT_EQ(b->banks.size(), 1u);
  EXPECT_EQ(Describe(*b->banks[0]->info), fresh);
  EXPECT_TRUE(OwnTexts(*b->banks[0]->info));
  EXPECT_EQ(b->specialTexts[17], "USERKW");
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(b, kPolicy, 1), kCount), 7);
  // Keywords found by name, as the text reader finds them.
  dir.WriteText("in.SRF", "BEGIN Policy 1\n  Count = 9\nEND Policy\n");
  DIDU_ReadDIDUFile(b, (dir / "in.SRF").c_str());
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(b, kPolicy, 1), kCount), 9);
  // A procedure one store sets on a subclass is its own.
  SERFIO_SetUserProc(b, kPolicy, &NoticeValue);
  HDIDU c = DIDU_Initialize(nullptr, 730120, (dir / "RAREVED.KWF").c_str());
  EXPECT_EQ(c->banks[0]->info->subclasses[0].userProc, nullptr);
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(c);
  DIDU_Terminate(b);
}

TEST(ParsedBanks, AChangedFileIsReadAgain) {
  Folder dir;
  const std::string path = dir / "RAREVED.KWF";
  dir.Write("RAREVED.KWF", Image(TestBank()));
  Age(path, 60);
  HDIDU a = DIDU_Initialize(nullptr, 730120, path.c_str());
  // Another size.
  Bank more = TestBank();
  more.keywords.push_back({1, DIDU_DT_INTEGER, "Extra", I16(3)});
  dir.Write("RAREVED.KWF", Image(more));
  Age(path, 60);
  HDIDU b = DIDU_Initialize(nullptr, 730120, path.c_str());
  EXPECT_EQ(b->banks[0]->info->keywordCount, a->banks[0]->info->keywordCount + 1);
  // The same size, another time.
  Bank renamed = more;
  renamed.keywords.back().name = "Other";
  dir.Write("RAREVED.KWF", Image(renamed));
  Age(path, 50);
  HDIDU c = DIDU_Initialize(nullptr, 730120, path.c_str());
  EXPECT_STREQ(c->banks[0]->info->keywords.back().name, "Other");
  EXPECT_TRUE(Boxes().empty());
  for (HDIDU s : {a, b, c}) DIDU_Terminate(s);
}

// A file written just now may be written again without a new time: it is not kept.
TEST(ParsedBanks, AFileWrittenJustNowIsReadEveryTime) {
  Folder dir;
  const std::string path = dir / "RAREVED.KWF";
  Bank one = TestBank(), two = TestBank();
  two.keywords[0].name = "Tally";  // same length as "Count": the same size
  dir.Write("RAREVED.KWF", Image(one));
  HDIDU a = DIDU_Initialize(nullptr, 730120, path.c_str());
  const auto time = fs::last_write_time(path);
  dir.Write("RAREVED.KWF", Image(two));
  fs::last_write_time(path, time);
  HDIDU b = DIDU_Initialize(nullptr, 730120, path.c_str());
  EXPECT_STREQ(a->banks[0]->info->keywords[0].name, "Count");
  EXPECT_STREQ(b->banks[0]->info->keywords[0].name, "Tally");
  for (HDIDU s : {a, b}) DIDU_Terminate(s);
}

TEST(ParsedBanks, ARefusedFileIsRefusedEveryTime) {
  Folder dir;
  const std::vector<uint8_t> image = Image(TestBank());
  dir.Write("cut.KWF", std::vector<uint8_t>(image.begin(), image.begin() + 40));
  Age(dir / "cut.KWF", 60);
  Boxes();
  for (int i = 0; i < 2; ++i) {
    HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "cut.KWF").c_str());
    EXPECT_EQ(s->banks.size(), 0u);
    EXPECT_EQ(Boxes(), (Texts{dir / "cut.KWF", "Error Reading File"})) << i;
    DIDU_Terminate(s);
  }
  // Mended in place: read.
  dir.Write("cut.KWF", image);
  Age(dir / "cut.KWF", 30);
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "cut.KWF").c_str());
  EXPECT_EQ(s->banks.size(), 1u);
  DIDU_Terminate(s);
}

}  // namespace
