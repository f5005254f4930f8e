// The quotation file dialogs: the shared file data as prepared, a file chosen (its default extension added), a
// cancel that gives no path; the data released either way.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "FileDlg.h"
#include "owl/win/dlgtemplate.h"

namespace {

TEST(FileDlg, TheSharedDataOffersOnlyProposalFiles) {
  for (const char* custom : {static_cast<const char*>(nullptr), ""}) {
    for (bool save : {false, true}) {
      TOpenSaveDialog::TData* data = save ? PrepareSaveFileData(custom) : PrepareOpenFileData();
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data, save ? SaveFileData() : OpenFileData());
      EXPECT_EQ(data->Flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
      EXPECT_EQ(data->Flags, 0x1804u);
      // One filter: its text, then its pattern.
      ASSERT_NE(data->Filter, nullptr);
      EXPECT_STREQ(data->Filter, "Proposal File (*.anp)");
      EXPECT_STREQ(data->Filter + std::strlen(data->Filter) + 1, "*.anp");
      EXPECT_STREQ(data->DefExt, "ANP");
      EXPECT_STREQ(data->InitialDir, "");
      EXPECT_EQ(data->FilterIndex, 0);
      EXPECT_EQ(data->CustomFilter != nullptr, save && custom != nullptr);
    }
  }
  delete OpenFileData();
  OpenFileData() = nullptr;
  delete SaveFileData();
  SaveFileData() = nullptr;
}

TEST(FileDlg, AChosenFileOrACancelAndTheDataReleased) {
  struct Case {
    bool save;
    const char* answer;  // null: the user cancels
    const char* want;
  };
  const Case cases[] = {{false, "/tmp/quotes/q1.anp", "/tmp/quotes/q1.anp"},
                        {true, "/tmp/quotes/smith", "/tmp/quotes/smith.ANP"},
                        {false, nullptr, nullptr},
                        {true, nullptr, nullptr}};
  for (const Case& c : cases) {
    if (c.answer) pln::win::ScriptFileDialog(c.answer);
    const std::unique_ptr<char[]> path(ChooseQuotationFile(c.save, c.save ? "" : nullptr));
    if (c.want) {
      ASSERT_NE(path, nullptr) << c.answer;
      EXPECT_STREQ(path.get(), c.want);
    } else {
      EXPECT_EQ(path, nullptr);
    }
    EXPECT_EQ(OpenFileData(), nullptr);
    EXPECT_EQ(SaveFileData(), nullptr);
  }
}

}  // namespace
