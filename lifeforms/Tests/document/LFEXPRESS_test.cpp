/*
 * Checks how the two lives of the express page become participant records, and how a percentage
 * extra on a rating turns into a rated age. For the first part a fixture pokes the express fields
 * into the document, runs ExpressToAdvanced, and the tests compare the participants as lines of
 * text. For the second, a stand-alone set of rate calls replaces the document's own: it logs the
 * keys of each read in gReads and answers gAnswer. A test there sets gAnswer and clears gReads
 * before the call it examines, then compares both the stored rating and the logged keys.
 */
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "LFFixture.h"
#include "ZT1RATE.h"
#include "liferates/LFData.h"

namespace {

class ExpressTest : public LFFolder {
 protected:
  // Varies just the ages and the policy type; the names, sexes, classes and province are fixed, so
  // an expected line can be written out in full. It works on the current doc_, so NewDoc has to
  // come first.
  void Express(int age1, int age2, int policyType) {
    GLFDocument* doc = doc_.get();
    doc->PokeInt(lfsym::FirstClientsAge, age1);
    // The birth date is derived from the same age as the age field, so the two entries agree
    // whichever one the conversion goes by.
    doc->PokeJulian(lfsym::FirstClientsBirthDate, TJulian(BirthAt(age1)));
    std::string s = "Marie";
    doc->PokeString(lfsym::ClientsFirstName, s);
    s = "Gagnon";
    doc->PokeString(lfsym::ClientsLastName_16006, s);
    doc->PokeInt(lfsym::FirstClientsSex, 2);
    doc->PokeInt(lfsym::FirstClientsClass, 4);
    doc->PokeInt(lfsym::Province, 7);
    doc->PokeInt(lfsym::SecondClientsAge, age2);
    doc->PokeJulian(lfsym::SecondClientsBirthDate, TJulian(BirthAt(age2)));
    s = "Paul";
    doc->PokeString(lfsym::SecondClientsFirstName, s);
    s = "Roy";
    doc->PokeString(lfsym::SecondClientsLastName, s);
    doc->PokeInt(lfsym::SecondClientsSex, 1);
    doc->PokeInt(lfsym::SecondClientsClass, 6);
    doc->PokeInt(lfsym::PolicyType, policyType);
    doc->PokeInt(lfsym::HowAgesAreEntered, 1);
    EXPECT_TRUE(doc->ExpressToAdvanced());
  }
  // Each participant as "roles first last age sex class" lines.
  std::vector<std::string> People() {
    std::vector<std::string> out;
    DRecSet* p = doc_->GetLF()->GetIndivs();
    // Rewind leaves the set ahead of the first record, so the first Skip lands on it. With GoTop,
    // which stands on the first record, this loop would miss the first participant.
    p->Rewind();
    while (p->Skip(1))
      out.push_back(std::to_string(p->PeekInt(lfsym::BaseInsured)) + std::to_string(p->PeekInt(lfsym::PrimaryOwner)) +
                    std::to_string(p->PeekInt(lfsym::OtherInsured)) + " " + p->PeekString(lfsym::FirstName) + " " +
                    p->PeekString(lfsym::LastName) + " " + std::to_string(p->PeekInt(lfsym::AgeNearestBirthday)) +
                    " " + std::to_string(p->PeekInt(lfsym::Sex)) + " " + std::to_string(p->PeekInt(lfsym::Class)));
    return out;
  }
};

// The leading digits are base insured, primary owner and other insured. So 110 is an insured who
// also owns the policy, while the lives aged 17 and 12 come out as 001, insured under the other
// life and owning nothing. With policy type 1 the second life is poked as well but yields no
// participant.
TEST_F(ExpressTest, TheLivesOfTheExpressPageBecomeParticipants) {
  const struct {
    int age1, age2, policyType;
    std::vector<std::string> want;
  } table[] = {
      {45, 50, 2, {"110 Marie Gagnon 45 2 4", "100 Paul Roy 50 1 6"}},
      {17, 50, 2, {"001 Marie Gagnon 17 2 4", "100 Paul Roy 50 1 6"}},
      {45, 12, 2, {"110 Marie Gagnon 45 2 4", "001 Paul Roy 12 1 6"}},
      {45, 50, 1, {"110 Marie Gagnon 45 2 4"}},
  };
  for (const auto& row : table) {
    // A new document per row, because ExpressToAdvanced reuses insureds that are already there and
    // the rows would otherwise affect one another.
    NewDoc(7);
    Express(row.age1, row.age2, row.policyType);
    EXPECT_EQ(People(), row.want) << row.age1 << " " << row.age2 << " " << row.policyType;
    EXPECT_EQ(doc_->PeekString(lfsym::ProposalTitle), "Marie Gagnon");
    EXPECT_EQ(doc_->PeekInt(lfsym::AgesEnteredByDateOfBirth), 1);
    DRecSet* p = doc_->GetLF()->GetIndivs();
    // The first participant is Marie in each row, whatever her role, so the province is read from
    // her record.
    p->GoTop();
    EXPECT_EQ(p->PeekInt(lfsym::ProvinceOfResidence), 7);
  }
}

TEST_F(ExpressTest, OwnersOnlyAreReplacedAndInsuredsAreKeptInPlace) {
  // Neither participant is insured, so both disappear: two lines come back, not four, and the ages
  // 60 and 61 are gone.
  NewDoc(7);
  Add({.owner = 1, .age = 60});
  Add({.owner = 0, .otherOwner = 1, .age = 61});
  Express(45, 50, 2);
  EXPECT_EQ(People(), (std::vector<std::string>{"110 Marie Gagnon 45 2 4", "100 Paul Roy 50 1 6"}));

  // Two insureds: the same two records take the express lives, and their ratings stay.
  NewDoc(7);
  // The ids are kept to prove identity afterwards: a finds its rating of 4 years again, and third,
  // an owner beside insureds, is still there at age 70. Owners are dropped when no insured exists,
  // as above, but not here.
  const long a = Add({.base = 1, .owner = 1, .age = 30});
  Add({.base = 1, .age = 31});
  const long third = Add({.owner = 1, .age = 70});
  Rate(a, 101, 4);
  std::string title = "Kept";
  doc_->PokeString(lfsym::ProposalTitle, title);
  Express(45, 50, 2);
  std::vector<std::string> people = People();
  // ASSERT rather than EXPECT, since the lines below index into the vector and must not run if it
  // is shorter.
  ASSERT_EQ(people.size(), 3u);
  EXPECT_EQ(people[0], "110 Marie Gagnon 45 2 4");
  EXPECT_EQ(people[1], "100 Paul Roy 50 1 6");
  // A title already present is left alone; in the proposals without one it became the first
  // client's name.
  EXPECT_EQ(doc_->PeekString(lfsym::ProposalTitle), "Kept");
  EXPECT_EQ(doc_->GetRatedAgeAdjBaseInsured(a), 4);
  DRecSet* p = doc_->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(third));
  EXPECT_EQ(p->PeekInt(lfsym::AgeNearestBirthday), 70);

  // Single life leaves the second record as it was.
  NewDoc(7);
  Add({.base = 1, .owner = 1, .age = 30});
  Add({.base = 1, .age = 31, .sex = 2, .cls = 3});
  Express(45, 50, 1);
  people = People();
  ASSERT_EQ(people.size(), 2u);
  // Both names are empty, which leaves three spaces in a row between the roles and the age. Sex 2
  // and class 3 show that Paul's 1 and 6 were not written here.
  EXPECT_EQ(people[1], "100   31 2 3");
}

// Each participant's 10-year term rider and accidental death benefit as "flag amount duration flag amount".
std::vector<std::string> Riders(GLFDocument* doc) {
  // The amounts are cut to long so that 150000.0 prints as 150000, without the six decimals
  // std::to_string gives a double.
  std::vector<std::string> out;
  DRecSet* p = doc->GetLF()->GetIndivs();
  p->Rewind();
  while (p->Skip(1))
    out.push_back(std::to_string(p->PeekInt(lfsym::Term10)) + " " +
                  std::to_string(static_cast<long>(p->PeekDouble(lfsym::Term10Amount))) + " " +
                  std::to_string(p->PeekInt(lfsym::Term10Duration)) + " " +
                  std::to_string(p->PeekInt(lfsym::AccidentalDeathBenefit)) + " " +
                  std::to_string(static_cast<long>(p->PeekDouble(lfsym::AccidentalDeathAmount))));
  return out;
}

TEST_F(ExpressTest, TheRidersAnInsuredHoldsStayAndANewParticipantTakesTheDefaults) {
  // Held means both riders on, with 150000 for 10 years and 75000. In the defaults both flags are
  // 0 but the amounts are not: 100000 and 10000 stand ready in a new participant.
  const std::string held = "1 150000 10 1 75000", defaults = "0 100000 0 0 10000";
  const struct {
    int insureds;  // insureds already in the proposal, each holding the riders
    std::vector<std::string> want;
  } table[] = {
      {0, {defaults, defaults}},
      {1, {held, defaults}},
      {2, {held, held}},
  };
  for (const auto& row : table) {
    NewDoc(7);
    DRecSet* p = doc_->GetLF()->GetIndivs();
    // The pokes go through p to the record Add has just made, so they rely on Add leaving the set
    // on it. The Flush finishes that record before the next Add moves away.
    for (int i = 0; i < row.insureds; ++i) {
      Add({.base = 1, .owner = i == 0 ? 1 : 0, .age = 40 + i});
      p->PokeInt(lfsym::Term10, 1);
      p->PokeDouble(lfsym::Term10Amount, 150000.0);
      p->PokeInt(lfsym::Term10Duration, 10);
      p->PokeInt(lfsym::AccidentalDeathBenefit, 1);
      p->PokeDouble(lfsym::AccidentalDeathAmount, 75000.0);
      p->Flush();
    }
    Express(45, 50, 2);
    EXPECT_EQ(Riders(doc_.get()), row.want) << row.insureds;
    // Another pass, as each change on the express page makes, keeps them as well.
    Express(46, 51, 2);
    EXPECT_EQ(Riders(doc_.get()), row.want) << row.insureds;
  }
}

// A recording rate reader: the keys of each read, answering a fixed value.
struct Read {
  std::string file, table;
  int age, sex, risk, group1;
};
// Kept at namespace scope because the rate calls are plain function pointers and carry no object
// to store into.
std::vector<Read> gReads;
double gAnswer = 0.0;
std::string gFile;
// Remembers the file name for the reads that follow. The handle is just the address of a static
// int, there to be non-null; nothing here reads through it.
HRATEFILE RecordOpen(LPCSTR, LPCSTR file, LPCSTR, INT) {
  gFile = file;
  static int handle;
  return reinterpret_cast<HRATEFILE>(&handle);
}
// Answers through out as a double, so the caller has to pass the address of one. The 0 it returns
// is taken by the document as a successful read, as the expected years show.
INT RecordRead(HRATEFILE, INT, LPCSTR table, INT age, INT sex, INT risk, INT g1, INT, INT, INT, INT, INT, INT,
               LPVOID out) {
  gReads.push_back({gFile, table, age, sex, risk, g1});
  *static_cast<double*>(out) = gAnswer;
  return 0;
}
void RecordClose(HRATEFILE) {}
const GLFRateCalls kRecorder = {RecordOpen, RecordRead, RecordClose};

class RatedAgeTest : public LFFolder {
 protected:
  // The rate calls belong to the class, not to a document, so a recorder left in place would also
  // answer later tests.
  ~RatedAgeTest() override { GLFDocument::SetRateCalls(nullptr); }
  // A base-coverage rating with a percentage extra (code k), on a base insured; answers its id.
  long Rated(int k, int age = 40, int cls = 4) {
    const long id = Add({.base = 1, .owner = 1, .age = age, .sex = 2, .cls = cls});
    DRecSet* set = doc_->GetLF()->GetIndivs();
    EXPECT_TRUE(set->Goto(id));
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    // Ratings are edited in a copy: read from the participant, changed, flushed, then written
    // back, and the participant's own Flush comes last. Leaving out WriteRatings would lose the
    // change.
    doc_->ReadRatings(set, ratings);
    ratings.Append();
    // The id equals the coverage code, which is what lets Fields find the rating with Goto(101).
    ratings.AssignId(101);
    ratings.PokeLong(lfsym::RatedCoverageCode, 101);
    ratings.PokeInt(lfsym::PercentageExtraRating, k ? 1 : 0);
    ratings.PokeInt(lfsym::PercentageExtraChoice, k);
    // The starting values 1, 1.5, 1, 7 and 7 are all non-zero, so a result tells a field that was
    // kept from one that was cleared or recalculated.
    ratings.PokeInt(lfsym::PercentageRating1, 1);
    ratings.PokeDouble(lfsym::RatingField16149, 1.5);
    ratings.PokeInt(lfsym::RatedAgeAdjustment, 1);
    ratings.PokeInt(lfsym::RatedAgeAdjustmentInYears, 7);
    ratings.PokeInt(lfsym::RatingField6102, 7);
    ratings.Flush();
    doc_->WriteRatings(set, ratings);
    set->Flush();
    return id;
  }
  // The base rating's fields: 6102 6103 16143 16149 16145 16152.
  std::string Fields(long id) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    set->Goto(id);
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    doc_->ReadRatings(set, ratings);
    if (!ratings.Goto(101)) return "none";
    char text[128];
    std::snprintf(text, sizeof text, "%d %.2f %d %.2f %d %d", ratings.PeekInt(lfsym::RatingField6102),
                  ratings.PeekDouble(lfsym::RatingField6103), ratings.PeekInt(lfsym::PercentageRating1),
                  ratings.PeekDouble(lfsym::RatingField16149), ratings.PeekInt(lfsym::RatedAgeAdjustment),
                  ratings.PeekInt(lfsym::RatedAgeAdjustmentInYears));
    return text;
  }
};

TEST_F(RatedAgeTest, APercentageExtraBecomesARatedAgeWhereTheProductRatesByAge) {
  GLFDocument::SetRateCalls(&kRecorder);
  // A fraction close to the next whole number shows that the years are cut and not rounded: 3.9
  // gives 3.
  gAnswer = 3.9;
  const struct {
    int plan, coverage, product, survivor, k;
    const char* want;
  } table[] = {
      // By age: the rated years from the table (truncated), the percentage flag and value kept as they were.
      {106, 10, 1, 0, 8, "3 0.00 1 1.50 1 3"},
      {105, 24, 1, 0, 8, "3 0.00 1 1.50 1 3"},
      // Product 3 off the rider screens: by age, and the percentage kept too; without a survivor benefit the
      // rated age is not applied.
      {105, 10, 3, 1, 8, "3 0.00 1 2.00 1 3"},
      {105, 10, 3, 0, 8, "3 0.00 1 2.00 0 0"},
      // Stays a percentage: 6101 x 0.25.
      {105, 10, 1, 0, 4, "7 1.00 1 1.00 1 7"},
      // No percentage extra: on plan 106 the rated age goes and the percentage stays; elsewhere both go.
      {106, 10, 1, 0, 0, "0 0.00 1 1.50 0 0"},
      {105, 10, 1, 0, 0, "7 0.00 0 0.00 0 0"},
  };
  for (const auto& row : table) {
    NewDoc(7);
    doc_->PokeInt(lfsym::Plan, row.plan);
    doc_->PokeInt(lfsym::CoverageType, row.coverage);
    doc_->PokeInt(lfsym::Product, row.product);
    doc_->PokeInt(lfsym::SurvivorsInsuranceBenefit, row.survivor);
    // A second insured with a 5-year adjustment of its own serves as the control; its fields must
    // read the same after the update.
    const long other = Add({.other = 1, .age = 30});
    Rate(other, 101, 5);
    const long id = Rated(row.k);
    // Cleared after the setup, so that the count below covers reads made by the update alone.
    gReads.clear();
    doc_->UpdateRatedAgeAdjBaseInsured();
    EXPECT_EQ(Fields(id), row.want) << row.plan << " " << row.coverage << " " << row.product << " " << row.k;
    EXPECT_EQ(Fields(other), "0 0.00 0 0.00 1 5") << "another insured's rating is left alone";
    DRecSet* set = doc_->GetLF()->GetIndivs();
    set->Goto(id);
    // Follows the first four rows of the table: code 8 with plan 106, coverage 24 or product 3.
    // The remaining rows must not consult the rate file at all, not even plan 106 when there is no
    // extra.
    const bool byAge = row.k == 8 && (row.plan == 106 || row.coverage == 24 || row.product == 3);
    if (byAge) {
      ASSERT_EQ(gReads.size(), 1u);
      EXPECT_EQ(gReads[0].file, "MISCVKLF.ERF");
      EXPECT_EQ(gReads[0].table, "RATED_AGE_ADJUSTMENT");
      // The keys are the participant's age 40 and sex 2, the risk 2 that class 4 maps to, and the
      // extra's code 8.
      EXPECT_EQ(std::make_tuple(gReads[0].age, gReads[0].sex, gReads[0].risk, gReads[0].group1),
                std::make_tuple(40, 2, 2, 8));
      // Code 8 times 0.25 is 2.0. The participant receives this percentage even where the rating
      // is converted to years.
      EXPECT_DOUBLE_EQ(set->PeekDouble(lfsym::PercentageExtraOfTheBaseCoverage), 2.0);
    } else {
      EXPECT_TRUE(gReads.empty());
    }
  }
}

TEST_F(RatedAgeTest, TheProfileOfTheClass) {
  GLFDocument::SetRateCalls(&kRecorder);
  NewDoc(7);
  gAnswer = 2.0;
  const struct {
    int cls, risk;
  } table[] = {{3, 2}, {5, 2}, {6, 1}, {7, 1}};
  // Classes 3 and 5 read with risk 2, classes 6 and 7 with risk 1. The answer of 2.0 is the same
  // throughout, so it is the logged key that tells them apart.
  for (const auto& row : table) {
    gReads.clear();
    EXPECT_EQ(doc_->GetRatedAgeAdjustment(50, row.cls, 1, 5), 2);
    ASSERT_EQ(gReads.size(), 1u);
    EXPECT_EQ(gReads[0].risk, row.risk) << row.cls;
  }
  // A class without a profile (99) has no row of the table: no adjustment, nothing read.
  gReads.clear();
  EXPECT_EQ(doc_->GetRatedAgeAdjustment(50, 9, 1, 5), 0);
  EXPECT_TRUE(gReads.empty());
}

TEST_F(RatedAgeTest, TheSampleTableAndTheWholeLifeRates) {
  NewDoc(7);
  // The sample table: no years for the standard code, more years for a larger extra, fewer at older ages.
  EXPECT_EQ(doc_->GetRatedAgeAdjustment(40, 4, 1, 1), 0);
  // Starting at 0 rules out negative years, and comparing with the previous code lets neighbours
  // be equal but never fall. After the loop it holds the years for code 16 at age 40, which the
  // check at age 70 uses.
  int last = 0;
  for (int k = 2; k <= 16; ++k) {
    const int years = doc_->GetRatedAgeAdjustment(40, 4, 1, k);
    EXPECT_GE(years, last) << k;
    last = years;
  }
  EXPECT_GT(last, 5);
  EXPECT_LE(doc_->GetRatedAgeAdjustment(70, 4, 1, 16), last);
  // Whole life: the rate data's own adjustment of the extra's death rate.
  NewDoc(17);
  NLF::CLFData* rates = doc_->GetRates();
  ASSERT_NE(rates, nullptr);
  // Here code 9 stands for an extra of 300.0 and class 4 for profile 2. The cast cuts the fraction
  // just as the document does.
  EXPECT_EQ(doc_->GetRatedAgeAdjustment(45, 4, 1, 9),
            static_cast<int>(rates->GetWLAdjustedAge_PercExtra(300.0, rates->GetSex(1), rates->GetProfile(2), 45)));
  // Without this the comparison above would also hold if both sides were 0.
  EXPECT_GT(doc_->GetRatedAgeAdjustment(45, 4, 1, 9), 0);
}

}  // namespace
