// The RBG segment: 216 characters of the proposal's registration data laid out by the RBG field table (20 rows,
// blank masks of spaces), filled through the AQI segment's writers with conversions of its own.
#pragma once

#include "XovSegment.h"

class PLN_EXPORT CRbgParam : public CSegParam {
 public:
  static constexpr int kRows = 20;
  CRbgParam();
  SegRow getRow(int index) const override;
};

class PLN_EXPORT CSegmentRbg : public CXovSegment {
 public:
  static constexpr int kPremiums = 5;
  explicit CSegmentRbg(CANPropMngr* access);
  ~CSegmentRbg() override;
  CSegmentRbg(const CSegmentRbg&) = delete;
  CSegmentRbg& operator=(const CSegmentRbg&) = delete;

  // The text of the connected proposal (216 characters); the segment owns it until the next build.
  char* buildRbgSegment();
  void fillRbgFields(char* text, int firstRow);
  bool convertRbgField(int row, char* text, int parent, int group);

 private:
  bool PremiumAmounts(int row, char* text);
  bool PremiumValues(int row, char* text);
  int CountPremiums();
  bool PaymentCode(int row, char* text);
  bool DateOrTime(int row, char* text);
};
