/*
 * Calls the helpers declared in Helpers.h directly and looks into the loaded utilkit.DLL for its
 * strings, version block and export addresses. Most text helpers hand out buffers of one shared
 * ring, so a returned pointer holds its text only until the ring comes round, and tests that need
 * a text longer copy it into a std::string. Failures of RunAProgram are read from the list of
 * headless boxes, which a test has to clear before the call it checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include <sys/stat.h>

#include "Helpers.h"
#include "TempFolder.h"
#include "win32/msgbox.h"

namespace {

HMODULE utilkit() { return GetModuleHandleA("utilkit.DLL"); }

}  // namespace

TEST(TextRing, SeventeenthUseOverwritesTheFirst) {
  char* first = vsCopy("first");
  std::set<char*> seen{first};
  // With the first copy, these fifteen make sixteen distinct addresses, so the next call is the
  // one that must reuse a buffer.
  for (int i = 0; i < 15; ++i) seen.insert(vsCopy("other"));
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_STREQ(first, "first");
  char* seventeenth = vsCopy("seventeenth");
  EXPECT_EQ(seventeenth, first);
  EXPECT_STREQ(first, "seventeenth");
  // The ring is one locked global-memory block of 16 buffers of 256 bytes.
  HGLOBAL block = GlobalHandle(*seen.begin());
  // The set is ordered by address, so its first element is the start of the block whichever buffer
  // the ring handed out first.
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 4096u);
  EXPECT_EQ(*seen.rbegin() - *seen.begin(), 15 * 256);
}

TEST(TextRing, CopiesAreCutAndMayComeFromTheRing) {
  std::string longText(400, 'a');
  EXPECT_EQ(std::strlen(vsCopy(longText.c_str())), 255u);
  std::string a(200, 'a'), b(100, 'b');
  // The joined text is cut as a whole: 200 of a and then 55 of b give 255 characters, which leaves
  // one byte for the terminator.
  EXPECT_EQ(std::string(vsCat(a.c_str(), b.c_str())), (a + b).substr(0, 255));
  EXPECT_STREQ(vsCat(nullptr, "b"), "b");
  // A ring text given back to the ring, even when its own buffer comes round.
  char* r = vsCopy("  ring  ");
  // After fifteen more buffers the next one due is the buffer r points into, so Trim reads and
  // writes the same memory.
  for (int i = 0; i < 15; ++i) vsGetOne();
  EXPECT_STREQ(Trim(r), "ring");
  // The first byte is the length: 3 takes a, b and c and leaves d out, and no terminator is
  // needed.
  const BYTE pas[] = {3, 'a', 'b', 'c', 'd'};
  EXPECT_STREQ(vsPasStr(pas), "abc");
  EXPECT_STREQ(vsCopy(nullptr), "");
  char text[] = "  two words  ";
  EXPECT_STREQ(Strip(text), "two words");
  char tabs[] = "\t x \t";
  // Only blanks are stripped. The outer tabs stop the trimming, so the blanks inside them stay
  // too.
  EXPECT_STREQ(Strip(tabs), "\t x \t");
  EXPECT_STREQ(StrIt(-42), "-42");
}

TEST(TextRing, StrItBAndStrItZ) {
  struct Case {
    int width, n;
    const char *blanks, *zeros;
  } cases[] = {
      {5, 42, "   42", "00042"}, {5, -42, "  -42", "-0042"}, {2, 12345, "12345", "12345"},
      {0, 42, "42", "42"},       {-5, 42, "42   ", "42   "},
  };
  // A width too small for the number does not cut it, and a negative width aligns left and pads
  // with blanks even in StrItZ.
  for (const Case& k : cases) {
    EXPECT_STREQ(StrItB(k.width, k.n), k.blanks) << k.width;
    EXPECT_STREQ(StrItZ(k.width, k.n), k.zeros) << k.width;
  }
  // Widths of 256 and 300 give a null pointer instead of a text, while 255 still fits a ring
  // buffer with its terminator.
  EXPECT_EQ(StrItB(256, 1), nullptr);
  EXPECT_EQ(StrItZ(300, 1), nullptr);
  EXPECT_EQ(std::string(StrItZ(255, 7)), std::string(254, '0') + "7");
  EXPECT_EQ(std::strlen(StrItB(-100000, 7)), 255u);  // a wide left-aligned field stays within the ring
}

TEST(TextRing, PrintfGivesEveryConversionItsArgument) {
  const char* word = "word";
  // Each row passes its first count arguments, with pointers cast to INT_PTR. "%hd" keeps the low
  // 16 bits, so 70000 - 65536 gives 4464. A conversion left without an argument, or one that is
  // not supported such as "%f" and "%n", stays in the text and uses up no argument.
  struct Case {
    const char* format;
    int count;
    INT_PTR args[5];
    const char* expected;
  } cases[] = {
      {"%d", 1, {-1}, "-1"},
      {"%d", 1, {70000}, "70000"},
      {"%hd", 1, {70000}, "4464"},
      {"%ld|%u|%x|%08X", 4, {123, -1, 0xABCDE, 255}, "123|4294967295|abcde|000000FF"},
      {"%s and %d", 2, {reinterpret_cast<INT_PTR>(word), 5}, "word and 5"},
      {"%-6s|%.2s|%5c", 3, {reinterpret_cast<INT_PTR>(word), reinterpret_cast<INT_PTR>(word), 'A'}, "word  |wo|    A"},
      {"100%% of %d", 1, {7}, "100% of 7"},
      {"%%d %d", 1, {7}, "%d 7"},
      {"%d %d", 1, {5}, "5 %d"},
      {"%d", 5, {1, 2, 3, 4, 5}, "1"},
      {"%f %n %d", 1, {9}, "%f %n 9"},
      {"%s", 1, {0}, "(null)"},
      {"tail %", 1, {1}, "tail %"},
      {"%I %D %X", 3, {-3, 4, 10}, "-3 4 A"},
  };
  for (const Case& k : cases) {
    const INT_PTR* a = k.args;
    const char* got = nullptr;
    switch (k.count) {
      case 1: got = vsPrintf1(k.format, a[0]); break;
      case 2: got = vsPrintf2(k.format, a[0], a[1]); break;
      case 3: got = vsPrintf3(k.format, a[0], a[1], a[2]); break;
      case 4: got = vsPrintf4(k.format, a[0], a[1], a[2], a[3]); break;
      default: got = vsPrintf5(k.format, a[0], a[1], a[2], a[3], a[4]); break;
    }
    EXPECT_STREQ(got, k.expected) << k.format;
  }
  EXPECT_EQ(std::strlen(vsPrintf1("%300d", 1)), 255u);
  // The temporary strings live until the end of the whole expression, so the addresses cast to
  // integers are still valid while vsPrintf2 reads them.
  EXPECT_EQ(std::strlen(vsPrintf2("%s%s", reinterpret_cast<INT_PTR>(std::string(200, 'x').c_str()),
                                  reinterpret_cast<INT_PTR>(std::string(200, 'y').c_str()))),
            255u);
}

TEST(TextRing, StringsOfAModuleByLanguage) {
  HMODULE m = utilkit();
  ASSERT_NE(m, nullptr);
  // A string's number is the language times 1024 plus the entry: entry 119 is 1143 in language 1
  // and 4215 in language 4.
  std::string english = vsLoadStr(m, 1024 + 119), french = vsLoadStr(m, 4096 + 119);
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(french.empty());
  EXPECT_NE(english, french);
  EXPECT_EQ(vsLoadStrEx(m, 1, 119), english);
  EXPECT_EQ(vsLoadStrEx(m, 4, 119), french);
  EXPECT_EQ(vsLoadStrEx(m, 0, 119), english);  // entry 119 is missing: the English one
  EXPECT_EQ(vsLoadStrEx(m, 3, 119), english);
  // Entry 99 is missing in English as well, so the fallback ends in an empty text. A null module
  // gives a null pointer instead.
  EXPECT_STREQ(vsLoadStrEx(m, 1, 99), "");
  EXPECT_STREQ(vsLoadStr(m, 99), "");
  EXPECT_EQ(vsLoadStrEx(nullptr, 1, 119), nullptr);
}

TEST(GrowthFormulas, ValuesAndNoValue) {
  // The second argument is a growth factor and not a rate. FutVal gives 100 * 1.1 * 1.1 = 121, and
  // FutValAnn adds 105 + 110.25 + 115.7625 = 331.0125, so each payment grows for at least one
  // period. Overflow and factors out of range give the no-value mark.
  const double nv = PLN_NO_VALUE;
  struct Case {
    double got, expected;
  } cases[] = {
      {ExpPower(-2, 2), nv},
      {ExpPower(0, -1), nv},
      {ExpPower(2, 10), 1024},
      {ExpPower(1e300, 2), nv},
      {FutVal(100, 1.1, 2), 121},
      {FutVal(100, -1.1, 2), nv},
      {FutVal(100, 10, 400), nv},
      {FutValAnn(100, 1.05, 3), 331.0125},
      {FutValAnn(100, 1, 3), 300},
      {FutValAnn(100, -1.05, 3), nv},
      {FutValAnn(100, 1e200, 3), nv},
      {FutValAnn(100, 0.5, 0), 0},
  };
  // The tolerance is relative to the expected value, so the row that expects 0 must match exactly.
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_NEAR(cases[i].got, cases[i].expected, 1e-9 * std::fabs(cases[i].expected)) << "case " << i;
  double out = 0;
  // The RR forms write the result through the last argument and return that same pointer.
  EXPECT_EQ(FutValAnnRR(100, 1.05, 3, &out), &out);
  EXPECT_DOUBLE_EQ(out, FutValAnn(100, 1.05, 3));
  EXPECT_EQ(*FutValRR(100, -2, 2, &out), nv);
  EXPECT_EQ(*ExpPowerRR(2, 10, &out), 1024);
}

TEST(TypedHelpers, MinimumMaximumChoiceAndSwap) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A comparison with NaN is false and the second operand is then returned, so the order of the
  // arguments decides whether the NaN survives.
  EXPECT_EQ(DoubleMax(nan, 1), 1);
  EXPECT_TRUE(std::isnan(DoubleMax(1, nan)));
  EXPECT_EQ(DoubleMin(nan, 1), 1);
  EXPECT_EQ(DoubleMin(-1, 1), -1);
  double out = 0;
  EXPECT_EQ(*DoubleMaxRR(2, 3, &out), 3);
  EXPECT_EQ(*DoubleMinRR(2, 3, &out), 2);
  EXPECT_EQ(*DoubleIffRR(0, 2, 3, &out), 3);
  EXPECT_EQ(IntMax(-5, -7), -5);
  EXPECT_EQ(LongIntMin(-5, -7), -7);
  // The Word forms compare unsigned: as a signed number 0xFFFFFFFF would be -1 and lose to 1.
  EXPECT_EQ(WordMax(0xFFFFFFFFu, 1), 0xFFFFFFFFu);
  EXPECT_EQ(WordMin(0xFFFFFFFFu, 1), 1u);
  EXPECT_EQ(ByteMax(200, 100), 200);
  EXPECT_EQ(ByteMin(200, 100), 100);
  EXPECT_EQ(ShortIntMax(-1, 1), 1);
  EXPECT_EQ(ShortIntMin(-128, 127), -128);
  int x = 1, y = 2;
  EXPECT_EQ(PointerIff(1, &x, &y), &x);
  EXPECT_STREQ(StrIff(0, "a", "b"), "b");
  EXPECT_EQ(LongIntIff(7, -1, 2), -1);
  EXPECT_EQ(WordIff(0, 1, 0xFFFFFFFFu), 0xFFFFFFFFu);
  EXPECT_EQ(ShortIntIff(1, -3, 4), -3);
  EXPECT_EQ(DoubleIff(0, 1.5, 2.5), 2.5);
  int* px = &x;
  int* py = &y;
  // This exchanges the two pointers only. x and y keep their values until SwapInt below.
  SwapPointer(reinterpret_cast<void**>(&px), reinterpret_cast<void**>(&py));
  EXPECT_EQ(px, &y);
  SwapInt(&x, &y);
  EXPECT_EQ(x, 2);
  double d1 = 1, d2 = 2;
  SwapDouble(&d1, &d2);
  EXPECT_EQ(d1, 2);
  BYTE b1 = 1, b2 = 2;
  SwapByte(&b1, &b2);
  EXPECT_EQ(b1, 2);
  // One operation under several export names.
  HMODULE m = utilkit();
  // Equal addresses mean that these names share the code of IntIff, so a change to it reaches
  // callers of all of them.
  for (const char* name : {"LongIntIff", "PointerIff", "StrIff", "WordIff"})
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(m, name)), reinterpret_cast<void*>(&IntIff)) << name;
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(m, "SwapWord")), reinterpret_cast<void*>(&SwapInt));
}

TEST(TypedHelpers, RecordComp) {
  const BYTE a[7] = {1, 2, 3, 4, 5, 6, 7};
  BYTE b[7] = {1, 2, 3, 4, 5, 6, 7};
  // The result is 1 for equal bytes and 0 for different ones, the reverse of memcmp's zero for
  // equality.
  EXPECT_EQ(RecordComp(a, b, 7), 1);
  b[6] = 8;
  EXPECT_EQ(RecordComp(a, b, 7), 0);
  EXPECT_EQ(RecordComp(a, b, 6), 1);
  // With length 0 the null pointer does not matter and the records count as equal. From length 1
  // on, null is unequal.
  EXPECT_EQ(RecordComp(a, nullptr, 0), 1);
  EXPECT_EQ(RecordComp(a, nullptr, 1), 0);
}

TEST(VersionStrings, ExtractVersionInfoReadsTheEnglishBlock) {
  char path[4096];
  ASSERT_GT(GetModuleFileNameA(utilkit(), path, sizeof path), 0u);
  char buf[64];
  ExtractVersionInfo(path, 3, buf, sizeof buf);
  EXPECT_STREQ(buf, "34.00");
  ExtractVersionInfo("utilkit.DLL", 1, buf, sizeof buf);
  EXPECT_STREQ(buf, "Tallmere");
  ExtractVersionInfo(path, 7, buf, sizeof buf);
  EXPECT_STREQ(buf, "utilkit.DLL");
  // An index without a text, like a file without a version block, leaves an empty string in the
  // buffer.
  ExtractVersionInfo(path, 10, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  ExtractVersionInfo("/bin/true", 3, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  // A short buffer gets what fits and stays terminated; nothing beyond its size is touched.
  std::memset(buf, 'z', sizeof buf);
  // Size 4 leaves room for three characters and the terminator, so buf[4] must still hold the fill
  // character.
  ExtractVersionInfo(path, 8, buf, 4);
  EXPECT_STREQ(buf, "Ple");
  EXPECT_EQ(buf[4], 'z');
}

TEST(RunAProgram, StartsWithoutWaiting) {
  pln::HeadlessBoxes().Clear();
  EXPECT_EQ(RunAProgram("/bin/true", 1), 0);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
}

TEST(RunAProgram, FailureShowsWhatTheCodeMeans) {
  TempFolder dir;
  // Each file fails in its own way: "plain" has no execute permission (explanation 103), and
  // "garbage" may be executed but is no program (107).
  dir.write("plain", "text\n");
  ::chmod(dir.file("plain").c_str(), 0644);
  dir.write("garbage", "\x01\x02 garbage");
  ::chmod(dir.file("garbage").c_str(), 0755);
  struct Case {
    std::string command;
    int language;
    UINT explanation;
  } cases[] = {
      {dir.file("missing") + " -x", 1, 101}, {dir.file("nodir/prog"), 1, 102},
      {dir.file("plain"), 1, 103},           {dir.file("garbage"), 1, 107},
      {dir.file("missing"), 4, 101},         {dir.file("missing"), 0, 101},
  };
  HMODULE m = utilkit();
  for (const Case& k : cases) {
    pln::HeadlessBoxes().Clear();
    EXPECT_EQ(RunAProgram(k.command.c_str(), k.language), -1) << k.command;
    ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u) << k.command;
    const pln::MessageBoxRecord& box = pln::HeadlessBoxes().Shown()[0];
    // The expected box text is built from the module's own strings: entry 119 with the command in
    // place of "%s", followed directly by the explanation. Language 0 goes through the same
    // English fallback on both sides.
    std::string first = vsLoadStrEx(m, k.language, 119);
    size_t at = first.find("%s");
    ASSERT_NE(at, std::string::npos);
    first.replace(at, 2, k.command);
    std::string explanation = vsLoadStrEx(m, k.language, k.explanation);
    EXPECT_FALSE(explanation.empty());
    EXPECT_EQ(box.text, first + explanation) << k.command;
    EXPECT_EQ(box.caption, vsLoadStrEx(m, k.language, 120));
    EXPECT_EQ(box.style, MB_ICONHAND);
    EXPECT_EQ(box.owner, GetActiveWindow());
  }
  // Every code has its own text in both languages, and the last one serves all others.
  std::set<std::string> english, french;
  for (UINT id = 100; id <= 120; ++id) {
    english.insert(vsLoadStrEx(m, 1, id));
    french.insert(vsLoadStrEx(m, 4, id));
  }
  // A set drops duplicates, so 21 elements for the entries 100 to 120 mean that no two texts are
  // equal.
  EXPECT_EQ(english.size(), 21u);
  EXPECT_EQ(french.size(), 21u);
  EXPECT_EQ(english.count(""), 0u);
}
