// The critical-illness rider tests with their messages, English and French.
#include "LFValidFixture.h"

namespace {

using CriticalIllnessTest = LFMessagesFolder;

// Each case holds a name, a set-up of the document, the field to test, the expected code and the
// message in both languages. Code -3 means under the minimum, -4 over the maximum, and 0 accepted,
// with empty texts. The values mostly sit one step outside a limit.
TEST_F(CriticalIllnessTest, AmountsDurationsChildRiderAndUnits) {
  Check({
      {"a CI amount under its minimum",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::Ci10, 1);
         // The amount has the symbol number right after its rider's switch, so this relies on the
         // two staying adjacent.
         d->PokeDouble(lfsym::Ci10 + 1, 24999);
       },
       lfsym::Ci10 + 1, -3, "CI Amount must be between $25000.00 and $2500000.00 inclusive. Please review.",
       Latin1("Le montant MG doit être entre 25000.00 $ et 2500000.00 $ inclusivement. Veuillez vérifier.")},
      {"a CI amount above its maximum",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::CI75Enhanced, 1);
         d->PokeDouble(lfsym::CI75Enhanced + 1, 2500001);
       },
       lfsym::CI75Enhanced + 1, -4, "CI Amount must be between $25000.00 and $2500000.00 inclusive. Please review.",
       Latin1("Le montant MG doit être entre 25000.00 $ et 2500000.00 $ inclusivement. Veuillez vérifier.")},
      {"a CI duration at 60",
       [](GLFDocument* d) {
         d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(60)));
         d->PokeInt(lfsym::Ci10, 1);
         // One year over the maximum of 15 for this age; the next case, with 15, lands on the
         // limit and passes.
         d->PokeInt(lfsym::CI10Duration, 16);
       },
       lfsym::CI10Duration, -4, "Duration must be between 1 and 15 inclusive. Please review.",
       Latin1("La durée doit être entre 1 et 15 inclusivement. Veuillez vérifier.")},
      {"a CI duration of 15 at 60",
       [](GLFDocument* d) {
         d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(60)));
         d->PokeInt(lfsym::Ci10, 1);
         d->PokeInt(lfsym::CI10Duration, 15);
       },
       lfsym::CI10Duration, 0, "", ""},
      // A base sum insured of 240,000 leaves 10,000 of the child rider, under its minimum: every amount fails.
      {"the child rider of a base insured",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::ProductLine, 16);
         // The rider's maximum is what this sum leaves of 250,000, so 250,000 - 240,000 = 10,000.
         // The 50,000 asked for equals the minimum, which is why the code is -4 and not -3.
         d->PokeDouble(lfsym::BasicSumInsured, 240000);
         d->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 1);
         d->PokeDouble(lfsym::ChildCIAmount, 50000);
       },
       lfsym::ChildCIAmount, -4,
       "Guardona Child Rider Amount must be between $50000.00 and $10000.00 inclusive. Please review.",
       Latin1("Le montant de l'avenant Guardona pour enfant doit être entre 50000.00 $ et 10000.00 $ inclusivement. "
              "Veuillez vérifier.")},
      {"the child rider under line 17",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::ProductLine, 17);
         d->PokeDouble(lfsym::BasicSumInsured, 240000);
         d->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 1);
         d->PokeDouble(lfsym::ChildCIAmount, 49999);
       },
       lfsym::ChildCIAmount, -3,
       "Guardona Child Rider Amount must be between $50000.00 and $250000.00 inclusive. Please review.",
       Latin1("Le montant de l'avenant Guardona pour enfant doit être entre 50000.00 $ et 250000.00 $ "
              "inclusivement. Veuillez vérifier.")},
      {"units above 20 for a large cover",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::ProductLine, 16);
         // The units allowed grow with the cover up to a ceiling of 20. At one unit per 10,000
         // this cover would give 200, so the ceiling applies; the 60,000 of the next case gives 6,
         // and 7 units fail.
         d->PokeDouble(lfsym::BasicSumInsured, 2000000);
         d->PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 1);
         d->PokeInt(lfsym::MultipleChildrenUnits, 21);
       },
       lfsym::MultipleChildrenUnits, -4,
       "Guardona Multiple Children Rider units must be between 1 and 20 inclusive. Please review.",
       Latin1("Le nombre d'unités de l'avenant Guardona pour enfants multiples doit être entre 1 et 20 "
              "inclusivement. Veuillez vérifier.")},
      {"units above the cover's",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::ProductLine, 16);
         d->PokeDouble(lfsym::BasicSumInsured, 60000);
         d->PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 1);
         d->PokeInt(lfsym::MultipleChildrenUnits, 7);
       },
       lfsym::MultipleChildrenUnits, -4,
       "Guardona Multiple Children Rider units must be between 1 and 6 inclusive. Please review.",
       Latin1("Le nombre d'unités de l'avenant Guardona pour enfants multiples doit être entre 1 et 6 "
              "inclusivement. Veuillez vérifier.")},
  });
}

// The same amount of 3,000,000 is refused first, then accepted for two separate reasons: the head
// office flag, and the rider being off.
TEST_F(CriticalIllnessTest, HeadOfficeTakesAnyAmountAndRidersOffAreNotTested) {
  Base();
  doc_->PokeInt(lfsym::Ci10, 1);
  doc_->PokeDouble(lfsym::Ci10 + 1, 3000000);
  EXPECT_EQ(Test(lfsym::Ci10 + 1), -4);
  info_.m_bHeadOffice = true;
  EXPECT_EQ(Test(lfsym::Ci10 + 1), 0);
  // The flag has to go down before the rider is turned off, or the 0 below could still come from
  // head office.
  info_.m_bHeadOffice = false;
  doc_->PokeInt(lfsym::Ci10, 0);
  EXPECT_EQ(Test(lfsym::Ci10 + 1), 0);
  // This test never turns the child rider on, so no text applies to the code and the message falls
  // back to the field and code numbers.
  EXPECT_EQ(Message(lfsym::ChildCIAmount, -3), "Validation Error: field " + std::to_string(lfsym::ChildCIAmount) + " Code -3");
}

}  // namespace
