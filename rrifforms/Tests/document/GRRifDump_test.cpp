// The proposal dump and the dictionary the code names its symbols from.
#include <fstream>
#include <sstream>

#include "RFFixture.h"

using Dump = RFFolder;

TEST_F(Dump, TheBlocksAreNamedByTheirTables) {
  struct Case {
    int id;
    const char* table;
    int flag;
    bool named;
  };
  GRFDocument& doc = NewProposal();
  GRRifDump dump("", &doc, doc.GetRF());
  for (const Case c : {Case{rfid::PremiumsKept, "RFPREMIUM", 7, true}, Case{rfid::FundsKept, "RFFUND", 7, true},
                       Case{rfid::IncomeDetailsKept, "RFINCOME_DETAILS", 7, true}, Case{rfid::Line, "RFPERSON", 1, true},
                       Case{rfid::Product, "unchanged", 7, false}}) {
    std::string table = "unchanged";
    int flag = 7;
    EXPECT_EQ(dump.GetBlobName(c.id, table, flag), c.named) << c.id;
    EXPECT_EQ(table, c.table) << c.id;
    EXPECT_EQ(flag, c.flag) << c.id;
  }
}

TEST_F(Dump, TheFileHoldsTheProposalWithItsListsOpened) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  rec->GetFunds()->Append();
  rec->GetFunds()->PokeDouble(rfid::FundAmount, 4321.5);
  rec->GetFunds()->Flush();
  rec->SaveProposalRec();
  const std::string file = path_ + "/proposal.dmp";
  GRRifDump dump(file.c_str(), &doc, rec);
  ASSERT_TRUE(dump.Dump());
  dump.DumpCurrentFund();
  dump.DumpGuiValues();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string written = text.str();
  EXPECT_NE(written.find("== RFPROP"), std::string::npos);
  EXPECT_NE(written.find("block of"), std::string::npos);
  EXPECT_NE(written.find("RFFUND"), std::string::npos);
  EXPECT_NE(written.find("RF_FundAmount (19372) = $4,321.50"), std::string::npos);
  EXPECT_NE(written.find("== RFRESULTS"), std::string::npos);
  // The list dumps come after the file was written: they are in the text, not in the file.
  EXPECT_NE(dump.GetText().find("== RFINCOME_DETAILS"), std::string::npos);
  // A file that cannot be written is reported.
  GRRifDump nowhere((path_ + "/no/such/folder/x.dmp").c_str(), &doc, rec);
  EXPECT_FALSE(nowhere.Dump());
}

// Every id the code names is in the dictionary, in the table the header groups it under.
TEST_F(Dump, EveryIdTheCodeNamesIsInItsTable) {
  std::ifstream in(std::string(PLN_SAMPLE_SOURCE) + "/../rrifforms/Include/document/RFIds.h");
  ASSERT_TRUE(in);
  std::string line, table;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.rfind("// \"", 0) == 0) {
      table = line.substr(4, line.find('"', 4) - 4);
      continue;
    }
    if (line.rfind("// Shared", 0) == 0) table = "SHARED";
    const auto eq = line.find(" = ");
    if (line.rfind("inline constexpr int ", 0) != 0 || eq == std::string::npos) continue;
    const int id = std::atoi(line.c_str() + eq + 3);
    if (table == "SHARED") {
      bool found = false;
      for (const char* shared : {"SHAGENT", "SHCONFIG"})
        if (DSymTable* t = LoadSymTable(shared)) found = found || t->Lookup(id);
      EXPECT_TRUE(found) << id;
    } else {
      DSymTable* t = LoadSymTable(table.c_str());
      ASSERT_NE(t, nullptr) << table;
      EXPECT_NE(t->Lookup(id), nullptr) << table << " " << id;
    }
    ++checked;
  }
  EXPECT_GT(checked, 200);
}
