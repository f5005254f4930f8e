// Blob bytes of an annuity proposal unpacked and packed by GANRec, as a stored proposal's blobs are when it is
// opened and saved. The first byte chooses the blob (the result set 13152, the lives 13157, the premiums 13158, a
// life's lump sums 13159 or incomes 13160, the returns grid's rows 13128 of the line record; its low seven bits)
// and the shape (structured settlement or not; its high bit); the rest is the blob.
// A proposal the record's check passes takes its stored shape in a first pack; packed and unpacked again it must
// give the same rows. The
// dictionaries are loaded once per process from the installation's run folder.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "ANDOCUM.h"
#include "AnrecSeed.h"
#include "ClipBuffer.h"
#include "DSymTable.h"
#include "FuzzKit.h"
#include "allsym.h"
#include "ansym.h"

namespace {

const std::string kBuild = PLN_FUZZ_BUILD;

void Init() {
  static const bool done = [] {
    fuzzkit::WindowsFolder();
    const std::string run = kBuild + "/sample/run/";
    if (chdir(run.c_str()) != 0) fuzzkit::Fail("no sample run folder");
    for (const char* types : {"ALLTCC.TCC", "ANTCC.TCC"}) LoadTypeDataBase(types);
    for (const char* tables : {"ALLCTL.CTL", "ANCTL.CTL"}) LoadSymDataBase(tables);
    return true;
  }();
  (void)done;
}

long Rows(DRecSet& set) { return set.GetRecordCount(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 18) return 0;
  Init();
  const int blob = anrecseed::kBlobs[(data[0] & 0x7F) % anrecseed::kBlobCount];
  const int product = (data[0] & 0x80) ? 11 : 9;
  GANDocument doc(nullptr, nullptr);
  GANRec rec(&doc, nullptr);
  rec.PokeInt(allsym::ProductType, product);
  DBlobClipBuffer bytes(1, 1);
  bytes.PutBytes(data + 1, static_cast<unsigned>(size - 1));
  if (blob == ansym::LumpSumRows || blob == ansym::IncomeRows) {
    // A life row holding the bytes, inside the lives blob.
    DMemRecSet lives(LoadSymTable("ANLIVE"), nullptr);
    lives.Append();
    lives.Poke(blob, bytes);
    lives.Flush();
    GANRec::WriteSet(rec, ansym::LivesRows, lives);
  } else if (blob == ansym::VariableRateRowsKept) {
    rec.GetPersonRec()->Poke(blob, bytes);
  } else {
    rec.Poke(blob, bytes);
  }
  if (!rec.CheckBlobs().empty()) return 0;
  if (!rec.TakeKeptVariableRates()) fuzzkit::Fail("a returns grid the check passed does not read");
  const long years = Rows(*rec.GetVariableRates());
  // The first packing gives the proposal its stored shape (one life and one premium for a non-structured single
  // premium); from there a pack and an unpack change nothing.
  rec.InitialiseStructures(product);
  rec.SaveStructures(product);
  rec.InitialiseStructures(product);
  const long lives = Rows(*rec.GetLives()), premiums = Rows(*rec.GetPremiums());
  const long lumps = Rows(*rec.GetLumpSums()), incomes = Rows(*rec.GetPayments());
  rec.SaveStructures(product);
  if (!rec.CheckBlobs().empty()) fuzzkit::Fail("a packed proposal does not read whole");
  rec.InitialiseStructures(product);
  if (Rows(*rec.GetLives()) != lives || Rows(*rec.GetPremiums()) != premiums)
    fuzzkit::Fail("the lives or premiums do not come back");
  if (!rec.TakeKeptVariableRates() || Rows(*rec.GetVariableRates()) != years)
    fuzzkit::Fail("the returns grid does not come back");
  if (product == 9 && (Rows(*rec.GetLumpSums()) != lumps || Rows(*rec.GetPayments()) != incomes))
    fuzzkit::Fail("the lump sums or incomes do not come back");
  return 0;
}
