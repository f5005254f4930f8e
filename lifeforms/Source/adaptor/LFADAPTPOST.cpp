// After the calculation: the engine's premium and premium years read back into the proposal, the result dump
// when asked, a pending premium or face-amount request settled; the name abbreviation; the proposal's dump.
#include <cmath>
#include <string>

#include "AppConfig.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "GLFEngineAdaptor.h"
#include "LFDOCUM.h"
#include "LfInputKeywords.h"
#include "Log.h"
#include "lfsym.h"

namespace {
// The resource text of a solve that failed.
constexpr int kSolveFailure = 1258;
}  // namespace

bool GLFEngineAdaptor::DoPostCalcProcessing() {
  if (!GEngineAdaptor::DoPostCalcProcessing()) return false;
  GLFDocument* doc = Doc();
  if (!doc) return false;
  if (doc->PeekInt(lfsym::WriteTheEngineInput) != 0) WriteDump("LIFE.SRX");
  DRecSet* results = GetResultSet();
  if (!results) return true;
  // The ziruruvition walks the record's coverage set to name the riders; a proposal without one is given the
  // set all the same, holding a disabled coverage (kind 0) the store keeps only while the record is built.
  HSCINSTANCE none = SERFPEEK_NumSubClasses(didu, NLC::kw::kCoverageSC) < 1
                         ? SERFIO_NewSCInstance(didu, NLC::kw::kCoverageSC)
                         : nullptr;
  if (none) SERFIO_PutInteger(none, NLC::kw::kKind, 0);
  BuildReportRecord();
  if (none) SERFIO_DisposeSCInstance(none);
  results->Rewind();
  results->Skip(1);
  doc->PokeDouble(lfsym::CAFDepositAmount, results->PeekDouble(lfsym::PremiumOfTheInput));
  const int option = doc->PeekInt(lfsym::DepositOption);
  if (option == 3 || option == 4) {
    HVector premiums = results->PeekVector(lfsym::PremiumsByYear);
    int count = 0;
    while (premiums && count < 100 && VecLLGetValI(premiums, count) > 0.0) ++count;
    doc->PokeInt(lfsym::CAFDepositYears,
                 doc->PeekInt(lfsym::CAFDepositOption2) == 2 ? count : doc->InsAgeForCalcEngine() + count);
  }
  const int plan = doc->PeekInt(lfsym::Plan);
  if (plan != 103 && plan != 104) {
    doc->PokeInt(lfsym::PremiumRequest, 0);
    return true;
  }
  const double asked = doc->PeekDouble(lfsym::PremiumAsked);
  if (!(asked > 1.0)) return true;
  const double face = results->PeekDouble(lfsym::BasicSumInsuredCalculated);
  bool met = false;
  if (doc->PeekInt(lfsym::SumInsuredAsked) == 1) {
    met = std::fabs(face - asked) < 0.001;
    if (met) {
      doc->PokeInt(lfsym::PremiumRequest, 1);
      doc->PokeDouble(lfsym::Request2, asked);
    }
  } else {
    met = std::fabs(results->PeekDouble(lfsym::PremiumCalculated) - asked) < 0.001 ||
          std::fabs(face - doc->PeekDouble(lfsym::BasicSumInsured)) < 0.001;
    doc->PokeInt(lfsym::PremiumRequest, met ? 1 : 0);
    doc->PokeDouble(lfsym::Request1, met ? asked : 0.0);
  }
  doc->PokeDouble(lfsym::PremiumAsked, 0.0);
  // A request the results do not reach is a solve that failed: the user is told, in the session's language.
  if (!met) {
    const std::string text = SessionText(doc->GetSession(), kSolveFailure);
    doc->SetSolveFailure(text.empty() ? "SH0019 Solve For Failure." : text);
  }
  return true;
}

DRecSet* GLFEngineAdaptor::OpenPmTable(const char* table, long kind) {
  return GEngineAdaptor::OpenPmTable(table, kind == 1 ? 2 : kind == 2 ? 3 : kind);
}

std::string GLFEngineAdaptor::DataFolder() {
  CAppConfig* config = CAppConfig::GetInstance();
  std::string folder = config ? config->GetAppPath(CAppConfig::DATAPATH) : "";
  // One separator at the end, of the kind the folder uses.
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (folder.empty()) return folder;
  return folder + (folder.find('/') != std::string::npos ? '/' : '\\');
}

bool GLFEngineAdaptor::WriteDump(const char* name) {
  // The data folder of the configuration, never the current folder; the store writes its file whole or not at all.
  const std::string folder = DataFolder();
  if (folder.empty()) {
    CLog::Printf("lifeforms: no data folder is configured; %s is not written\n", name);
    return false;
  }
  DIDU_CreateDIDUFile(didu, (folder + name).c_str(), 3);
  return true;
}

int GLFEngineAdaptor::AbbreviateName(char* out, const char* first, const char* last) {
  return AbbreviatePersonName(out, first, last);
}

// ---- The proposal's dump

GLifeDump::GLifeDump(const char* file, GLFDocument* document, GLFRec* rec)
    : m_file(file ? file : ""), m_pDoc(document), m_pRec(rec) {}

bool GLifeDump::Dump() {
  if (!m_pRec) return false;
  DRec calculation(LoadSymTable("LFICALC"), nullptr, 0);
  DumpRecord(m_pRec->GetLineRec());
  DumpRecSet(m_pRec->GetIndivs());
  DumpRecSet(m_pRec->GetCoverages());
  DumpRegisteredRecord(&calculation);
  return m_file.empty() || Write(m_file);
}

bool GLifeDump::GetBlobName(int id, std::string& table, int& flag) {
  switch (id) {
    case lfsym::Participants: table = "LFINDIV"; return true;
    case lfsym::Ratings: table = "LFSUBSTD"; return true;
    case lfsym::Coverages: table = "LFCOVRAG"; flag = 1; return true;
    case lfsym::LineRecord: table = "LFPERSON"; return true;
    case lfsym::PermanentVariableExtraRows: table = "LFPERMVARIABLERATING"; return true;
    default: return false;
  }
}

bool GLifeDump::GetBlobName(int id, std::string& table) {
  int flag = 0;
  if (!GetBlobName(id, table, flag)) return GDump::GetBlobName(id, table);
  return id != lfsym::LineRecord;  // the line record is one record, the others sets
}
