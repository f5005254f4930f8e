// The byte code the compilers write, as the dump shows it (offsets left out).
#include <gtest/gtest.h>

#include "ReportFixtures.h"

namespace {

// Compiles plain macro text (or embedded text) over a kernel and the document; answers the words.
struct Compiled {
  // Compile's result, and still 0 when an exception cut the compilation short.
  int ok;
  // The dump is taken after the catch, so it also holds what was written before an error.
  std::string words;
  // Empty when nothing was thrown; a text that merely ends too early leaves it empty with ok at 0.
  std::string error;
};

// The words with the names outside quotes in lower case: names hash without regard to case, and the process's
// name pool spells each as it first met it, in whichever test that was.
std::string NamesFolded(const std::string& words) {
  // The quote marks flip the state and are copied unchanged, so text operands such as "Age " keep
  // their case while a name such as Later is folded.
  std::string out = words;
  bool quoted = false;
  for (char& ch : out) {
    if (ch == '"') quoted = !quoted;
    if (!quoted && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

// Every call gets its own kernel and variable record, so a name defined by one row, such as tmp,
// is not a redefinition in the next. The kernel is declared first because the record and the
// parser both hold on to its address. growBy is raised by the tests that produce very long code.
Compiled CompileMacro(DDataManager* dm, const std::string& text, bool embedded = false, unsigned growBy = 64) {
  DMacroKernel kernel(dm);
  DRec vars(LoadDynamicSymTable(), &kernel, 0);
  DBuffer code(growBy, growBy);
  Compiled c{0, "", ""};
  // Only the parser's own exception becomes a result; anything else escapes and fails the test.
  try {
    if (embedded) {
      DEmbeddedMacroParser p(text.c_str(), static_cast<unsigned>(text.size()), &vars, &kernel);
      c.ok = p.Compile(&code);
    } else {
      DMacroParser p(text.c_str(), static_cast<unsigned>(text.size()), &vars, &kernel);
      c.ok = p.Compile(&code);
    }
  } catch (DParser::DXParser& e) {
    c.error = e.what();
  }
  c.words = NamesFolded(Words(code));
  return c;
}

}  // namespace

// The code is postfix: operands first, then their operator. 6 carries a number, 10 a name and 11 a
// text with its length including the NUL; a negative word is a call followed by its argument
// count. (8 / 4 * 2) puts 14 (times) before 15 (divide), so it means 8 / (4 * 2), while (10 - 3 -
// 2) writes 17 after each right operand and so groups from the left. @ASSIGN writes the value
// before the target name.
TEST(MacroParser, GroupingPercentCallsAndMembers) {
  ReportDocument doc;
  struct Case {
    const char* text;
    const char* words;
  } cases[] = {
      {"(1 + 2 * 3)", "6 1 | 6 2 | 6 3 | 14 | 16 | 0"},
      {"(8 / 4 * 2)", "6 8 | 6 4 | 6 2 | 14 | 15 | 0"},
      {"(10 - 3 - 2)", "6 10 | 6 3 | 17 | 6 2 | 17 | 0"},
      {"(2 ^ 3 ^ 2)", "6 2 | 6 3 | 6 2 | 18 | 18 | 0"},
      {"(-age ^ 2)", "10 age | 6 2 | 18 | 13 | 0"},
      {"(age < 2 && count)", "10 age | 6 2 | 25 | 10 count | 31 | 0"},
      {"(1 = 2 = 3)", "6 1 | 6 2 | 27 | 6 3 | 27 | 0"},
      {"(1 <= 2 || 3 <> 4)", "6 1 | 6 2 | 26 | 6 3 | 32 | 6 4 | 30 | 0"},
      {"(1 >= 2 > 3)", "6 1 | 6 2 | 28 | 6 3 | 29 | 0"},
      {"5%", "6 0.05 | 0"},
      {"@text(\"a\")", "11 2 \"a\" | -6841 1 | 0"},
      {"@eol", "-6851 0 | 0"},
      {"@eol()", "-6851 0 | 0"},
      {"@MIN(1, 2)", "6 1 | 6 2 | -9041 2 | 0"},
      {"@text('')", "11 0 | -6841 1 | 0"},
      {"people.first", "10 people | 34 | 10 first | 0"},
      {"values[2]", "6 2 | 10 values | 24 | 0"},
      {"people[2].first", "6 2 | 10 people | 24 | 34 | 10 first | 0"},
      {"people.first[count]", "10 count | 10 people | 34 | 10 first | 24 | 0"},
      {"~age", "10 age | 0"},
      {"@ASSIGN(count, 4)", "6 4 | 10 count | 33 | 0"},
      {"@EXIT() @RETURN()", "0 | 21 | 0"},
  };
  for (const Case& c : cases) {
    // The error is compared first, so a row that throws shows its message and not just a differing
    // dump.
    Compiled got = CompileMacro(doc.record.get(), c.text);
    EXPECT_EQ(got.error, "") << c.text;
    EXPECT_EQ(got.ok, 1) << c.text;
    EXPECT_EQ(got.words, c.words) << c.text;
  }
}

// Jump operands are byte offsets from the start of the code. A plain word takes 4 bytes, a word
// with one integer 8, and a number 12. With an else part, the 22 goes to 38, just past the 19 that
// ends the first branch, and that 19 goes to 52, the end. @BREAK jumps to the loop's own exit, 36,
// and @CONTINUE past everything that follows it.
TEST(MacroParser, ConditionsLoopsAndLabels) {
  ReportDocument doc;
  struct Case {
    const char* text;
    const char* words;
  } cases[] = {
      // T = the offset of the final 0: 10 a (8) 22 T (8) 11 2 x NUL (10) 5 (4) = 30.
      {"@IF(age, \"x\")", "10 age | 22 30 | 11 2 \"x\" | 5 | 0"},
      {"@IF(age, 'x', 'y')", "10 age | 22 38 | 11 2 \"x\" | 5 | 19 52 | 11 2 \"y\" | 5 | 0"},
      {"@IF(age, count)", "10 age | 22 24 | 10 count | 0"},
      // Condition at 0; E = the offset just after the word C.
      {"@WHILE(count < 3) @eol @WEND()", "10 count | 6 3 | 25 | 23 48 | -6851 0 | 19 0 | 0"},
      {"@WHILE(1) @BREAK() @WEND()", "6 1 | 23 36 | 19 36 | 19 0 | 0"},
      {"@GOTO(\"Later\") @eol @LABEL(\"LATER\")", "19 16 | -6851 0 | 0"},
      // A label at the very start is a valid target.
      {"@LABEL(\"top\") @eol @GOTO(\"top\")", "-6851 0 | 19 0 | 0"},
      {"@GOSUB(\"s\") @EXIT() @SUB(\"s\") @eol @RETURN()", "20 12 | 0 | -6851 0 | 21 | 0"},
      {"@DEFINE(\"tmp\", \"DOUBLE\") @ASSIGN(tmp, 2)", "6 2 | 10 tmp | 33 | 0"},
      {"@DEFINIT(\"tmp\", \"STRING\", 'a')", "11 2 \"a\" | 10 tmp | 33 | 0"},
      {"@CONTINUE(\"NEXT.RPT\") 1", "19 20 | 6 1 | 0"},
  };
  for (const Case& c : cases) {
    Compiled got = CompileMacro(doc.record.get(), c.text);
    EXPECT_EQ(got.error, "") << c.text;
    EXPECT_EQ(got.ok, 1) << c.text;
    EXPECT_EQ(got.words, c.words) << c.text;
  }
}

// Running out of text is no error by itself: Compile answers 0, and the code is still closed with
// a 0 and its open jump filled in. The 22 goes to 28, which is 8 + 8 + 12 bytes. A call whose
// closing bracket is missing does throw.
TEST(MacroParser, TextEndingInsideAStatementStopsWithoutThrowing) {
  ReportDocument doc;
  Compiled got = CompileMacro(doc.record.get(), "@IF(age, 1");
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.ok, 0);
  EXPECT_EQ(got.words, "10 age | 22 28 | 6 1 | 0 | 0");
  got = CompileMacro(doc.record.get(), "(1 + ");
  EXPECT_EQ(got.ok, 0);
  EXPECT_EQ(got.words, "6 1 | 0");
  got = CompileMacro(doc.record.get(), "@text(\"a\"");
  // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(got.error.rfind(" ) Expected Line 0, Pos 9", 0), 0u) << got.error;
}

// Lines and positions count from 0, and the position is where the parser stood when it gave up,
// often past the offending token. Missing labels are found without a position, since a jump may
// refer forward to a label that could still come; an unclosed @WHILE surfaces the same way,
// through the label the compiler made for its exit.
TEST(MacroParser, EveryCompileError) {
  ReportDocument doc;
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"\"abc", "String Error Line 0, Pos 0, in source []"},
      {"(1 2", ") Expected Line 0, Pos 3, in source []"},
      {"#", "Expression Expected Line 0, Pos 0, in source []"},
      {"values[1 2", "] Expected Line 0, Pos 9, in source []"},
      {"@MIN(1 2)", " ) Expected Line 0, Pos 7, in source []"},
      {"(1 & 2)", " & Expected Line 0, Pos 3, in source []"},
      {"(1 | 2)", " | Expected Line 0, Pos 3, in source []"},
      {"@nothing(1)", "Unknown Function: @nothing Line 0, Pos 8, in source []"},
      {"@age", "Not a Function: @age Line 0, Pos 4, in source []"},
      {"@IF", "( expected after @IF Line 0, Pos 3, in source []"},
      {"@GOTO(top)", "GOTO Expects Quoted String Line 0, Pos 6, in source []"},
      {"@CONTINUE(\"\")", "CONTINUE Expects Quoted String Line 0, Pos 12, in source [] in CONTINUE"},
      {"@ASSIGN(count 1)", ", Expected Line 0, Pos 14, in source []"},
      {"@DEFINE(\"age\", \"DOUBLE\")", "Redefinition Error: age  Line 0, Pos 23, in source []"},
      {"@DEFINE(\"text\", \"DOUBLE\")", "Redefinition Error: text  Line 0, Pos 24, in source []"},
      {"@LABEL(\"a\")\n@LABEL(\"A\")", "Label A Defined Twice Line 1, Pos 10, in source []"},
      {"@WEND()", "WEND may be used after WHILE only Line 0, Pos 6, in source []"},
      {"@BREAK()", "BREAK may be used within WHILE - WEND only Line 0, Pos 7, in source []"},
      {"@GOTO(\"Later\")", "Missing label Later"},
      {"@WHILE(1)", "Missing label #@$%!12345"},
      {"people.first[@IF(1, 2)]", "Expression Expected Line 0, Pos 23, in source []"},
  };
  for (const Case& c : cases) {
    Compiled got = CompileMacro(doc.record.get(), c.text);
    EXPECT_EQ(got.error, c.message) << c.text;
  }
}

// Outside braces, plain text becomes an 11 with the text and then a 5, and a value to be printed
// is also followed by a 5. Both | and a line break become 3. The 22 after @xpos jumps to the very
// next word, 16, so either outcome goes on at the same place and only the value is used up.
TEST(MacroParser, EmbeddedText) {
  ReportDocument doc;
  struct Case {
    const char* text;
    const char* words;
  } cases[] = {
      {"plain", "11 6 \"plain\" | 5 | 0"},
      {"Age ~age years", "11 5 \"Age \" | 5 | 10 age | 5 | 11 7 \" years\" | 5 | 0"},
      {"a|b", "11 2 \"a\" | 5 | 3 | 11 2 \"b\" | 5 | 0"},
      {"a\r\nb", "11 2 \"a\" | 5 | 3 | 11 2 \"b\" | 5 | 0"},
      {"@text(\"a\")", "11 2 \"a\" | -6841 1 | 0"},
      {"x@STRING(5)", "11 2 \"x\" | 5 | 6 5 | -9036 1 | 5 | 0"},
      {"{@ASSIGN(count, 1)\n@ASSIGN(count, 2)\n}", "6 1 | 10 count | 33 | 6 2 | 10 count | 33 | 0"},
      {"{@STRING(5)}", "6 5 | -9036 1 | 5 | 0"},
      {"ab}cd", "11 3 \"cd\" | 5 | 0"},
      {"ab{cd", "11 3 \"ab\" | 5 | 0"},
      // A value-yielding report command standing alone drops its value.
      {"@xpos", "-6844 0 | 22 16 | 0"},
      {"~(@xpos + 1)", "-6844 0 | 6 1 | 16 | 5 | 0"},
  };
  for (const Case& c : cases) {
    Compiled got = CompileMacro(doc.record.get(), c.text, true);
    EXPECT_EQ(got.error, "") << c.text;
    EXPECT_EQ(got.ok, 1) << c.text;
    EXPECT_EQ(got.words, c.words) << c.text;
  }
}

// A second Compile on the same parser appends to the buffer and keeps the labels. The 0 in the
// middle ends the first text, and the 19 0 jumps back to label L at offset 0, found although it is
// written in lower case.
TEST(MacroParser, ContinuedTextsShareLabels) {
  ReportDocument doc;
  DMacroKernel kernel(doc.record.get());
  DRec vars(LoadDynamicSymTable(), &kernel, 0);
  DBuffer code(64, 64);
  std::string first = "@LABEL(\"L\")a";
  DEmbeddedMacroParser p(first.c_str(), static_cast<unsigned>(first.size()), &vars, &kernel);
  EXPECT_EQ(p.Compile(&code), 1);
  std::string second = "@GOTO(\"l\")";
  EXPECT_EQ(p.Compile(&code, second.c_str(), static_cast<unsigned>(second.size())), 1);
  EXPECT_EQ(Words(code), "11 2 \"a\" | 5 | 0 | 19 0 | 0");
}

// Brackets, indexes, arguments and statements nest at most 256 deep; one level more stops the compilation with its
// own message at the place where the 257th level begins, however deep the text goes on.
TEST(MacroParser, NestingStopsAtItsLimit) {
  ReportDocument doc;
  // Joins n copies of part, for the openings as well as the closings.
  auto repeat = [](const std::string& part, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += part;
    return s;
  };
  struct Case {
    const char* open;
    const char* inner;
    const char* close;
    bool embedded;
    // For "@IF(1, " this is 256 whole openings of 7 characters plus the 4 of "@IF(", 1796: the
    // first argument already counts as a level. For "values[" it is the end of the 257th opening.
    int at;  // where the 257th level's expression begins
  } cases[] = {
      {"(", "1", ")", false, 257},
      {"@IF(1, ", "2", ")", false, 256 * 7 + 4},
      {"values[", "1", "]", false, 257 * 7},
      {"@MIN(1, ", "2", ")", false, 256 * 8 + 5},
      {"(~", "1", ")", false, 256 * 2 + 1},
      {"~(", "1", ")", true, 257 * 2},
      {"@text(", "\"a\"", ")", true, 257 * 6},
  };
  for (const Case& c : cases) {
    // The last depth accepted, the first refused, and one far beyond, where the error must still
    // name the same place.
    for (int levels : {256, 257, 20000}) {
      const std::string text = repeat(c.open, levels) + c.inner + repeat(c.close, levels);
      Compiled got = CompileMacro(doc.record.get(), text, c.embedded, 1 << 16);
      if (levels <= 256) {
        EXPECT_EQ(got.error, "") << c.open << " x" << levels;
        EXPECT_EQ(got.ok, 1) << c.open << " x" << levels;
      } else {
        EXPECT_EQ(got.error, "Expressions Nested Deeper Than 256 Line 0, Pos " + std::to_string(c.at) + ", in source []")
            << c.open << " x" << levels;
      }
    }
  }
}

// Long flat chains of * and ^ (and runs of ~) compile, to the code of the right grouping: every operand, then the
// operators.
TEST(MacroParser, LongFlatChainsCompile) {
  // Half a million operands in one chain would exhaust the stack if each took a nested call, and
  // they must not count against the nesting limit either.
  ReportDocument doc;
  for (const char* op : {"*", "/", "^"}) {
    const int terms = 500000;
    std::string text = "(2";
    for (int i = 1; i < terms; ++i) text += std::string(op) + "2";
    text += ")";
    Compiled got = CompileMacro(doc.record.get(), text, false, 1 << 20);
    ASSERT_EQ(got.error, "") << op;
    EXPECT_EQ(got.ok, 1) << op;
    const std::string word = *op == '*' ? "14" : (*op == '/' ? "15" : "18");
    std::string expected;
    for (int i = 0; i < terms; ++i) expected += "6 2 | ";
    // One operator fewer than operands, all of them at the end, which is grouping from the right.
    for (int i = 1; i < terms; ++i) expected += word + " | ";
    EXPECT_EQ(got.words, expected + "0") << op;
  }
  // A run of ~ adds no code: the result equals that of a single ~age.
  std::string marks(500000, '~');
  Compiled got = CompileMacro(doc.record.get(), marks + "age", false);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.words, "10 age | 0");
  got = CompileMacro(doc.record.get(), "(1 * -2 ^ 3 * 4 / 5)", false);
  // Reads as 1 * (-(2 ^ 3) * (4 / 5)): the power comes before the sign, and the rest groups from
  // the right.
  EXPECT_EQ(got.words, "6 1 | 6 2 | 6 3 | 18 | 13 | 6 4 | 6 5 | 15 | 14 | 14 | 0");
}
