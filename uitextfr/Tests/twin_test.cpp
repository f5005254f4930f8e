/*
 * Compares the English and French string tables id by id: conversions and codes must match, while
 * enough texts must differ.
 */
#include <gtest/gtest.h>

#include "ResourceLibrary.h"

using uitext_test::Code;
using uitext_test::Conversions;
using uitext_test::Libraries;

namespace {

TEST_F(Libraries, FrenchTwinKeepsCodesConversionsAndTokens) {
  std::map<int, std::string> english = en->AllStrings(), french = fr->AllStrings();
  ASSERT_EQ(english.size(), french.size());
  int differ = 0;
  for (auto& [id, text] : english) {
    // Indexing adds an empty text for an id French lacks, so that id still reaches the comparisons
    // below.
    const std::string& f = french[id];
    EXPECT_EQ(Conversions(f), Conversions(text)) << id;
    // The literal is split because a hex escape takes in every hex digit that follows, here the C
    // of CHEC.
    EXPECT_EQ(Code(f, "\xC9" "CHEC DE L'IMPORTATION\n"), Code(text, "IMPORT FAILED\n")) << id;
    differ += f != text;
  }
  EXPECT_GT(differ, 1350);
  EXPECT_NE(french[45].find("~SH_IS_SaveAsLabel"), std::string::npos);
  for (int id : {1747, 1748, 1758, 1760}) EXPECT_EQ(french[id].back(), '(') << id;
  // The telling texts change with the language, names and codes aside.
  for (int id : {44, 45, 90, 205, 1220, 1222, 1236, 1249, 1810, 3543, 4667, 13219, 15301, 19000, 24310, 61440}) {
    EXPECT_NE(fr->Text(id), en->Text(id)) << id;
  }
  // Accented letters of the code page.
  EXPECT_EQ(fr->Text(91), "\xCAtes-vous certain?");
  EXPECT_EQ(fr->Text(1454), "IMPORTATION R\xC9USSIE.");
}

}  // namespace
