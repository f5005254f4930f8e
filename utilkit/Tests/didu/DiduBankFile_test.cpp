/*
 * Builds keyword bank files in memory, loads them into stores and compares the results: the bytes
 * of a rewritten file, a bank's text form, the store's bank list and the messages shown. Boxes()
 * hands over the messages gathered since its last call, so a check covers just the steps in
 * between, and a bare call drops what is not of interest. A store from DIDU_Initialize stays open
 * until DIDU_Terminate, and several can be open side by side for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiduFixture.h"
#include "DiduStore.h"

using namespace fixture;
using Texts = std::vector<std::string>;

namespace {

// The fields of a bank that its file carries (without the two descriptor references).
std::string Describe(const KW_FileInfo& fi) {
  std::string s = std::to_string(fi.base) + "/" + std::to_string(fi.subclassCount) + "/" +
                  std::to_string(fi.keywordCount) + "/" + std::to_string(fi.enumTextCount) + ";";
  for (auto& sc : fi.subclasses) s += std::string(sc.name) + "*" + std::to_string(sc.initialCount) + ",";
  for (size_t i = 0; i < fi.keywords.size(); ++i) {
    const KwDescriptor& d = fi.keywords[i];
    s += std::string(d.name) + ":" + std::to_string(d.subclass) + ":" + std::to_string(d.datatype) + ":";
    // The raw area bytes are printed, so a changed slot length or numeric default alters the text
    // even when names and types agree.
    for (uint8_t b : d.area) s += std::to_string(b) + ".";
    for (int n = 0; n < d.enumCount; ++n) s += "e" + std::to_string(d.enumItems[n]);
    // A missing default prints nothing and an empty one prints two quotes, which keeps the two
    // cases apart.
    if (fi.defaultTexts[i]) s += "'" + std::string(fi.defaultTexts[i]) + "'";
    s += ",";
  }
  for (const char* t : fi.enumTexts) s += std::string(t) + ",";
  return s;
}

TEST(BankFile, SizeOfASmallFile) {
  Bank b;
  b.subclasses = {{"A", 1}, {"B", 0}};
  b.keywords = {{1, DIDU_DT_INTEGER, "X", I16(1)}, {1, DIDU_DT_REALNUM, "Y", Real(2)}, {2, DIDU_DT_LONGINT, "Z", I32(3)}};
  b.specialTexts = false;
  Folder dir;
  dir.Write("small.KWF", Image(b));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "small.KWF").c_str());
  // The missing special texts are reported, yet the bank is loaded and can be written out below.
  EXPECT_EQ(Boxes(), (Texts{"Keyword file missing special text - " + (dir / "small.KWF")}));
  SERFDISK_WriteKWBankFile(s, (dir / "copy.KWF").c_str(), 1, 0);
  size_t s1 = 4, s2 = 6;
  // The sum is 106 bytes. Comparing the two files alone would miss a layout error shared by Image
  // and the writer; a fixed size does not.
  EXPECT_EQ(dir.Read("copy.KWF").size(), 17 + s1 + 2 + s2 + 2 + 2 + 2 + 69 + 2);
  EXPECT_EQ(dir.Read("copy.KWF"), dir.Read("small.KWF"));
  DIDU_Terminate(s);
}

TEST(BankFile, WritingAndReadingBackGivesTheSameBytesAndBank) {
  Folder dir;
  dir.Write("RAREVED.KWF", Image(TestBank()));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "RAREVED.KWF").c_str());
  // The third argument is a subclass, not a bank position: 2 selects the store's single bank here,
  // as 1 does in other tests.
  SERFDISK_WriteKWBankFile(s, (dir / "again.KWF").c_str(), 2, 1);
  EXPECT_EQ(dir.Read("again.KWF"), dir.Read("RAREVED.KWF"));
  HDIDU t = DIDU_Initialize(nullptr, 730120, (dir / "again.KWF").c_str());
  EXPECT_EQ(Describe(*t->banks[0]->info), Describe(*s->banks[0]->info));
  EXPECT_EQ(t->specialTexts[17], "USERKW");
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(t);
  DIDU_Terminate(s);
}

TEST(BankFile, AnOlderFileReadsLikeItsTwin) {
  Folder dir;
  dir.Write("old.KWF", Image(TestBank(), 0));
  dir.Write("new.KWF", Image(TestBank(), 101));
  // 4 - 12 - 65 = -73, so the older image is 73 bytes longer than the newer one for the same bank.
  EXPECT_EQ(dir.Read("old.KWF").size() + 4 - 3 * 4 - 13 * 5, dir.Read("new.KWF").size());
  HDIDU a = DIDU_Initialize(nullptr, 730120, (dir / "old.KWF").c_str());
  HDIDU b = DIDU_Initialize(nullptr, 730120, (dir / "new.KWF").c_str());
  ASSERT_EQ(a->banks.size(), 1u);
  EXPECT_EQ(Describe(*a->banks[0]->info), Describe(*b->banks[0]->info));
  SERFDISK_WriteKWBankFile(a, (dir / "written.KWF").c_str(), 1, 1);
  // Writing a bank read from the older layout gives the newer one, so a read and a write convert
  // the file.
  EXPECT_EQ(dir.Read("written.KWF"), dir.Read("new.KWF"));
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(a);
  DIDU_Terminate(b);
}

// A bank without default texts keeps its String keywords' slot lengths through a write and a read: the writer
// wrote an empty text per String keyword, and reading those cut every slot to one byte (texts put afterwards
// were lost).
TEST(BankFile, AStringSlotWithoutDefaultTextKeepsItsLengthWhenWritten) {
  Bank b;
  b.subclasses = {{"A", 1}};
  b.keywords = {{1, DIDU_DT_STRING, "Name", I16(40)}, {1, DIDU_DT_INTEGER, "N", I16(1)}};
  b.defaultTexts = false;
  b.specialTexts = false;
  Folder dir;
  dir.Write("plain.KWF", Image(b));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "plain.KWF").c_str());
  SERFDISK_WriteKWBankFile(s, (dir / "copy.KWF").c_str(), 1, 0);
  EXPECT_EQ(dir.Read("copy.KWF"), dir.Read("plain.KWF"));
  HDIDU t = DIDU_Initialize(nullptr, 730120, (dir / "copy.KWF").c_str());
  ASSERT_EQ(t->banks.size(), 1u);
  const uint8_t* area = t->banks[0]->info->keywords[0].area;
  // The low byte comes first, and the shift binds tighter than the bitwise or: 40 is stored as 40,
  // 0.
  EXPECT_EQ(area[0] | area[1] << 8, 40);  // the slot length
  HSCINSTANCE a = SERFIO_OrdinaltoSCInstance(t, 1, 1);
  SERFIO_PutString(a, 101, "Jane Doe");
  LPSTR name = SERFIO_GetString(a, 101);
  EXPECT_STREQ(name, "Jane Doe");
  SERFIO_FreeString(a, name);
  Boxes();
  DIDU_Terminate(t);
  DIDU_Terminate(s);
}

// Every cut of the file is refused with a message, and the store keeps what it had.
TEST(BankFile, ATruncatedFileIsRefusedAndLeavesTheStoreAsItWas) {
  Folder dir;
  dir.Write("RAREVED.KWF", Image(TestBank()));
  // Base 20 keeps these subclasses apart from the loaded ones. For a subclass already held,
  // loading changes nothing, and the cuts would not be tested.
  std::vector<uint8_t> other = Image(TestBank(20));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "RAREVED.KWF").c_str());
  // 42 differs from the default 7, so a bank that was silently rebuilt would show up in the check
  // after the loop.
  SERFIO_PutInteger(SERFIO_OrdinaltoSCInstance(s, 1, 1), kCount, 42);
  Boxes();
  // Cuts fall at 3, 10, 17 and so on, stopping short of the full size, so they land inside many
  // different fields.
  for (size_t cut = 3; cut < other.size(); cut += 7) {
    dir.Write("cut.KWF", std::vector<uint8_t>(other.begin(), other.begin() + cut));
    DIDU_LoadKeywordFile(s, (dir / "cut.KWF").c_str(), 0);
    ASSERT_EQ(s->banks.size(), 1u) << cut;
    ASSERT_EQ(s->fileInfos.size(), 1u) << cut;
    EXPECT_EQ(Boxes(), (Texts{dir / "cut.KWF", "Error Reading File"})) << cut;
  }
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(s, 1, 1), kCount), 42);
  // The same bytes uncut do load, which shows that the refusals came from the cut and not from the
  // bank.
  dir.Write("cut.KWF", other);
  DIDU_LoadKeywordFile(s, (dir / "cut.KWF").c_str(), 0);
  EXPECT_EQ(s->banks.size(), 2u);
  DIDU_Terminate(s);
}

TEST(BankFile, UnknownVersionMagicAndMissingFile) {
  Folder dir;
  std::vector<uint8_t> img = Image(TestBank());
  img[13] = 102;  // version 102
  dir.Write("v102.KWF", img);
  std::vector<uint8_t> bad = Image(TestBank(30));
  bad[7] = 0;  // magic
  dir.Write("magic.KWF", bad);
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "v102.KWF").c_str());
  // An unknown version leaves a usable store without banks, while the wrong magic further down
  // brings a message but still loads.
  EXPECT_EQ(s->banks.size(), 0u);
  EXPECT_EQ(Boxes(), (Texts{"Unknown KW file version 102 - " + (dir / "v102.KWF")}));
  DIDU_LoadKeywordFile(s, (dir / "magic.KWF").c_str(), 0);
  EXPECT_EQ(s->banks.size(), 1u);  // loaded after its message
  EXPECT_EQ(Boxes(), (Texts{"Validation fault in KW file - " + (dir / "magic.KWF")}));
  DIDU_LoadKeywordFile(s, (dir / "none.KWF").c_str(), 0);
  DIDU_LoadKeywordFile(s, nullptr, 0);
  EXPECT_EQ(Boxes(), (Texts{dir / "none.KWF", "Error: Opening File", "Missing KW filename"}));
  DIDU_Terminate(s);
}

TEST(BankFile, BanksLoadUnloadAndKeepTheirSpecialTexts) {
  Folder dir;
  Bank first = TestBank();
  first.specialTexts = false;
  dir.Write("a.KWF", Image(first));
  dir.Write("b.KWF", Image(TestBank(10)));
  dir.Write("c.KWF", Image(TestBank(20)));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "a.KWF").c_str());
  EXPECT_EQ(Boxes(), (Texts{"Keyword file missing special text - " + (dir / "a.KWF")}));
  EXPECT_FALSE(s->hasSpecialTexts);
  DIDU_LoadKeywordFile(s, (dir / "b.KWF").c_str(), 0);
  DIDU_LoadKeywordFile(s, (dir / "c.KWF").c_str(), 0);
  EXPECT_TRUE(s->hasSpecialTexts);
  DIDU_LoadKeywordFile(s, (dir / "b.KWF").c_str(), 0);  // its first subclass is held: nothing changes
  EXPECT_EQ(s->banks.size(), 3u);
  // The file is identified by its first subclass: base 20 gives 21.
  EXPECT_EQ(SERFDISK_IdentifyKWBankFile(s, (dir / "c.KWF").c_str()), 21);
  // Activating an instance also makes its bank current, here the third in load order.
  DIDU_ModifyingExistingSubClass(s, 21, 1);
  EXPECT_EQ(s->currentBank, 3);
  // Subclass 11 lies in the second of three banks. Removing it moves the third to position 2, and
  // currentBank must follow or it would point past the end.
  DIDU_UnloadKeywordFile(s, 11);  // an earlier bank: the current one moves down
  EXPECT_EQ(s->currentBank, 2);
  EXPECT_EQ(SERFDISK_SubClassToKWBank(s, 21), 2);
  DIDU_UnloadKeywordFile(s, 21);  // the current bank
  EXPECT_EQ(s->currentBank, 0);
  EXPECT_EQ(DIDU_SpecialText(s, 1), std::string("BEGIN"));  // kept when its bank goes
  // No bank holds 99, so the call changes nothing and shows no message.
  DIDU_UnloadKeywordFile(s, 99);
  EXPECT_EQ(s->banks.size(), 1u);
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(s);
}

TEST(BankFile, StringDefaultsComeFromTheDefaultTextBlock) {
  Folder dir;
  dir.Write("RAREVED.KWF", Image(TestBank()));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "RAREVED.KWF").c_str());
  HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(s, 1, 1);
  LPSTR t = SERFIO_GetString(p, kName);
  EXPECT_STREQ(t, "abc");
  SERFIO_FreeString(p, t);
  // Keyword numbers start at 101 in this bank, so subtracting 101 gives the index into its
  // keywords.
  const uint8_t* area = s->banks[0]->info->keywords[kName - 101].area;
  EXPECT_EQ(area[0] | area[1] << 8, 4);  // length + 1
  DIDU_Terminate(s);
}

}  // namespace

namespace {

// A bank read for a subclass that a description already holds shares that description.
TEST(BankFile, BanksOfOneRangeShareTheirDescription) {
  Folder dir;
  dir.Write("RAREVED.KWF", Image(TestBank()));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "RAREVED.KWF").c_str());
  // No file of this name exists in the folder. An attempt to open it would leave a message and
  // fail the empty check at the end.
  SERFDISK_ReadKWBankFile(s, (dir / "unread.KWF").c_str(), 2);  // not read: the range is described
  ASSERT_EQ(s->banks.size(), 2u);
  EXPECT_EQ(s->banks[1]->info, s->banks[0]->info);
  EXPECT_EQ(s->fileInfos.size(), 1u);
  EXPECT_EQ(s->banks[0]->info->useCount, 2);
  EXPECT_EQ(SERFDISK_Create_KW_FileInfo(s, s->banks[1], 0), 1);  // a fresh description when none is asked for
  EXPECT_EQ(s->fileInfos.size(), 2u);
  SERFDISK_Destroy_KW_FileInfo(s, s->banks[1]);
  EXPECT_EQ(s->fileInfos.size(), 1u);
  // Only the pointer is put back: the shared description's use count stayed at 2 while the bank
  // held the fresh one. RemoveBank then lowers it to 1.
  s->banks[1]->info = s->banks[0]->info;  // back to the shared one
  SERFDISK_RemoveBank(s->banks[1]);
  EXPECT_EQ(s->banks[0]->info->useCount, 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(s, kPolicy), 1);
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(s);
}

}  // namespace
