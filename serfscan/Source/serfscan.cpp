// serfscan: writes a keyword-data dump out as a report laid out by an INI description.
//   serfscan -i<dump> -o<report> -d<description> [-c<case>] [-t<any>]
#include "ProgramRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return serf::RunProgram(serf::ParseOptions(args), stdout);
}
