/*
 * Checks how a path such as PERSON.1.NAME is resolved against a dump and how formula text is cut
 * into argument slots. The Paths tests read a small dump and compare both the answer and the text
 * written; two of them also repeat each lookup as a plain scan and demand the same object.
 * Variables live in the same object as the dump, so the calls that set and clear them decide what
 * a later path means. The Arguments tests need no dump.
 */
#include "SerfTest.h"

using namespace serf;

namespace {

const char* kDump =
    "BEGIN PERSON 1\nNAME = Ann\nRATE = NAN\nEND PERSON\n"
    "BEGIN PERSON 2\nNAME = Bob\nEND PERSON\n"
    "BEGIN PERSON &X\nNAME = Literal\nEND PERSON\n"
    "BEGIN PLAN\nSTART = 01/01/2020\nEND PLAN\n"
    "BEGIN RIDER 1\nFACE = [ ANNUAL, STEP ] \\\n( 01/01/2020 - 31/12/2020 ) NAN \\\n( 01/01/2021 ) 900.000\n"
    "NAME = Term\nEND RIDER\n";

}  // namespace

TEST(Paths, InstanceXMatchesAnyLabelInEitherCase) {
  auto d = ReadDumpText(kDump);
  std::string v;
  EXPECT_TRUE(d->GetPathValue("PERSON.X.NAME", v));
  EXPECT_EQ(v, "Ann");
  EXPECT_TRUE(d->GetPathValue("PERSON.x.NAME", v));
  EXPECT_EQ(v, "Ann");
  EXPECT_TRUE(d->GetPathValue(" PERSON . 2 . NAME ", v));  // parts are trimmed
  EXPECT_EQ(v, "Bob");
  EXPECT_TRUE(d->GetPathValue("PERSON.1.X", v));  // any keyword
  EXPECT_EQ(v, "Ann");
  // A path that is well formed but finds nothing overwrites the earlier text with NULL.
  EXPECT_FALSE(d->GetPathValue("person.1.NAME", v));  // classes and keywords are compared exactly
  EXPECT_EQ(v, "NULL");
  EXPECT_FALSE(d->GetPathValue("PERSON.1.name", v));
}

TEST(Paths, AVariableStandsForItsValueAsInstance) {
  auto d = ReadDumpText(kDump);
  std::string v;
  EXPECT_TRUE(d->GetPathValue("PERSON.&X.NAME", v));
  EXPECT_EQ(v, "Literal");  // no variable: the label itself
  // From here on the label "&X" in the dump is no longer reached through this path, because the
  // variable's value takes its place. Setting the name again replaces the value, so the count
  // stays 1.
  d->SetVariable("&X", "2");
  EXPECT_TRUE(d->GetPathValue("PERSON.&X.NAME", v));
  EXPECT_EQ(v, "Bob");
  EXPECT_TRUE(d->GetPathValue("PERSON. &X .NAME", v));
  EXPECT_EQ(v, "Bob");
  d->SetVariable("&X", "1");
  EXPECT_EQ(d->VariableCount(), 1u);
  EXPECT_EQ(d->GetVariable("&X"), "1");
  EXPECT_EQ(d->GetVariable(" &X "), "1");
  EXPECT_EQ(d->GetVariable("&x"), "NULL");
  EXPECT_EQ(d->FindVariable("&Y"), nullptr);
  EXPECT_TRUE(d->GetPathValue("PERSON.&X.NAME", v));
  EXPECT_EQ(v, "Ann");
  d->ClearVariables();
  EXPECT_EQ(d->GetVariable("&X"), "NULL");
}

TEST(Paths, PathsOfOneDotAndNone) {
  auto d = ReadDumpText("BEGIN PLAN\nSTART = 5\nEND PLAN\nBEGIN PLAN 1\nSTART = 6\n");
  std::string v = "kept";
  // Without a dot the text is no path at all, and v is left untouched instead of being set to
  // NULL.
  EXPECT_FALSE(d->GetPathValue("PLANSTART", v));
  EXPECT_EQ(v, "kept");
  EXPECT_EQ(d->FindPathObject("PLANSTART"), nullptr);
  EXPECT_TRUE(d->GetPathValue("PLAN.START", v));  // empty instance label
  EXPECT_EQ(v, "5");
  EXPECT_TRUE(d->GetPathValue("PLAN.1.START", v));
  EXPECT_EQ(v, "6");
}

TEST(Paths, NoValueWordsWithAndWithoutIndex) {
  // A NAN or NA field counts as no value: the answer is false and the text is emptied. With an
  // index the element is handed out as it stands, so FACE(1) succeeds with NAN. FindPathObject
  // does not check the index, which is why FACE(9) still finds the vector.
  auto d = ReadDumpText(kDump + std::string("BEGIN PLAN 9\nNA_FIELD = NA\n"));
  std::string v;
  EXPECT_FALSE(d->GetPathValue("PERSON.1.RATE", v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(d->GetPathValue("PLAN.9.NA_FIELD", v));
  EXPECT_EQ(v, "");
  EXPECT_TRUE(d->GetPathValue("RIDER.1.FACE(1)", v));
  EXPECT_EQ(v, "NAN");
  EXPECT_TRUE(d->GetPathValue("RIDER.1.FACE(2)", v));
  EXPECT_EQ(v, "900.000");
  EXPECT_FALSE(d->GetPathValue("RIDER.1.FACE", v));  // a vector needs an index
  EXPECT_FALSE(d->GetPathValue("RIDER.1.FACE(3)", v));
  EXPECT_FALSE(d->GetPathValue("RIDER.1.FACE(x)", v));  // unreadable: index 0
  EXPECT_TRUE(d->GetPathValue("RIDER.1.FACE(2x)", v));
  EXPECT_TRUE(d->GetPathValue("RIDER.1.NAME(7)", v));  // a field answers every index
  EXPECT_EQ(v, "Term");
  EXPECT_TRUE(IsVector(d->FindPathObject("RIDER.X.FACE(9)")));
  EXPECT_FALSE(IsVector(d->FindPathObject("RIDER.X.NAME")));
}

TEST(Paths, LookupsAnswerTheFirstMatchInReadingOrder) {
  std::string dump;
  // Labels repeat every 7 entries and keywords every 3, so each pair returns after 21 and occurs
  // at least twice in 50. Label 1 with K0 first occurs at i = 15.
  for (int i = 0; i < 50; ++i) dump += "BEGIN PERSON " + std::to_string(i % 7) + "\nK" + std::to_string(i % 3) + " = " +
                                       std::to_string(i) + "\n";
  auto d = ReadDumpText(dump);
  for (const char* inst : {"X", "0", "3", "6"})
    for (const char* kw : {"X", "K0", "K1", "K2"}) {
      const CDiduObject* want = nullptr;
      for (size_t i = 0; i < d->ObjectCount() && !want; ++i)
        if (d->Object(i)->Matches(*d, "PERSON", inst, kw)) want = d->Object(i);
      // Pointers are compared, not values, so a later object with the same label and keyword fails
      // the test.
      EXPECT_EQ(d->FindObject("PERSON", inst, kw), want) << inst << " " << kw;
    }
  EXPECT_EQ(d->FindObject("PERSON", "0", "K0")->GetValue(0), "0");
  EXPECT_EQ(d->FindObject("PERSON", "1", "K0")->GetValue(0), "15");
  EXPECT_EQ(d->GetValue("NOPE", "X", "X", 0), "NULL");
}

TEST(Paths, LookupsKeepClassesAndKeywordsApart) {
  // Two classes with the same keywords, interleaved, and a class and keyword past the short-text size; NumberedLabels
  // reads the same index.
  const std::string longClass = "LONG_CLASS_NAME_OF_A_DUMP", longKeyword = "A_KEYWORD_LONGER_THAN_SIXTEEN";
  std::string dump;
  for (int i = 0; i < 24; ++i) {
    const std::string cls = i % 3 == 0 ? "PLAN" : i % 3 == 1 ? "PERSON" : longClass;
    dump += "BEGIN " + cls + " " + std::to_string(i % 4 + 1) + "\n" + (i % 2 ? "K" : longKeyword) + " = " +
            std::to_string(i) + "\nEND " + cls + "\n";
  }
  auto d = ReadDumpText(dump);
  // PLANX is not in the dump but begins like PLAN, so a lookup that compared only the beginning
  // would be caught.
  for (const std::string& cls : {std::string("PLAN"), std::string("PERSON"), longClass, std::string("PLANX")})
    for (const char* inst : {"X", "1", "2", "4"})
      for (const std::string& kw : {std::string("X"), std::string(), std::string("K"), longKeyword}) {
        const CDiduObject* want = nullptr;
        for (size_t i = 0; i < d->ObjectCount() && !want; ++i)
          if (d->Object(i)->Matches(*d, cls, inst, kw)) want = d->Object(i);
        EXPECT_EQ(d->FindObject(cls, inst, kw), want) << cls << " " << inst << " " << kw;
      }
  EXPECT_EQ(d->GetValue("PERSON", "X", "K", 0), "1");
  EXPECT_EQ(d->GetValue(longClass, "X", longKeyword, 0), "2");
  EXPECT_EQ(d->GetValue("PLAN", "X", "K", 0), "3");
  // The PERSON blocks arrive with labels 2, 1, 4, 3 and then the same again; the list comes back
  // sorted and without repeats.
  EXPECT_EQ(d->NumberedLabels("PERSON"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(d->NumberedLabels("NOPE"), std::vector<int>{});
}

TEST(Arguments, SplitTable) {
  // Slot 0 is the name with its blanks kept, while arguments are trimmed. An empty argument takes
  // the rest of the list as one text, so "F(A,,B,C)" ends in ",B,C". Inner brackets stay whole, a
  // missing final bracket is accepted, and text without a name or an opening bracket fills no
  // slot.
  struct Case {
    const char* text;
    bool ok;
    std::vector<std::string> slots;
  } cases[] = {
      {"FINDAGE(PLAN.X.SCENARIOSTART,PERSON.&X.DATEOFBIRTH)", true,
       {"FINDAGE", "PLAN.X.SCENARIOSTART", "PERSON.&X.DATEOFBIRTH"}},
      {"F( a , b ,c )", true, {"F", "a", "b", "c"}},
      {"F (a)", true, {"F ", "a"}},
      {"F(A,,B,C)", true, {"F", "A", ",B,C"}},
      {"F(,A,B)", true, {"F", ",A,B"}},
      {"F()", true, {"F"}},
      {"F(a(1),b)x", true, {"F", "a(1)", "b"}},
      {"F(a,b", true, {"F", "a", "b"}},
      {"NOPAREN", false, {}},
      {"(A,B)", false, {}},
  };
  for (const Case& c : cases) {
    CDiduDesc d;
    EXPECT_EQ(d.SplitArguments(c.text), c.ok) << c.text;
    ASSERT_EQ(d.ArgumentCount(), int(c.slots.size())) << c.text;
    for (size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(d.Argument(int(i)), c.slots[i]) << c.text << " " << i;
  }
}

TEST(Arguments, SlotsPastTheCountKeepAnEarlierSplit) {
  CDiduDesc d;
  ASSERT_TRUE(d.SplitArguments("F(a,b,c)"));
  ASSERT_TRUE(d.SplitArguments("G(x)"));
  EXPECT_EQ(d.ArgumentCount(), 2);
  // The second split wrote only slots 0 and 1. Formulas called with too few arguments rely on
  // these leftovers.
  EXPECT_EQ(d.Argument(2), "b");
  EXPECT_EQ(d.Argument(3), "c");
}

// A text split again, at once or after others, answers and fills its slots as a first split of it does.
TEST(Arguments, ATextSplitAgainAnswersAsItsFirstSplit) {
  const std::vector<std::string> texts = {"F(a,b,c)", "F(a,b,c)", "G(x)",   "K(y)",     "K(y)",
                                          "NOPAREN",  "NOPAREN",  "F(a,b,c)", "H(p,q)", "F(a,b,c)"};
  auto state = [](const CDiduDesc& d, bool answer) {
    std::string s = std::to_string(answer);
    // Only slots below the count are compared; those above it may differ, since repeated carries
    // earlier splits and first does not.
    for (int i = 0; i < d.ArgumentCount(); ++i) s += "|" + d.Argument(i);
    return s;
  };
  CDiduDesc repeated;
  for (const std::string& t : texts) {
    CDiduDesc first;
    const bool answer = first.SplitArguments(t);
    // The split runs before the body of state, which holds repeated by reference and so reads the
    // new slots.
    EXPECT_EQ(state(repeated, repeated.SplitArguments(t)), state(first, answer)) << t;
  }
}

TEST(Arguments, TwentySlotsAtMost) {
  CDiduDesc d;
  std::string text = "F(";
  for (int i = 1; i <= 30; ++i) text += std::to_string(i) + (i < 30 ? "," : ")");
  ASSERT_TRUE(d.SplitArguments(text));
  EXPECT_EQ(d.ArgumentCount(), CDiduDesc::kArgumentSlots);
  // The name uses slot 0, so the last slot holds argument 19, and 20 to 30 are dropped.
  EXPECT_EQ(d.Argument(19), "19");
}

TEST(Arguments, VariableReferences) {
  // Leading blanks are skipped, and the first character after them must be &.
  EXPECT_TRUE(CDiduDesc::IsVariableReference("  &R"));
  EXPECT_FALSE(CDiduDesc::IsVariableReference("R&"));
  EXPECT_FALSE(CDiduDesc::IsVariableReference("   "));
}
