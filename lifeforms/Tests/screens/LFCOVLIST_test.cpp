// The coverage tab's list over fixture proposals: its exact lines and values in English and French, the
// indicators each rebuild keeps, a participant id too wide for the old packing, the amounts and the groups.
#include <gtest/gtest.h>

#include "DQueryLists.h"
#include "LFCoverageTab.h"

using namespace lfsym;

namespace {

// Two participants of a term-series proposal: a base insured who owns the policy with a 10-year term and an
// accidental death benefit, and a child who is an other owner with a critical-illness rider.
template <class Base>
class ListFixture : public Base {
 protected:
  // The base class depends on the template parameter, so its members are reached through this->.
  // Names and riders are stored before Page() builds the page; whatever a test stores later shows
  // up only after refreshList().
  std::unique_ptr<GLFCoverageDialogEx> Open() {
    this->Proposal(7, 21, 109);
    a = this->Person({.base = 1, .owner = 1, .age = 40, .sex = 1, .cls = 5});
    b = this->Person({.otherOwner = 1, .age = 17, .sex = 2, .cls = 5});
    Name(a, "Ann", "Smith");
    Name(b, "Bob", "Jones");
    this->SetStored(a, Term10, 1);
    this->SetStored(a, Term10Amount, 100000);
    this->SetStored(a, AccidentalDeathBenefit, 1);
    this->SetStored(a, AccidentalDeathAmount, 50000);
    this->SetStored(b, Ci10, 1);
    this->SetStored(b, CI10Amount, 1234567.5);
    return this->Page();
  }
  // The ASSERT needs a void function and, when it fails, leaves just this helper: the test itself
  // goes on.
  void Name(long id, const char* first, const char* last) {
    DRecSet* set = this->doc->GetLF()->GetIndivs();
    ASSERT_TRUE(set->Goto(id));
    set->PokeString(FirstName, first);
    set->PokeString(LastName, last);
    set->Flush();
  }
  // Both ids are -1 until Open() has added the participants.
  long a = -1, b = -1;
};
using CoverageList = ListFixture<LFCoverageTab>;
using CoverageListFrench = ListFixture<LFCoverageTabFrench>;

unsigned long long Value(int kind, long id, int symbol) { return GLFCoverageDialogEx::PackItem(kind, id, symbol); }

}  // namespace

// The lines come participant by participant: for the first one the base line, its term rider and
// its accidental death benefit, then the child's rider. A base line carries symbol 0 in its value,
// a rider line the symbol of its own field. The amount 1234567.5 is shown rounded, as $1,234,568.
TEST_F(CoverageList, LinesValuesAndIndicatorsInEnglish) {
  auto d = Open();
  const std::vector<std::string> lines = {
      "\tP\tA. Smith\t40\tMale\tStandard non-smoker\tTerm 10\t$250,000",
      "\tP\tA. Smith\t40\tMale\tStandard non-smoker\t10 Year R & C Term\t$100,000",
      "\tP\tA. Smith\t40\tMale\tStandard non-smoker\tAccidental death\t$50,000",
      "\tO\tB. Jones\t17\tFemale\tChild, NS-18\tCI 10\t$1,234,568"};
  EXPECT_EQ(d->Lines(), lines);
  EXPECT_EQ(d->Values(), (std::vector<unsigned long long>{Value(12, a, 0), Value(2, a, Term10),
                                                           Value(6, a, AccidentalDeathBenefit), Value(3, b, Ci10)}));
  // The whole set of indicators is walked, so one switched on by mistake fails the test as surely
  // as one missing.
  for (int id : GLFCoverageDialogEx::CoverageIndicators()) {
    const bool shown = id == ShownTerm10 || id == AccidentalDeathWritten || id == Rider50717Written;
    EXPECT_EQ(doc->PeekInt(id), shown ? 1 : 0) << id;
  }
  // A doctored amount is seen: the comparison above can fail.
  SetStored(a, Term10Amount, 100001);
  // SetStored changes the participant behind the page's back; the list holds the old text until it
  // is rebuilt.
  d->refreshList();
  EXPECT_NE(d->Lines(), lines);
  EXPECT_EQ(d->Lines()[1], "\tP\tA. Smith\t40\tMale\tStandard non-smoker\t10 Year R & C Term\t$100,001");
  // The line under the caret names its coverage.
  d->CoverageList()->SetCaretIndex(3);
  int kind = 0, participant = 0, symbol = 0;
  // The caret is on index 3, the fourth line, so the value unpacks to the child's rider: kind 3,
  // participant b, symbol Ci10.
  ASSERT_TRUE(d->getItemData(&kind, &participant, &symbol));
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(participant, b);
  EXPECT_EQ(symbol, Ci10);
}

TEST_F(CoverageListFrench, LinesInFrench) {
  auto d = Open();
  // The literal is split after \xE9 because a hex escape takes in all the hex digits that follow,
  // and the c of the next piece is one. In French the groups are parted by spaces and the dollar
  // sign comes last.
  const std::vector<std::string> lines = {
      "\tP\tA. Smith\t40\tHomme\tNon-fumeur standard\tTemporaire 10\t250 000 $",
      "\tP\tA. Smith\t40\tHomme\tNon-fumeur standard\tTemporaire 10 ans R et T\t100 000 $",
      "\tP\tA. Smith\t40\tHomme\tNon-fumeur standard\tD\xE9" "c\xE8s accidentel\t50 000 $",
      "\tA\tB. Jones\t17\tFemme\tenf., NF-18\tMG 10\t1 234 568 $"};
  EXPECT_EQ(d->Lines(), lines);
}

TEST_F(CoverageList, ARebuildClearsEveryIndicatorOfARiderGone) {
  auto d = Open();
  // No rider of the fixture sets these four, so they stay at 1 unless the rebuild clears them
  // first.
  for (int id : {Rider50812Written, Rider50814Written, Rider50720Written, ShownTerm20}) doc->PokeInt(id, 1);
  SetStored(b, Ci10, 0);
  d->refreshList();
  for (int id : GLFCoverageDialogEx::CoverageIndicators())
    EXPECT_EQ(doc->PeekInt(id), id == ShownTerm10 || id == AccidentalDeathWritten ? 1 : 0) << id;
  // Four lines less the child's CI 10 leaves three.
  EXPECT_EQ(d->Lines().size(), 3u);
}

TEST_F(CoverageList, BaseLinesByPlanAndTheJointRiders) {
  // The first four numbers go into the document and choose the base line; lineKind, name and
  // indicator are what must come out. An indicator of 0 means none is checked.
  struct Case {
    int line, kind, plan, enhanced, lineKind;
    const char* name;
    int indicator;
  };
  const Case cases[] = {{16, 21, 111, 0, 14, "Guardona CI 10", Rider50717Written},
                        {16, 21, 111, 1, 14, "Guardona CI 10 Enhanced", Rider18816Written},
                        {16, 21, 124, 0, 21, "Guardona CI 65", Rider52618Written},
                        {16, 23, 124, 1, 21, "Joint Guardona CI 65 Enhanced", Rider52617Written},
                        {17, 21, 128, 0, 24, "Whole life 4", 0}};
  // One page serves all the cases. The riders stay on the participants throughout, which is why
  // the loop looks at the front line alone.
  auto d = Open();
  for (const Case& c : cases) {
    doc->PokeInt(ProductLine, c.line);
    doc->PokeInt(CoverageKind, c.kind);
    doc->PokeInt(Plan, c.plan);
    doc->PokeInt(GuardonaEnhanced, c.enhanced);
    d->refreshList();
    ASSERT_FALSE(d->Lines().empty());
    EXPECT_EQ(d->Lines().front(), std::string("\tP\tA. Smith\t40\tMale\tStandard non-smoker\t") + c.name + "\t$250,000");
    // The kind in the value follows the plan: 111 gives 14, 124 gives 21 whether single or joint,
    // and 128 gives 24.
    EXPECT_EQ(d->Values().front(), Value(c.lineKind, a, 0)) << c.plan;
    if (c.indicator) {
      EXPECT_EQ(doc->PeekInt(c.indicator), 1) << c.plan;
    }
  }
  // A plan without a base line gives none.
  doc->PokeInt(Plan, 113);
  d->refreshList();
  EXPECT_EQ(d->Lines().size(), 3u);
  // Both joint term riders: a line each, the survivor's line of the 10-year one only; a base insured's survivor
  // benefit has no amount.
  doc->PokeInt(Joint10YearTermRider, 1);
  // The plan is still 113, so there is no base line: the three riders of the fixture and the four
  // lines added here make seven.
  doc->PokeInt(Joint20YearTermRider, 1);
  doc->PokeInt(Joint10YearTermSurvivorOption, 2);
  doc->PokeInt(Joint20YearTermSurvivorOption, 1);
  doc->PokeInt(SurvivorsInsuranceBenefit, 2);
  SetStored(a, TakesTheJoint10YearTermRider, 1);
  SetStored(a, TakesTheJoint20YearTermRider, 1);
  // The 20-year rider gets no amount, yet its line is written all the same, with $0.
  SetStored(a, Joint10YearTermAmount, 75000);
  d->refreshList();
  const std::vector<std::string> lines = d->Lines();
  ASSERT_EQ(lines.size(), 7u);
  const std::string cols = "\tP\tA. Smith\t40\tMale\tStandard non-smoker\t";
  EXPECT_EQ(lines[1], cols + "Survivor's benefit 2");
  EXPECT_EQ(lines[2], cols + "Joint 10 Year Term\t$75,000");
  EXPECT_EQ(lines[3], cols + "Joint 20 Year Term\t$0");
  EXPECT_EQ(lines[4], cols + "Joint term survivor 2");
  // The survivor's line is packed as a term line, kind 2, under the symbol of the option and not
  // of the rider.
  EXPECT_EQ(d->Values()[4], Value(2, a, Joint10YearTermSurvivorOption));
  EXPECT_EQ(doc->PeekInt(ProposalField52380), 1);
  EXPECT_EQ(doc->PeekInt(Rider18524Written), 1);
}

TEST_F(CoverageList, AWideParticipantIdNamesItsOwnParticipant) {
  // The low 32 bits keep the layout of a narrow id; a wide one is never taken for another participant.
  int kind = 0, participant = 0, symbol = 0;
  // The ids sit around the byte's edge: 255 is the last to fit in 8 bits, 256 the first that does
  // not, and 70000 needs more than 16.
  for (long id : {0L, 7L, 255L, 256L, 300L, 70000L}) {
    GLFCoverageDialogEx::UnpackItem(Value(3, id, Ci10), &kind, &participant, &symbol);
    EXPECT_EQ(participant, id);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(symbol, Ci10);
  }
  // The symbol takes the low 16 bits, the id's low byte the next 8, and the kind starts at bit 24.
  EXPECT_EQ(Value(3, 7, Ci10), (3ull * 256 + 7) * 65536 + Ci10);
  // 300 and 44 have the same low byte, 300 - 256 = 44, so the higher bits of the id must be kept
  // elsewhere in the value.
  EXPECT_NE(Value(3, 300, Ci10), Value(3, 300 - 256, Ci10));
  auto d = Open();
  DRecSet* set = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(set->Goto(b));
  // From here b no longer names the child, whose record has become 300; its rider is still the
  // last line.
  set->AssignId(300);
  set->Flush();
  d->refreshList();
  EXPECT_EQ(d->Values().back(), Value(3, 300, Ci10));
}

TEST_F(CoverageList, AmountsGroupsAndAnEmptyList) {
  EXPECT_EQ(GLFCoverageDialogEx::Money(1234567.5, 0), "$1,234,568");
  EXPECT_EQ(GLFCoverageDialogEx::Money(1234567.5, 1), "1 234 568 $");
  // The minus sign goes before the dollar sign, not between it and the digits.
  EXPECT_EQ(GLFCoverageDialogEx::Money(-1500, 0), "-$1,500");
  EXPECT_EQ(GLFCoverageDialogEx::Money(0, 1), "0 $");
  // Addresses are compared, not contents: the choices must share one and the same group. Choice 0
  // is validated as 12 but tested with the common group.
  EXPECT_EQ(&GLFCoverageDialogEx::ValidatedGroup(0), &GLFCoverageDialogEx::ValidatedGroup(12));
  EXPECT_EQ(&GLFCoverageDialogEx::TestedGroup(0), &GLFCoverageDialogEx::CommonGroup());
  EXPECT_EQ(&GLFCoverageDialogEx::ValidatedGroup(23), &GLFCoverageDialogEx::CommonGroup());
  EXPECT_EQ(GLFCoverageDialogEx::ValidatedGroup(3).size(), 83u);
  // A proposal with no participant at all gives an empty list, and the rebuild leaves all the
  // indicators at 0.
  Proposal(7);
  auto d = Page();
  EXPECT_TRUE(d->Lines().empty());
  for (int id : GLFCoverageDialogEx::CoverageIndicators()) EXPECT_EQ(doc->PeekInt(id), 0) << id;
  // The -1 shows that a failed call leaves its output as it was.
  int kind = -1;
  EXPECT_FALSE(d->getItemData(&kind, nullptr, nullptr));
  EXPECT_EQ(kind, -1);
}
