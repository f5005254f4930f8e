/*
 * Holds one shared cache of reports kept in a reports.dat file; after Init has created it, callers
 * reach it through GetInstance and fetch reports by name.
 */
#include "ReportCache.h"

#include <utility>

CReportCache* CReportCache::psingleton = nullptr;

CReportCache::CReportCache(std::string container) : CCache(std::move(container)) {}
CReportCache::~CReportCache() {
  // A cache that SetInstance has already replaced leaves the pointer to its successor alone.
  if (psingleton == this) psingleton = nullptr;
}

void CReportCache::Init(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += "\\";
  psingleton = new CReportCache(folder + "reports.dat");
}

CReportCache* CReportCache::GetInstance() { return psingleton; }
void CReportCache::SetInstance(CReportCache* cache) { psingleton = cache; }

const char* CReportCache::GetReport(const std::string& name) {
  return static_cast<const char*>(GetFile(name));
}

size_t CReportCache::GetReportSize(const std::string& name) const { return GetFileSize(name); }
