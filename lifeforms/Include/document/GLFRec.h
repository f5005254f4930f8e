// The life proposal in memory: the header on "LFPROP" with its line record on "LFPERSON" (the base), the
// records the pages edit one at a time (participant, rating, scratch record, child) and the three sets they
// are copied into and out of (participants, coverages, children of the critical-illness riders).
#pragma once

#include "DMemRecSet.h"
#include "DRec.h"
#include "sharedforms/GProposalRec.h"

class PLN_EXPORT GLFRec : public GProposalRec {
 public:
  explicit GLFRec(DDataManager* owner);
  // Base, then each record and set from the source, member by member.
  GLFRec(const GLFRec& other);
  ~GLFRec() override;
  // The base, the four records and the three sets, in that order; the owner stays this record's.
  GLFRec& operator=(GLFRec& other);

  // Empties the participants, the coverages and the children, then clears the base; false at the first step
  // that fails, the later ones left as they were. The four single records keep what they hold.
  bool Clear() override;

  DRec* GetIndiv() { return &m_Indiv; }
  DRec* GetSubstd() { return &m_Substd; }
  DRec* GetCIChild() { return &m_CIChild; }
  DRecSet* GetIndivs() { return &m_Indivs; }
  DRecSet* GetCoverages() { return &m_Coverages; }
  DRecSet* GetCIChildren() { return &m_CIChildren; }
  DRec* GetLineRec() { return GetPersonRec(); }

 protected:
  const std::type_info& PlainClass() const override { return typeid(GLFRec); }

 private:
  DRec m_Indiv;
  DRec m_Substd;
  DRec m_TmpSave;
  DRec m_CIChild;
  DMemRecSet m_Indivs;
  DMemRecSet m_Coverages;
  DMemRecSet m_CIChildren;
};
