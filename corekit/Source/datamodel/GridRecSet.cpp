/*
 * A value object around a record set that is made by the functions given to SetRecSetOps, which
 * therefore has to run before a grid is created; without them the grid has no set. Rows pass
 * between two grids through a clip buffer, written by putAll and read by getAll.
 */
#include "GridRecSet.h"

#include <string>

#include "ClipBuffer.h"
#include "DDataManager.h"
#include "DSymTable.h"

namespace {

DGridRecSetOps g_ops{};

}  // namespace

void DGridRecSet::SetRecSetOps(const DGridRecSetOps& ops) { g_ops = ops; }

DGridRecSetOps DGridRecSet::RecSetOps() { return g_ops; }

// Takes the first word of the symbol's description: "ORDERS open items" gives ORDERS.
std::string DGridRecSet::TableName(DSym* sym) {
  const std::string description = sym ? std::string(sym->GetDescription(1)) : std::string();
  const char* blanks = " \t\r\n\f";
  const size_t start = description.find_first_not_of(blanks);
  if (start == std::string::npos) return "SELEDLST";
  const size_t end = description.find_first_of(blanks, start);
  return description.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

DGridRecSet::DGridRecSet(DSym* sym) : DDataManagerPtr(sym) {
  if (!g_ops.make) return;
  m_set.reset(g_ops.make(LoadSymTable(TableName(sym).c_str())));
  m_manager = m_set.get();
}

DGridRecSet::~DGridRecSet() = default;

DDataObject* DGridRecSet::Create(DSym* sym) { return new DGridRecSet(sym); }

// A grid keeps the set it was made with, so no other manager is accepted.
bool DGridRecSet::Put(DDataManager* manager) { return manager == m_manager; }

bool DGridRecSet::Poke(DDataObject& source) {
  auto* grid = dynamic_cast<DGridRecSet*>(&source);
  if (!grid) return DDataManagerPtr::Poke(source);
  // Both grids share one set, so there is nothing to copy.
  if (grid->m_manager == m_manager) return true;
  DBinaryClipBuffer rows;
  return grid->PutInClipBuffer(rows) && rows.Reset() && GetFromClipBuffer(rows);
}

// Without a set or a putAll function a row count of 0 is written, the one count that
// GetFromClipBuffer accepts in the same case.
bool DGridRecSet::PutInClipBuffer(DDataObject& buffer) {
  if (m_manager && g_ops.putAll) return g_ops.putAll(m_manager, buffer);
  return buffer.Put(0L);
}

bool DGridRecSet::GetFromClipBuffer(DDataObject& buffer) {
  if (m_manager && g_ops.getAll) return g_ops.getAll(m_manager, buffer);
  long count;
  return buffer.Get(count) && count == 0;
}

namespace {
// The grid value serves its type code from the moment the library is loaded.
[[maybe_unused]] const bool g_registered = (RegisterDataObjectClass(127, &DGridRecSet::Create), true);
}  // namespace
