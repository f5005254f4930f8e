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
  for (const Case c : {Case{rfsym::PremiumsKept, "RFPREMIUM", 7, true}, Case{rfsym::FundsKept, "RFFUND", 7, true},
                       Case{rfsym::IncomeDetailsKept, "RFINCOME_DETAILS", 7, true}, Case{rfsym::LineRecord, "RFPERSON", 1, true},
                       Case{rfsym::Product, "unchanged", 7, false}}) {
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
  rec->GetFunds()->PokeDouble(rfsym::FundAmount, 4321.5);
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

// Every named symbol is in the loaded dictionary, in the table its name was made from.
TEST_F(Dump, EveryNamedSymbolIsInItsTable) {
  std::ifstream in(PLN_RF_SYMBOLS);
  ASSERT_TRUE(in);
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    const auto eq = line.find(" = "), comment = line.find("// ");
    if (line.rfind("inline constexpr int ", 0) != 0 || eq == std::string::npos || comment == std::string::npos)
      continue;
    const int id = std::atoi(line.c_str() + eq + 3);
    const std::string table = line.substr(comment + 3, line.find(' ', comment + 3) - comment - 3);
    DSymTable* t = LoadSymTable(table.c_str());
    ASSERT_NE(t, nullptr) << table;
    EXPECT_NE(t->Lookup(id), nullptr) << table << " " << id;
    ++checked;
  }
  EXPECT_GT(checked, 200);
  // The check reads what it checks: a doctored line names a table that lacks the id.
  EXPECT_EQ(LoadSymTable("RFFUND")->Lookup(rfsym::Product), nullptr);
}
