// The calculation of calcrun and uldump: a proposal in an engine's input form calculated through the
// engine-module chain, the calculation's whole keyword store (the input and every result) written as a DIDU text
// file, and a summary on the standard output.
#pragma once

#include <string>
#include <vector>

#include "Didu.h"

namespace calcrun {

// A keyword to print after the calculation: the instance at position pos of subclass sc.
struct Probe {
  int sc, pos, kw;
};
bool ParseProbe(const char* text, Probe& p);

struct Run {
  std::string program;  // the name messages start with
  std::string engine;   // ulcalc, lifecalc or anncalc, loaded from the program's folder
  int product = 1;
  bool numbered = false;  // the output in the numbered DIDU form
  // The input handed to the engine as the case's product text "DIDU=" and its path (the engine reads it, as the
  // universal-life screens have it read a saved engine input); otherwise the store reads it before.
  bool inputByProductText = false;
  std::vector<Probe> probes;
  std::string input, output;
  // The summary of the calculated store; null: a line of the counts, the probes, the error list and the boxes.
  // With a summary of its own the boxes go to the error output.
  void (*summary)(HDIDU store) = nullptr;
};

// The run's exit status: 0; 3 when a box was shown; 4 when an exception reached it; 1 when something could not
// be loaded or the output was not written.
int Calculate(const Run& run);

}  // namespace calcrun
