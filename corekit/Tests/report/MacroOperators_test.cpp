// The logical and comparison operators of the report language: one level, grouped from the left, both sides
// always evaluated, results 1 or 0. Where that differs from C, the parenthesised form is run beside it.
#include <gtest/gtest.h>

#include "ReportFixtures.h"

TEST(MacroOperators, LogicalAndComparisonsShareOneLevelFromTheLeft) {
  ReportDocument doc;  // age 45, count 3, name Ann, values[i] = 100 i
  struct Case {
    const char* expression;
    const char* printed;
  } cases[] = {
      // && and || do not bind looser than comparisons, nor && tighter than ||.
      {"1 || 0 && 0", "0.00"},
      {"1 || (0 && 0)", "1.00"},
      {"0 && 0 || 1", "1.00"},
      {"age > 40 && count = 3", "0.00"},
      {"(age > 40) && (count = 3)", "1.00"},
      {"age < 0 || count = 3", "0.00"},
      {"age < 0 || (count = 3)", "1.00"},
      {"count = 3 || age < 0", "0.00"},
      {"age > 40 && count", "1.00"},
      {"age <> 45 || count >= 3", "0.00"},
      {"(age <> 45) || (count >= 3)", "1.00"},
      // Arithmetic binds tighter than every one of them.
      {"1 + 2 = 3 && 2 * 3 = 6", "0.00"},
      {"(1 + 2 = 3) && (2 * 3 = 6)", "1.00"},
      {"(count * 2 > 5) && (age - 40 > 4)", "1.00"},
      {"count * 2 > 5 && age - 40 = 5", "0.00"},
      // Function calls and indexed values as operands.
      {"@ROUND(age / 10, 0) * 10 = 50", "1.00"},
      {"@MAX(count, 5) = 5 && @mIN(count, 5) = 3", "0.00"},
      {"@MAX(count, 5) = 5 && (@mIN(count, 5) = 3)", "1.00"},
      {"@ROUND(@MAX(count, 7) / 2, 0) = 4 || 0", "1.00"},
      {"values[2] > 100 && values[1] = 100", "0.00"},
      {"(values[2] > 100) && (values[1] = 100)", "1.00"},
      // Chained comparisons compare a 1 or 0 with the next operand.
      {"1 < 2 < 3", "1.00"},
      {"3 > 2 > 1", "0.00"},
      {"2 = 2 = 2", "0.00"},
      {"2 = 2 = 1", "1.00"},
      // Results are 1 or 0; texts count by their leading numbers, the empty value as 0.
      {"3 && 4", "1.00"},
      {"0 || 0.5", "1.00"},
      {"0 || 0", "0.00"},
      {"'12x' && '0y'", "0.00"},
      {"'12x' || name", "1.00"},
      {"name || ''", "0.00"},
      // The multiplicative pair groups from the right; the additive pair from the left.
      {"12 / 2 / 3", "18.00"},
      {"(12 / 2) / 3", "2.00"},
      {"12 - 2 - 3", "7.00"},
      {"-2 ^ 2", "-4.00"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunText(doc.record.get(), std::string("~(") + c.expression + ")");
    EXPECT_EQ(r.ran, 1) << c.expression;
    EXPECT_EQ(r.text, c.printed) << c.expression;
  }
  EXPECT_TRUE(ReportDocument::Boxes().empty());
}

TEST(MacroOperators, ConditionsOfIfAndWhile) {
  ReportDocument doc;
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
      {"@IF(count = 3 && age = 45, 'yes', 'no')", "no"},
      {"@IF((count = 3) && (age = 45), 'yes', 'no')", "yes"},
      {"@IF(age < 18 || age > 40, 'out', 'in')", "in"},
      {"@IF((age < 18) || (age > 40), 'out', 'in')", "out"},
      {"@IF(@ROUND(age / 2, 0) = 23 && count, 'yes', 'no')", "yes"},
      // The loop never starts: (y + 1 < 3 || y) = 0 is 0 at y = 0.
      {"{@DEFINIT('y', 'DOUBLE', 0)@WHILE(y + 1 < 3 || y = 0)@ASSIGN(y, y + 1)@WEND()}~y", "0.00"},
      {"{@DEFINIT('y', 'DOUBLE', 0)@WHILE((y + 1 < 3) || (y = 0))@ASSIGN(y, y + 1)@WEND()}~y", "2.00"},
      {"{@DEFINIT('y', 'DOUBLE', 0)@WHILE((y < 20) && (y <> 3))@ASSIGN(y, y + 1)@WEND()}~y", "3.00"},
      // Nested loops whose conditions mix both operators keep the stack level.
      {"{@DEFINIT('i', 'DOUBLE', 0)@DEFINIT('n', 'DOUBLE', 0)@WHILE((i < 50) && (n >= 0 || 0))@ASSIGN(i, i + 1)"
       "@DEFINIT('j', 'DOUBLE', 0)@WHILE((j < 40) && (j <> 50))@ASSIGN(j, j + 1)@IF((j > 10) || (i = 1) && 1, "
       "@ASSIGN(n, n + 1))@WEND()@WEND()}~n",
       "1510.00"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunText(doc.record.get(), c.text);
    EXPECT_EQ(r.ran, 1) << c.text;
    EXPECT_EQ(r.text, c.printed) << c.text;
  }
  EXPECT_TRUE(ReportDocument::Boxes().empty());
}

TEST(MacroOperators, IfInsideWhileOverTheYears) {
  ReportDocument doc;
  // Prints the years from 1 to 20 for which the condition holds.
  auto years = [&](const std::string& condition) {
    return RunText(doc.record.get(),
                   "{@DEFINIT('y', 'DOUBLE', 0)@WHILE(y < 20)@ASSIGN(y, y + 1)@IF(" + condition +
                       ", @GOSUB('show'))@WEND()@EXIT()@LABEL('show')}~@FORMAT(y, 0, 0, 0) {@RETURN()}")
        .text;
  };
  EXPECT_EQ(years("y <= 10 || @ROUND(y / 5, 0) * 5 = y"), "1 ");
  EXPECT_EQ(years("(y <= 10) || (@ROUND(y / 5, 0) * 5 = y)"), "1 2 3 4 5 6 7 8 9 10 15 20 ");
  EXPECT_EQ(years("y > 10 && @ROUND(y / 5, 0) * 5 = y"), "");
  EXPECT_EQ(years("(y > 10) && (@ROUND(y / 5, 0) * 5 = y)"), "15 20 ");
  EXPECT_EQ(years("y = 2 || y = 19"), "");
  EXPECT_EQ(years("(y = 2) || (y = 19)"), "2 19 ");
  EXPECT_EQ(years("(y = 0) = 0 && (y > 18)"), "19 20 ");
  EXPECT_TRUE(ReportDocument::Boxes().empty());
}

TEST(MacroOperators, BothSidesAreAlwaysEvaluated) {
  ReportDocument doc;
  doc.people->Rewind();
  doc.people->Skip(1);
  const long bob = doc.people->GetId();
  doc.people->Skip(1);
  const long cy = doc.people->GetId();
  // @SKIP on the right moves the record set even when the left side already decides.
  EXPECT_EQ(RunText(doc.record.get(), "{@REWIND(people)}~(0 && @SKIP(people)) ~@GETID(people)").text,
            "0.00 " + std::to_string(bob) + ".00");
  EXPECT_EQ(RunText(doc.record.get(), "{@REWIND(people)}~(1 || @SKIP(people) || @SKIP(people)) ~@GETID(people)").text,
            "1.00 " + std::to_string(cy) + ".00");
}

TEST(MacroOperators, NoNotOperatorAndSingleCharactersAreRefused) {
  ReportDocument doc;
  struct Case {
    const char* text;
    const char* box;
  } cases[] = {
      {"x @IF(!0, 'a')", "Parser Exception: Expression Expected Line 0, Pos 6, in source []"},
      {"~(!count)", "Parser Exception: Expression Expected Line 0, Pos 2, in source []"},
      {"@IF(1 != 0, 'a')", "Parser Exception: , Expected Line 0, Pos 6, in source []"},
      {"~(1 & 0)", "Parser Exception:  & Expected Line 0, Pos 4, in source []"},
      {"~(1 | 0)", "Parser Exception:  | Expected Line 0, Pos 4, in source []"},
  };
  for (const Case& c : cases) {
    pln::HeadlessBoxes().Clear();
    const RunResult r = RunText(doc.record.get(), c.text);
    EXPECT_EQ(r.compiled, 0) << c.text;
    EXPECT_EQ(r.text, "") << c.text;
    EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{c.box}) << c.text;
  }
  // Negation is written as a comparison with 0.
  pln::HeadlessBoxes().Clear();
  EXPECT_EQ(RunText(doc.record.get(), "@IF((count = 0) = 0 && 1, 'set', 'zero')").text, "set");
  EXPECT_TRUE(ReportDocument::Boxes().empty());
}
