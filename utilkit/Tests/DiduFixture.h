// Test fixtures of the keyword store: bank files written byte by byte from a small description, a scratch
// folder per test, and the boxes a step showed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Didu.h"
#include "DiduSpecialTexts.h"
#include "win32/msgbox.h"
#include "TempFolders.h"

namespace fixture {

struct Keyword {
  uint16_t sc;
  uint8_t type;
  std::string name;
  std::vector<uint8_t> area;       // descriptor bytes 4-14 (padded to 11)
  std::vector<uint16_t> items = {};  // enumeration items
  std::string defaultText = {};
};

struct Bank {
  uint16_t base = 0;
  std::vector<std::pair<std::string, uint8_t>> subclasses;  // name, initial instance count
  std::vector<Keyword> keywords;
  std::vector<std::string> enumTexts;
  bool specialTexts = true;
  bool defaultTexts = true;  // write the default-text block when there are String keywords
};

inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, uint16_t(v));
  Put16(b, uint16_t(v >> 16));
}
inline void PutTexts(std::vector<uint8_t>& b, const std::vector<std::string>& texts) {
  size_t size = 0;
  for (auto& t : texts) size += t.size() + 1;
  Put16(b, uint16_t(size));
  for (auto& t : texts) b.insert(b.end(), t.c_str(), t.c_str() + t.size() + 1);
}

// The file image, version 101, or version 0 (no marker, 5-byte subclass entries, 28-byte descriptors).
inline std::vector<uint8_t> Image(const Bank& bank, int version = 101) {
  std::vector<uint8_t> b;
  Put16(b, bank.base);
  b.push_back(uint8_t(bank.subclasses.size()));
  Put16(b, uint16_t(bank.keywords.size()));
  Put16(b, uint16_t(bank.enumTexts.size()));
  Put32(b, 0xACF1F8BA);
  if (version == 101) {
    Put16(b, 60538);
    Put16(b, 101);
  }
  std::vector<std::string> t;
  for (auto& s : bank.subclasses) t.push_back(s.first);
  PutTexts(b, t);
  t.clear();
  for (auto& k : bank.keywords) t.push_back(k.name);
  PutTexts(b, t);
  PutTexts(b, bank.enumTexts);
  t.clear();
  if (bank.specialTexts) t.assign(std::begin(didu::kSpecialTexts), std::end(didu::kSpecialTexts));
  PutTexts(b, t);
  for (auto& s : bank.subclasses) {
    b.push_back(s.second);
    if (version == 0) b.insert(b.end(), {9, 9, 9, 9});
  }
  for (auto& k : bank.keywords) {
    Put16(b, k.sc);
    b.push_back(k.type);
    b.push_back(uint8_t(k.items.size()));
    if (version == 0) b.push_back(0xEE);
    std::vector<uint8_t> area = k.area;
    area.resize(11, 0);
    if (k.type == DIDU_DT_STRING && bank.defaultTexts) {  // else the slot length is the area's own
      uint16_t len = uint16_t(k.defaultText.size() + 1);
      area[0] = uint8_t(len);
      area[1] = uint8_t(len >> 8);
    }
    b.insert(b.end(), area.begin(), area.end());
    b.insert(b.end(), version == 0 ? 12 : 8, version == 0 ? 0xEE : 0);
  }
  for (auto& k : bank.keywords)
    for (uint16_t item : k.items) Put16(b, item);
  t.clear();
  if (bank.defaultTexts)
    for (auto& k : bank.keywords)
      if (k.type == DIDU_DT_STRING) t.push_back(k.defaultText);
  PutTexts(b, t);
  return b;
}

inline std::vector<uint8_t> I16(int16_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
inline std::vector<uint8_t> I32(int32_t v) {
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(uint32_t(v) >> 24)};
}
inline std::vector<uint8_t> Real(double v, size_t at = 0) {
  std::vector<uint8_t> a(at, 0);
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) a.push_back(uint8_t(bits >> (8 * i)));
  return a;
}
// Vector option, initial value, initial code (32767: no codes).
inline std::vector<uint8_t> Vec(uint8_t option, double value, int16_t code) {
  std::vector<uint8_t> a = Real(value, 1);
  a[0] = option;
  a.push_back(uint8_t(code));
  a.push_back(uint8_t(code >> 8));
  return a;
}

// Keyword numbers of the test bank.
enum : int {
  kCount = 101,  // Policy int 7
  kRate,         // Policy real 2.5
  kFlag,         // Policy bool 1
  kStart,        // Policy julian 1 Jan 2000
  kName,         // Policy string "abc"
  kBig,          // Policy long 100000
  kPrem,         // Policy vector: plain, made at creation, 10.0, no codes
  kSched,        // Policy vector: plain, made on first read, 0.0, code 0
  kMode,         // Cover int with the enumeration Annual = 1, Monthly = 4
  kAmount,       // Cover real 0
  kLevel,        // Policy vector: constant, made at creation, 5.0, no codes
  kLazy,         // Policy vector: constant, made on first read, 3.0, no codes
  kNote,         // Cover string without a default text
};

constexpr int kPolicy = 1, kCover = 2, kExtra = 3;

inline Bank TestBank(uint16_t base = 0) {
  Bank b;
  b.base = base;
  b.subclasses = {{"Policy", 1}, {"Cover", 0}, {"Extra", 0}};
  uint16_t p = uint16_t(base + 1), c = uint16_t(base + 2);
  b.enumTexts = {"Annual", "Monthly"};
  b.keywords = {
      {p, DIDU_DT_INTEGER, "Count", I16(7)},
      {p, DIDU_DT_REALNUM, "Rate", Real(2.5)},
      {p, DIDU_DT_BOOLTYPE, "Flag", I16(1)},
      {p, DIDU_DT_JULIAN, "Start", I32(730120)},
      {p, DIDU_DT_STRING, "Name", {}, {}, "abc"},
      {p, DIDU_DT_LONGINT, "Big", I32(100000)},
      {p, DIDU_DT_VECTOR, "Prem", Vec(1, 10.0, 32767)},
      {p, DIDU_DT_VECTOR, "Sched", Vec(3, 0.0, 0)},
      {c, DIDU_DT_INTEGER, "Mode", I16(1), {uint16_t(1 | 1 << 8), uint16_t(2 | 4 << 8)}},
      {c, DIDU_DT_REALNUM, "Amount", Real(0)},
      {p, DIDU_DT_VECTOR, "Level", Vec(2, 5.0, 32767)},
      {p, DIDU_DT_VECTOR, "Lazy", Vec(4, 3.0, 32767)},
      {c, DIDU_DT_STRING, "Note", {}, {}, ""},
  };
  return b;
}

// A scratch folder for one test; PLENORA_WINDIR points into it, with the sample's regional settings.
class Folder {
 public:
  Folder() {
    path_ = temp_.path();
    std::string win = path_ + "/windows";
    ::mkdir(win.c_str(), 0755);
    std::ofstream(win + "/win.ini") << "[intl]\niCountry=2\nsDate=/\nsShortDate=M/d/yyyy\n";
    ::setenv("PLENORA_WINDIR", win.c_str(), 1);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(*this / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void WriteText(const std::string& name, const std::string& text) const { std::ofstream(*this / name) << text; }
  std::vector<uint8_t> Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::string ReadText(const std::string& name) const {
    std::vector<uint8_t> b = Read(name);
    return std::string(b.begin(), b.end());
  }
  bool Exists(const std::string& name) const { return ::access((*this / name).c_str(), F_OK) == 0; }

 private:
  pln::test::TempFolder temp_{"didu"};
  std::string path_;
};

// The texts of the boxes shown since the last call.
inline std::vector<std::string> Boxes() {
  std::vector<std::string> t;
  for (auto& b : pln::HeadlessBoxes().Shown()) t.push_back(b.text);
  pln::HeadlessBoxes().Clear();
  return t;
}

// A store on the test bank, written to the folder as RAREVED.KWF.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("RAREVED.KWF", Image(TestBank()));
    store_ = DIDU_Initialize(nullptr, 730120, (dir_.path() + "/").c_str());
    ASSERT_NE(store_, nullptr);
    Boxes();
  }
  void TearDown() override { DIDU_Terminate(store_); }
  HSCINSTANCE At(int sc, int pos) { return SERFIO_OrdinaltoSCInstance(store_, sc, pos); }
  Folder dir_;
  HDIDU store_ = nullptr;
};

}  // namespace fixture
