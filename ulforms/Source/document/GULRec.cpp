/*
 * Builds, copies, clears and reloads a proposal record that owns record sets beside its single
 * nested records. Participants and coverages are read back from blobs in the line record, so that
 * record must be loaded first.
 */
#include "ClipBuffer.h"
#include "DSymTable.h"
#include "ULDOCUM.h"
#include "ulsym.h"

GULRec::GULRec(DDataManager* parent)
    : GProposalRec("ULPROP", "ULPERSON", parent),
      m_Indiv(LoadSymTable("ULINDIV"), this, 0),
      m_Substd(LoadSymTable("ULSUBSTD"), this, 0),
      m_CIChild(LoadSymTable("ULMULTIPLECHILD"), this, 0),
      m_Invest(LoadSymTable("SHINVPRO"), this, 0),
      m_Indivs(LoadSymTable("ULINDIV"), nullptr),
      m_Coverages(LoadSymTable("ULCOVRAG"), nullptr),
      m_CIChildren(LoadSymTable("ULMULTIPLECHILD"), nullptr) {}

// Members go in reverse order of construction, then the base.
GULRec::~GULRec() = default;

GULRec& GULRec::operator=(GULRec& other) {
  if (this == &other) return *this;
  GProposalRec::operator=(other);
  m_Indiv = other.m_Indiv;
  m_Substd = other.m_Substd;
  m_CIChild = other.m_CIChild;
  m_Invest = other.m_Invest;
  CopyRecordSet(m_Indivs, other.m_Indivs);
  CopyRecordSet(m_Coverages, other.m_Coverages);
  CopyRecordSet(m_CIChildren, other.m_CIChildren);
  return *this;
}

bool GULRec::Clear() {
  // The first set that fails to empty ends the call, before the base record is cleared.
  if (!m_Indivs.Zap()) return false;
  if (!m_Coverages.Zap()) return false;
  return GProposalRec::Clear();
}

bool GULRec::ReadNestedSet(DDataManager& from, int symbol, DRecSet& into) {
  DBlobClipBuffer block(1, 1);
  if (!from.Request(symbol, block)) return false;
  block.Reset();
  // A blob of zero bytes means an empty set, so the old rows are removed and not kept.
  return block.GetBytesUsed() == 0 ? into.Zap() : into.GetAllFromClipBuffer(block);
}

bool GULRec::ReadNestedSets() {
  DRec* line = GetLineRec();
  // Reading stops at the first failure; participants may already be replaced when coverages fail.
  return line && ReadNestedSet(*line, ulsym::Participants, m_Indivs) && ReadNestedSet(*line, ulsym::Coverages, m_Coverages);
}
