/*
 * Compares what pln::PlainFileName makes of path separators, control characters, edge dots and
 * blanks, device names and empty names with the expected plain names, then checks its length
 * bound.
 */
#include <gtest/gtest.h>

#include <string>

#include "FileNames.h"

TEST(FileNames, NamesBecomePlainFileNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Smith", "Smith"},           {"../../etc/passwd", "etcpasswd"}, {"C:\\temp\\x", "Ctempx"},
      {"..", "Proposal"},           {"a\tb\nc", "abc"},               {"  .hidden. ", "hidden"},
      {"what?*<>|\"", "what"},      {"", "Proposal"},                 {"con", "_con"},
      {"Lpt1.old", "_Lpt1.old"},    {"Console", "Console"},           {"P 1 ../../x", "P 1 .x"},
      {"a..b...c", "a.b.c"},        {"x.\x7f.y", "x.y"},              {"Jean-Fran\xE7ois", "Jean-Fran\xE7ois"},
      {"C:..\\..\\Windows", "C.Windows"}};
  for (const auto& [name, plain] : cases) {
    const std::string out = pln::PlainFileName(name);
    EXPECT_EQ(out, plain) << name;
    // Looked for on its own since dropping separators can bring dots together.
    EXPECT_EQ(out.find(".."), std::string::npos) << name;
  }
}

TEST(FileNames, TheLengthIsBoundedAndTheCutEndIsTrimmed) {
  EXPECT_EQ(pln::PlainFileName(std::string(300, 'x')).size(), 200u);
  EXPECT_EQ(pln::PlainFileName(std::string(300, 'x'), 64).size(), 64u);
  // The cut leaves "abc." and its end dot is then trimmed, so three characters remain.
  EXPECT_EQ(pln::PlainFileName("abc. def", 4), "abc");
  // A bound of 0 still gives one character.
  EXPECT_EQ(pln::PlainFileName("abc", 0), "a");
}
