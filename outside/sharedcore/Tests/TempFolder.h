// A temporary folder for one test, removed with it.
#pragma once

#include "TempFolders.h"

class TempFolder : public pln::test::TempFolder {
 public:
  TempFolder() : pln::test::TempFolder("plnshcore") {}
};
