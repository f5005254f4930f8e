#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RateFileFormat.h"
#include "TempFolder.h"
#include "ZT1RATE.h"
#include "win32/msgbox.h"

using namespace pln::erf;

namespace {

using Bytes = std::vector<uint8_t>;

RateTable Table(const std::string& name, int type, int width, int minAge, int maxAge, int endAge, int perAge) {
  RateTable t;
  t.name = name;
  t.type = type;
  t.width = width;
  t.minAge = minAge;
  t.maxAge = maxAge;
  t.endAge = endAge;
  t.perAge = perAge;
  return t;
}

// Rates numbered 0, 1, 2 ... in stored order, so that a value read is its position in the table.
RateTable Numbered(RateTable t) {
  t.rates.resize(static_cast<size_t>(RatesPerTable(t)));
  for (size_t i = 0; i < t.rates.size(); ++i) t.rates[i] = static_cast<double>(i);
  return t;
}

std::vector<std::string> Boxes() {
  std::vector<std::string> texts;
  for (const auto& b : pln::HeadlessBoxes().Shown()) {
    EXPECT_EQ(b.caption, "Debug Message");
    EXPECT_EQ(b.style, MB_OK | MB_ICONEXCLAMATION);
    texts.push_back(b.text);
  }
  return texts;
}

class RateFile : public ::testing::Test {
 protected:
  void SetUp() override { pln::HeadlessBoxes().Clear(); }
  void TearDown() override { pln::HeadlessBoxes().Clear(); }

  std::string folder() const { return dir_.path() + "/"; }
  std::string path(const std::string& name) const { return folder() + name; }
  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream(dir_.file(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Build(const std::vector<RateTable>& tables, const std::string& password = "") const {
    std::string error;
    Bytes b = BuildRateFile(password, tables, &error);
    EXPECT_FALSE(b.empty()) << error;
    return b;
  }
  HRATEFILE Open(const std::string& name, const char* password = "", int mode = 0) const {
    return RATEIO_Initialize(folder().c_str(), name.c_str(), password, mode);
  }

  TempFolder dir_;
};

// Sets a two-byte field of a scrambled definition record at file offset `at`.
void PatchWord(Bytes& f, size_t at, unsigned value) {
  const uint32_t h = f[0] | f[1] << 8 | f[2] << 16 | uint32_t{f[3]} << 24;
  const uint8_t key = KeyOfField(f.data() + h - kPasswordFieldBytes);
  ScrambleBytes(key, at, f.data() + at, 2);
  f[at] = static_cast<uint8_t>(value & 0xFF);
  f[at + 1] = static_cast<uint8_t>(value >> 8);
  ScrambleBytes(key, at, f.data() + at, 2);
}
void PatchLong(Bytes& f, size_t at, uint32_t value) {
  PatchWord(f, at, value & 0xFFFF);
  PatchWord(f, at + 2, value >> 16);
}

}  // namespace

// Each read starts at data offset + width x (rates of the ages before) + width x R x (cell index), the cell
// index being the mixed-radix number of (sex, risk, groups) outermost first.
TEST_F(RateFile, ReadsAtTheOffsetsOfTheLayout) {
  RateTable grid = Table("GRID", kDouble, 8, 2, 7, 7, 3);  // ages 2-7: 3,3,3,3,2,1 rates per age, R = 15
  grid.sexes = 2;
  grid.risks = 3;
  grid.groups[0] = 2;
  grid.groups[3] = 2;
  grid = Numbered(grid);
  RateTable single = Numbered(Table("AGES", kDouble, 8, 0, 10, 10, 1));
  Write("T.ERF", Build({single, grid}));
  HRATEFILE f = Open("T.ERF");
  ASSERT_NE(f, nullptr);

  const int perAge[] = {3, 3, 3, 3, 2, 1};
  int before[6] = {0};
  for (int i = 1; i < 6; ++i) before[i] = before[i - 1] + perAge[i - 1];
  for (int sex = 1; sex <= 2; ++sex)
    for (int risk = 1; risk <= 3; ++risk)
      for (int g1 = 1; g1 <= 2; ++g1)
        for (int g4 = 1; g4 <= 2; ++g4)
          for (int age = 2; age <= 7; ++age) {
            const int cell = (((sex - 1) * 3 + (risk - 1)) * 2 + (g1 - 1)) * 2 + (g4 - 1);
            const int n = perAge[age - 2];
            double out[3] = {-1, -1, -1};
            ASSERT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_DOUBLE, "GRID", age, sex, risk, g1, 1, 1, g4, 1, 1, n, out), 0);
            for (int j = 0; j < n; ++j) EXPECT_EQ(out[j], 15 * cell + before[age - 2] + j) << age << " " << j;
          }
  // With one rate per age a run reads the following ages.
  double run[4];
  ASSERT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_DOUBLE, "AGES", 7, 1, 1, 1, 1, 1, 1, 1, 1, 4, run), 0);
  EXPECT_EQ(std::vector<double>(run, run + 4), (std::vector<double>{7, 8, 9, 10}));
  EXPECT_TRUE(Boxes().empty());
  RATEIO_Terminate(f);
}

// Stored bytes to values, by storage type.
TEST(RateDecoding, StoredBytesToValues) {
  struct Case {
    int type, width;
    double scale, base;
    Bytes bytes;
    double value;
  } cases[] = {
      {kUnsigned, 2, 1, 0, {0x01, 0x02}, 258},
      {kUnsigned, 3, 100, 5, {0x00, 0x01, 0x77}, 375 / 100.0 - 5},
      {kSigned, 2, 10, 0, {0x80, 0x05}, -0.5},
      {kSigned, 2, 10, 0, {0x01, 0x00}, 25.6},
      {kSigned, 3, 1, 0, {0xFF, 0xFF, 0xFF}, 0},  // the missing mark
      {kFloat, 4, 1, 0, {0x00, 0x00, 0xC0, 0x3F}, 1.5},
      {kReal48, 6, 1, 0, {0x81, 0, 0, 0, 0, 0}, 1.0},
      {kReal48, 6, 1, 0, {0x82, 0, 0, 0, 0, 0x80}, -2.0},
      {kReal48, 6, 1, 0, {0x80, 0xFF, 0xFF, 0, 0, 0x40}, 0.75},  // bytes 1 and 2 are below the kept 23 bits
      {kReal48, 6, 1, 0, {0x00, 0x12, 0, 0, 0, 0x40}, 0.0},      // exponent 0 is zero
      {kDouble, 8, 1, 0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 1.0},
      {7, 0, 1, 12.5, {}, 12.5},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeRate(c.type, c.width, c.scale, c.base, c.bytes.data()), c.value);
}

// Every storage type reads back what the writer stored, in each output kind.
TEST_F(RateFile, StorageTypesAndOutputKinds) {
  struct Case {
    int type, width, decimals, baseNumber, divisor;
    double value, expected;
  } cases[] = {
      {kUnsigned, 3, 2, 500, 100, -1.25, -1.25}, {kSigned, 2, 3, 0, 1, -12.345, -12.345},
      {kFloat, 4, 0, 0, 1, 0.1, static_cast<float>(0.1)}, {kReal48, 6, 0, 0, 1, -1234.5, -1234.5},
      {kDouble, 8, 0, 0, 1, 0.00227, 0.00227},            {9, 0, 0, 25, 2, 0, 12.5},
      {kSigned, 1, 1, 0, 1, 2.9, 2.9},                    {kSigned, 1, 1, 0, 1, -2.9, -2.9},
  };
  std::vector<RateTable> tables;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    RateTable t = Table("T" + std::to_string(i), c.type, c.width, 30, 30, 32, 3);
    t.decimals = c.decimals;
    t.baseNumber = static_cast<uint64_t>(c.baseNumber);
    t.baseDivisor = c.divisor;
    if (c.type <= kDouble) t.rates = {c.value, c.value, c.value};
    tables.push_back(t);
  }
  Write("K.ERF", Build(tables));
  HRATEFILE f = Open("K.ERF");
  ASSERT_NE(f, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "T" + std::to_string(i);
    SCOPED_TRACE(name);
    const double e = cases[i].expected;
    double d[3] = {};
    float s[3] = {};
    BYTE b[3] = {};
    ASSERT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_DOUBLE, name.c_str(), 30, 1, 1, 1, 1, 1, 1, 1, 1, 3, d), 0);
    ASSERT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_FLOAT, name.c_str(), 30, 1, 1, 1, 1, 1, 1, 1, 1, 3, s), 0);
    ASSERT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_BYTE, name.c_str(), 30, 1, 1, 1, 1, 1, 1, 1, 1, 3, b), 0);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(d[j], e, std::fabs(e) * 1e-12);
      EXPECT_EQ(s[j], static_cast<float>(d[j]));
      EXPECT_EQ(b[j], static_cast<BYTE>(static_cast<int>(std::trunc(e)) & 0xFF));
    }
  }
  // 2.9 and -2.9 as bytes: 2 and 254.
  BYTE b = 0;
  RATEIO_Read_Table(f, RATEIO_OUT_BYTE, "T7", 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, &b);
  EXPECT_EQ(b, 254);
  // Another output kind writes nothing.
  double keep = 7;
  EXPECT_EQ(RATEIO_Read_Table(f, 3, "T4", 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, &keep), RATEIO_ERR_DATATYPE);
  EXPECT_EQ(keep, 7);
  EXPECT_TRUE(Boxes().empty());
  RATEIO_Terminate(f);
}

// A bad address is refused with its code and box, checked sex first, then risk, groups, age and count; the
// output stays untouched.
TEST_F(RateFile, BadReadsAreShownAndReported) {
  RateTable coi = Table("COI", kDouble, 8, 0, 100, 100, 1);
  coi.sexes = 2;
  coi.risks = 2;
  coi = Numbered(coi);
  RateTable sel = Numbered(Table("SEL", kDouble, 8, 0, 90, 100, 15));
  Write("B.ERF", Build({coi, sel}));
  HRATEFILE f = Open("B.ERF");
  ASSERT_NE(f, nullptr);
  struct Case {
    const char* table;
    int age, sex, risk, g1, g6, count, code;
    const char* text;
  } cases[] = {
      {"COI", 95, 1, 1, 1, 1, 6, 0, ""},
      {"COI", 95, 1, 1, 1, 1, 7, 34, "NUM OF RATES"},
      {"COI", 0, 1, 1, 1, 1, 0, 0, ""},
      {"COI", 10, 1, 1, 1, 1, -1, 34, "NUM OF RATES"},
      {"coi", 10, 1, 1, 1, 1, 1, 6, "TAG INVALID"},
      {"COI", 500, 0, 1, 1, 1, 1, 12, "INVALID SEX"},
      {"COI", 500, 3, 1, 1, 1, 1, 12, "INVALID SEX"},
      {"COI", 500, 2, 3, 1, 1, 1, 13, "INVALID RISK"},
      {"COI", 500, 2, 2, 2, 1, 1, 14, "GROUP1"},
      {"COI", 500, 2, 2, 1, 0, 1, 19, "GROUP6"},
      {"COI", 101, 2, 2, 1, 1, 1, 11, "INVALID AGE"},
      {"SEL", 90, 1, 1, 1, 1, 11, 0, ""},
      {"SEL", 90, 1, 1, 1, 1, 12, 34, "NUM OF RATES"},
      {"SEL", 20, 1, 1, 1, 1, 15, 0, ""},
      {"SEL", 20, 1, 1, 1, 1, 16, 34, "NUM OF RATES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " age " + std::to_string(c.age) + " count " + std::to_string(c.count));
    pln::HeadlessBoxes().Clear();
    std::vector<double> out(20, -5.0);
    EXPECT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_DOUBLE, c.table, c.age, c.sex, c.risk, c.g1, 1, 1, 1, 1, c.g6,
                                c.count, out.data()),
              c.code);
    if (c.code == 0) {
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("ZODOVIZ FILE ERROR : ") + c.table + " - " + c.text});
    EXPECT_EQ(out, std::vector<double>(20, -5.0));
  }
  pln::HeadlessBoxes().Clear();
  EXPECT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_DOUBLE, nullptr, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, nullptr), 6);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ZODOVIZ ERROR : TAG INVALID"});
  RATEIO_Terminate(f);
  // A null handle (a file that did not open, already shown) reads nothing and shows nothing more.
  pln::HeadlessBoxes().Clear();
  EXPECT_EQ(RATEIO_Read_Table(nullptr, 1, "COI", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, nullptr), RATEIO_ERR_OPEN);
  EXPECT_TRUE(Boxes().empty());
  RATEIO_Terminate(nullptr);
}

// A file of no tables (header length 24) opens, and every read fails.
// The scramble at every offset and length agrees with its byte-by-byte rule (each byte's mask 157 more than the
// one before, the first that of its offset), and a second scramble gives the bytes back.
TEST(RateScramble, EveryByteHasTheMaskOfItsOffset) {
  Bytes plain(700);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 37 + 11);
  for (uint8_t key : {uint8_t{0xC3}, uint8_t{1}, uint8_t{0xFF}})
    for (uint64_t offset : {uint64_t{0}, uint64_t{3}, uint64_t{255}, uint64_t{256}, uint64_t{70001}})
      for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{64}, size_t{255}, size_t{700}}) {
        SCOPED_TRACE(std::to_string(key) + " " + std::to_string(offset) + " " + std::to_string(n));
        Bytes bytes(plain.begin(), plain.begin() + n);
        ScrambleBytes(key, offset, bytes.data(), n);
        for (size_t i = 0; i < n; ++i)
          ASSERT_EQ(bytes[i], plain[i] ^ static_cast<uint8_t>(key + 157u * ((offset + i) & 0xFF))) << "byte " << i;
        ScrambleBytes(key, offset, bytes.data(), n);
        EXPECT_EQ(bytes, Bytes(plain.begin(), plain.begin() + n));
      }
}

TEST_F(RateFile, FileWithoutTablesOpensAndReadsNothing) {
  Bytes b = Build({});
  ASSERT_EQ(b.size(), 24u);
  Write("E.ERF", b);
  HRATEFILE f = Open("E.ERF");
  ASSERT_NE(f, nullptr);
  double out = 3;
  EXPECT_EQ(RATEIO_Read_Table(f, 1, "NCPI", 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, &out), RATEIO_ERR_TAG);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ZODOVIZ FILE ERROR : NCPI - TAG INVALID"});
  EXPECT_EQ(out, 3);
  RATEIO_Terminate(f);
}

// A file that cannot be used is refused whole with the path in its box.
TEST_F(RateFile, UnusableFilesAreRefused) {
  RateTable t = Numbered(Table("COI", kDouble, 8, 0, 10, 10, 1));  // definition at offset 4, rates after it
  const Bytes good = Build({t}, "tallmere");
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* text;
  } cases[] = {
      {"header too long", [](Bytes& f) { f[0] = 0x71, f[1] = 0x11, f[2] = 0x01; }, "MASK TOO BIG"},
      {"header shorter than its password", [](Bytes& f) { f[0] = 10; }, "DATA READ"},
      {"header past the end", [](Bytes& f) { f.resize(30); }, "DATA READ"},
      {"record length 0", [](Bytes& f) { PatchWord(f, 4, 0); }, "DATA READ"},
      {"record shorter than its fixed part", [](Bytes& f) { PatchWord(f, 4, 45); }, "DATA READ"},
      {"data offset past the end", [&](Bytes& f) { PatchLong(f, 4 + 42, static_cast<uint32_t>(f.size())); },
       "BAD OFFSET"},
      {"data offset in the header", [](Bytes& f) { PatchLong(f, 4 + 42, 8); }, "BAD OFFSET"},
      {"rates cut short", [](Bytes& f) { f.pop_back(); }, "BAD OFFSET"},
      {"width too small for the type", [](Bytes& f) { PatchWord(f, 4 + 6, 4); }, "INVALID PACK BYTES"},
      {"no risk classes", [](Bytes& f) { PatchWord(f, 4 + 10, 0); }, "INVALID RISK"},
      {"no values of group 3", [](Bytes& f) { PatchWord(f, 4 + 16, 0); }, "GROUP3"},
      {"minimum age above the maximum", [](Bytes& f) { PatchWord(f, 4 + 30, 11); }, "STARTAGE"},
      {"end age below the maximum", [](Bytes& f) { PatchWord(f, 4 + 26, 9); }, "ENDAGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pln::HeadlessBoxes().Clear();
    Bytes f = good;
    c.damage(f);
    Write("D.ERF", f);
    EXPECT_EQ(Open("D.ERF", "tallmere"), nullptr);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ZODOVIZ FILE ERROR : " + path("D.ERF") + " - " + c.text});
  }

  Write("G.ERF", good);
  struct OpenCase {
    std::string name, password;
    int mode;
    std::vector<std::string> boxes;
  } opens[] = {
      {"G.ERF", "tallmere", 0, {}},
      {"G.ERF", "Tallmere", 0, {"ZODOVIZ FILE ERROR : " + path("G.ERF") + " - BAD PASSWORD"}},
      {"NONE.ERF", "tallmere", 0, {"ZODOVIZ FILE ERROR : " + path("NONE.ERF") + " - DATAFILE OPEN"}},
      {"G.ERF", "tallmere", 9,
       {"RATEIO_Open_File - invalid I/O mode.", "ZODOVIZ FILE ERROR : " + path("G.ERF") + " - DATAFILE OPEN"}},
      {"G.ERF", "tallmere", 2, {"ZODOVIZ FILE ERROR : " + path("G.ERF") + " - DATA READ"}},
      {std::string(260, 'x'), "tallmere", 0,
       {"ZODOVIZ FILE ERROR : " + folder() + std::string(260, 'x') + " - DATAFILE OPEN"}},
  };
  for (const OpenCase& o : opens) {
    SCOPED_TRACE(o.name.substr(0, 12) + " " + o.password + " " + std::to_string(o.mode));
    pln::HeadlessBoxes().Clear();
    HRATEFILE f = Open(o.name, o.password.c_str(), o.mode);
    EXPECT_EQ(f != nullptr, o.boxes.empty());
    EXPECT_EQ(Boxes(), o.boxes);
    RATEIO_Terminate(f);
  }
  // The password and the names are not readable in the file.
  const std::string text(good.begin(), good.end());
  EXPECT_EQ(text.find("tallmere"), std::string::npos);
  EXPECT_EQ(text.find("COI"), std::string::npos);
}

// A caller's empty password stands for the configured one, which is empty when the setting is absent.
TEST_F(RateFile, EmptyPasswordIsTheConfiguredOne) {
  RateTable t = Numbered(Table("COI", kDouble, 8, 0, 1, 1, 1));
  Write("OPEN.ERF", Build({t}));
  Write("LOCKED.ERF", Build({t}, "tallmere"));
  struct Case {
    const char* setting;  // null: no vosk.ini
    const char* file;
    const char* password;
    bool opens;
  } cases[] = {
      {nullptr, "OPEN.ERF", "", true},         {nullptr, "OPEN.ERF", nullptr, true},
      {nullptr, "LOCKED.ERF", "", false},      {nullptr, "LOCKED.ERF", "tallmere", true},
      {"tallmere", "LOCKED.ERF", "", true},    {"tallmere", "LOCKED.ERF", nullptr, true},
      {"tallmere", "LOCKED.ERF", "x", false},  {"tallmere", "OPEN.ERF", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting ? c.setting : "-") + " " + c.file);
    std::filesystem::remove(dir_.file("vosk.ini"));
    if (c.setting) dir_.write("vosk.ini", std::string("[V34.00]\nRatesPassword=") + c.setting + "\n");
    HRATEFILE f = RATEIO_Initialize(folder().c_str(), c.file, c.password, 0);
    EXPECT_EQ(f != nullptr, c.opens);
    RATEIO_Terminate(f);
  }
}
