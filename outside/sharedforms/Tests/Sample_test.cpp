/*
 * Checks that a session opens on the tables of the sample build. The fixture first copies them
 * into the fresh data folder, so the test works on copies. It then reads agents, clients, reports
 * and column sets through the session, unpacks a record set held in a blob, looks up the shared
 * code sets, and builds a control document over the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DMemRecSet.h"
#include "SessionFixture.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GRates.h"

namespace {

class SampleData : public DataFolder {
 protected:
  SampleData() {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PLN_SAMPLE_BUILD) + "/data")) {
      const std::string name = entry.path().filename().string();
      // A match at position 0 makes this a prefix test: a name with SH further in is skipped.
      if (name.rfind("SH", 0) == 0) std::filesystem::copy_file(entry.path(), Data() + name);
    }
  }
};

TEST_F(SampleData, TheInstallationsSessionTablesOpen) {
  auto session = Open();
  EXPECT_EQ(session->GetAgents()->GetRecordCount(), 1);
  EXPECT_EQ(session->DoesAgentExist("100245"), 0);
  const long marc = session->DoesClientExist("Tremblay", "Marc", 1, GRateTools::FromYmd(19700315));
  const long julie = session->DoesClientExist("Tremblay", "Julie", 2, GRateTools::FromYmd(19720822));
  // Zero is a real id here: Julie's group holds 0 and 1, Marc's id and her own.
  EXPECT_EQ(marc, 0);
  EXPECT_EQ(julie, 1);
  EXPECT_EQ(session->GetClientGroup(julie), (std::vector<long>{0, 1}));
  EXPECT_EQ(session->GetReports()->GetRecordCount(), 25);
  ASSERT_TRUE(session->GetColumns()->Goto(4));
  EXPECT_EQ(session->GetColumns()->PeekInt(1279), 4615);

  DRecSet* sets = session->GetColumnSets();
  ASSERT_TRUE(sets->GoTop());
  EXPECT_EQ(sets->PeekString(1275), "Standard");
  DBlobClipBuffer block;
  ASSERT_TRUE(sets->Request(1274, block));
  block.Reset();
  // The blob holds rows of its own, laid out by the SHID table, so they are unpacked into a memory
  // set.
  DMemRecSet rows(LoadSymTable("SHID"), nullptr);
  ASSERT_TRUE(rows.GetAllFromClipBuffer(block));
  std::vector<long> ids;
  for (bool more = rows.GoTop(); more && rows.Valid(); more = rows.Skip(1)) ids.push_back(rows.PeekLong(1187));
  EXPECT_EQ(ids, (std::vector<long>{1, 2, 3, 4}));

  // The shared code sets describe the coded fields.
  DSym* sex = LoadSymTable("SHCLIENT")->Lookup(29003);
  // The next line dereferences the codes, so a null has to stop the test here.
  ASSERT_NE(sex->GetTypeCodes(), nullptr);
  EXPECT_STREQ(sex->GetTypeCodes()->Lookup(2)->GetDescription(4), "Femme");
  EXPECT_EQ(LoadSymTable("SHCLIENT")->Lookup(29004)->GetTypeCodes()->GetCount(), 2);
  EXPECT_EQ(LoadTypeCodeSet("USERKINDS")->GetCount(), 5);

  GControlDocument control(Data().c_str(), nullptr, nullptr, "");
  EXPECT_FALSE(control.WasRefused());
  EXPECT_EQ(control.PeekInt(1053), 4);
  EXPECT_EQ(control.PeekInt(1049), 1);
}

}  // namespace
