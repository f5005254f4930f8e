/*
 * Checks how DParser loads a source, from a file or from memory, and how its reading calls move
 * one shared position through it. The Skip and Take calls start at that position and leave it
 * behind what they consumed, so the tests check the position or the next character as well as the
 * value. SetPost and Advance place it directly. Failures come in two kinds: a false result where
 * nothing suitable is found, and a DXParser exception for missing files or an expected word that
 * is absent.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "DParser.h"
#include "DefinitionFixtures.h"
#include "win32/testsupport.h"

namespace {
// Builds an encrypted source: a marker byte 1, then each character XORed with the key. XOR undoes
// itself, so the same key restores the text.
std::string Scrambled(const std::string& text) {
  std::string out(1, '\x01');
  for (char c : text) out += static_cast<char>(c ^ DParser::ScrambleKey);
  return out;
}
// Stops at the first zero byte, so it shows the text as the parser ends it.
std::string Text(DParser& p) { return std::string(p.GetPtr(0)); }
}  // namespace

TEST(DParser, FileSourcesLoadWhole) {
  DefinitionFolder dir;
  // Trailing 0x1A bytes are cut, but not the first character: three of them leave one. In the
  // scrambled case the 0x1A is scrambled too, so it can be recognised only after decoding.
  struct Case {
    std::string bytes, text;
    bool encrypted;
  } cases[] = {
      {"abc\r\ndef", "abc\r\ndef", false},
      {"ab\x1a\x1a", "ab", false},
      {"\x1a\x1a\x1a", "\x1a", false},  // the first character stays
      {"", "", false},
      {Scrambled("#define A 1\n\x1a"), "#define A 1\n", true},
      {"\x01", "", true},  // only the marker
  };
  for (const Case& c : cases) {
    dir.Write("SRC.TXT", c.bytes);
    DParser p("SRC.TXT");
    EXPECT_EQ(Text(p), c.text);
    EXPECT_EQ(p.IsEncrypted(), c.encrypted);
    // The size follows the bytes in the file, not the cut text: "ab" with two 0x1A bytes gives 5,
    // and an empty file gives 1.
    EXPECT_EQ(p.GetBufferSize(), static_cast<long>(c.bytes.size()) + 1);
    EXPECT_EQ(p.GetSourceName(), "SRC.TXT");
  }
}

TEST(DParser, FileNamesAreFoundWithoutRegardToCaseAndOnThePath) {
  DefinitionFolder dir;
  dir.Write("Mixed.Ctl", "x");
  DParser a("MIXED.CTL");
  EXPECT_EQ(Text(a), "x");
  // A bare name that is not in the current folder is looked for in the folders of PATH.
  ASSERT_EQ(::mkdir((dir.Path() + "/run").c_str(), 0755), 0);
  // Stored in upper case and asked for in lower case, so the PATH search must ignore case as well.
  dir.Write("run/ONPATH.TYP", "y");
  std::string old = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir.Path() + "/run:" + old).c_str(), 1);
  DParser b("onpath.typ");
  EXPECT_EQ(Text(b), "y");
  // The environment belongs to the whole process; without this, later tests would search the
  // temporary folder too.
  setenv("PATH", old.c_str(), 1);
}

TEST(DParser, FilesThatCannotBeReadThrowTheParseException) {
  DefinitionFolder dir;
  try {
    DParser p("NOSUCH.CTL");
    FAIL() << "no exception";
  } catch (const DParser::DXParser& e) {
    EXPECT_STREQ(e.what(), "File Not Found: NOSUCH.CTL");
  }
  ASSERT_EQ(::mkdir((dir.Path() + "/sub").c_str(), 0755), 0);
  dir.Write("sub/LOCKED.CTL", "x");
  ::chmod((dir.Path() + "/sub/LOCKED.CTL").c_str(), 0);
  ::chmod(dir.Path().c_str(), 0755);
  // Root reads any file: it checks as an unprivileged user.
  const std::string thrown = pln::test::AsUnprivilegedUser([] {
    // The exception is turned into text inside the callback, so the outcome leaves
    // AsUnprivilegedUser as a plain return value.
    try {
      DParser p("sub/LOCKED.CTL");
      return std::string("no exception");
    } catch (const TXBase& e) {
      return std::string(e.what());
    }
  });
  EXPECT_EQ(thrown, "File Error " + std::to_string(EACCES) + ": sub/LOCKED.CTL");
}

TEST(DParser, ExceptionMessagesFillTheirPlaceholdersInOrder) {
  EXPECT_STREQ(DParser::DXParser().what(), "Parser exception");
  // A placeholder without an argument becomes empty, which leaves the blank at the end.
  EXPECT_STREQ(DParser::DXParser("%s Expected %s", "#define").what(), "#define Expected ");
  EXPECT_STREQ(DParser::DXParser("a %s b %s c", "1", "2").what(), "a 1 b 2 c");
  EXPECT_STREQ(DParser::DXParser("100%% %s", "%s%d").what(), "100% %s%d");  // arguments are not formats
  DParser::DXParser e("Error Reading %s", "X");
  std::unique_ptr<TXBase> copy(e.Clone());
  try {
    // Thrown through the base pointer, the clone must still arrive as a DXParser for the handler
    // below to match.
    copy->Throw();
  } catch (const DParser::DXParser& thrown) {
    EXPECT_STREQ(thrown.what(), "Error Reading X");
  }
}

TEST(DParser, PositionMessagesCountLinesAndColumnsFromZero) {
  const char text[] = "ab\ncd\r\nef";
  DParser p(text, sizeof text - 1);
  struct Case {
    long pos, line, column;
  } cases[] = {{0, 0, 0}, {4, 1, 1}, {5, 1, 2}, {7, 2, 0}};
  for (const Case& c : cases) {
    p.SetPost(c.pos);
    EXPECT_EQ(p.PositionMessage(), "Line " + std::to_string(c.line) + ", Pos " + std::to_string(c.column) +
                                       ", in source []");
  }
}

TEST(DParser, NumbersStopAtTheFirstCharacterThatIsNotPartOfThem) {
  // A lone sign is consumed and gives 0, and "x" gives 0 without moving. Both still return true,
  // so only the position tells whether there was a number.
  struct Case {
    const char* text;
    int value;
    long end;
  } ints[] = {{"-x", 0, 1}, {"12ab", 12, 2}, {"+7 ", 7, 2}, {"x", 0, 0}, {"-2147483648", INT32_MIN, 11}};
  for (const Case& c : ints) {
    DParser p(c.text, static_cast<unsigned>(strlen(c.text)));
    // Starts at a value that no case expects, so a result of 0 must have been written by the call.
    int v = -1;
    EXPECT_TRUE(p.TakeInteger(v));
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(p.GetPost(), c.end) << c.text;
  }
  // Exponents are not read: "1e3" gives 1.0 and stops at the 'e'.
  struct DCase {
    const char* text;
    double value;
    long end;
  } doubles[] = {{"3.25", 3.25, 4}, {"1e3", 1.0, 1}, {"-0.5;", -0.5, 4}};
  for (const DCase& c : doubles) {
    DParser p(c.text, static_cast<unsigned>(strlen(c.text)));
    double v = 0;
    EXPECT_TRUE(p.TakeDouble(v));
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(p.GetPost(), c.end) << c.text;
  }
}

TEST(DParser, WordsIdentifiersAndNumeralsAreCopiedCut) {
  std::string hundred(100, 'w');
  std::string text = hundred + " rest";
  DParser p(text.c_str(), static_cast<unsigned>(text.size()));
  std::string word;
  EXPECT_TRUE(p.TakeWord(word));
  EXPECT_EQ(word, std::string(79, 'w'));
  // The copy is cut to 79 characters, but the position passes all 100; the rest of a long word is
  // not met again as a new word.
  EXPECT_EQ(p.GetPost(), 100);
  EXPECT_FALSE(p.TakeWord(word));  // at white space
  EXPECT_TRUE(p.SkipWhiteSpace());
  // Room for two characters and the terminator: "rest" is stored as "re" and still consumed whole.
  char small[3];
  EXPECT_TRUE(p.TakeWord(small, sizeof small));
  EXPECT_STREQ(small, "re");
  EXPECT_TRUE(p.Eof());
  EXPECT_FALSE(p.TakeWord(word));

  const char ids[] = "_a1-9x 12.50z";
  DParser q(ids, sizeof ids - 1);
  char out[16];
  EXPECT_TRUE(q.TakeAlphaNumeric(out, sizeof out));
  EXPECT_STREQ(out, "_a1");
  EXPECT_FALSE(q.TakeAlphaNumeric(out, sizeof out));
  EXPECT_FALSE(q.TakeNumeric(out, sizeof out));  // '-' is no digit
  q.Advance(1);
  // The position is now at '9', and an identifier may not begin with a digit.
  EXPECT_FALSE(q.TakeAlphaNumeric(out, sizeof out));
  EXPECT_TRUE(q.TakeNumeric(out, sizeof out));
  EXPECT_STREQ(out, "9");
  // Offset 7 is the '1' of "12.50", past the "x " that was left unread.
  q.SetPost(7);
  EXPECT_TRUE(q.TakeNumeric(out, sizeof out));
  EXPECT_STREQ(out, "12.50");
  EXPECT_EQ(q.NextChar(), 'z');
}

TEST(DParser, QuotedTextsEndAtTheSameQuote) {
  struct Case {
    const char* text;
    bool found;
    const char* inside;
    long end;
  } cases[] = {
      {"'say \"hi\"' x", true, "say \"hi\"", 10},
      {"\"\"", true, "", 2},
      {"\"over\nlines\"", true, "over\nlines", 12},
      {"\"never closed", false, "", 0},
      {"plain", false, "", 0},
  };
  // The other kind of quote is ordinary text inside, and line breaks are allowed. An unclosed
  // quote leaves the position at the opening one.
  for (const Case& c : cases) {
    DParser p(c.text, static_cast<unsigned>(strlen(c.text)));
    std::string inside = "unchanged";
    EXPECT_EQ(p.TakeQuoted(inside), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(inside, c.inside);
    }
    EXPECT_EQ(p.GetPost(), c.end) << c.text;
  }
  const char text[] = "'abcdef'";
  DParser p(text, sizeof text - 1);
  // Filled with 'x' so that a terminator written after the three copied characters would show.
  // Callers of this form must end the text themselves.
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_TRUE(p.TakeQuoted(out, 3));
  EXPECT_EQ(std::string(out, 4), "abcx");  // no terminator
}

TEST(DParser, LinesEndOnceForEachLineEndPair) {
  struct Case {
    const char* text;
    char after;
  } cases[] = {{"a\n\nb", 'b'}, {"a\r\nb", 'b'}, {"a\n\rb", 'b'}, {"a\n\n\nb", '\n'}, {"abc", '\0'}};
  // SkipLine takes up to two line end characters in any mix, so "\n\n" passes as one end and three
  // leave the last unread.
  for (const Case& c : cases) {
    DParser p(c.text, static_cast<unsigned>(strlen(c.text)));
    EXPECT_EQ(p.SkipLine(), c.after != '\0') << c.text;
    EXPECT_EQ(p.NextChar(), c.after) << c.text;
  }
  const char lines[] = "one\r\ntwo\n\nlast";
  DParser p(lines, sizeof lines - 1);
  std::string line;
  EXPECT_TRUE(p.TakeLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_TRUE(p.TakeLine(line));
  EXPECT_EQ(line, "two");
  EXPECT_TRUE(p.TakeLine(line));
  // Unlike SkipLine, TakeLine reports the empty line between two '\n'.
  EXPECT_EQ(line, "");
  // False means the source ended, yet the last line is still delivered; a reading loop must use
  // the text before it stops.
  EXPECT_FALSE(p.TakeLine(line));
  EXPECT_EQ(line, "last");
}

TEST(DParser, SkipWordIgnoresCaseAndThrowsWithThePosition) {
  const char text[] = "#DEFINE x\n/ y";
  DParser p(text, sizeof text - 1);
  EXPECT_TRUE(p.SkipWord("#define"));
  EXPECT_EQ(p.NextChar(), ' ');
  p.SetPost(10);
  try {
    p.SkipWord("//");
    FAIL() << "no exception";
  } catch (const DParser::DXParser& e) {
    EXPECT_STREQ(e.what(), "// Expected Line 1, Pos 0, in source []");
  }
  // The failed match leaves the position where it was, so the caller can try something else there.
  EXPECT_EQ(p.GetPost(), 10);
  // The source ends inside the word, which must count as a mismatch.
  DParser shortText("#de", 3);
  EXPECT_THROW(shortText.SkipWord("#define"), DParser::DXParser);
}

TEST(DParser, ReadingStopsAtTheSizeOrAZeroByte) {
  const char text[] = "ab\0cd";
  DParser p(text, sizeof text - 1);
  // The zero byte at offset 2 ends the source, although the given size covers two more characters.
  p.SetPost(2);
  EXPECT_TRUE(p.Eof());
  EXPECT_FALSE(p.SkipWhiteSpace());
  DParser q("abcd", 2);
  EXPECT_TRUE(q.Advance(1));
  // Moving too far stops at the end, here 2, and returns false.
  EXPECT_FALSE(q.Advance(5));
  EXPECT_EQ(q.GetPost(), 2);
  EXPECT_EQ(q.NextChar(), '\0');
  const char* start;
  unsigned length;
  EXPECT_FALSE(q.FindWord(start, length));
  DParser w(" \t\r\n\fz", 6);
  EXPECT_EQ(w.NextCharSkipWS(), 'z');
}
