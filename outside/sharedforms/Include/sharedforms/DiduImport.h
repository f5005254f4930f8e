// A DIDU keyword file read for an import, with what the reader said while it read it: a fault (a value out of
// range, a block or vector cut short, an instance not closed, an id out of range ...) refuses the file; an
// instance of a subclass the banks do not know is passed over and only reported.
#pragma once

#include <string>
#include <vector>

#include "Didu.h"

struct DiduImportRead {
  HSCINSTANCE instance = nullptr;     // what DIDU_ReadDIDUFile gave
  std::string fault;                  // the reader's first fault (its text names the line); empty for none
  std::vector<std::string> skipped;   // the instances passed over
};

PLN_EXPORT DiduImportRead ReadDiduForImport(HDIDU store, const char* path);
// The file's name without its folder, as the messages name it.
PLN_EXPORT std::string DiduFileName(const char* path);
// The warning for instances passed over, in the user's language; empty when none were.
PLN_EXPORT std::string DiduImportWarning(const char* path, const std::vector<std::string>& skipped, bool french);
