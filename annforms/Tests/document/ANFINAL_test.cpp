// Final quotations and the rate code.
#include <fstream>

#include "ANFixture.h"
#include "XOVMac.h"

namespace {

class ANFinal : public ANFolder {
 protected:
  // Doc() destroys the previous document, so a pointer from an earlier call dangles after the next
  // one.
  GANDocument* New(int product = 9) {
    GANDocument* doc = Doc();
    EXPECT_TRUE(doc->CreateProposalRec(product));
    doc->PokeInt(allsym::ProductType, product);
    return doc;
  }
};

// For product 9, CQPPAndOAS is refused quarterly but accepted monthly. For product 8, a bridge of
// 500 is refused even monthly once it has a start date, while product 11 passes with one.
TEST_F(ANFinal, WhatTheBackOfficeCannotTake) {
  struct Case {
    int product;
    double bridge;
    bool bridgeDate;
    int integration, frequency;
    bool unable;
  } cases[] = {{9, 0.0, true, antc::ANINTEGRATION::None, antc::ANFREQUENCIES::Quarterly, false},
               {9, 0.0, false, antc::ANINTEGRATION::CQPPAndOAS, antc::ANFREQUENCIES::Quarterly, true},
               {9, 0.0, false, antc::ANINTEGRATION::CQPPAndOAS, antc::ANFREQUENCIES::Monthly, false},
               {8, 500.0, true, antc::ANINTEGRATION::None, antc::ANFREQUENCIES::Monthly, true},
               {8, 500.0, false, antc::ANINTEGRATION::None, antc::ANFREQUENCIES::Monthly, false},
               {11, 500.0, true, antc::ANINTEGRATION::Oas, antc::ANFREQUENCIES::Yearly, false}};
  for (const Case& c : cases) {
    GANDocument* doc = New(c.product);
    doc->PokeDouble(ansym::BridgeAmt, c.bridge);
    doc->PokeJulian(ansym::BridgeStartDate, c.bridgeDate ? Date(2027, 1, 1) : TJulian::NoDate);
    doc->PokeInt(ansym::IntegrationType, c.integration);
    doc->PokeInt(ansym::Frequency, c.frequency);
    EXPECT_EQ(doc->UnableToSubmitAPV(), c.unable) << c.product << " " << c.integration << " " << c.frequency;
  }
}

TEST_F(ANFinal, FinalQuotationFollowsWhatCanBeSubmitted) {
  // False has to come first: the first New() creates the session, and Session()'s default argument
  // then writes false into info_. The second pass reuses that session, so the true set here
  // survives.
  for (bool headOffice : {false, true}) {
    info_.m_bHeadOffice = headOffice;
    GANDocument* doc = New();
    doc->PokeInt(ansym::FinalQuotation, 1);
    doc->PokeInt(ansym::FinalQuotationShown, 1);
    doc->PokeInt(ansym::IntegrationType, antc::ANINTEGRATION::Oas);
    doc->PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Yearly);
    doc->ResetFinalQuote();
    EXPECT_EQ(doc->PeekInt(ansym::FinalQuotation), 0);
    EXPECT_EQ(doc->PeekInt(ansym::FinalQuotationShown), 0);
    // The quotation is withdrawn in both sessions, but only the head office gets the reason
    // recorded.
    EXPECT_EQ(doc->PeekInt(ansym::UnableToSubmit), headOffice ? 1 : 0);
    // Monthly payment lifts the obstacle, and with the at-load flag set the reset raises both
    // flags from 0 back to 1.
    doc->PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Monthly);
    doc->PokeInt(ansym::FinalQuotationAtLoad, 1);
    doc->ResetFinalQuote();
    EXPECT_EQ(doc->PeekInt(ansym::FinalQuotation), 1);
    EXPECT_EQ(doc->PeekInt(ansym::FinalQuotationShown), 1);
  }
}

// The rate code against msgkit's fixed vectors: the rate text followed by the reference padded to 15 characters,
// keyed by the padded reference's last six characters reversed.
TEST_F(ANFinal, RateCodeOfTheFixedVectors) {
  std::ifstream in(std::string(PLN_MSGKIT_FIXTURES) + "/macvectors.txt");
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    const std::string text = line.substr(0, a), code = line.substr(b + 1);
    // Fatal, because size() - 15 is unsigned and would wrap on a shorter text.
    ASSERT_GE(text.size(), 15u);
    std::string reference = text.substr(text.size() - 15);
    // The padding stands on the left; the document gets the bare reference and must pad it again
    // itself to reach the code.
    reference.erase(0, reference.find_first_not_of(' '));
    GANDocument* doc = New();
    doc->PokeString(ansym::TextOfTheInterestRateUsed, text.substr(0, text.size() - 15).c_str());
    doc->PokeString(ansym::ReferenceNumber, reference.c_str());
    doc->SetRateMacCode();
    EXPECT_EQ(doc->PeekString(ansym::RateMacCode), code) << reference;
    // Unpadded the reference signs another text.
    char out[17];
    std::string unpadded = text.substr(0, text.size() - 15) + reference;
    char key[8];
    std::string padded = text.substr(text.size() - 15);
    // The key still comes from the padded reference, so a different code can only be due to the
    // text.
    XOVgetKeyMAC(padded.data(), key, 6);
    XOVHashMac(unpadded.data(), static_cast<unsigned>(unpadded.size()), key, 6, out);
    // A reference of the full 15 characters has no padding, so both texts would be equal.
    if (reference.size() < 15) {
      EXPECT_NE(std::string(out), code) << reference;
    }
    ++count;
  }
  // A vector file that can't be opened leaves the count at 0 and fails here instead of passing
  // unchecked.
  EXPECT_GE(count, 3);
}
}  // namespace
