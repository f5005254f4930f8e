// The engine's source of funds of a proposal, and whether it is a (special) term certain.
#include "ANDOCUM.h"
#include "CANData.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

// Commuted value and plan count for product 8 alone, and the commuted value outranks the plan.
int GANDocument::GetSource(int productType) const {
  if (productType == 11) return NAN::SST;
  if (productType != 8) return NAN::NRG;
  if (PeekInt(ansym::CommutedValue) != 0) return NAN::MTV;
  switch (PeekInt(ansym::Plan)) {
    case antc::ANPLANS::Group: return NAN::GRP;
    case antc::ANPLANS::Hbc: return NAN::HBC;
    default: return NAN::RGI;
  }
}

// An empty list gives false, since no lump sum is there to be certain. Each row tested is copied
// into the record's temporary lump sum, overwriting what it held.
bool GANDocument::isAllLumpSumTC() {
  GANRec* rec = GetAN();
  if (!rec) return false;
  DMemRecSet* lumps = rec->GetLumpSums();
  const long keep = lumps->GetIndex();
  lumps->Rewind();
  bool any = false, all = true;
  while (all && lumps->Skip(1)) {
    any = true;
    GANRec::CopyCurrent(*lumps, *rec->GetTmpLumpSum());
    all = rec->GetTmpLumpSum()->PeekInt(ansym::LifeContingency) == antc::ANCONTINGENCIES::Certain;
  }
  lumps->Goto(keep);
  return any && all;
}

bool GANDocument::isSpecialTC() {
  const int product = PeekInt(allsym::ProductType);
  const bool certain = PeekInt(ansym::AnnuityType) == antc::ANANNUITYTYPES::TermCertain ||
                       (PeekInt(ansym::LumpSumsOnly) != 0 && isAllLumpSumTC());
  const int source = GetSource(product);
  // Product 10 has to be excluded by number because GetSource gives it NRG, which would otherwise
  // pass.
  return certain && (source == NAN::NRG || source == NAN::RGI) && product != 10;
}
