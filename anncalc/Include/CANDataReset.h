// Empties the product data's class-wide tables, as a new process has them: the tests and the fuzz harness start
// every case on a clean slate with it.
#pragma once

#include <vector>

#include "CANData.h"

namespace NAN {

struct CANDataTestAccess {
  // Their memory goes too, so that a case leaves nothing allocated behind it.
  static void Forget() {
    Release(CANData::_rateShortTerms);
    Release(CANData::_rateAdjs);
    Release(CANData::_rateAdjsTC);
    Release(CANData::_morts);
    Release(CANData::_scales);
    Release(CANData::_aqxmods);
    Release(CANData::_mortAdjs);
  }

 private:
  template <typename T>
  static void Release(std::vector<T>& table) {
    std::vector<T>().swap(table);
  }
};

}  // namespace NAN
