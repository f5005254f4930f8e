#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Didu.h"
#include "EngineMessages.h"
#include "TempFolder.h"
#include "win32/msgbox.h"

namespace {

const std::string kBank = std::string(PLN_RATE_FIXTURES) + "/ENGERR.KWF";

class EngineMessages : public ::testing::Test {
 protected:
  void SetUp() override { pln::HeadlessBoxes().Clear(); }
  void TearDown() override { pln::HeadlessBoxes().Clear(); }

  // A DIDU text file of messages (number, text), written by the store itself.
  std::string MessageFile(const std::vector<std::pair<int, std::string>>& messages) {
    HDIDU store = DIDU_Initialize(nullptr, DIDU_NODATE, kBank.c_str());
    for (const auto& [number, text] : messages) {
      HSCINSTANCE m = SERFIO_NewSCInstance(store, ZT_ERR_SUBCLASS);
      SERFIO_PutInteger(m, ZT_ERR_KW_NUMBER, number);
      SERFIO_PutString(m, ZT_ERR_KW_TEXT, text.c_str());
    }
    const std::string path = dir_.file("ENGERR.ENG");
    DIDU_CreateDIDUFile(store, path.c_str(), 3);
    DIDU_Terminate(store);
    return path;
  }
  // The message's text (freed as every text of GetERRMsg is) and the boxes it showed.
  std::pair<std::string, std::vector<std::string>> Message(HZTERR h, int number) {
    pln::HeadlessBoxes().Clear();
    LPSTR text = ZT_ERR_GetERRMsg(h, number);
    std::pair<std::string, std::vector<std::string>> got{text ? text : "<null>", {}};
    SERFIO_FreeString(nullptr, text);
    for (const auto& b : pln::HeadlessBoxes().Shown()) got.second.push_back(b.caption + ": " + b.text);
    return got;
  }

  TempFolder dir_;
};

const std::vector<std::string> kInvalid = {"Debug Message: ZT_ERR Invalid message number."};
const std::vector<std::string> kNeverLoaded = {"Debug Message: ZT_ERR Message file never loaded."};

}  // namespace

TEST_F(EngineMessages, MessagesAreFoundByNumber) {
  const std::string file =
      MessageFile({{12, "Premium too low"}, {7, "Face amount above the maximum"}, {12, "Second twelve"}, {30, ""}});
  HZTERR h = ZT_ERR_InitializeERRDefFile(kBank.c_str());
  ASSERT_NE(h, nullptr);
  ZT_ERR_LoadSupplementalFile(h, file.c_str());
  struct Case {
    int number;
    std::string text;
    std::vector<std::string> boxes;
  } cases[] = {
      {7, "Face amount above the maximum", {}},
      {12, "Premium too low", {}},  // the first of two with the number
      {30, "", {}},
      {99, "", kInvalid},
      {0, "", kInvalid},
  };
  for (const Case& c : cases) {
    const auto got = Message(h, c.number);
    EXPECT_EQ(got.first, c.text) << c.number;
    EXPECT_EQ(got.second, c.boxes) << c.number;
  }
}

// Every answer is a new text, freed the same way, whatever went wrong.
TEST_F(EngineMessages, FailuresAnswerAnEmptyTextOfTheirOwn) {
  HZTERR h = ZT_ERR_InitializeERRDefFile(kBank.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Message(h, 7), std::make_pair(std::string(), kNeverLoaded));
  EXPECT_EQ(Message(nullptr, 7), std::make_pair(std::string(), kNeverLoaded));
  LPSTR a = ZT_ERR_GetERRMsg(h, 7), b = ZT_ERR_GetERRMsg(h, 8);
  EXPECT_NE(a, b);
  SERFIO_FreeString(nullptr, a);
  SERFIO_FreeString(nullptr, b);
  // A file that cannot be read loads nothing; the handle counts as loaded all the same.
  ZT_ERR_LoadSupplementalFile(h, dir_.file("MISSING.ENG").c_str());
  EXPECT_EQ(Message(h, 7), std::make_pair(std::string(), kInvalid));
}
