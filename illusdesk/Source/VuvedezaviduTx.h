// The annuity transaction another program hands the desktop as an XML file: the client, the plan and a list of
// ziruruvition requests; and the response the desktop adds to the same document, one element per request run.
//
// Every value is checked while it is read: integers and numbers must be the whole text and lie in their field's
// range, dates are year-month-day of a real day, codes are those of their code set. A missing node stops the
// reading there; a value of the client or the plan that does not read stops it too. A request whose own value
// does not read is kept with the reason, so that its response says why and the other requests still run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "msxml/msxml.h"

struct CVuvedezaviduDate {
  int year = 0, month = 0, day = 0;
  bool IsSet() const { return year != 0; }
  // The day number (no date when unset).
  long Julian() const;
};

struct CVuvedezaviduPerson {
  std::string firstName, lastName;
  bool sexFlag = false;  // the Sex text was "0"
  CVuvedezaviduDate birth;
};

struct CVuvedezaviduRequest {
  std::string Name;
  int AnnuityType = 1, SolveType = 0;
  double PremiumAmount = 0, PremiumAmountUnisex = 0, AnnuityAmount = 0;
  CVuvedezaviduDate AnnuityCommencementDate, PremiumPaymentDate;
  int integration = 8;  // both 3, OAS only 1, CQPP only 2, neither 8
  int GuarPer[4] = {-1, -1, -1, -1};  // months, -1 for none
  double JointReduction = 0;
  int Frequency = 1, IncreaseType = 1;
  double IncreaseBy = 0;
  CVuvedezaviduDate IncreaseFirst;
  bool NoFees = false;
  double MTVRate1 = 0;
  int MTVRate1Step = 0;
  double MTVRateUltimate = 0;
  bool PlanMTV = false;
  // Why the request cannot run (a value that did not read); empty when it can.
  std::string invalid;
};

struct CVuvedezaviduResponse {
  std::string Name, Errors, Warnings;
  double SolveAmount[4] = {0, 0, 0, 0};
  double IntegrationOASAmount = 0, IntegrationCQPPAmount = 0;
  std::string ReportPDFFileName;
};

// The two transaction types: a run (answered in the response file) and an edit (left open for the user). Any
// other type is refused as malformed.
inline constexpr char kRunTransaction[] = "RunVuvedezavidus";
inline constexpr char kEditTransaction[] = "EditVuvedezavidu";

class CVuvedezaviduData {
 public:
  // Fills the transaction from the document; false when the reading stopped short (failure() says where and
  // why, the errors flag is then set). What was read before the stop stays.
  bool load(IXMLDOMDocument& document);
  const std::string& failure() const { return m_failure; }
  void SetFailure(const std::string& why) {
    m_failure = why;
    errors = true;
  }

  bool edit = false;  // the transaction type is the edit type
  CVuvedezaviduPerson prime, joint;
  int sourceOfFunds = 1;  // SourceFunds + 1
  int provinceOfRegistration = 0;
  int policyNumber = 0;
  std::vector<std::unique_ptr<CVuvedezaviduRequest>> requests;
  std::vector<std::unique_ptr<CVuvedezaviduResponse>> responses;
  bool errors = false;

 private:
  std::string m_failure;
};

// The response placed into the request document: "//TransactionData/Errors" (made when missing) "true" or
// "false", a "Message" with the reading's failure when there was one, and "VuvedezaviduResponses" appended to
// "//TransactionData". False, the document unchanged, when it has no "//TransactionData".
bool WriteResponse(IXMLDOMDocument& document, const CVuvedezaviduData& data);

// The text of the node at the path ("//A/B" or "./B"); false when there is no such node.
bool NodeText(IXMLDOMNode& from, const char* path, std::string& text);
