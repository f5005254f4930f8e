// Fixtures of the annuity engine's tests: a rates folder with an AN.dat and a ratedist.df written by the tests.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "CANData.h"
#include "TempFolders.h"
#include "CANDataReset.h"
#include "sharedcore/DataFileReader.h"

namespace anfix {

class RatesFolder {
 public:
  RatesFolder() { NAN::CANDataTestAccess::Forget(); }
  ~RatesFolder() { NAN::CANDataTestAccess::Forget(); }
  const std::string& path() const { return folder_.path(); }

  // Writes AN.dat with the given text sections, in order.
  void WriteAnData(const std::vector<std::pair<std::string, std::string>>& sections) const {
    CDataFileWriter w;
    for (const auto& s : sections) w.AddText(s.first, s.second);
    w.Write(path() + "/AN.dat");
  }
  void WriteRateDist(const std::vector<std::pair<std::string, std::string>>& series) const {
    CDataFileWriter w;
    for (const auto& s : series) w.AddText(s.first, s.second);
    w.Write(path() + "/ratedist.df");
  }

 private:
  pln::test::TempFolder folder_{"plnann"};
};

}  // namespace anfix
