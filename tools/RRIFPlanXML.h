// The retirement-income-fund plan as CRRIF::ExportXML writes it, read back field by field.
#pragma once

#include <string>

#include "RRIF.h"

// Reads every field of the plan (names unescaped) into plan. False when the text is not such a plan; error
// then names the field that could not be read.
bool ReadPlanXML(const std::string& text, NRRIF::CRRIF& plan, std::string& error);
