// The engine's source of funds of a proposal, and whether it is a (special) term certain.
#include "ANDOCUM.h"
#include "CANData.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

int GANDocument::GetSource(int productType) const {
  if (productType == 11) return NAN::SST;
  if (productType != 8) return NAN::NRG;
  if (PeekInt(ansym::AN_CK_CommutedValue) != 0) return NAN::MTV;
  switch (PeekInt(ansym::AN_CK_Plan)) {
    case antc::ANPLANS::PLAN_GROUP: return NAN::GRP;
    case antc::ANPLANS::PLAN_HBC: return NAN::HBC;
    default: return NAN::RGI;
  }
}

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
    all = rec->GetTmpLumpSum()->PeekInt(ansym::AN_CK_LifeContingency) == antc::ANCONTINGENCIES::CONT_CERTAIN;
  }
  lumps->Goto(keep);
  return any && all;
}

bool GANDocument::isSpecialTC() {
  const int product = PeekInt(allsym::PROPTYPE);
  const bool certain = PeekInt(ansym::AN_CK_AnnuityType) == antc::ANANNUITYTYPES::ANNTYPE_CERTAIN ||
                       (PeekInt(ansym::AN_CK_LumpSumsOnly) != 0 && isAllLumpSumTC());
  const int source = GetSource(product);
  return certain && (source == NAN::NRG || source == NAN::RGI) && product != 10;
}
