/*
 * Turns participants' ratings and riders into engine input and checks both that input and the
 * values written back to the proposal. A test builds a document, adds participants, sets their
 * fields or ratings, and then runs the adaptor's pre-calculation or its whole calculation. It then
 * reads the store by subclass and position and reads the participant again. The last two tests
 * cover refusals, where the calculation returns false and one message box is shown. The
 * participant set has a single current record, so a change must be flushed before moving to
 * another participant.
 */
#include <string>

#include "LFAdaptorFixture.h"
#include "liferates/LFData.h"

namespace kw = NLC::kw;

namespace {

class ParticipantInputTest : public LFAdaptorTest {
 protected:
  // The ratings are a block inside the participant's record, so they are read into a memory set,
  // changed there and written back. The row for the code must already exist, because it is only
  // looked up here. RateAll therefore calls SetRating before its first SetReal. A failed ASSERT
  // leaves this helper only, and the calling test goes on.
  void SetReal(long id, long code, int field, double value) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    ASSERT_TRUE(set->Goto(id));
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    ASSERT_TRUE(doc_->ReadRatings(set, ratings));
    ASSERT_TRUE(ratings.Goto(code));
    ratings.PokeDouble(field, value);
    // The two flushes act on different sets: this one completes the changed rating row before the
    // block is written, the later one completes the participant that holds the block.
    ratings.Flush();
    ASSERT_TRUE(doc_->WriteRatings(set, ratings));
    set->Flush();
  }
  // Every kind of rating on the coverage: a flat extra of 2.5, a temporary extra of 4 for 3 years, 1.5 %.
  void RateAll(long id, long code) {
    SetRating(id, code, lfsym::PermanentFlatExtra, 1);
    SetReal(id, code, lfsym::PermanentFlatExtraPer1000, 2.5);
    SetRating(id, code, lfsym::TemporaryFlatExtra, 1);
    SetReal(id, code, lfsym::TemporaryFlatExtraPer1000, 4.0);
    SetRating(id, code, lfsym::TemporaryFlatExtraDuration, 3);
    SetRating(id, code, lfsym::PercentageRating1, 1);
    SetReal(id, code, lfsym::RatingField16149, 1.5);
  }
  // Returns the document's shared set placed on that participant, not a copy. A second call moves
  // the record that an earlier pointer sees.
  DRecSet* Participant(long id) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    EXPECT_TRUE(set->Goto(id));
    return set;
  }
  // Counts the years from the insured's calculation age to the plan's maturity age, which is how
  // many yearly values the vectors are compared over.
  int Term() { return doc_->PlanMaturityAge() - doc_->InsAgeForCalcEngine(); }
};

// Coverage 101 gets a rated age and every extra, and the result is checked in three places: the
// engine's policy and person, the stored rating block, and the participant's shown fields. The
// plan decides whether the entered 9 years survive.
TEST_F(ParticipantInputTest, TheBaseCoveragesRatingsAreAppliedAndShown) {
  const struct {
    int line, plan;
    bool recomputed;
  } table[] = {{17, 125, true}, {7, 105, false}};
  for (const auto& row : table) {
    NewDoc(row.line);
    doc_->PokeInt(lfsym::Plan, row.plan);
    doc_->PokeInt(lfsym::CoverageKind, 21);
    const long id = Add({.base = 1, .owner = 1, .age = 45, .sex = 1, .cls = 4});
    Rate(id, 101, 9);
    SetRating(id, 101, lfsym::RatingField6102, 9);
    SetRating(id, 101, lfsym::PercentageExtraRating, 1);
    SetRating(id, 101, lfsym::PercentageExtraChoice, 9);
    RateAll(id, 101);
    doc_->UnloadEngine();
    ASSERT_TRUE(Adaptor()->DoPreCalcProcessing()) << row.plan;
    // Whole life works the rated age out again; another plan's is its own.
    const int want = row.recomputed ? doc_->WholeLifeRatedAge(45, 4, 1, 9) : 9;
    // Had the rates also given 9, the checks below could not tell a recomputed age from one passed
    // through.
    if (row.recomputed) {
      EXPECT_NE(want, 9);
    }
    EXPECT_EQ(SERFIO_GetInteger(At(kw::kPolicySC, 1), kw::kAgeAddition), want) << row.plan;
    DRecSet* p = Participant(id);
    // The block is read afresh from the participant, so this sees what pre-calculation stored and
    // not what the test set earlier.
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    ASSERT_TRUE(doc_->ReadRatings(p, ratings));
    ASSERT_TRUE(ratings.Goto(101));
    EXPECT_EQ(ratings.PeekInt(lfsym::RatedAgeAdjustmentInYears), want);
    EXPECT_EQ(ratings.PeekInt(lfsym::RatingField6102), want);
    const struct {
      int field;
      double value;
    } shown[] = {{lfsym::ParticipantField16303, 1}, {lfsym::ParticipantField18702, 1},
                 {lfsym::ParticipantField16302, 1}, {lfsym::ParticipantField16307, 2.5},
                 {lfsym::ParticipantField16304, 1}, {lfsym::ParticipantField16308, 4},
                 {lfsym::ParticipantField16306, 3}, {lfsym::ParticipantField18700, 1},
                 {lfsym::ParticipantField18701, 1.5}};
    // Flags and amounts alike are read as doubles, so one table serves both.
    for (const auto& s : shown) EXPECT_DOUBLE_EQ(p->PeekDouble(s.field), s.value) << s.field;
    const int n = Term();
    HSCINSTANCE life = At(kw::kPersonSC, 1);
    EXPECT_DOUBLE_EQ(Real(life, kw::kFlatExtra), 2.5);
    // The extra of 4 fills years 0 to 2 and zeros fill the other n - 3. The false makes the second
    // run begin with a space, so that the two strings join as Years writes them.
    EXPECT_EQ(Years(life, kw::kTempExtras, n), Run("4/0", 3) + Run("0/0", n - 3, false));
    EXPECT_EQ(Years(life, kw::kPercentRating, n), Run("1.5/0", n));
  }
}

// Ratings are kept by coverage code: those under 107 must reach the term rider and those under 104
// the waiver, without mixing.
TEST_F(ParticipantInputTest, ATermRidersRatingsAndItsMultipliers) {
  NewDoc(7);
  doc_->PokeInt(lfsym::CoverageKind, 21);
  doc_->PokeDouble(lfsym::BasicSumInsured, 300000.0);
  const long id = Add({.base = 1, .owner = 1, .age = 40, .cls = 4});
  DRecSet* p = Participant(id);
  p->PokeInt(lfsym::Term20, 1);
  p->PokeDouble(lfsym::Term20Amount, 100000.0);
  p->PokeInt(lfsym::Term20Duration, 100);
  p->PokeInt(lfsym::WaiverOfPremium, 1);
  p->Flush();
  RateAll(id, 107);
  SetRating(id, 104, lfsym::PermanentMultiplierExtra, 1);
  SetRating(id, 104, lfsym::PermanentMultiplier, 2);
  ASSERT_TRUE(Adaptor()->Calculate());
  EXPECT_EQ(Errors(Store()), std::vector<int>{});
  ASSERT_EQ(SERFPEEK_NumSubClasses(Store(), kw::kCoverageSC), 2);
  // Positions matter here: the waiver is expected as the first coverage and the term rider as the
  // second.
  HSCINSTANCE waiver = At(kw::kCoverageSC, 1), term = At(kw::kCoverageSC, 2);
  EXPECT_DOUBLE_EQ(Real(waiver, kw::kRating), 100.0);
  // A term of 100 runs to 85: 45 years.
  const long date = doc_->PeekJulian(lfsym::EffectiveDate);
  EXPECT_EQ(SERFIO_GetJulian(term, kw::kExpiryDate), AdjustJulianByModPeriods(date, 45, 1));
  EXPECT_DOUBLE_EQ(Real(term, kw::kRating), 2.5);
  // The percentage entered as 1.5 reaches the rider as 150, while the participant's shown field
  // below keeps 1.5.
  EXPECT_EQ(SERFIO_GetInteger(term, kw::kTableRating), 150);
  EXPECT_EQ(Years(term, kw::kTempExtra, 45), Run("4/0", 3) + Run("0/0", 42, false));
  p = Participant(id);
  const struct {
    int field;
    double value;
  } shown[] = {{lfsym::ParticipantField16316, 1},   {lfsym::ParticipantField16317, 100},
               {lfsym::ParticipantField16322, 1},   {lfsym::ParticipantField16328, 2.5},
               {lfsym::ParticipantField16324, 1},   {lfsym::ParticipantField16330, 4},
               {lfsym::ParticipantField16327, 3},   {lfsym::ParticipantField16323, 1},
               {lfsym::ParticipantField16329, 1.5}, {lfsym::ParticipantField16325, 0}};
  for (const auto& s : shown) EXPECT_DOUBLE_EQ(p->PeekDouble(s.field), s.value) << s.field;
}

// Each participant takes one joint rider, while the older age and the terms come from the
// proposal. With an older age of 60 at most 85 - 60 = 25 years remain, so the 15 asked stays 15
// and the 40 asked becomes 25.
TEST_F(ParticipantInputTest, TheJointTermRiders) {
  NewDoc(7);
  doc_->PokeInt(lfsym::CoverageKind, 23);
  doc_->PokeDouble(lfsym::BasicSumInsured, 300000.0);
  const long a = Add({.base = 1, .owner = 1, .age = 60, .cls = 4});
  const long b = Add({.base = 1, .age = 55, .sex = 2, .cls = 4});
  doc_->PokeInt(lfsym::Joint10YearTermOlderAge, 60);
  doc_->PokeInt(lfsym::Joint20YearTermOlderAge, 60);
  doc_->PokeInt(lfsym::Joint10YearTermDuration, 15);
  doc_->PokeInt(lfsym::Joint20YearTermDuration, 40);
  doc_->PokeInt(lfsym::Joint10YearTermSurvivorOption, 1);
  doc_->PokeInt(lfsym::Joint20YearTermSurvivorOption, 3);
  DRecSet* p = Participant(a);
  p->PokeInt(lfsym::TakesTheJoint10YearTermRider, 1);
  p->PokeDouble(lfsym::Joint10YearTermAmount, 100000.0);
  p->PokeInt(lfsym::Joint10YearTermOfTheParticipant, 10);
  // Needed before the next Participant call, which moves the same set to the second insured.
  p->Flush();
  p = Participant(b);
  p->PokeInt(lfsym::TakesTheJoint20YearTermRider, 1);
  p->PokeDouble(lfsym::Joint20YearTermAmount, 50000.0);
  p->PokeInt(lfsym::Joint20YearTermOfTheParticipant, 0);
  p->Flush();
  ASSERT_TRUE(Adaptor()->DoPreCalcProcessing());
  ASSERT_EQ(SERFPEEK_NumSubClasses(Store(), kw::kCoverageSC), 2);
  const long date = doc_->PeekJulian(lfsym::EffectiveDate);
  // The shorter of 85 less the older age and the term asked; an unset term runs to 85.
  HSCINSTANCE ten = At(kw::kCoverageSC, 1), twenty = At(kw::kCoverageSC, 2);
  EXPECT_EQ(SERFIO_GetInteger(ten, kw::kFlags), 322);
  EXPECT_EQ(SERFIO_GetJulian(ten, kw::kExpiryDate), AdjustJulianByModPeriods(date, 15, 1));
  EXPECT_EQ(SERFIO_GetInteger(twenty, kw::kFlags), 257);
  EXPECT_EQ(SERFIO_GetJulian(twenty, kw::kExpiryDate), AdjustJulianByModPeriods(date, 25, 1));
  // Each rider belongs to the person who took it, numbered in the order the participants were
  // added.
  EXPECT_EQ(SERFIO_GetInteger(ten, kw::kPerson), 1);
  EXPECT_EQ(SERFIO_GetInteger(twenty, kw::kPerson), 2);
  // The capped terms are also written back: the first participant's own 10 becomes 15, the
  // second's 0 becomes 25, and the proposal's 40 becomes 25.
  EXPECT_EQ(Participant(a)->PeekInt(lfsym::Joint10YearTermOfTheParticipant), 15);
  EXPECT_EQ(Participant(b)->PeekInt(lfsym::Joint20YearTermOfTheParticipant), 25);
  EXPECT_EQ(doc_->PeekInt(lfsym::Joint20YearTermDuration), 25);
  EXPECT_EQ(doc_->PeekInt(lfsym::ShownTerm10), 1);
  EXPECT_EQ(doc_->PeekInt(lfsym::ShownTerm20), 1);
  EXPECT_EQ(doc_->PeekInt(lfsym::LevelTermTo65Written), 0);
}

// What the engine's tables cannot hold is refused with a message before anything is calculated or written.
TEST_F(ParticipantInputTest, MoreCoveragesThanTheEngineHoldsAreRefused) {
  // Six base insureds are one too many. Five and one other person pass without waivers, but a
  // waiver on each of the six is refused, so insureds and waivers are counted apart.
  const struct {
    int insureds, others;
    bool waivers;
    const char* says;
  } table[] = {{6, 0, false, "6 insureds"}, {5, 1, true, "6 waivers"}, {5, 1, false, nullptr}};
  for (const auto& row : table) {
    NewDoc(7);
    doc_->PokeInt(lfsym::CoverageKind, 23);
    doc_->PokeInt(lfsym::WriteTheEngineInput, 1);
    // A file left by an earlier run would make the check for no written input fail. The switch set
    // above asks for that file, so its absence shows that the refusal came first.
    std::filesystem::remove(path_ + "/data/LIFE.SRF");
    for (int k = 0; k < row.insureds + row.others; ++k) {
      const long id = k < row.insureds ? Add({.base = 1, .owner = k == 0 ? 1 : 0, .age = 40 + k, .cls = 4})
                                       : Add({.other = 1, .age = 30, .cls = 4});
      if (row.waivers) {
        DRecSet* p = Participant(id);
        p->PokeInt(lfsym::WaiverOfPremium, 1);
        p->Flush();
      }
    }
    // Clears earlier messages so that the count of one below belongs to this row alone.
    pln::HeadlessBoxes().Clear();
    doc_->UnloadEngine();
    const bool calculated = Adaptor()->Calculate();
    EXPECT_EQ(calculated, row.says == nullptr) << row.insureds << " " << row.others;
    if (!row.says) continue;
    ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
    EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find(row.says), std::string::npos)
        << pln::HeadlessBoxes().Shown()[0].text;
    EXPECT_FALSE(std::filesystem::exists(path_ + "/data/LIFE.SRF"));
    EXPECT_EQ(SERFPEEK_NumSubClasses(Store(), kw::kResultSC), 0);
  }
}

// A whole-life rated age that the rate data cannot give is refused, not sent as it was.
TEST_F(ParticipantInputTest, AWholeLifeRatedAgeWithoutItsRatesIsRefused) {
  // The folder has to be set before NewDoc, and is switched back straight after it. The assertion
  // that follows confirms that the document still has no loaded rates.
  WriteIni(PLN_LF_FIXTURE_RATES, 0);  // a rates folder without the whole-life data
  NewDoc(17);
  WriteIni(std::string(PLN_SAMPLE_BUILD) + "/rates/", 0);
  ASSERT_FALSE(doc_->GetRates() && doc_->GetRates()->IsLoaded());
  doc_->PokeInt(lfsym::Plan, 125);
  doc_->PokeInt(lfsym::CoverageKind, 21);
  const long id = Add({.base = 1, .owner = 1, .age = 45, .cls = 4});
  Rate(id, 101, 9);
  SetRating(id, 101, lfsym::RatingField6102, 9);
  SetRating(id, 101, lfsym::PercentageExtraChoice, 9);
  // The entered 9 cannot be recomputed for plan 125 here, so the calculation must stop with a
  // message naming the missing rates.
  EXPECT_FALSE(Adaptor()->Calculate());
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("whole-life rates"), std::string::npos);
}

}  // namespace
