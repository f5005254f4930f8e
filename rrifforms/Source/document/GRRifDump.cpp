// The proposal dump: what of a retirement-income-fund proposal is written, and the tables of its blocks.
#include "DSymTable.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"

// Dumps the proposal record, the document's results and an RFICALC record, in that order, and
// writes them out when a file name was given. The GetBlobName pair names the table that describes
// a packed block's rows.
GRRifDump::GRRifDump(const char* file, GRFDocument* doc, GRFRec* rec)
    : m_file(file ? file : ""), m_pDoc(doc), m_pRec(rec) {}

bool GRRifDump::Dump() {
  if (!m_pRec) return false;
  DRec calculation(LoadSymTable("RFICALC"), nullptr, 0);
  DumpRecord(m_pRec);
  if (m_pDoc) DumpRecSet(m_pDoc->GetResults(), "RFRESULTS");
  DumpRegisteredRecord(&calculation, "RFICALC");
  // Without a file name nothing is written and the dump still succeeds.
  return m_file.empty() || Write(m_file);
}

void GRRifDump::DumpCurrentFund() {
  if (m_pRec) DumpRecord(m_pRec->GetFund(), "RFFUND");
}

void GRRifDump::DumpGuiValues() {
  if (!m_pRec) return;
  DumpRecSet(m_pRec->GetPremiums(), "RFPREMIUM");
  DumpRecSet(m_pRec->GetFunds(), "RFFUND");
  DumpRecSet(m_pRec->GetIncomeDetails(), "RFINCOME_DETAILS");
}

// The flag is set only for the line block and otherwise left alone, so the caller must zero it
// first.
bool GRRifDump::GetBlobName(int id, std::string& table, int& flag) {
  switch (id) {
    case rfsym::PremiumsKept: table = "RFPREMIUM"; return true;
    case rfsym::FundsKept: table = "RFFUND"; return true;
    case rfsym::IncomeDetailsKept: table = "RFINCOME_DETAILS"; return true;
    case rfsym::LineRecord: table = "RFPERSON"; flag = 1; return true;
    default: return false;
  }
}

bool GRRifDump::GetBlobName(int id, std::string& table) {
  int flag = 0;
  // Ids unknown here go to the base class.
  if (!GetBlobName(id, table, flag)) return GDump::GetBlobName(id, table);
  return flag == 0;  // the line block is one record, the others sets of records
}
