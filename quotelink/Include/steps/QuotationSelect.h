// The select step: a quotation kept by XOV asked for with a Q002 and taken from its Q102, or read from a message
// file; the desktop makes a new annuity proposal of the quotation's product (609), the data manager fills it, and
// the desktop shows it (610).
#pragma once

#include "GenericObject.h"
#include "Step.h"

class PLN_EXPORT CQuotationSelect : public CStep {
  PLN_DECLARE_RUNTIMECLASS(CQuotationSelect);

 public:
  static constexpr int kSelectBlockLength = 142;
  // Asks the desktop to delete the document it made for 609 when the quotation does not read into it. The
  // desktop's answers run from 600 to 611; this one is this system's own, the next after them.
  static constexpr int kDiscardDocument = 612;

  CQuotationSelect() = default;
  bool setViewMode(bool view) override;
  bool loadQuotationFields(CVoskModel* dataManager) override;
  // The select block: the quotation number, line of business and product code over 142 blanks.
  LONGVOID buildQuotationRecord() override;
  bool sendSelect(bool toTestFile) override;
  bool receiveReply(bool fromFile, char* path) override;
  int getStepCode() override { return 20; }
  bool isStepCode(int code) override { return code == getStepCode(); }

  bool viewOnly = false;

 private:
  bool fail();
  // The text of a received AQI segment that the data manager puts in place of a copy of it (350, 354).
  std::string fromAqi(int id);
};
