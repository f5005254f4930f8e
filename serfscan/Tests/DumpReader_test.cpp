/*
 * Fixes how the lines of a dump become objects: a header sets the class, label and ordinal for the
 * fields after it, and a vector header opens a vector that takes element lines as long as a "\"
 * announces more. What a line means depends on the lines before it, so the cases are whole small
 * dumps. Most are read from memory through ReadDumpText; the last test reads real files through
 * ReadDump.
 */
#include "SerfTest.h"

using namespace serf;
using serf::test::SerfTest;

namespace {

// Null when object i is no vector or does not exist. The pointer leads into the dump, so the dump
// must stay alive while it is used.
const CDiduObjectVector* Vec(const CDiduDesc& d, size_t i) {
  return dynamic_cast<const CDiduObjectVector*>(d.Object(i));
}

}  // namespace

TEST(DumpReader, OrdinalsCountHeadersOfTheSameClassAndLabel) {
  auto d = ReadDumpText(
      "BEGIN PERSON 1\nA = 1\nEND PERSON\nBEGIN PERSON 1\nA = 2\nEND PERSON\nBEGIN PERSON 2\nA = 3\nEND PERSON\n"
      "BEGIN PLAN\nA = 4\nEND PLAN\nBEGIN PERSON 1\nA = 5\n");
  ASSERT_EQ(d->ObjectCount(), 5u);
  // The count goes by class and label together and runs on past other blocks: the last PERSON 1 is
  // the third and gets 2, though PERSON 2 and PLAN stand between.
  int want[] = {0, 1, 0, 0, 2};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(d->Object(i)->Ordinal(), want[i]) << i;
  EXPECT_EQ(d->Object(3)->ClassName(), "PLAN");
  EXPECT_EQ(d->Object(3)->Instance(), "");
  EXPECT_EQ(d->Object(2)->Instance(), "2");
  // The block end resets the current texts; an unmatched one does not.
  EXPECT_EQ(d->CurrentClassName(), "PERSON");
  EXPECT_EQ(d->CurrentOrdinal(), 2);
}

TEST(DumpReader, ObjectsBeforeTheFirstHeaderAndAfterAnEnd) {
  auto d = ReadDumpText("A = 1\nBEGIN PLAN 1\nEND PLAN\nB = 2\nBEGIN RIDER 3 4\nEND OTHER\nC = 3\n");
  ASSERT_EQ(d->ObjectCount(), 3u);
  EXPECT_EQ(d->Object(0)->ClassName(), "NULL");
  EXPECT_EQ(d->Object(0)->Instance(), "NULL");
  EXPECT_EQ(d->Object(0)->Ordinal(), 0);
  // After an END the texts are empty, not the "NULL" they hold before the first header.
  EXPECT_EQ(d->Object(1)->ClassName(), "");
  EXPECT_EQ(d->Object(1)->Instance(), "");
  EXPECT_EQ(d->Object(2)->ClassName(), "RIDER");  // "END OTHER" does not close RIDER
  EXPECT_EQ(d->Object(2)->Instance(), "3 4");
}

TEST(DumpReader, BeginAndEndAreFoundAnywhere) {
  auto d = ReadDumpText("BEGIN PLAN 1\nNOTE = the BEGIN PERSON 7\nX = 1\n");
  // The NOTE line is taken as a header and makes no field, so X is the sole object and belongs to
  // PERSON 7.
  ASSERT_EQ(d->ObjectCount(), 1u);
  EXPECT_EQ(d->Object(0)->ClassName(), "PERSON");
  EXPECT_EQ(d->Object(0)->Instance(), "7");
  // LEGEND holds "END ": it ends the element lines and is then read as a field.
  auto v = ReadDumpText("BEGIN PLAN 1\nP = [ ANNUAL, STEP ] \\\nLEGEND = 5\n( 01/01/2020 ) 7.000\n");
  ASSERT_EQ(v->ObjectCount(), 2u);
  EXPECT_EQ(v->Object(1)->Keyword(), "LEGEND");
  EXPECT_EQ(v->Object(1)->GetValue(0), "5");
  // The element line comes after LEGEND has closed the vector, so it is dropped and P stays
  // without elements.
  EXPECT_EQ(Vec(*v, 0)->GetElementCount(), 0);
  EXPECT_FALSE(v->InVector());
}

TEST(DumpReader, ElementLinesOfEveryShape) {
  struct Case {
    const char* line;
    const char *from, *to, *value, *second;
    bool open;  // more elements follow
  } cases[] = {
      {"( 01/01/2020 ) 7.000", "01/01/2020", "99/99/9999", "7.000", "", false},
      {"( 01/01/2020 - 31/12/2024 ) 5.000 150.000 \\", "01/01/2020", "31/12/2024", "5.000", "150.000", true},
      // The writer: a blank after ")", two before the code, a TAB and "\" when more follow.
      {"( 01/01/2020 - 31/12/2024 ) 5.000  LEVELMAX \t\\", "01/01/2020", "31/12/2024", "5.000", "LEVELMAX", true},
      {"( 01/01/2020 - 31/12/2024 ) 5.000 \t\\", "01/01/2020", "31/12/2024", "5.000", "", true},
      {"( 01/01/2020 ) -250.000", "01/01/2020", "99/99/9999", "-250.000", "", false},
      {"( 01/01/2020 - 31/12/2024 ) -250.000  CODE", "01/01/2020", "31/12/2024", "-250.000", "CODE", false},
      {"( 01/01/2020 ) 1\\2", "01/01/2020", "99/99/9999", "1", "", true},
      {"( 01/01/2020 ) NA", "01/01/2020", "99/99/9999", "NA", "", false},
      {"(01/01/2020-31/12/2024)12", "01/01/2020", "31/12/2024", "12", "", false},
  };
  for (const Case& c : cases) {
    // The header ends in "\" as well, which opens the vector for the one element line under test.
    // A line with a single date gets the open end 99/99/9999, and in "1\2" the value stops at the
    // "\" and the 2 is lost.
    auto d = ReadDumpText(std::string("BEGIN PLAN 1\nV = [ ANNUAL, STEP ] \t\\\n") + c.line + "\n");
    const CDiduObjectVector* v = Vec(*d, 0);
    ASSERT_TRUE(v) << c.line;
    ASSERT_EQ(v->GetElementCount(), 1) << c.line;
    EXPECT_EQ(v->GetFromDate(1), c.from) << c.line;
    EXPECT_EQ(v->GetToDate(1), c.to) << c.line;
    EXPECT_EQ(v->GetValue(1), c.value) << c.line;
    EXPECT_EQ(v->GetSecondValue(1), c.second) << c.line;
    EXPECT_EQ(d->InVector(), c.open) << c.line;
  }
}

TEST(DumpReader, DatesWithADashSeparator) {
  SetDateForm(DateFormOfPicture("yyyy-MM-dd"));
  auto d = ReadDumpText("BEGIN PLAN 1\nV = [ ANNUAL, STEP ] \\\n( 2020-01-01 - 2024-12-31 ) 5.000 \\\n( 2025-01-01 ) 1\n");
  // The date form is shared by the whole program, so it goes back to dd/mm/yyyy before the first
  // assertion: a failing ASSERT_EQ returns at once and would leave the dash form to later tests.
  SetDateForm(DateForm{});
  const CDiduObjectVector* v = Vec(*d, 0);
  ASSERT_EQ(v->GetElementCount(), 2);
  EXPECT_EQ(v->GetFromDate(1), "2020-01-01");
  EXPECT_EQ(v->GetToDate(1), "2024-12-31");
  EXPECT_EQ(v->GetFromDate(2), "2025-01-01");
  EXPECT_EQ(v->GetToDate(2), "99/99/9999");
}

TEST(DumpReader, FieldsVectorsAndLineEnds) {
  auto d = ReadDumpText(
      "BEGIN PLAN 1\r\n\tNAME = \"Term 10\"\r\n  RATE=\t0.0525  \r\nODD = a [x] \\ y\r\n"
      "P = [ ANNUAL, STEP ] \t\\\r\n ( 01/01/2020 - 31/12/2020 ) 1.000 \t\\\r\nFIELD = refused inside a vector\r\n"
      " ( 01/01/2021 - 31/12/2021 ) 2.000 \r\nLAST = 9");
  // NAME, RATE, ODD, P and LAST make five; the FIELD line falls between two element lines of an
  // open vector and is dropped. The second element has no "\", which closes P and lets LAST be
  // read.
  ASSERT_EQ(d->ObjectCount(), 5u);
  EXPECT_EQ(d->Object(0)->GetValue(0), "Term 10");  // the writer's quotes are not part of the value
  EXPECT_EQ(d->Object(1)->Keyword(), "RATE");
  EXPECT_EQ(d->Object(1)->GetValue(0), "0.0525");
  EXPECT_EQ(d->Object(2)->TypeName(), "CDiduObjectVector");  // "[", "]" and "\" make a vector header
  EXPECT_EQ(d->Object(3)->Keyword(), "P");
  EXPECT_EQ(Vec(*d, 3)->GetElementCount(), 0 + 2);
  EXPECT_EQ(Vec(*d, 3)->GetValue(2), "2.000");
  EXPECT_EQ(d->Object(4)->GetValue(0), "9");  // a last line without line feed keeps its last character
}

TEST(DumpReader, EveryTabIsABlank) {
  auto d = ReadDumpText("BEGIN\tPLAN\t1\n\t\tTABS =\tx\t\ty\t\tz\t\nEND\tPLAN\n");
  ASSERT_EQ(d->ObjectCount(), 1u);
  EXPECT_EQ(d->Object(0)->ClassName(), "PLAN");
  EXPECT_EQ(d->Object(0)->Instance(), "1");
  // Each tab becomes one blank, so two tabs between letters stay two blanks; those at the ends are
  // trimmed.
  EXPECT_EQ(d->Object(0)->GetValue(0), "x  y  z");
}

TEST(DumpReader, ElementLinesNeedAVector) {
  auto d = ReadDumpText("( 01/01/2020 ) 7.000\nBEGIN PLAN 1\n( 01/01/2020 ) 7.000\nA = 1\n");
  ASSERT_EQ(d->ObjectCount(), 1u);
  EXPECT_EQ(d->Object(0)->Keyword(), "A");
}

TEST(DumpReader, GetValueBounds) {
  auto d = ReadDumpText("BEGIN PLAN 1\nF = 12\nV = [ ANNUAL, STEP ] \\\n( 01/01/2020 ) 3\n");
  const CDiduObject* f = d->Object(0);
  EXPECT_EQ(f->TypeName(), "CDiduObjectField");
  for (int i : {0, 1, 5, -3}) EXPECT_EQ(f->GetValue(i), "12");
  const CDiduObjectVector* v = Vec(*d, 1);
  // Elements count from 1, and an index outside them gives "NULL"; the loops of the vector
  // formulas rely on this to find the end of a vector.
  EXPECT_EQ(v->GetValue(0), "NULL");
  EXPECT_EQ(v->GetValue(1), "3");
  EXPECT_EQ(v->GetValue(2), "NULL");
  EXPECT_EQ(v->GetFromDate(2), "NULL");
  EXPECT_EQ(v->GetToDate(0), "NULL");
  EXPECT_EQ(v->GetSecondValue(-1), "NULL");
  CDiduObject base("A", "B", "C", 0);
  EXPECT_EQ(base.GetValue(1), "NULL");
  EXPECT_EQ(base.TypeName(), "");
  EXPECT_EQ(d->Object(2), nullptr);
}

TEST(DumpReader, LongLinesAreReadWhole) {
  std::string value(5000, 'v');
  auto d = ReadDumpText("BEGIN PLAN 1\nA = " + value + "\n");
  ASSERT_EQ(d->ObjectCount(), 1u);
  EXPECT_EQ(d->Object(0)->GetValue(0), value);
}

class DumpFile : public SerfTest {};

TEST_F(DumpFile, AnUnopenableDumpGivesNone) {
  EXPECT_EQ(ReadDump(Path("missing.srf").c_str()), nullptr);
  EXPECT_EQ(ReadDump(dir_.string().c_str()), nullptr);
  EXPECT_EQ(ReadDump(nullptr), nullptr);
  serf::test::WriteFile(Path("d.srf"), "BEGIN PLAN 1\r\nA = 1\r\nEND PLAN\r\n");
  auto d = ReadDump(Path("d.srf").c_str());
  ASSERT_TRUE(d);
  // The file has CRLF line ends; the value must come back without the carriage return.
  EXPECT_EQ(d->GetValue("PLAN", "1", "A", 0), "1");
}
