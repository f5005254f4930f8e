// Writes the seeds of the annuity record harness: anrec_seeds <run folder> <out folder>. A structured settlement
// of two lives (incomes and lump sums in each) and its premiums and result, each blob one seed file whose first
// byte names the blob and the shape as the harness reads it.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ANDOCUM.h"
#include "AnrecSeed.h"
#include "ClipBuffer.h"
#include "DSymTable.h"
#include "allsym.h"
#include "ansym.h"

namespace {

std::string Bytes(DDataManager& owner, int blob) {
  DBlobClipBuffer b(1, 1);
  owner.Request(blob, b);
  return std::string(static_cast<const char*>(b.SeeData()), b.GetBytesUsed());
}

void Rows(DMemRecSet& set, int count, int amount) {
  for (int k = 0; k < count; ++k) {
    set.Append();
    set.PokeDouble(amount, 1000.0 * (k + 1));
    set.Flush();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: anrec_seeds <run folder> <out folder>\n");
    return 2;
  }
  const std::string out = argv[2];
  for (const char* types : {"ALLTCC.TCC", "ANTCC.TCC"}) LoadTypeDataBase(types);
  for (const char* tables : {"ALLCTL.CTL", "ANCTL.CTL"}) LoadSymDataBase(tables);
  GANDocument doc(nullptr, nullptr);
  GANRec rec(&doc, nullptr);
  rec.PokeInt(allsym::ProductType, 11);
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
  Rows(incomes, 2, ansym::AnnuityAmt);
  Rows(lumps, 3, ansym::LumpSumAmt);
  DMemRecSet* lives = rec.GetLives();
  for (int k = 0; k < 2; ++k) {
    lives->Append();
    lives->PokeString(ansym::PrimeLastName, k ? "Roy" : "Lee");
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
    lives->Flush();
  }
  Rows(*rec.GetPremiums(), 2, ansym::PremiumAmt);
  rec.PokeInt(ansym::MultiplePremiums, 1);
  Rows(*rec.GetVariableRates(), 3, ansym::ZiruruvitedReturnYear);
  rec.SaveStructures(11);
  rec.SaveResults();
  lives->GoTop();
  for (int k = 0; k < anrecseed::kBlobCount; ++k) {
    const int id = anrecseed::kBlobs[k];
    DDataManager& owner = id == ansym::LumpSumRows || id == ansym::IncomeRows ? static_cast<DDataManager&>(*lives)
                          : id == ansym::VariableRateRowsKept               ? static_cast<DDataManager&>(*rec.GetPersonRec())
                                                                            : rec;
    const std::string blob = Bytes(owner, id);
    for (int shape : {0, 0x80}) {
      std::ofstream file(out + "/" + std::to_string(k) + (shape ? "s" : "n") + ".bin", std::ios::binary);
      file.put(static_cast<char>(k | shape));
      file << blob;
    }
  }
  return 0;
}
