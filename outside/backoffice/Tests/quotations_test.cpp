// The back office's quotations, request by request: a Q001 kept under the next number of its sequence or refused
// for its record or its MAC, a Q002 answered with the record kept, a Q003 replacing it; the script's quotations and
// codes; a store opened again goes on with its sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BackOffice.h"
#include "MqiKit.h"
#include "Requests.h"
#include "XOVMac.h"

using botest::Padded;
using botest::Request;
using namespace pln::backoffice;

namespace {

const std::string kReference = Padded("", 2) + "123456-ABCDEF";  // right-aligned over 15, as the link sends it

// A quotation record: its fixed part, two MAC items over the AQI segment, the AQI, RBG and USER segments.
struct Record {
  std::string aqi = "AQI.HEADER" + Padded("0123456789", 30) + "SMITH     JOHN      19600101";
  std::string rbg = "RBG";
  std::string user = "USERSEGMENT";
  std::vector<std::pair<int, int>> items{{10, 10}, {40, 10}};
  std::string quotenum;
  // The MAC as the quotation library makes it: over the reference, the version and the covered fields.
  std::string Mac() const {
    std::string input = kReference + "1.08";
    for (auto [at, width] : items) input += aqi.substr(at, width);
    std::string ref = kReference;
    char key[7] = {}, out[17] = {};
    XOVgetKeyMAC(ref.data(), key, 6);
    XOVHashMac(input.data(), static_cast<unsigned>(input.size()), key, 6, out);
    return out;
  }
  std::string Text(const std::string& mac) const {
    char lengths[32];
    std::snprintf(lengths, sizeof lengths, "%05zu%05zu%05zu", aqi.size(), rbg.size(), user.size());
    char count[8];
    std::snprintf(count, sizeof count, "%02zu", items.size());
    std::string out = Padded(quotenum, 15) + "A12345" + "IP" + "AN" + "1" + Padded("20260310093015000", 17) +
                      Padded("RATEMAC", 16) + "N" + Padded("20260311", 17) + Padded("20260312", 17) + Padded("", 17) +
                      "N" + lengths + Padded(mac, 16) + count;
    for (auto [at, width] : items) {
      char item[16];
      std::snprintf(item, sizeof item, "%05d%05d", at, width);
      out += item;
    }
    return out + aqi + rbg + user;
  }
  std::string Text() const { return Text(Mac()); }
};

std::string Code(const std::string& block) { return block.size() >= 82 ? block.substr(76, 6) : "short"; }
std::string Number(const std::string& block) { return block.substr(0, 15); }

class Quotations : public ::testing::Test {
 protected:
  Quotations() {
    std::string why;
    EXPECT_TRUE(office_.OpenStore(Store(), why)) << why;
  }
  std::string Store() const { return folder_.Path() + "/store"; }
  // The reply's blocks to a request of the type with the one block.
  std::vector<std::string> Ask(BackOffice& office, const std::string& type, const std::string& block) {
    const Outcome out = office.Handle(Request(type, "advisor1", "", {block}, kReference), "20260310 09:30:15");
    log_.push_back(out.logLine);
    WireMessage reply;
    std::string why;
    EXPECT_TRUE(out.reply && ReadWire(out.replyBytes.data(), out.replyBytes.size(), reply, why)) << why;
    EXPECT_EQ(reply.Type(), ReplyTypeOf(type));
    std::vector<std::string> blocks;
    for (const Block& b : reply.blocks) blocks.push_back(b.data);
    return blocks;
  }
  std::vector<std::string> Ask(const std::string& type, const std::string& block) { return Ask(office_, type, block); }
  static std::string Select(const std::string& number) { return Padded(number, 15) + "IPAN" + Padded("", 123); }

  pln::mqtest::TempFolder folder_;
  BackOffice office_;
  std::vector<std::string> log_;
};

TEST_F(Quotations, SubmittedKeptOpenedAndUpdated) {
  Record record;
  auto first = Ask("Q001", record.Text());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].size(), 142u);
  EXPECT_EQ(Code(first[0]), "001   ");
  EXPECT_EQ(Number(first[0]), "000000001-01   ");
  EXPECT_EQ(first[0].substr(15, 4), "IPAN");
  EXPECT_NE(log_.back().find("code=001 quotation=000000001-01"), std::string::npos) << log_.back();
  // A second one takes the next number; a NUL after the record is no part of it.
  EXPECT_EQ(Number(Ask("Q001", record.Text() + std::string(1, '\0'))[0]), "000000002-01   ");

  // Opened: the record kept, under its number.
  auto opened = Ask("Q002", Select("000000001-01"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(Code(opened[0]), "001   ");
  Record numbered = record;
  numbered.quotenum = "000000001-01";
  EXPECT_EQ(opened[1], numbered.Text());
  EXPECT_EQ(Code(Ask("Q002", Select("000000009-01"))[0]), "004   ");

  // Updated: a changed record, named by its number or its base, is kept as the next version; a base gives its
  // latest version, a number itself; an unknown number is not kept.
  Record changed = numbered;
  changed.user = "USERCHANGED!";
  auto updated = Ask("Q003", changed.Text());
  EXPECT_EQ(Code(updated[0]), "001   ");
  EXPECT_EQ(Number(updated[0]), "000000001-02   ");
  changed.quotenum = "000000001";
  EXPECT_EQ(Number(Ask("Q003", changed.Text())[0]), "000000001-03   ");
  changed.quotenum = "000000001-03";
  EXPECT_EQ(Ask("Q002", Select("000000001"))[1], changed.Text());
  EXPECT_EQ(Ask("Q002", Select("000000001-01"))[1], numbered.Text());
  Record unknown = record;
  unknown.quotenum = "000000009-01";
  EXPECT_EQ(Code(Ask("Q003", unknown.Text())[0]), "004   ");
  EXPECT_FALSE(std::filesystem::exists(Store() + "/000000009-02.rec"));

  // Opened again, the store goes on with its sequence.
  BackOffice again;
  std::string why;
  ASSERT_TRUE(again.OpenStore(Store(), why)) << why;
  EXPECT_EQ(Number(Ask(again, "Q001", record.Text())[0]), "000000003-01   ");
}

TEST_F(Quotations, RecordsThatDoNotReadOrCarryAnotherMacAreRefused) {
  const Record good;
  const std::string text = good.Text();
  Record changed = good;
  changed.aqi.replace(12, 1, "X");  // inside the first MAC item
  Record outside = good;
  outside.aqi.replace(2, 1, "X");  // no item covers it
  Record past = good;
  past.items.back() = {60, 10};  // an item past the AQI segment's end (68 characters)
  Record none = good;
  none.items.clear();
  const struct {
    const char* what;
    std::string record;
    const char* code;
  } cases[] = {
      {"good", text, "001   "},
      {"one byte short", text.substr(0, text.size() - 1), "008   "},
      {"one byte more", text + "Z", "008   "},
      {"fixed part cut", text.substr(0, 144), "008   "},
      {"a length not a number", std::string(text).replace(112, 1, "A"), "008   "},
      {"a covered field changed, its MAC not", changed.Text(good.Mac()), "009   "},
      {"a covered field changed with its MAC", changed.Text(), "001   "},
      {"a field no item covers changed", outside.Text(good.Mac()), "001   "},
      {"an item past the segment", past.Text(), "008   "},
      {"no MAC item", none.Text(), "009   "},
  };
  int kept = 0;
  for (const auto& c : cases) {
    const auto reply = Ask("Q001", c.record);
    ASSERT_EQ(reply.size(), 1u) << c.what;
    EXPECT_EQ(Code(reply[0]), c.code) << c.what;
    if (std::string(c.code) == "001   ") ++kept;
    EXPECT_EQ(Number(reply[0]).find_first_not_of(' ') == std::string::npos, std::string(c.code) != "001   ") << c.what;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Store()), {}), kept);
  EXPECT_NE(log_[5].find("code=009"), std::string::npos) << log_[5];
  EXPECT_NE(log_[5].find("why=MAC"), std::string::npos) << log_[5];
}

TEST_F(Quotations, TheScriptsQuotationsAndCodes) {
  Record record;
  record.quotenum = "777777777-01";
  std::ofstream(folder_.Path() + "/kept.rec", std::ios::binary) << record.Text();
  std::ofstream(folder_.Path() + "/script") << "quotation 777777777-01 @kept.rec\n"
                                            << "code Q101 005\ncode Q002 012\n";
  BackOffice office;
  std::string why;
  ASSERT_TRUE(office.LoadScript(folder_.Path() + "/script", why)) << why;
  ASSERT_TRUE(office.OpenStore(folder_.Path() + "/other", why)) << why;
  // The next Q001 gets the script's code and is not kept; the one after it is.
  EXPECT_EQ(Code(Ask(office, "Q001", record.Text())[0]), "005   ");
  EXPECT_EQ(Code(Ask(office, "Q001", record.Text())[0]), "001   ");
  EXPECT_EQ(Code(Ask(office, "Q002", Select("777777777-01"))[0]), "012   ");
  const auto opened = Ask(office, "Q002", Select("777777777-01"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], record.Text());
  // A number that is no file name of the store is never looked for.
  EXPECT_EQ(Code(Ask(office, "Q002", Select("../store/x"))[0]), "004   ");
  for (const char* bad : {"quotation 1", "quotation 1 kept.rec", "quotation 1 @missing", "code Q001", "code Q001 1234567"})
    EXPECT_FALSE(office.ScriptLine(bad, folder_.Path(), why)) << bad;
}

}  // namespace
