// DReportHost.
#include "DReportHost.h"

#include "owl/applicat.h"

DReportHost::~DReportHost() = default;

// Null when no application is running or it is not a DReportHost, so test the result.
DReportHost* DReportHost::Current() { return dynamic_cast<DReportHost*>(TApplication::Current()); }
