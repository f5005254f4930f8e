// Beside the library's module source: what GetModulePointer answers once the entry point has detached (a static
// object made before the module object, so destroyed after it).
#include "QuoteModule.h"

namespace {
TModule** afterDetachSink = nullptr;
struct Probe {
  ~Probe() {
    if (afterDetachSink) *afterDetachSink = GetModulePointer();
  }
};
const Probe probe;
}  // namespace

extern "C" PLN_EXPORT void ProbeReportAfterDetach(TModule** sink) { afterDetachSink = sink; }
