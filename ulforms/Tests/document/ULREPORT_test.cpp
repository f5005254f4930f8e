/*
 * Checks what the document offers for printing: class names in the report templates, flags that
 * UpdateReportFlags derives from the participants, and the answers of IsReportAvailable and
 * IsColAvailable. The wording test reads the sample sources directly, while the others add
 * participants through the fixture and query the document. The profile tests compare the owner's
 * investor profile with a client stored in the session, so both records have to be written before
 * the question is asked. Several tests park p_ on another participant first, because a query must
 * put the cursor back where it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ULFixture.h"
#include "allsym.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

class Reports : public ULProposal {};

// A file that can't be opened yields an empty string, not an error, so a wrong path shows up as
// missing lines or as a row count of zero.
std::string ReadSample(const std::string& name) {
  std::ifstream in(std::string(PLN_SAMPLE_SOURCE) + "/src/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The documents name a life's class as the screens do: each adult class of the code table (3 to 7, the engine's
// standard classes 1 to 5) under its own name in both languages, in every universal-life ziruruvition.
TEST(ReportWording, TheClassesPrintUnderTheirScreenNames) {
  const std::string table = ReadSample("ULTCC.TCC");
  // Captures the class code and its two quoted names; the [3-7] keeps other codes out of the count
  // below.
  const std::regex row("RISK_[A-Z0-9]+ ([3-7]) \"([^\"]*)\" \"([^\"]*)\"");
  int rows = 0;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it, ++rows) {
    // The templates use the engine's numbering, two lower than the table's: code 3 is looked up as
    // 1 and code 7 as 5.
    const int standard = std::stoi((*it)[1]) - 2;
    for (const char* report : {"1", "101"}) {
      // The first quoted name belongs to the .RPT template and the second to the .FRC one.
      for (auto [suffix, name] : {std::pair{".RPT", (*it)[2].str()}, {".FRC", (*it)[3].str()}}) {
        const std::string line = "@IF(PERSON.STDRISKCLASS = " + std::to_string(standard) + ", @ASSIGN(class, \"" + name + "\"))";
        EXPECT_NE(ReadSample(std::string("reports/") + report + suffix).find(line), std::string::npos)
            << report << suffix << " lacks " << line;
      }
    }
  }
  // Without this count an empty or reformatted table would match nothing and the test would pass
  // with no line compared.
  EXPECT_EQ(rows, 5);
}

TEST_F(Reports, TheCriticalIllnessFlagsComeFromTheRiders) {
  const long first = Add(1, 0, 1, 40);
  const long second = Add(0, 1, 0, 40);
  // The rider sits on the second participant while the cursor waits on the first, so the flag can
  // only come from a walk over the participants that ends by restoring the position.
  Set(second, ulsym::Rider6651, 1);
  ASSERT_TRUE(p_->Goto(first));
  doc_->UpdateReportFlags();
  EXPECT_EQ(p_->GetIndex(), first);
  EXPECT_EQ(doc_->PeekInt(ulsym::ReportFlag5858), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::ReportFlag6654), 0);
  for (int flag : {ulsym::ReportFlag6010, ulsym::ReportFlag6011, ulsym::ReportFlag6012, ulsym::ReportFlag6661, ulsym::ReportFlag5857, ulsym::ReportFlag5859, ulsym::ReportFlag5860, ulsym::ReportFlag6023, ulsym::ReportFlag6024, ulsym::ReportFlag6025, ulsym::ReportFlag6165, ulsym::ReportFlag6166})
    EXPECT_EQ(doc_->PeekInt(flag), 0) << flag;
  EXPECT_TRUE(doc_->IsReportAvailable(309));
  EXPECT_FALSE(doc_->IsReportAvailable(310));
  // Moving the choice from one rider to the other must also clear the earlier flag: the update
  // recomputes the flags and doesn't just add to them. Report 309 gives way to 310.
  Set(second, ulsym::Rider6651, 0);
  Set(first, ulsym::MultipleChildrenCIRider, 1);
  doc_->UpdateReportFlags();
  EXPECT_EQ(doc_->PeekInt(ulsym::ReportFlag5858), 0);
  EXPECT_FALSE(doc_->IsReportAvailable(309));
  EXPECT_TRUE(doc_->IsReportAvailable(310));
}

TEST_F(Reports, FixedAndFlaggedReports) {
  doc_->UpdateReportFlags();
  for (int never : {2, 3, 8, 12, 13, 236, 243, 251, 285, 288, 292, 297, 299, 306, 308, 309, 310})
    EXPECT_FALSE(doc_->IsReportAvailable(never)) << never;
  for (int always : {1, 4, 237, 242, 289, 298, 307, 332, 335})
    EXPECT_TRUE(doc_->IsReportAvailable(always)) << always;
  doc_->PokeInt(ulsym::Report235Chosen, 0);
  EXPECT_FALSE(doc_->IsReportAvailable(235));
  doc_->PokeInt(ulsym::Report235Chosen, 1);
  EXPECT_TRUE(doc_->IsReportAvailable(235));
  // Programs 4 and 5 open reports 333 and 334; 0 to 3 keep them closed.
  for (int program : {0, 1, 2, 3, 4, 5}) {
    doc_->PokeInt(ulsym::Program, program);
    EXPECT_EQ(doc_->IsReportAvailable(333), program >= 4) << program;
    EXPECT_EQ(doc_->IsReportAvailable(334), program >= 4) << program;
  }
  EXPECT_FALSE(doc_->IsReportAvailable(331));
  // Report 331 opens as soon as a company is among the participants, with no further
  // UpdateReportFlags call.
  const long company = Add(0, 0, 1, 40);
  Set(company, ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
  EXPECT_TRUE(doc_->IsReportAvailable(331));
}

TEST_F(Reports, TheSingleLifeColumn) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  EXPECT_FALSE(doc_->IsColAvailable(4615));
  EXPECT_TRUE(doc_->IsColAvailable(4616));
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  EXPECT_TRUE(doc_->IsColAvailable(4615));
}

// Owner and StoreClient write the same person with the same seventeen values, one into the
// proposal and one into the client list, so that a test controls exactly where the two differ.
class Profile : public ULProposal {
 protected:
  long Owner(int hasProfile) {
    // The name, the 2 and the age of 40 are the values DoesClientExist is given further down, so
    // they have to stay in step with StoreClient.
    const long id = Add(1, 0, 1, 40, 2);
    EXPECT_TRUE(p_->Goto(id));
    p_->PokeString(ulsym::LastName, "Roy");
    p_->PokeString(ulsym::FirstName, "Lise");
    for (int i = 0; i < 17; ++i) p_->PokeInt(ulsym::InvestorProfileValue1 + i, i + 1);
    // Set after the loop, so the caller's flag stands whatever the run of seventeen fields wrote.
    p_->PokeInt(ulsym::InvestorProfileValue16, hasProfile);
    p_->Flush();
    return id;
  }
  // changed is the zero-based index of the one answer to raise by one; -1 leaves all seventeen
  // equal to the owner's. ASSERT_TRUE needs a void function and leaves only this helper, not the
  // calling test.
  void StoreClient(int changed) {
    DRecSet* clients = Session()->GetClients();
    ASSERT_TRUE(clients->Append());
    clients->PokeString(allsym::LastName_29002, "Roy");
    clients->PokeString(allsym::FirstName_29001, "Lise");
    clients->PokeInt(allsym::Sex, alltc::SEXCODES::Female);
    clients->PokeJulian(allsym::BirthDate, TJulian(Aged(40)));
    for (int i = 0; i < 17; ++i) clients->PokeInt(allsym::ProfileAnswer1 + i, i + 1 + (i == changed ? 1 : 0));
    clients->PokeInt(allsym::HasAnInvestorProfile, 1);
    ASSERT_TRUE(clients->Flush());
  }
};

// Three stages give the same answer: no participant added, one who is not an owner, and an owner
// whose profile flag is 0.
TEST_F(Profile, NoOwnerOrNoProfileAnswersOne) {
  EXPECT_EQ(doc_->GetInvestorProfileInfo(), 1);
  Add(0, 1, 0, 30);
  EXPECT_EQ(doc_->GetInvestorProfileInfo(), 1);
  Owner(0);
  EXPECT_EQ(doc_->GetInvestorProfileInfo(), 1);
  EXPECT_FALSE(doc_->IsReportAvailable(327));
  EXPECT_FALSE(doc_->IsReportAvailable(329));
}

TEST_F(Profile, AProfileWithoutAStoredClientAnswersThree) {
  const long other = Add(0, 1, 0, 30);
  Owner(1);
  // With the cursor on a participant who is not the owner, the method has to find the owner by
  // itself and then return here.
  ASSERT_TRUE(p_->Goto(other));
  EXPECT_EQ(doc_->GetInvestorProfileInfo(), 3);
  EXPECT_EQ(p_->GetIndex(), other);
  EXPECT_TRUE(doc_->IsReportAvailable(327));
  EXPECT_FALSE(doc_->IsReportAvailable(330));
}

TEST_F(Profile, TheClientsProfileMustMatchEveryValue) {
  const long other = Add(0, 1, 0, 30);
  Owner(1);
  StoreClient(-1);
  ASSERT_TRUE(p_->Goto(other));
  EXPECT_EQ(doc_->GetInvestorProfileInfo(), 2);
  EXPECT_EQ(p_->GetIndex(), other);
  EXPECT_TRUE(doc_->IsReportAvailable(329));
  EXPECT_FALSE(doc_->IsReportAvailable(328));
  // The last of the seventeen values differs.
  DRecSet* clients = Session()->GetClients();
  ASSERT_TRUE(clients->Goto(Session()->DoesClientExist("Roy", "Lise", 2, Aged(40))));
  // One differing value is enough to turn the answer from 2 to 3, the same answer as when no
  // client is stored.
  clients->PokeInt(allsym::ProfileResult, 99);
  ASSERT_TRUE(clients->Flush());
  EXPECT_EQ(doc_->GetInvestorProfileInfo(), 3);
}

TEST_F(Profile, ModelAccounts) {
  // Indexed by profile: 1 to 5 map to 16 to 20, so profile 3 gives 18, and the values just outside
  // that range give 0.
  const int expected[] = {0, 16, 17, 18, 19, 20, 0};
  for (int profile = 0; profile <= 6; ++profile)
    EXPECT_EQ(doc_->GetFundFromInvestorProfile(profile), expected[profile]) << profile;
  doc_->SetSaveClientOnExit(true);
  EXPECT_TRUE(doc_->SaveClientOnExit());
  doc_->SetExpressToAdvanced(true);
  EXPECT_TRUE(doc_->isExpressToAdvanced());
}

}  // namespace
