// The system-error boxes: texts by id from the library answering 600, then from the one answering 601, or as
// given; the record handed to whoever answers 508.
#include <gtest/gtest.h>

#include <string>

#include "ErrorMngr.h"
#include "MsgHelpers.h"
#include "win32.h"

namespace {

std::string Load(HINSTANCE module, UINT id) {
  char buf[256] = {0};
  LoadStringA(module, id, buf, sizeof buf);
  return buf;
}

// Answers 600 and 601 with the modules it is given and shows 508 by keeping the record.
class Shower : public CVoskModel {
 public:
  Shower(HINSTANCE first, HINSTANCE second) : CVoskModel(this), first_(first), second_(second) {}
  EventMessage execNotification(EventMessage* m, int& flag) override {
    EventMessage r(m->getMessageFrom(), this, 0, 0, nullptr);
    const int id = m->getMessageId();
    if (id == 600 || id == 601) {
      HINSTANCE module = id == 600 ? first_ : second_;
      if (module) r.setAt(m->getMessageFrom(), this, 1, 0, module);
    } else if (id == 508) {
      shown.push_back(*static_cast<const SysErrorBox*>(m->getData()));
      r.setAt(m->getMessageFrom(), this, 1, 0, reinterpret_cast<void*>(intptr_t{IDOK}));
      flag = 0;
    }
    return r;
  }
  std::vector<SysErrorBox> shown;

 private:
  HINSTANCE first_, second_;
};

TEST(ErrorBoxes, TextsByIdFromTheFirstLibraryThenTheSecond) {
  HINSTANCE texts = LoadLibraryA("uitext");
  ASSERT_NE(texts, nullptr);
  // msgkit holds no string table: with it first, every text comes from the second lookup.
  for (HINSTANCE first : {texts, getmsgkitInstance()}) {
    Shower shower(first, first == texts ? nullptr : texts);
    EXPECT_EQ(ShowSysErrorComm(15369, 15400, 15646, 3, 46, 2033), reinterpret_cast<void*>(intptr_t{IDOK}));
    ASSERT_EQ(shower.shown.size(), 1u);
    const SysErrorBox& b = shower.shown[0];
    EXPECT_EQ(std::string(b.title), Load(texts, 15369));
    EXPECT_EQ(std::string(b.message), Load(texts, 15400));
    EXPECT_EQ(std::string(b.detail), Load(texts, 15646));
    EXPECT_FALSE(std::string(b.title).empty());
    EXPECT_EQ(b.gravity, 3);
    EXPECT_EQ(b.xovCode, 46);
    EXPECT_EQ(b.commCode, 2033);
    EXPECT_TRUE(b.showNumbers);
  }
  FreeLibrary(texts);
}

// A logon no reply came to (XOV error 62): the box's detail says the back office did not answer, in each language,
// beside the step, message and numbers the link gives it.
TEST(ErrorBoxes, ALogonWithNoReplySaysTheBackOfficeDidNotAnswer) {
  const struct {
    const char* library;
    const char* title;
    const char* message;
    const char* said;
  } languages[] = {{"uitext", "Open session step", "Communication error", "the back office did not answer"},
                   {"uitextfr", "\xC9tape d'ouverture de session", "Erreur de communication",
                    "le si\xE8ge social n'a pas r\xE9pondu"}};
  for (const auto& l : languages) {
    HINSTANCE texts = LoadLibraryA(l.library);
    ASSERT_NE(texts, nullptr) << l.library;
    Shower shower(texts, nullptr);
    ShowSysErrorComm(15367, 15400, 15600 + 62, 3, 62, 0);
    ASSERT_EQ(shower.shown.size(), 1u);
    const SysErrorBox& b = shower.shown[0];
    EXPECT_EQ(std::string(b.title), l.title) << l.library;
    EXPECT_EQ(std::string(b.message), l.message) << l.library;
    EXPECT_NE(std::string(b.detail).find(l.said), std::string::npos) << l.library << ": " << b.detail;
    EXPECT_EQ(b.gravity, 3);
    EXPECT_EQ(b.xovCode, 62);
    FreeLibrary(texts);
  }
}

TEST(ErrorBoxes, EachFunctionTakesItsTextsByIdOrAsGiven) {
  HINSTANCE texts = LoadLibraryA("uitext");
  Shower shower(texts, nullptr);
  ShowSysError(15338, 15409, 0);
  ShowSysErrorStr1(15337, 15352, "the reply's error");
  ShowSysErrorStr2(15338, "", "");
  ShowSysErrorStr2(15338, "given", "also given");
  ShowSysError(0, 1, 65000);  // ids no library holds: empty texts
  struct Expect {
    std::string title, message, detail;
  } expected[] = {{Load(texts, 15338), Load(texts, 15409), ""},
                  {Load(texts, 15337), Load(texts, 15352), "the reply's error"},
                  {Load(texts, 15338), "", ""},
                  {Load(texts, 15338), "given", "also given"},
                  {"", "", ""}};
  ASSERT_EQ(shower.shown.size(), std::size(expected));
  for (size_t i = 0; i < shower.shown.size(); ++i) {
    EXPECT_EQ(shower.shown[i].title, expected[i].title) << i;
    EXPECT_EQ(shower.shown[i].message, expected[i].message) << i;
    EXPECT_EQ(shower.shown[i].detail, expected[i].detail) << i;
    EXPECT_FALSE(shower.shown[i].showNumbers) << i;
  }
  FreeLibrary(texts);
}

TEST(ErrorBoxes, WithNobodyShowingThemTheyAnswerNull) {
  EXPECT_EQ(ShowSysError(15338, 15409, 0), nullptr);
  EXPECT_EQ(ShowSysErrorStr2(15338, "a", "b"), nullptr);
}

}  // namespace
