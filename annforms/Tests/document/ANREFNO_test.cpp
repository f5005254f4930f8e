// Reference numbers: the sequence by day and second, distinct for proposals of one second; the producer's prefix;
// the external number numbered once, and put back when the save fails.
#include "ANFixture.h"

namespace {

class ANRefNo : public ANFolder {
 protected:
  GANDocument* New() {
    GANDocument* doc = Doc();
    EXPECT_TRUE(doc->CreateProposalRec(9));
    doc->PokeInt(allsym::ProductType, 9);
    WithProducer(doc);
    doc->GetAN()->UpdatePropAgent();
    return doc;
  }
  static std::string Sequence(GANDocument* doc) { return doc->PeekString(ansym::ReferenceNumber).substr(7); }
};

TEST_F(ANRefNo, SequenceOfTheDayAndSecond) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* sequence;
  } cases[] = {{2026, 1, 1, 0, 0, 0, "MKAA"}, {2028, 12, 31, 23, 59, 59, "LJFPTT"}};
  for (const Case& c : cases) {
    pln::SetClock(pln::LocalInstant(c.year, c.month, c.day, c.hour, c.minute, c.second), false);
    // A new proposal is numbered when it is made.
    GANDocument* doc = New();
    EXPECT_EQ(doc->PeekString(ansym::ReferenceNumber), std::string("100245-") + c.sequence);
    EXPECT_EQ(doc->PeekString(ansym::ExternalReferenceNumber), "100245-0000000");
    EXPECT_EQ(doc->PeekString(ansym::RateMacCode).size(), 16u);
  }
}

// The clock stands still: every proposal of the run is made in the same second.
TEST_F(ANRefNo, ProposalsOfOneSecondGetDifferentSequences) {
  pln::SetClock(pln::LocalInstant(2026, 3, 10, 9, 30, 0), false);
  GANDocument* first = New();
  first->CreateReferenceNumber();
  ASSERT_TRUE(first->Save());
  const std::string a = Sequence(first);
  GANDocument* second = New();
  second->CreateReferenceNumber();
  const std::string b = Sequence(second);
  GANDocument* third = New();
  third->CreateReferenceNumber();
  EXPECT_NE(a, b);
  EXPECT_NE(b, Sequence(third));
  EXPECT_NE(a, Sequence(third));
  EXPECT_EQ(a.size(), 6u);
}

TEST_F(ANRefNo, ANewProducerKeepsTheSequence) {
  GANDocument* doc = New();
  doc->CreateReferenceNumber();
  const std::string sequence = Sequence(doc);
  const std::string code = doc->PeekString(ansym::RateMacCode);
  doc->PokeLong(ansym::ProducerNumberProposal, 42);
  doc->UpdateReferenceNumber();
  EXPECT_EQ(doc->PeekString(ansym::ReferenceNumber), "000042-" + sequence);
  EXPECT_NE(doc->PeekString(ansym::RateMacCode), code);
}

TEST_F(ANRefNo, SavingTwiceNumbersTheExternalReferenceOnce) {
  GANDocument* doc = New();
  doc->CreateReferenceNumber();
  const long before = Session()->GetAgentRefNo(0, allsym::ProposalCounter);
  ASSERT_TRUE(doc->Save());
  const std::string numbered = doc->PeekString(ansym::ExternalReferenceNumber);
  EXPECT_EQ(numbered, "100245-1" + std::string(6 - std::to_string(before + 1).size(), '0') + std::to_string(before + 1));
  ASSERT_TRUE(doc->Save());
  EXPECT_EQ(doc->PeekString(ansym::ExternalReferenceNumber), numbered);
  EXPECT_EQ(Session()->GetAgentRefNo(0, allsym::ProposalCounter), before + 1);
}

TEST_F(ANRefNo, AFailedSaveLeavesTheExternalReferenceUnnumbered) {
  GANDocument* doc = New();
  doc->CreateReferenceNumber();
  const long before = Session()->GetAgentRefNo(0, allsym::ProposalCounter);
  doc->PokeString(allsym::ClientName, "kept");
  std::filesystem::remove_all(path_ + "/data");  // nothing can be stored any more
  EXPECT_FALSE(doc->Save());
  EXPECT_EQ(doc->PeekString(ansym::ExternalReferenceNumber), "100245-0000000");
  EXPECT_EQ(doc->PeekString(allsym::ClientName), "kept");
  // The counter the failed save took is not handed out again.
  EXPECT_GE(Session()->GetAgentRefNo(0, allsym::ProposalCounter), before);
  EXPECT_NE(doc->GetAN()->IncrementAgentRefNo(), before);
}
}  // namespace
