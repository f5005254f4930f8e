// A temporary Windows folder for one test: PLENORA_WINDIR points at it while the test runs.
#pragma once

#include "TempFolders.h"

class TempFolder : public pln::test::TempFolder {
 public:
  TempFolder() : pln::test::TempFolder("plnutil") { AsWindowsFolder(); }
};
