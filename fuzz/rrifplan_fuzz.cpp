// The runner's plan reader: a plan read from any text is written back, read again and written again; the two
// writes must agree, and a plan that is read projects or fails with a text, never worse.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RRIFPlanXML.h"
#include "rrifcalc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  NRRIF::CRRIF plan;
  std::string error;
  if (!ReadPlanXML(text, plan, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string first = plan.XMLText();
  NRRIF::CRRIF again;
  if (!ReadPlanXML(first, again, error)) std::abort();
  if (again.XMLText() != first) std::abort();
  // A short projection over no plan data: the run stops at its first lookup with a text.
  Crrifcalc engine(again, "/nonexistent-rates-folder");
  try {
    engine.Calc(0);
  } catch (const char*) {
  }
  return 0;
}
