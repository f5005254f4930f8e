/*
 * Builds, copies, assigns and empties the record of a life proposal, in which single records stand
 * beside sets of participants, coverages and children. The copy constructor first builds an empty
 * record under the same data manager, then leaves the copying to the assignment, which takes the
 * base before the members.
 */
#include "DSymTable.h"
#include "GLFRec.h"

GLFRec::GLFRec(DDataManager* owner)
    : GProposalRec("LFPROP", "LFPERSON", owner),
      m_Indiv(LoadSymTable("LFINDIV"), this, 0),
      m_Substd(LoadSymTable("LFSUBSTD"), this, 0),
      m_TmpSave(LoadSymTable("LFTMPSV"), this, 0),
      m_CIChild(LoadSymTable("LFMULTIPLECHILD"), this, 0),
      m_Indivs(LoadSymTable("LFINDIV"), nullptr),
      m_Coverages(LoadSymTable("LFCOVRAG"), nullptr),
      m_CIChildren(LoadSymTable("LFMULTIPLECHILD"), nullptr) {}

GLFRec::GLFRec(const GLFRec& other) : GLFRec(other.GetOwningDataManager()) {
  *this = const_cast<GLFRec&>(other);
}

// Members go in reverse order of construction, then the base.
GLFRec::~GLFRec() = default;

GLFRec& GLFRec::operator=(GLFRec& other) {
  if (this == &other) return *this;
  GProposalRec::operator=(other);
  m_Indiv = other.m_Indiv;
  m_Substd = other.m_Substd;
  m_TmpSave = other.m_TmpSave;
  m_CIChild = other.m_CIChild;
  CopyRecordSet(m_Indivs, other.m_Indivs);
  CopyRecordSet(m_Coverages, other.m_Coverages);
  CopyRecordSet(m_CIChildren, other.m_CIChildren);
  return *this;
}

// The base is cleared last, after the three sets; a false return can leave some sets already
// emptied.
bool GLFRec::Clear() {
  if (!m_Indivs.Zap()) return false;
  if (!m_Coverages.Zap()) return false;
  if (!m_CIChildren.Zap()) return false;
  return GProposalRec::Clear();
}
