// The update step: the connected quotation sent to XOV as a Q003 and its Q103 confirmation checked, or the Q003
// written to a message file (which the select step reads back).
#pragma once

#include "GenericObject.h"
#include "Step.h"

class PLN_EXPORT CQuotationUpdate : public CStep {
  PLN_DECLARE_RUNTIMECLASS(CQuotationUpdate);

 public:
  CQuotationUpdate() = default;
  bool sendUpdate(bool toFile, char* path) override;
  // The Q103 from XOV (the arguments are not used): accepted when its code, blanks trimmed, is "001".
  bool receiveReply(bool fromFile, char* path) override;
  int getStepCode() override { return 30; }
  bool isStepCode(int code) override { return code == getStepCode(); }

 private:
  bool fail();
};
