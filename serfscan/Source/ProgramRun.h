// The program run: the command line, the progress texts, the dump read and the report generated.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace serf {

struct Options {
  std::optional<std::string> dump, report, description, caseText, t;
};

// The options of an argument list (the program name left out). An argument that begins with "-i", "-o", "-d",
// "-c" or "-t" starts that option, its value the rest of the argument; any other argument continues the value
// before it after one blank. An option given twice keeps its first value.
Options ParseOptions(const std::vector<std::string>& args);

// One run over the options, the progress texts on out; gives the exit code (always 1).
int RunProgram(const Options& options, std::FILE* out);

}  // namespace serf
