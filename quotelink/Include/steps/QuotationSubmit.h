// The logon step and the quotation submit step: a Q001 made of one annuity proposal, sent to XOV or written to a
// message file, its progress told as lines of the Submit Proposals dialog (525, then 526 in its place).
#pragma once

#include <string>

#include "GenericObject.h"
#include "Step.h"

class PLN_EXPORT CStepLogin : public CStep {
  PLN_DECLARE_RUNTIMECLASS(CStepLogin);

 public:
  CStepLogin() = default;
  bool logon(int) override;
  bool logoff(int) override;
  int getStepCode() override { return 1; }
  bool isStepCode(int code) override { return code == getStepCode(); }
};

class PLN_EXPORT CQuotationSubmit : public CStep {
  PLN_DECLARE_RUNTIMECLASS(CQuotationSubmit);

 public:
  CQuotationSubmit() = default;
  // The reference kept as refNum (cut to its fifteen characters).
  explicit CQuotationSubmit(const char* reference);

  bool submit(bool toFile, char* path) override;
  bool notifySubmitted() override;
  bool notifySubmittedAlt() override;
  int getStepCode() override { return 40; }
  bool isStepCode(int code) override { return code == getStepCode(); }
  const char* getSubmitReference() override { return refNum; }

  // The dialog's lines as they are sent.
  std::string statusLine() const;
  std::string resultLine(const std::string& result) const;

  std::string fullName;
  std::string proposalName;

 private:
  bool notify(int id);
};
