// Empties the product data's class-wide tables, as a new process has them: the tests and the fuzz harness start
// every case on a clean slate with it.
#pragma once

#include "CANData.h"

namespace NAN {

struct CANDataTestAccess {
  static void Forget() {
    CANData::_rateShortTerms.clear();
    CANData::_rateAdjs.clear();
    CANData::_rateAdjsTC.clear();
    CANData::_morts.clear();
    CANData::_scales.clear();
    CANData::_aqxmods.clear();
    CANData::_mortAdjs.clear();
  }
};

}  // namespace NAN
