// The process-wide cache of report sources: the blocks of the run path's container "reports.dat", by file
// name (the last path element, upper-cased).
#pragma once

#include <string>

#include "CCache.h"

class PLN_EXPORT CReportCache : public CCache {
 public:
  explicit CReportCache(std::string container);
  ~CReportCache() override;

  // Makes the instance over folder + "\reports.dat" (an earlier instance is not deleted).
  static void Init(std::string folder);
  static CReportCache* GetInstance();
  // Replaces the instance (tools and tests); the caller keeps ownership. Null: none.
  static void SetInstance(CReportCache* cache);

  // The stored text of the named report source; null when the container lacks it.
  const char* GetReport(const std::string& name);
  // Its length in bytes (after GetReport).
  size_t GetReportSize(const std::string& name) const;

  static CReportCache* psingleton;
};
