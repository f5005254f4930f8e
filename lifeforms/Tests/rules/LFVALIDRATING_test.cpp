// The rating tests with their messages, English and French.
#include "LFValidFixture.h"

namespace {

using RatingTest = LFMessagesFolder;

// The rating being edited rates the coverage; its option flag is set so that the field is tested.
auto Rated(long coverage, int flag, int field, double value) {
  // The lambda copies its four arguments because a case table is built first and its setups run
  // after Rated has returned; captured by reference, they would dangle.
  return [=](GLFDocument* d) {
    d->PokeLong(lfsym::CoverageSelectedForRating, coverage);
    d->PokeInt(flag, 1);
    d->PokeDouble(field, value);
  };
}

TEST_F(RatingTest, ExtrasMultipliersAndRatedAges) {
  // The percentage messages speak of 1% to 999%, but the field holds a multiplier: 10 passes,
  // 10.01 is too high and gives -4, 0.009 is too low and gives -3. Both failures share one text. A
  // permanent flat extra of zero has a code of its own, -5. Rows that expect 0 carry empty texts.
  Check({
      {"no permanent flat extra", Rated(101, lfsym::PermanentFlatExtra, lfsym::PermanentFlatExtraPer1000, 0),
       lfsym::PermanentFlatExtraPer1000, -5, "Permanent Flat Extra per $1000 must be greater than zero. Please review.",
       Latin1("La surprime permanente par 1000 $ doit être supérieure à zéro. Veuillez vérifier.")},
      {"a temporary flat extra", Rated(101, lfsym::TemporaryFlatExtra, lfsym::TemporaryFlatExtraPer1000, 2.5),
       lfsym::TemporaryFlatExtraPer1000, 0, "", ""},
      {"a multiplier of 10", Rated(101, lfsym::PercentageRating1, lfsym::RatingField16149, 10), lfsym::RatingField16149,
       0, "", ""},
      {"a multiplier of 10.01", Rated(101, lfsym::PercentageRating1, lfsym::RatingField16149, 10.01),
       lfsym::RatingField16149, -4, "Percentage Extra must be between 1% and 999% inclusive. Please review.",
       Latin1("La surprime en pourcentage doit être entre 1% et 999% inclusivement. Veuillez vérifier.")},
      {"a multiplier of 0.009", Rated(101, lfsym::PercentageRating1, lfsym::RatingField16149, 0.009),
       lfsym::RatingField16149, -3, "Percentage Extra must be between 1% and 999% inclusive. Please review.",
       Latin1("La surprime en pourcentage doit être entre 1% et 999% inclusivement. Veuillez vérifier.")},
      {"a rated age of 5 on plan 107 at 40",
       [](GLFDocument* d) {
         // The plan 107 rows fit an upper bound of 44 minus the age. At 40 that is 44 - 40 = 4, so
         // an adjustment of 5 fails with -4.
         d->PokeInt(lfsym::Plan, 107);
         // Rated only builds a setup; the trailing (d) runs it on this document. Without that call
         // the row would change the plan and rate nothing.
         Rated(101, lfsym::RatedAgeAdjustment, lfsym::RatedAgeAdjustmentInYears, 5)(d);
       },
       lfsym::RatedAgeAdjustmentInYears, -4, "Rated Age Adjustment must be between 1 and 4 inclusive . Please review.",
       Latin1("La majoration d'âge doit être entre 1 et 4 inclusivement. Veuillez vérifier.")},
      {"a rated age of 4 on plan 107 at 40",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::Plan, 107);
         // The highest adjustment still accepted at 40, one below the refused 5 of the row before.
         Rated(101, lfsym::RatedAgeAdjustment, lfsym::RatedAgeAdjustmentInYears, 4)(d);
       },
       lfsym::RatedAgeAdjustmentInYears, 0, "", ""},
      {"a rated age on plan 107 at 50",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::Plan, 107);
         d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(50)));
         // At 50 the bound is 44 - 50 = -6, so even an adjustment of 1 is refused. The message
         // then gives -6 as the lower bound too, in place of the usual 1, and so does not print a
         // range that runs backwards.
         Rated(101, lfsym::RatedAgeAdjustment, lfsym::RatedAgeAdjustmentInYears, 1)(d);
       },
       lfsym::RatedAgeAdjustmentInYears, -4, "Rated Age Adjustment must be between -6 and -6 inclusive . Please review.",
       Latin1("La majoration d'âge doit être entre -6 et -6 inclusivement. Veuillez vérifier.")},
  });
}

// The temporary flat extra's duration by the coverage rated.
TEST_F(RatingTest, DurationsByCoverage) {
  const auto term20 = [](int riderYears, int years) {
    // Both year counts are copied, since they are parameters of term20 and gone by the time a case
    // runs its setup.
    return [=](GLFDocument* d) {
      d->PokeInt(lfsym::Term20Duration, riderYears);
      // 107 is a coverage code here, not the plan 107 of the rated-age cases.
      Rated(107, lfsym::TemporaryFlatExtra, lfsym::TemporaryFlatExtraDuration, years)(d);
    };
  };
  // With a rider term of 100, the flat extra may run 100 or 1 to 45 years at age 40, so 46 fails;
  // with a rider term of 20 the limit is 20 and the text no longer mentions 100. The level term to
  // 65 gives 65 - 40 = 25, so 26 fails. The second percentage's duration on the base of plan 109
  // also stops at 45, but its message does not offer 100 as a choice.
  Check({
      {"to maturity on a 20-year term of 100", term20(100, 100), lfsym::TemporaryFlatExtraDuration, 0, "", ""},
      {"45 years on a 20-year term of 100 at 40", term20(100, 45), lfsym::TemporaryFlatExtraDuration, 0, "", ""},
      {"46 years on a 20-year term of 100 at 40", term20(100, 46), lfsym::TemporaryFlatExtraDuration, -4,
       "Duration must be either 100, or between 1 and 45 inclusive.",
       Latin1("La durée doit être 100 ou entre 1 et 45 inclusivement.")},
      {"21 years on a 20-year term of 20", term20(20, 21), lfsym::TemporaryFlatExtraDuration, -4,
       "Duration must be between 1 and 20 inclusive. Please review.",
       Latin1("La durée doit être entre 1 et 20 inclusivement. Veuillez vérifier.")},
      {"13 years on a joint 10-year term of 12",
       [](GLFDocument* d) {
         // The rider's own stored term is the limit for coverage 151: with 12 stored, 13 is the
         // first duration refused.
         d->PokeInt(lfsym::Joint10YearTermDuration, 12);
         Rated(151, lfsym::TemporaryFlatExtra, lfsym::TemporaryFlatExtraDuration, 13)(d);
       },
       lfsym::TemporaryFlatExtraDuration, -4, "Duration must be between 1 and 12 inclusive. Please review.",
       Latin1("La durée doit être entre 1 et 12 inclusivement. Veuillez vérifier.")},
      {"21 years on the base coverage of plan 106",
       [](GLFDocument* d) {
         // No rider term is stored in this row; the limit of 20 goes with the base coverage under
         // plan 106, and 21 is one past it.
         d->PokeInt(lfsym::Plan, 106);
         Rated(101, lfsym::TemporaryFlatExtra, lfsym::TemporaryFlatExtraDuration, 21)(d);
       },
       lfsym::TemporaryFlatExtraDuration, -4, "Duration must be between 1 and 20 inclusive. Please review.",
       Latin1("La durée doit être entre 1 et 20 inclusivement. Veuillez vérifier.")},
      {"a level term to 65 at 40",
       [](GLFDocument* d) { Rated(109, lfsym::TemporaryFlatExtra, lfsym::TemporaryFlatExtraDuration, 26)(d); },
       lfsym::TemporaryFlatExtraDuration, -4, "Duration must be either 100, or between 1 and 25 inclusive.",
       Latin1("La durée doit être 100 ou entre 1 et 25 inclusivement.")},
      {"the second percentage's duration on the base of plan 109 at 40",
       [](GLFDocument* d) { Rated(101, lfsym::PercentageRating2, lfsym::PercentageRating2Duration, 46)(d); },
       lfsym::PercentageRating2Duration, -4, "Duration must be between 1 and 45 inclusive. Please review.",
       Latin1("La durée doit être entre 1 et 45 inclusivement. Veuillez vérifier.")},
  });
}

TEST_F(RatingTest, CoveragesWithoutADurationBound) {
  Base();
  // 300 is far above every limit in the duration table, so a pass shows that coverage 104 has no
  // upper bound at all.
  Rated(104, lfsym::TemporaryFlatExtra, lfsym::TemporaryFlatExtraDuration, 300)(doc_.get());
  EXPECT_EQ(Test(lfsym::TemporaryFlatExtraDuration), 0);
  // Message takes the code as an argument, so a text can be requested for a failure that Test did
  // not report. With no bound to quote, the result is the general text with the field id and the
  // code.
  EXPECT_EQ(Message(lfsym::TemporaryFlatExtraDuration, -4),
            "Validation Error: field " + std::to_string(lfsym::TemporaryFlatExtraDuration) + " Code -4");
}

}  // namespace
