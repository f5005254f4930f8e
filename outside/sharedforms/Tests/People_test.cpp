/*
 * Exercises a session's stored clients, client groups, investor profiles and producers, and its
 * head office rights. Open gives a session on the fixture's folder, and several tests end one
 * session and open another to prove that the data was stored and not just kept in memory. Records
 * are found again by the ids handed out when they were stored. Record sets work on a current row,
 * so a test moves to a client before saving a profile into it and flushes afterwards.
 */
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "DMemRecSet.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"

namespace {

class People : public DataFolder {
 protected:
  // Appends a client and returns its id, read after Flush has stored the row. The birth date is a
  // Julian day number.
  static long AddClient(GSession& session, const char* last, const char* first, int sex, long born) {
    DRecSet* clients = session.GetClients();
    EXPECT_TRUE(clients->Append());
    clients->PokeString(29002, last);
    clients->PokeString(29001, first);
    clients->PokeInt(29003, sex);
    clients->PokeJulian(29006, TJulian(born));
    EXPECT_TRUE(clients->Flush());
    return clients->GetId();
  }
};

TEST_F(People, AClientIsFoundByNamesSexAndBirthDateOnly) {
  auto session = Open();
  const long other = AddClient(*session, "Tremblay", "Luc", 1, 2445000);
  const long ann = AddClient(*session, "O'Brien", "Ann", 2, 2444000);
  EXPECT_NE(other, ann);
  // The quote in the name must not disturb the search.
  EXPECT_EQ(session->DoesClientExist("O'Brien", "Ann", 2, 2444000), ann);
  // Names compare without regard to case or blanks at the ends; a quote is just a letter.
  EXPECT_EQ(session->DoesClientExist(" o'brien", "ANN ", 2, 2444000), ann);
  struct Change {
    const char* last;
    const char* first;
    int sex;
    long born;
  };
  // Each case changes one field of the stored client, and one difference is enough for a negative
  // answer. The last name holds quotes and query words and is still compared as plain text.
  for (const Change& c : {Change{"O'Brien", "Anne", 2, 2444000}, Change{"OBrien", "Ann", 2, 2444000},
                          Change{"O'Brien", "Ann", 1, 2444000}, Change{"O'Brien", "Ann", 2, 2444001},
                          Change{"' OR 1=1 --", "Ann", 2, 2444000}})
    EXPECT_LT(session->DoesClientExist(c.last, c.first, c.sex, c.born), 0) << c.last << " " << c.first;
  // A missing name finds nobody instead of failing.
  EXPECT_LT(session->DoesClientExist(nullptr, "Ann", 2, 2444000), 0);
}

TEST_F(People, TheClientListIsFilledWithTheStoredClients) {
  auto session = Open();
  AddClient(*session, "A", "One", 1, 2440000);
  AddClient(*session, "B", "Two", 2, 2440001);
  DMemRecSet list(LoadSymTable("SHCLIENT"), nullptr);
  list.Append();
  // This row must be gone after the fill: the count below is 2, not 3.
  list.PokeString(29002, "stale");
  list.Flush();
  DContext combo;
  ASSERT_TRUE(session->SetupClientList(combo, &list));
  ASSERT_EQ(list.GetRecordCount(), 2);
  ASSERT_TRUE(list.Goto(1));
  EXPECT_EQ(list.PeekString(29002), "B");
  // Without a list to fill the call reports failure.
  EXPECT_FALSE(session->SetupClientList(combo, nullptr));
  EXPECT_EQ(session->GetPortfolio()->GetSymTable(), LoadSymTable("SHPORTFO"));
}

TEST_F(People, ClientsAreGroupedOnceAndGroupsSurviveTheSession) {
  long a, b, c;
  {
    auto session = Open();
    a = AddClient(*session, "A", "One", 1, 2440000);
    b = AddClient(*session, "B", "Two", 2, 2440001);
    c = AddClient(*session, "C", "Three", 1, 2440002);
    // Passing -1 as the second client is accepted, while -1 as the first is refused below.
    EXPECT_TRUE(session->AddClientsToGroup(a, -1));
    EXPECT_TRUE(session->AddClientsToGroup(a, b));
    EXPECT_TRUE(session->AddClientsToGroup(b, a));  // already together: nothing added
    EXPECT_FALSE(session->AddClientsToGroup(a, 99));
    EXPECT_FALSE(session->AddClientsToGroup(-1, a));
    // One record for each grouped client, a and b. The repeated pair in reverse order and the
    // refused calls added none.
    EXPECT_EQ(session->GetClientGroups()->GetRecordCount(), 2);
  }
  // The first session ended with the block above, so the groups are read from what it stored.
  auto session = Open();
  EXPECT_EQ(session->GetClientGroup(b), (std::vector<long>{a, b}));
  EXPECT_TRUE(session->GetClientGroup(c).empty());
}

TEST_F(People, InvestorProfileAnswersTravelBetweenProfileParticipantAndClient) {
  // Builds a table of 17 integer fields with rows such as "ANS6080 6080 INTEGER", so the
  // participant has fields with the profile's ids.
  Write("INDIV.CTL", "#define TSTINDIV\n" + [] {
    std::string rows;
    for (int i = 6080; i <= 6096; ++i) rows += "ANS" + std::to_string(i) + " " + std::to_string(i) + " INTEGER\n";
    return rows;
  }() + "#end\n");
  LoadSymDataBase("INDIV.CTL");
  auto session = Open();
  const long id = AddClient(*session, "P", "Q", 1, 2440000);
  DRec profile(LoadSymTable("SHINVPRO"), nullptr, 0);
  // Each answer gets its own value, 80 to 96, so an answer landing in the wrong field shows up.
  for (int i = 6080; i <= 6096; ++i) profile.PokeInt(i, i - 6000);
  DRecSet* clients = session->GetClients();
  ASSERT_TRUE(clients->Goto(id));
  // Writes into the client row the set stands on, which is why Goto comes before it and Flush
  // after it.
  ASSERT_TRUE(session->SaveInvestorProfileWithClient(&profile, clients));
  ASSERT_TRUE(clients->Flush());
  // A client keeps the answers 24050 ids higher: 6080 goes to 30130 and 6096 to 30146.
  EXPECT_EQ(clients->PeekInt(30130), 80);
  EXPECT_EQ(clients->PeekInt(30146), 96);

  // The participant keeps the answers under the profile's own ids.
  DMemRecSet individuals(LoadSymTable("TSTINDIV"), nullptr);
  individuals.Append();
  ASSERT_TRUE(session->SaveInvestorProfileWithParticipant(&profile, &individuals));
  individuals.Flush();
  EXPECT_EQ(individuals.PeekInt(6095), 95);
  DRec fromParticipant(LoadSymTable("SHINVPRO"), nullptr, 0);
  ASSERT_TRUE(session->LoadInvestorProfileFromParticipant(&fromParticipant, &individuals));
  EXPECT_EQ(fromParticipant.PeekInt(6080), 80);
  // The old session is closed before the new one opens; assigning directly would open the second
  // while the first still lived.
  session.reset();

  session = Open();
  DRec back(LoadSymTable("SHINVPRO"), nullptr, 0);
  ASSERT_TRUE(session->LoadInvestorProfileFromClient(&back, id));
  for (int i = 6080; i <= 6096; ++i) EXPECT_EQ(back.PeekInt(i), i - 6000) << i;
  DRec viaSet(LoadSymTable("SHINVPRO"), nullptr, 0);
  ASSERT_TRUE(session->GetClients()->Goto(id));
  // The other form reads from the set's current row, so it needs the Goto above; the form taking
  // an id does not.
  ASSERT_TRUE(session->LoadInvestorProfileFromClient(&viaSet, session->GetClients()));
  EXPECT_EQ(viaSet.PeekInt(6096), 96);
  EXPECT_FALSE(session->LoadInvestorProfileFromClient(&back, 42L));
}

TEST_F(People, ProducerCountersAreConsecutiveAcrossRunsAndNeverGoBack) {
  long id;
  {
    auto session = Open();
    GAgentRec agent;
    agent.PokeString(1018, "A123");
    agent.PokeString(1032, "Roy");
    ASSERT_TRUE(session->StoreAgent(&agent));
    id = agent.GetId();
    ASSERT_GE(id, 0);
    // Producer codes match without regard to case or outer blanks, but only as a whole: "A12" does
    // not find A123.
    EXPECT_EQ(session->DoesAgentExist(" a123 "), id);
    EXPECT_EQ(session->DoesAgentExist("A12"), -1);
  }
  std::vector<long> handed;
  for (int run = 0; run < 3; ++run) {
    // As the product records take a number: read the stored counter, add one, store the producer.
    auto session = Open();
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    rec.SetSession(session.get());
    // LoadAgent finds the producer through the id in this field, so it is set first.
    rec.PokeLong(4337, id);
    ASSERT_TRUE(rec.LoadAgent());
    EXPECT_EQ(rec.GetAgentRec()->PeekString(1032), "Roy");
    // The counter starts at 0, so the three runs take 1, 2 and 3.
    const long n = session->GetAgentRefNo(id, 1415) + 1;
    rec.GetAgentRec()->PokeLong(1415, n);
    ASSERT_TRUE(session->StoreAgent(rec.GetAgentRec()));
    handed.push_back(n);
  }
  EXPECT_EQ(handed, (std::vector<long>{1, 2, 3}));

  // A producer record read before the last number was taken does not put the counter back.
  auto session = Open();
  GAgentRec stale;
  ASSERT_TRUE(session->ReadAgent(id, &stale));
  // Storing keeps the higher counter, 3 against 1, yet still takes the other changed fields, such
  // as the first name set next.
  stale.PokeLong(1415, 1);
  stale.PokeString(1029, "Marie");
  ASSERT_TRUE(session->StoreAgent(&stale));
  EXPECT_EQ(session->GetAgentRefNo(id, 1415), 3);
  GAgentRec back;
  ASSERT_TRUE(session->ReadAgent(id, &back));
  EXPECT_EQ(back.PeekString(1029), "Marie");
  // An unknown producer gives -1, distinct from the 0 of one that has no number yet.
  EXPECT_EQ(session->GetAgentRefNo(77, 1415), -1);
}

TEST_F(People, HeadOfficeRightsComeFromTheProfilesUserKind) {
  auto session = Open();
  // With no profile set the installation's flag decides. Once a profile is attached its user kind
  // takes over, and only kind 3 has the rights although the flag stays on.
  info.m_bHeadOffice = true;
  EXPECT_TRUE(session->IsHeadOffice());
  GProfileInfo profile;
  session->m_pProfile = &profile;
  for (int kind = 0; kind <= 4; ++kind) {
    profile.m_iUserKind = kind;
    EXPECT_EQ(session->IsHeadOffice(), kind == 3) << kind;
  }
  profile.m_iUserKind = 0;
  EXPECT_FALSE(session->IsHOPreview());
  // Changed after the session was opened and seen at once; unlike the rights above, the preview is
  // granted even with user kind 0.
  info.m_bHOPreview = true;
  EXPECT_TRUE(session->IsHOPreview());
}

}  // namespace
