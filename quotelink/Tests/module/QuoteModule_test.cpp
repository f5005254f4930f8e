// The library's module object: made when it is loaded, named after it, over its own handle, in the module list,
// handed out by name and at ordinal 3.
#include <gtest/gtest.h>

#include "QuoteModule.h"
#include "QLFixture.h"
#include "VoskModel.h"
#include "owl/module.h"

TEST(QuoteModule, TheLoadedLibraryHandsOverItsModule) {
  HMODULE library = LoadLibraryA("quotelink.DLL");
  ASSERT_NE(library, nullptr);
  auto byOrdinal = reinterpret_cast<TModule* (*)()>(GetProcAddress(library, MAKEINTRESOURCEA(3)));
  ASSERT_NE(byOrdinal, nullptr);
  TModule* module = byOrdinal();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module, GetModulePointer());
  EXPECT_STREQ(module->GetName(), "quotelink");
  EXPECT_STREQ(module->GetCmdLine(), "");
  EXPECT_EQ(module->GetHandle(), library);
  EXPECT_EQ(getQuoteHinstance(), library);
  bool listed = false;
  for (TModule* m = TModule::NextModule(); m; m = TModule::NextModule(m)) listed |= m == module;
  EXPECT_TRUE(listed);
  FreeLibrary(library);
  // Still linked to this program: the module stays.
  EXPECT_EQ(GetModulePointer(), module);
}

namespace {

// The library's module source loaded and unloaded on its own: once unloaded its module object is gone, from the
// pointer and from the module list.
TEST(QuoteModule, UnloadedTheModuleObjectIsGone) {
  HMODULE library = LoadLibraryA("quotelinkprobe.DLL");
  ASSERT_NE(library, nullptr);
  auto get = reinterpret_cast<TModule* (*)()>(GetProcAddress(library, MAKEINTRESOURCEA(3)));
  auto instance = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(library, "getQuoteHinstance"));
  auto report = reinterpret_cast<void (*)(TModule**)>(GetProcAddress(library, "ProbeReportAfterDetach"));
  ASSERT_TRUE(get && instance && report);
  TModule* module = get();
  ASSERT_NE(module, nullptr);
  EXPECT_NE(module, GetModulePointer());
  EXPECT_EQ(instance(), library);
  TModule* after = module;
  report(&after);
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_EQ(after, nullptr);
  for (TModule* m = TModule::NextModule(); m; m = TModule::NextModule(m)) EXPECT_NE(m, module);
  // The library linked to the program keeps its own.
  EXPECT_NE(GetModulePointer(), nullptr);
}

// The desktop's answers: the resource library in use (600) and the session (607), each when given.
class TextDesktop : public CVoskModel {
 public:
  TextDesktop() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    void* answer = m->getMessageId() == 600 ? static_cast<void*>(resources) : m->getMessageId() == 607 ? session : nullptr;
    if (answer) {
      reply.setAt(m->getMessageFrom(), this, 1, 0, answer);
      continueFlag = 0;
    }
    return reply;
  }
  HINSTANCE resources = nullptr;
  GSession* session = nullptr;
};

std::string LibraryText(HMODULE library, UINT id) {
  char text[256];
  return LoadStringA(library, id, text, sizeof text) > 0 ? text : "";
}

class QuoteTexts : public qltest::QLFolder {
 protected:
  QuoteTexts() : english_(LoadLibraryA("uitext.DLL")), french_(LoadLibraryA("uitextfr.DLL")) {}
  ~QuoteTexts() override {
    FreeLibrary(english_);
    FreeLibrary(french_);
  }
  HMODULE english_, french_;
};

// Each text of the library's own table is the resource libraries' text of that id, language by language.
TEST_F(QuoteTexts, TheOwnTableSaysWhatTheResourceLibrariesSay) {
  ASSERT_TRUE(english_ && french_);
  int kept = 0;
  for (UINT id = 15000; id < 16000; ++id) {
    const std::string en = QuoteOwnText(id, 0), fr = QuoteOwnText(id, 1);
    EXPECT_EQ(en.empty(), fr.empty()) << id;
    if (en.empty()) continue;
    ++kept;
    EXPECT_EQ(en, LibraryText(english_, id)) << id;
    EXPECT_EQ(fr, LibraryText(french_, id)) << id;
  }
  // Titles and texts of the boxes, dialogs and submit lines, the step titles of the link's box.
  EXPECT_GE(kept, 40);
  for (UINT id : {15301u, 15337u, 15340u, 15341u, 15352u, 15364u, 15367u, 15373u, 15400u, 15402u, 15421u, 15429u})
    EXPECT_NE(QuoteOwnText(id, 0), "") << id;
  EXPECT_EQ(QuoteOwnText(15337, 0), "Admin - Open Quotation");
  EXPECT_NE(QuoteOwnText(15337, 1), QuoteOwnText(15337, 0));
  // Ids it lacks, as the English library lacks the step titles.
  EXPECT_EQ(QuoteOwnText(15361, 0), "");
  EXPECT_EQ(QuoteOwnText(1, 1), "");
}

// The desktop's resource library first; without it (or without the id) the own table in the session's language.
TEST_F(QuoteTexts, TheDesktopsLibraryFirstThenTheOwnTableInTheSessionsLanguage) {
  ASSERT_TRUE(english_ && french_);
  struct Case {
    bool desktopFrench;  // 600 answers the French library (else nothing)
    bool session;
    int language;
    int want;  // 0 English, 1 French
  };
  const Case cases[] = {{false, false, 0, 0}, {false, true, 0, 0}, {false, true, 1, 1}, {true, true, 0, 1}, {true, false, 0, 1}};
  for (const Case& c : cases) {
    info_.m_iLanguage = c.language;
    TextDesktop desktop;
    desktop.resources = c.desktopFrench ? french_ : nullptr;
    desktop.session = c.session ? Session() : nullptr;
    EXPECT_EQ(QuoteText(15352), LibraryText(c.want ? french_ : english_, 15352)) << c.desktopFrench << c.session << c.language;
  }
  // A resource library without the text (one with no strings at all): the own table.
  HMODULE bare = LoadLibraryA("quotelinkprobe.DLL");
  ASSERT_NE(bare, nullptr);
  TextDesktop desktop;
  desktop.resources = bare;
  info_.m_iLanguage = 1;
  desktop.session = Session();
  EXPECT_EQ(QuoteText(15341), LibraryText(french_, 15341));
  FreeLibrary(bare);
}

}  // namespace
