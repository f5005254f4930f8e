// Seeds of the session's proposal reader from the annuity line: a non-structured proposal (product type 9, a
// premium and a lump sum) and a structured settlement (two lives with incomes and lump sums), each saved and
// exported by the session as the desktop exports it.
//   anproposal_seeds SAMPLE_SOURCE SAMPLE_BUILD OUTPUT_FOLDER
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "DDllLoader.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "TempFolders.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace fs = std::filesystem;

// Both products go through one session over a temporary sample installation. Bad arguments return
// 2, fewer than two exported files return 1, and success returns 0.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: anproposal_seeds SAMPLE_SOURCE SAMPLE_BUILD OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string sample = argv[1], build = argv[2], out = argv[3];
  pln::test::SampleInstallation folder("plnanseeds", sample, build);
  const std::string path = folder.path();
  fs::copy_file(sample + "/src/ANCTL.CTL", path + "/ANCTL.CTL", fs::copy_options::overwrite_existing);
  LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
  LoadTypeDataBase((sample + "/src/ANTCC.TCC").c_str());
  LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
  LoadSymDataBase((sample + "/src/ANCTL.CTL").c_str());
  pln::test::WriteSampleVosk(path, build, build + "/rates/", sample + "/profile/");
  // The configuration file and PLENORA_WINDIR are in place before Init, and the rates path is
  // asked for only after it.
  setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
  CAppConfig::Init("");
  DDllLoader resources("uitext");
  GControlDocument control((path + "/data/").c_str(), &resources, nullptr,
                           CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
  GSessionInfo info;
  info.m_pControlDocument = &control;
  // Locals are destroyed in reverse order, so the session goes before the info, control document
  // and resources whose addresses were handed on.
  GSession session((path + "/data/").c_str(), &info, new DFlatFileFactory2);
  fs::create_directories(out);
  int written = 0;
  // 9 is the non-structured quote, 11 the structured settlement. A product that fails at any step
  // is passed over and shows only in the count.
  for (int product : {9, 11}) {
    GANDocument doc(nullptr, &session);
    if (!doc.CreateProposalRec(product)) continue;
    doc.PokeInt(allsym::ProductType, product);
    GANRec* rec = doc.GetAN();
    doc.PokeString(allsym::ProposalName, product == 11 ? "Settlement" : "Quote");
    doc.PokeJulian(ansym::PremiumDate, DateToJulian(1, 6, 2026));
    doc.PokeDouble(ansym::PremiumAmt, 100000.0);
    if (product == 11) {
      // Both lives receive these same two sets: incomes of 500 and 1000, lump sums of 10000 and
      // 20000.
      DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
      for (int k = 0; k < 2; ++k) {
        incomes.Append();
        incomes.PokeDouble(ansym::AnnuityAmt, 500.0 * (k + 1));
        incomes.Flush();
        lumps.Append();
        lumps.PokeDouble(ansym::LumpSumAmt, 10000.0 * (k + 1));
        lumps.Flush();
      }
      DMemRecSet* lives = rec->GetLives();
      // Emptied first, so that the two rows appended below are the only lives.
      lives->Zap();
      for (int k = 0; k < 2; ++k) {
        lives->Append();
        lives->PokeJulian(ansym::PrimeBirthDate, DateToJulian(1, 1, 1960 + k));
        // The sets are packed into blob fields of the current life row, so this belongs between
        // its Append and its Flush.
        GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
        GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
        lives->Flush();
      }
    } else {
      // Without a structure the birth date is poked through the document and the lump sum goes
      // into the record's own set, not into a life's row.
      doc.PokeJulian(ansym::PrimeBirthDate, DateToJulian(1, 5, 1960));
      DMemRecSet* lumps = rec->GetLumpSums();
      lumps->Append();
      lumps->PokeDouble(ansym::LumpSumAmt, 5000.0);
      lumps->Flush();
    }
    // Packs the row sets into the record's blobs; it has to precede Save, or the stored proposal
    // would lack the rows added above.
    rec->SaveStructures(product);
    if (!doc.Save()) continue;
    const std::string file = out + "/annuity" + std::to_string(product) + ".xml";
    // The export finds the proposal by its id, hence only after a successful Save.
    if (session.ExportProposal(rec->GetId(), file)) ++written;
  }
  if (written != 2) {
    std::fprintf(stderr, "anproposal_seeds: %d of 2 proposals exported\n", written);
    return 1;
  }
  return 0;
}
