// A resource library for the tests: what GetModulePointer answers before its entry point attaches (a static
// object made before the module object's) and after it detaches (the same object, destroyed after it).
#include "owl/resmodule.h"
#include "plnexport.h"

extern "C" PLN_EXPORT TModule* GetModulePointer();

namespace {
TModule* seenBeforeAttach = reinterpret_cast<TModule*>(1);
TModule** afterDetachSink = nullptr;
struct Probe {
  Probe() { seenBeforeAttach = GetModulePointer(); }
  ~Probe() {
    if (afterDetachSink) *afterDetachSink = GetModulePointer();
  }
};
const Probe probe;
}  // namespace

PLN_MODULE_POINTER("uitextprobe");

extern "C" PLN_EXPORT TModule* ProbeSeenBeforeAttach() { return seenBeforeAttach; }
extern "C" PLN_EXPORT void ProbeReportAfterDetach(TModule** sink) { afterDetachSink = sink; }
