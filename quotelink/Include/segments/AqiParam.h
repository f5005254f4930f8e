// The field table of the AQI segment: 230 rows, part of the wire format (the folder's README says how to read
// them), and the mask text every field's blank mask is cut from ("$" and 223 "%").
#pragma once

#include "XovSegment.h"

class PLN_EXPORT CAqiParam : public CSegParam {
 public:
  static constexpr int kRows = 230;
  CAqiParam();
  // Rows 0 to 229, then the end row.
  SegRow getRow(int index) const override;
};
