/*
 * Turns the command line into a GCommandLine of flags and texts. Parse works in a fixed order,
 * partner keys first, then the free words, then the bracketed switches, and a later step may
 * overwrite a field that an earlier one set. Bracketed cuts out the switch texts and leaves its
 * output untouched when it returns false.
 */
#include "GCommandLine.h"

namespace {

// The text between the opening of a bracketed switch and the first ">" after it; false when the switch is
// not there or not closed.
bool Bracketed(const std::string& line, const std::string& open, std::string& value) {
  size_t at = line.find(open);
  if (at == std::string::npos) return false;
  size_t start = at + open.size();
  size_t end = line.find('>', start);
  if (end == std::string::npos) return false;
  value = line.substr(start, end - start);
  return true;
}

bool Contains(const std::string& line, const char* word) { return line.find(word) != std::string::npos; }

}  // namespace

GCommandLine GCommandLine::Parse(const std::string& line) {
  GCommandLine c;
  // The loop goes on after a match, so with several keys present the last one in this list wins,
  // whatever their order on the line.
  for (const char* key : {"Quorvex", "Bramcor", "QGH"}) {
    const std::string open = std::string("/") + key + "<";
    size_t at = line.find(open);
    if (at == std::string::npos) continue;
    c.partnerKey = key;
    size_t start = at + open.size();
    size_t end = line.find('>', start);
    if (end != std::string::npos) {
      c.partnerValue = line.substr(start, end - start);
      c.outsideCaller = true;
    }
  }
  // At this point outsideCaller can come only from a closed partner switch. The bracketed switches
  // below set it too, so testing it after them would let "/GetAgents<" activate these words.
  if (c.outsideCaller || Contains(line, "LangF")) {
    c.breakMode = Contains(line, "Break");
    c.frenchRequested = Contains(line, "LangF");
    c.administrator = Contains(line, "Admin");
  }
  std::string value;
  if (Bracketed(line, "/OpenProposal<", value)) {
    c.proposalName = value;
    c.openProposal = c.batchMode = true;
  }
  if (Bracketed(line, "/RunBatch<", value)) {
    c.proposalName = value;
    c.runBatch = c.batchMode = true;
  }
  if (Bracketed(line, "/CreatePDF<", value)) {
    c.partnerValue = value;
    c.createPDF = c.outsideCaller = true;
  }
  if (Bracketed(line, "/GetAgents<", value)) {
    c.agentsFile = value;
    c.getAgents = c.outsideCaller = true;
  }
  if (Bracketed(line, "/EditIllus<", value)) {
    c.illusFile = value;
    c.editIllus = c.outsideCaller = true;
  }
  if (Bracketed(line, "/RunIllus<", value)) {
    c.runIllus = c.outsideCaller = true;
    // "/RunIllus<a,b>" reads a and writes b. Without a comma, one name fills both fields.
    size_t comma = value.find(',');
    if (comma == std::string::npos) {
      c.illusFile = c.illusOutput = value;
    } else {
      c.illusFile = value.substr(0, comma);
      c.illusOutput = value.substr(comma + 1);
    }
  }
  return c;
}
