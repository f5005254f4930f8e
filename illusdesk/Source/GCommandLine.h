// The switches of illusdesk's command line: the partner keys, the bracketed switches and the words that count
// only with a partner switch or "LangF". All searches are plain, case-sensitive substring searches.
#pragma once

#include <string>

struct GCommandLine {
  std::string partnerKey;    // "Quorvex", "Bramcor" or "QGH" when its switch opens, even unclosed
  std::string partnerValue;  // text of the partner switch, or of "/CreatePDF<"
  std::string illusFile;     // text of "/EditIllus<", or of "/RunIllus<" before its first comma
  std::string illusOutput;   // text of "/RunIllus<" after its first comma
  std::string proposalName;  // text of "/OpenProposal<" or "/RunBatch<"
  std::string agentsFile;    // text of "/GetAgents<"
  bool batchMode = false;
  bool outsideCaller = false;
  bool breakMode = false;
  bool frenchRequested = false;
  bool administrator = false;
  bool runIllus = false;
  bool editIllus = false;
  bool openProposal = false;
  bool runBatch = false;
  bool getAgents = false;
  bool createPDF = false;

  static GCommandLine Parse(const std::string& line);
  // Modes that run without showing the desktop.
  bool Windowless() const { return getAgents || createPDF || runIllus; }
};
