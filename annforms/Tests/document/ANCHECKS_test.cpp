// What the comprehensive sheet asks before it closes: the premiums, the lump sums and the guarantees a proposal
// needs, and how many amounts it solves for.
#include <string>

#include "ANFixture.h"

namespace {

class ANChecks : public ANFolder {
 protected:
  GANDocument* Quote() {
    GANDocument* doc = NewProposal(9);
    doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
    return doc;
  }
  // The prime annuitant is 85 on the premium date, and no guarantee slot is in use.
  static void OldWithoutGuarantee(GANDocument* doc) {
    doc->PokeJulian(ansym::PrimeBirthDate, AdjustJulianByModPeriods(doc->PeekJulian(ansym::PremiumDate), -85, 1));
    doc->DeleteGuarantees();
    doc->PokeInt(ansym::GuarInUse1, 0);
  }
};

TEST_F(ANChecks, PremiumsLumpSumsAndGuarantees) {
  GANDocument* doc = Quote();
  std::string messages;
  int solves = 0;
  // A premium entered and an income solved for: one solve, nothing missing.
  doc->CheckPremiums(messages, solves);
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, "");
  EXPECT_EQ(solves, 1);
  // Multiple premiums without a premium row: said, and no solve counted.
  doc->PokeInt(ansym::MultiplePremiums, 1);
  doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
  doc->GetAN()->GetPremiums()->Zap();
  messages.clear();
  solves = 0;
  doc->CheckPremiums(messages, solves);
  EXPECT_EQ(messages, doc->ControlText(14110));
  EXPECT_EQ(solves, 0);
  // A lump sum solved for with the two guarantee columns of the producer.
  DMemRecSet* lumps = doc->GetAN()->GetLumpSums();
  lumps->Append();
  doc->GetAN()->SetupLumpSumDefaults(*lumps);
  lumps->PokeInt(ansym::LumpSumAmtKind, antc::ANAMOUNTKINDS::SolveFor);
  lumps->Flush();
  messages.clear();
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, doc->ControlText(14109));
  EXPECT_EQ(solves, 2);
  // Lump sums chosen and none given.
  lumps->Zap();
  doc->PokeInt(ansym::LumpSums, 1);
  messages.clear();
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, doc->ControlText(14108));
}

TEST_F(ANChecks, AnOldSingleLifeNeedsAGuaranteeOutsideTheHeadOffice) {
  Session(false);
  GANDocument* doc = Quote();
  OldWithoutGuarantee(doc);
  std::string messages;
  int solves = 0;
  doc->CheckNonStruct(messages, solves);
  const long last = doc->GetLastPremiumDate();
  char expected[512];
  std::snprintf(expected, sizeof expected, doc->ControlText(14136).c_str(), GetMonthNumFromJulian(last),
                GetDayFromJulian(last), GetYearFromJulian(last), 85);
  EXPECT_EQ(messages, expected);
  EXPECT_NE(messages.find("85"), std::string::npos);
  // A term certain without a guarantee is said instead.
  doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TermCertain);
  messages.clear();
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, doc->ControlText(14129));
}

TEST_F(ANChecks, TheHeadOfficeMayQuoteAnOldSingleLifeWithoutGuarantee) {
  Session(true);
  GANDocument* doc = Quote();
  OldWithoutGuarantee(doc);
  std::string messages;
  int solves = 0;
  doc->CheckNonStruct(messages, solves);
  EXPECT_EQ(messages, "");
}

}  // namespace
