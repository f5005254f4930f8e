// The base coverage and rider amount tests with their messages, English and French.
#include "LFValidFixture.h"
#include "win32/msgbox.h"

namespace {

using CoverageTest = LFMessagesFolder;

// Each case sets up one rider with a value outside its range and gives the code and both messages
// expected for it. The limits in the texts are worked out from the age and the sum insured where
// the rider depends on them.
TEST_F(CoverageTest, PlanBenefitsAndChildUnits) {
  Check({
      {"accidental death above a total of 50,000 at 25",
       [](GLFDocument* d) {
         d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(25)));
         d->PokeDouble(lfsym::BasicSumInsured, 50000);
         d->PokeInt(lfsym::AccidentalDeathBenefit, 1);
         // One over the maximum of 50,000 that applies at 25 with this sum insured.
         d->PokeDouble(lfsym::AccidentalDeathAmount, 50001);
       },
       lfsym::AccidentalDeathAmount, -4,
       "Accidental Death Benefit must be between $10000.00 and $50000.00 inclusive. Please review.",
       Latin1("La garantie décès accidentel doit être entre 10000.00 $ et 50000.00 $ inclusivement. Veuillez vérifier.")},
      {"accidental death at 26 without a sum insured",
       [](GLFDocument* d) {
         d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(26)));
         // A sum insured of 0 does not bring the maximum down to 0: at 26 the benefit may still go
         // up to 300,000.
         d->PokeDouble(lfsym::BasicSumInsured, 0);
         d->PokeInt(lfsym::AccidentalDeathBenefit, 1);
         d->PokeDouble(lfsym::AccidentalDeathAmount, 300001);
       },
       lfsym::AccidentalDeathAmount, -4,
       "Accidental Death Benefit must be between $10000.00 and $300000.00 inclusive. Please review.",
       Latin1("La garantie décès accidentel doit être entre 10000.00 $ et 300000.00 $ inclusivement. Veuillez vérifier.")},
      {"guaranteed insurability under its minimum",
       [](GLFDocument* d) {
         // The maximum in the message is twice this sum, 2 x 40,000 = 80,000, while the minimum is
         // a flat 10,000.
         d->PokeDouble(lfsym::BasicSumInsured, 40000);
         d->PokeInt(lfsym::GuaranteedInsurabilityBenefit, 1);
         d->PokeDouble(lfsym::GuaranteedInsurabilityAmount, 9999);
       },
       lfsym::GuaranteedInsurabilityAmount, -3,
       "Guaranteed Insurability Benefit must be between $10000.00 and $80000.00 inclusive. Please review.",
       Latin1("La garantie d'assurabilité doit être entre 10000.00 $ et 80000.00 $ inclusivement. Veuillez vérifier.")},
      {"one child unit",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::ChildRider, 1);
         // The messages speak of money where the field holds units, at 1,000 a unit: 1 unit falls
         // short of 2,000, and the 21 units of the next case exceed 20,000.
         d->PokeInt(lfsym::ChildRiderUnits, 1);
       }, lfsym::ChildRiderUnits, -3,
       "The amount cannot be less than $2000.", Latin1("Le montant ne peut être inférieur à 2000 $.")},
      {"21 child units",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::ChildRider, 1);
         d->PokeInt(lfsym::ChildRiderUnits, 21);
       }, lfsym::ChildRiderUnits, -4,
       "The amount cannot exceed $20000.", Latin1("Le montant ne peut dépasser 20000 $.")},
      {"level term amount",
       [](GLFDocument* d) {
         d->PokeInt(lfsym::LevelTermTo65Rider, 1);
         d->PokeDouble(lfsym::LevelTermTo65Amount, 9000);
       },
       lfsym::LevelTermTo65Amount, -3,
       "Level Term to 65 Amount must be between $10000.00 and $10000000.00 inclusive. Please review.",
       Latin1("Le montant de la temporaire jusqu'à 65 ans doit être entre 10000.00 $ et 10000000.00 $ inclusivement. "
              "Veuillez vérifier.")},
  });
}

// The plan refusals' own texts, and the guaranteed insurability cap of a participant without a sum insured.
TEST_F(CoverageTest, PlanTextsAndTheBenefitCapWithoutASumInsured) {
  // The id is kept because the rating further down has to go to this same participant.
  const long base = Base();
  doc_->PokeInt(lfsym::Plan, 110);
  EXPECT_EQ(Test(lfsym::Plan), 0) << "the plan 110 greys its own field";
  // A text is chosen by the state of the document as well as by the code: plan 110 together with
  // the deposit gives this refusal, and with the deposit off again the same code finds only the
  // general text.
  doc_->PokeInt(lfsym::CAFDepositChosen, 1);
  EXPECT_EQ(Message(lfsym::Plan, -1), "Level Term to 65 Plan is not available with the CAF deposit option. Please review.");
  French();
  EXPECT_EQ(Message(lfsym::Plan, -1),
            Latin1("Le régime temporaire jusqu'à 65 ans n'est pas offert avec l'option de dépôt au FAC. Veuillez vérifier."));
  // Puts the English texts back after French(); the module is set on the class and not on one
  // validator, so it holds until it is set again.
  GLFValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
  doc_->PokeInt(lfsym::CAFDepositChosen, 0);
  EXPECT_EQ(Message(lfsym::Plan, -1), "Validation Error: field " + std::to_string(lfsym::Plan) + " Code -1");
  // A rated age on the Cartovane plan.
  Rate(base, 101, 3);
  doc_->PokeInt(lfsym::Plan, 104);
  EXPECT_EQ(Message(lfsym::Plan, -1), " Cartovane Plan is not available when a Rated Age Adjustment is applied to a Base Insured.");
  // Without a sum insured the cap is 100,000; twice the sum would give 0, below the minimum.
  doc_->PokeDouble(lfsym::BasicSumInsured, 0);
  EXPECT_EQ(Message(lfsym::GuaranteedInsurabilityAmount, -4),
            "Guaranteed Insurability Benefit must be between $10000.00 and $100000.00 inclusive. Please review.");
}

// The base sum insured under its cap by product line and plan; head office takes any amount but under line 6.
TEST_F(CoverageTest, SumInsuredCaps) {
  const struct {
    int line, plan;
    double amount;
    int code;
    std::string text;
  } cases[] = {
      {16, 111, 2500000, 0, ""},
      {16, 111, 2500001, -4, "Sum Insured Amount must not exceed $ 2500000. Please review."},
      {16, 115, 250001, -4, "Sum Insured Amount must not exceed $ 250000. Please review."},
      {14, 110, 200001, -4, "Sum Insured Amount must not exceed $ 200000. Please review."},
      {6, 106, 5000001, -4, "Sum Insured Amount must not exceed $ 5000000. Please review."},
      {6, 105, 90000000, 0, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.line << " " << row.plan << " " << row.amount);
    Base();
    doc_->PokeInt(lfsym::ProductLine, row.line);
    doc_->PokeInt(lfsym::Plan, row.plan);
    doc_->PokeDouble(lfsym::BasicSumInsured, row.amount);
    EXPECT_EQ(Test(lfsym::BasicSumInsured), row.code);
    // Accepted rows carry an empty text, so the message is asked for only after a refusal.
    if (row.code < 0) {
      EXPECT_EQ(Message(lfsym::BasicSumInsured, row.code), row.text);
    }
  }
  // Under the product file's minimum of the plan: the text states it.
  Base();
  const double least = doc_->SIMinAmount(109);
  // The minimum is read from the product data, not written here; being above 1 keeps the amount
  // poked below positive, so it tests the minimum and not a zero.
  ASSERT_GT(least, 1.0);
  doc_->PokeDouble(lfsym::BasicSumInsured, least - 1);
  EXPECT_EQ(Test(lfsym::BasicSumInsured), -3);
  char expected[128];
  std::snprintf(expected, sizeof expected, "Sum Insured Amount must be at least $ %1.0f. Please review.", least);
  EXPECT_EQ(Message(lfsym::BasicSumInsured, -3), expected);
  info_.m_bHeadOffice = true;
  EXPECT_EQ(Test(lfsym::BasicSumInsured), 0);
  doc_->PokeInt(lfsym::ProductLine, 6);
  doc_->PokeInt(lfsym::Plan, 106);
  doc_->PokeDouble(lfsym::BasicSumInsured, 5000001);
  EXPECT_EQ(Test(lfsym::BasicSumInsured), -4);
  info_.m_bHeadOffice = false;
}

// At 40 the longest term is 45 years, which ends at 85. Both 0 and 46 give the single code -1, 100
// is accepted as a special value, and nothing is checked while the rider is off, as the row with
// 70 shows.
TEST_F(CoverageTest, TermDurations) {
  Base(40);
  GLFDocument* doc = doc_.get();
  const struct {
    int flag, years, code;
  } cases[] = {{0, 70, 0}, {1, 45, 0}, {1, 46, -1}, {1, 0, -1}, {1, 100, 0}};
  for (const auto& row : cases) {
    doc->PokeInt(lfsym::Term10, row.flag);
    doc->PokeInt(lfsym::Term10Duration, row.years);
    EXPECT_EQ(Test(lfsym::Term10Duration), row.code) << row.years;
  }
  EXPECT_EQ(Message(lfsym::Term10Duration, -1), "10 Year R & C Term must be between 1 and 45 inclusive. Please review.");
  // The joint rider counts from the older of the participant and its joint age; its duration is lowered.
  Base(30);
  // The pointer is fetched again because Base may have put another document in doc_.
  doc = doc_.get();
  doc->PokeInt(lfsym::Joint10YearTermRider, 1);
  doc->PokeInt(lfsym::Joint10YearTermOlderAge, 40);
  // Counted from 30 to the same end of 85 the limit would be 55 and these 50 years would pass;
  // counted from the joint age of 40 it is 45, so they fail.
  doc->PokeInt(lfsym::Joint10YearTermDuration, 50);
  EXPECT_EQ(Test(lfsym::Joint10YearTermDuration), -1);
  EXPECT_EQ(Message(lfsym::Joint10YearTermDuration, -1),
            "10 Year R & C Term must be between 1 and 45 inclusive. Please review.");
  // The refusal also corrects the value: the 50 poked above now reads 45, the longest term
  // allowed.
  EXPECT_EQ(doc->PeekInt(lfsym::Joint10YearTermDuration), 45);
  French();
  EXPECT_EQ(Message(lfsym::Joint10YearTermDuration, -1),
            Latin1("La temporaire 10 ans R et T doit être entre 1 et 45 inclusivement. Veuillez vérifier."));
}

// Two child riders changing their kind: the conversion is told once, with its caption, and accepted.
TEST_F(CoverageTest, ChildRiderKindConversion) {
  const long id = Base(40);
  GLFDocument* doc = doc_.get();
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(id);
  set->PokeInt(lfsym::ChildRider, 1);
  // The record is flushed before Add brings in the second participant, so that the rider is stored
  // on the first.
  set->Flush();
  Add({.base = 0, .other = 1, .age = 10});
  set->GoBottom();
  set->PokeInt(lfsym::ChildRider, 1);
  set->Flush();
  doc->PokeInt(lfsym::ChildRider, 1);
  // The kept option 1 differs from the new option 2, and this difference is what calls for the
  // conversion.
  doc->PokeInt(lfsym::ChildRiderOptionKept, 1);
  doc->PokeInt(lfsym::ChildRiderOption, 2);
  auto& boxes = pln::HeadlessBoxes();
  // The list of boxes is shared and not owned by this test, so it is emptied first to make the
  // count below its own.
  boxes.Clear();
  EXPECT_EQ(Test(lfsym::ParticipantField16121), 0);
  // An assertion that stops the test, since the next lines read the first box and there must be
  // one.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "All Children's Protection Riders will be converted to Enhanced protection.");
  EXPECT_EQ(boxes.Shown()[0].caption, "Warning");
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOptionKept), 2);
  // The kept option is now 2 like the new one, so the second participant field finds nothing to
  // convert and shows no further box.
  EXPECT_EQ(Test(lfsym::ParticipantField16122), 0);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  boxes.Clear();
}

}  // namespace
