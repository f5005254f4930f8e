#include "FreshVector.h"
#include "Values.h"
#include "Vector.h"

namespace {
HVector g_freshVector = nullptr;
}  // namespace

void pln::MarkFreshVector(HVector vector) { g_freshVector = vector; }

bool pln::TakeFreshVector(HVector vector) {
  if (!vector || vector != g_freshVector) return false;
  g_freshVector = nullptr;
  return true;
}

// ---- DVectorHandle

bool DVectorHandle::GetVector(HVector& vector) {
  vector = m_vector;
  return true;
}

bool DVectorHandle::PutVector(HVector vector) {
  m_vector = vector;
  return true;
}

// The source fills the vector held (scalars) or hands out its own (vectors, buffers). A fresh copy is freed
// once taken; a value that does not copy what it is given cannot keep one, and refuses it.
bool DVectorHandle::Poke(DDataObject& source) {
  HVector vector = m_vector;
  if (!source.GetVector(vector)) return false;
  const bool fresh = pln::TakeFreshVector(vector);
  bool ok = PutVector(vector);
  if (fresh) {
    if (m_vector == vector) {
      m_vector = nullptr;
      ok = false;
    }
    VecDestroy(vector);
  }
  return ok;
}

bool DVectorHandle::Request(DDataObject& target) { return target.PutVector(m_vector); }

// ---- DVectorOwner

DVectorOwner::DVectorOwner(DSym*) : DVectorHandle(nullptr) {}

DVectorOwner::DVectorOwner(const DVectorOwner& other)
    : DVectorHandle(other.m_vector ? VecCopy(other.m_vector) : nullptr) {}

DVectorOwner& DVectorOwner::operator=(const DVectorOwner& other) {
  if (this != &other) PutVector(other.m_vector);
  return *this;
}

DVectorOwner::~DVectorOwner() {
  if (m_vector) VecDestroy(m_vector);
}

DDataObject* DVectorOwner::Create(DSym* sym) { return new DVectorOwner(sym); }

bool DVectorOwner::PutVector(HVector vector) {
  if (vector == m_vector) return true;
  if (m_vector) VecDestroy(m_vector);
  m_vector = vector ? VecCopy(vector) : nullptr;
  return true;
}
