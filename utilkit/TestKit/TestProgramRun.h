// A program run by the tests through the shell: its standard output and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testkit {

struct ProgramOutput {
  int status = -1;  // the exit status, -1 when the program did not exit by itself
  std::string out;
};

// The command line run by /bin/sh (the caller quotes what needs quoting and redirects the error output).
inline ProgramOutput RunProgram(const std::string& command) {
  ProgramOutput r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
  const int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testkit
