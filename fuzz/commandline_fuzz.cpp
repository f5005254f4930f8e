// The desktop's command line as a partner program may pass it: parsed, and its values checked against the
// rules every caller relies on (a bracketed value never holds its closing ">", a mode flag sets its family).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const GCommandLine c = GCommandLine::Parse(line);
  for (const std::string* value : {&c.partnerValue, &c.illusFile, &c.illusOutput, &c.proposalName, &c.agentsFile})
    if (value->find('>') != std::string::npos) std::abort();
  if ((c.runIllus || c.editIllus || c.getAgents || c.createPDF) && !c.outsideCaller) std::abort();
  if ((c.openProposal || c.runBatch) && !c.batchMode) std::abort();
  if ((c.breakMode || c.administrator) && !c.outsideCaller && line.find("LangF") == std::string::npos) std::abort();
  if (!c.partnerKey.empty() && line.find("/" + c.partnerKey + "<") == std::string::npos) std::abort();
  // Parsing is a function of the text alone.
  const GCommandLine again = GCommandLine::Parse(line);
  if (again.partnerValue != c.partnerValue || again.illusOutput != c.illusOutput) std::abort();
  return 0;
}
