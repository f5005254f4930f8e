// Reading the annuity transaction and writing its response.
#include "VuvedezaviduTx.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Dates.h"
#include "Log.h"
#include "TJulian.h"

// Turns the XML transaction into a CVuvedezaviduData and adds the answer to the document. load
// reads the type, both persons and the plan through one Reader, then each listed request through a
// Reader of its own. The Readers throw: a Stop ends the load and becomes the failure text, while a
// BadValue comes from a request's Reader alone and marks just that request. WriteResponse puts the
// responses, the errors flag and the failure under the transaction's root node.
long CVuvedezaviduDate::Julian() const { return IsSet() ? DateToJulian(day, month, year) : TJulian::NoDate; }

// A node that is there but empty gives true with an empty text. The callers rely on this: some
// values may be empty, but no node may be missing.
bool NodeText(IXMLDOMNode& from, const char* path, std::string& text) {
  text.clear();
  IXMLDOMNode* node = nullptr;
  if (from.selectSingleNode(path, &node) != S_OK || !node) return false;
  node->get_text(&text);
  node->Release();
  return true;
}

namespace {

// The reading stops at a missing node or at a value of the client or the plan that does not read.
struct Stop {
  std::string why;
};
// A value of a request that does not read: the request is kept with the reason.
struct BadValue {
  std::string why;
};

// Reads typed values below one node. inRequest decides what a bad value costs, the whole load or
// the one request; a missing node is a Stop either way. The node is not counted here, so it must
// outlive the Reader.
class Reader {
 public:
  Reader(IXMLDOMNode& node, bool inRequest) : node_(node), inRequest_(inRequest) {}

  std::string Text(const char* path) {
    std::string text;
    if (!NodeText(node_, path, text)) throw Stop{std::string("the node ") + path + " is missing"};
    return text;
  }
  int Int(const char* path, long low, long high) {
    const std::string text = Text(path);
    errno = 0;
    char* end = nullptr;
    // An empty text leaves end null, so the check below must test for empty before it looks at
    // *end. With "12x" end stops at the x, and the value is refused instead of being read as 12.
    const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno == ERANGE || value < low || value > high)
      Bad(path, text, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(value);
  }
  double Double(const char* path, double low, double high) {
    const std::string text = Text(path);
    errno = 0;
    char* end = nullptr;
    const double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // strtod also accepts the words for infinity and not-a-number. Both range comparisons are
    // false for the latter, so isfinite is needed.
    if (text.empty() || *end || errno == ERANGE || !std::isfinite(value) || value < low || value > high) {
      char range[96];
      std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
      Bad(path, text, range);
    }
    return value;
  }
  bool Bool(const char* path) { return Text(path) == "true"; }
  CVuvedezaviduDate Date(const char* path) {
    const std::string text = Text(path);
    CVuvedezaviduDate d;
    int used = 0;
    // %n counts the characters read, so "2014-05-01x" (10 read of 11) is refused. sscanf would
    // accept a space or a plus sign before a number, hence the search for them. The month is
    // checked before GetDaysInMonth is asked about it.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &d.year, &d.month, &d.day, &used) != 3 ||
        used != static_cast<int>(text.size()) || text.find_first_of("+ ") != std::string::npos || d.year < 1800 ||
        d.year > 2200 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > GetDaysInMonth(d.month, d.year))
      Bad(path, text, "a date year-month-day");
    return d;
  }

 private:
  // Does not return, so the readers need no path of their own after a refused value.
  [[noreturn]] void Bad(const char* path, const std::string& text, const std::string& expected) {
    std::string why = std::string(path) + " \"" + text.substr(0, 40) + "\" is not " + expected;
    if (inRequest_) throw BadValue{why};
    throw Stop{why};
  }
  IXMLDOMNode& node_;
  bool inRequest_;
};

constexpr double kMaxAmount = 1e9;
constexpr int kMaxGuaranteeMonths = 100 * 12;

// Every node must exist, also for a joint person left out. Left out means that both the first name
// and the date of birth are empty; a first name without a date is refused by Date.
void ReadPerson(Reader& r, const char* who, CVuvedezaviduPerson& p) {
  const std::string base = std::string("//") + who + "/";
  p.firstName = r.Text((base + "FirstName").c_str());
  p.lastName = r.Text((base + "LastName").c_str());
  p.sexFlag = r.Text((base + "Sex").c_str()) == "0";
  // The joint person may be left out by empty texts: no date then.
  const std::string dob = base + "DOB";
  if (std::string("Joint") == who && p.firstName.empty() && r.Text(dob.c_str()).empty()) return;
  p.birth = r.Date(dob.c_str());
}

// Leaves at the first bad value, so the fields after it keep their defaults. The increase type
// must be read before the increase, whose limit depends on it: 250 is refused for type 7 and
// accepted for type 2.
void ReadRequest(Reader& r, CVuvedezaviduRequest& q) {
  q.AnnuityType = r.Int("./AnnuityType", 1, 5);
  q.SolveType = r.Int("./SolveType", 0, 2);
  q.PremiumAmount = r.Double("./PremiumAmount", 0, kMaxAmount);
  q.PremiumAmountUnisex = r.Double("./PremiumAmountUnisex", 0, kMaxAmount);
  q.AnnuityAmount = r.Double("./AnnuityAmount", 0, kMaxAmount);
  q.AnnuityCommencementDate = r.Date("./AnnuityCommencementDate");
  q.PremiumPaymentDate = r.Date("./PremiumPaymentDate");
  const bool oas = r.Bool("./IntegrationOAS"), cqpp = r.Bool("./IntegrationCQPP");
  q.integration = oas && cqpp ? 3 : oas ? 1 : cqpp ? 2 : 8;
  static const char* const guarantees[] = {"./GuarPer1", "./GuarPer2", "./GuarPer3", "./GuarPer4"};
  for (int k = 0; k < 4; ++k) q.GuarPer[k] = r.Int(guarantees[k], -1, kMaxGuaranteeMonths);
  q.JointReduction = r.Double("./JointReduction", 0, 100);
  q.IncreaseType = r.Int("./IncreaseType", 1, 11);
  // A percentage for the percent increases (6 to 8), an amount for the others.
  const bool percent = q.IncreaseType >= 6 && q.IncreaseType <= 8;
  q.IncreaseBy = r.Double("./IncreaseBy", 0, percent ? 100 : kMaxAmount);
  // An empty text leaves the date unset, and Julian then answers NoDate.
  const std::string first = r.Text("./IncreaseFirst");
  if (!first.empty()) q.IncreaseFirst = r.Date("./IncreaseFirst");
  q.Frequency = r.Int("./Frequency", 1, 4);
  q.NoFees = r.Bool("./NoFees");
  q.MTVRate1 = r.Double("./MTVRate1", 0, 100);
  q.MTVRate1Step = r.Int("./MTVRate1Step", 0, 100);
  q.MTVRateUltimate = r.Double("./MTVRateUltimate", 0, 100);
  q.PlanMTV = r.Bool("./PlanMTV");
}

}  // namespace

// Stop is not a std::exception, so each handler sees its own kind of failure. Both go through
// SetFailure, which also sets the errors flag.
bool CVuvedezaviduData::load(IXMLDOMDocument& document) {
  try {
    Reader r(document, false);
    const std::string type = r.Text("//TransactionType");
    if (type != kRunTransaction && type != kEditTransaction) {
      // Malformed, not an edit: the caller is told the type it sent (its first characters, printable ones).
      std::string shown;
      for (char c : type.substr(0, 40)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
      throw Stop{"the transaction type \"" + shown + (type.size() > 40 ? "..." : "") + "\" is neither \"" +
                 kRunTransaction + "\" nor \"" + kEditTransaction + "\""};
    }
    edit = type == kEditTransaction;
    ReadPerson(r, "Prime", prime);
    ReadPerson(r, "Joint", joint);
    sourceOfFunds = r.Int("//Plan/SourceFunds", 0, 8) + 1;
    provinceOfRegistration = r.Int("//Plan/ProvReg", 1, 15);
    policyNumber = r.Int("//Plan/PolicyNo", 0, INT_MAX);
    IXMLDOMNodeList* list = nullptr;
    if (document.selectNodes("//VuvedezaviduRequests/VuvedezaviduRequest", &list) != S_OK || !list)
      throw Stop{"the requests cannot be listed"};
    // Releases the list on every way out, also when a missing node in a request throws.
    struct Release {
      IXMLDOMNodeList* l;
      ~Release() { l->Release(); }
    } release{list};
    LONG count = 0;
    list->get_length(&count);
    for (LONG i = 0; i < count; ++i) {
      IXMLDOMNodePtr node;
      IXMLDOMNode* raw = nullptr;
      if (list->get_item(i, &raw) != S_OK || !raw) break;
      node.Attach(raw);
      auto request = std::make_unique<CVuvedezaviduRequest>();
      Reader q(*raw, true);
      // Read before the values, so that a request marked invalid still has its name for the
      // response.
      request->Name = q.Text("./Name");
      try {
        ReadRequest(q, *request);
      } catch (const BadValue& bad) {
        request->invalid = bad.why;
      }
      // A Stop from ReadRequest does not get here: that request is dropped, and the ones already
      // pushed stay.
      requests.push_back(std::move(request));
    }
    return true;
  } catch (const Stop& stop) {
    SetFailure(stop.why);
  } catch (const std::exception& e) {
    SetFailure(e.what());
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("CVuvedezaviduData::load failed: %s\n", e.what());
    return false;
  }
  CLog::PrintHeader("VuvedezaviduTx", __LINE__);
  CLog::Printf("CVuvedezaviduData::load failed (%s)\n", m_failure.c_str());
  return false;
}

namespace {

// A new element of the name with the text, appended to the parent; null when it cannot be.
IXMLDOMNodePtr AppendElement(IXMLDOMDocument& document, IXMLDOMNode& parent, const char* name,
                             const std::string* text) {
  IXMLDOMNode* node = nullptr;
  if (document.createNode(NODE_ELEMENT, name, "", &node) != S_OK || !node) return IXMLDOMNodePtr();
  IXMLDOMNodePtr held;
  held.Attach(node);
  // The text is set before the element is appended, so a failure here leaves the parent as it was.
  if (text && node->put_text(text->c_str()) != S_OK) return IXMLDOMNodePtr();
  if (parent.appendChild(node, nullptr) != S_OK) return IXMLDOMNodePtr();
  return held;
}

std::string Amount(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::isfinite(value) ? value : 0.0);
  return text;
}

}  // namespace

// An existing Errors element is reused, but Message and VuvedezaviduResponses are appended anew,
// so a second call would add them again. A failure after the root was found can leave the elements
// added before it.
bool WriteResponse(IXMLDOMDocument& document, const CVuvedezaviduData& data) {
  IXMLDOMNode* raw = nullptr;
  if (document.selectSingleNode("//TransactionData", &raw) != S_OK || !raw) return false;
  IXMLDOMNodePtr root;
  root.Attach(raw);
  const std::string errors = data.errors ? "true" : "false";
  IXMLDOMNode* errorsRaw = nullptr;
  if (raw->selectSingleNode("Errors", &errorsRaw) == S_OK && errorsRaw) {
    IXMLDOMNodePtr held;
    held.Attach(errorsRaw);
    if (errorsRaw->put_text(errors.c_str()) != S_OK) return false;
  } else if (!AppendElement(document, *raw, "Errors", &errors)) {
    return false;
  }
  if (!data.failure().empty() && !AppendElement(document, *raw, "Message", &data.failure())) return false;
  IXMLDOMNodePtr responses = AppendElement(document, *raw, "VuvedezaviduResponses", nullptr);
  if (!responses) return false;
  for (const auto& r : data.responses) {
    IXMLDOMNodePtr response = AppendElement(document, *responses.GetInterfacePtr(), "VuvedezaviduResponse", nullptr);
    if (!response) return false;
    IXMLDOMNode& at = *response.GetInterfacePtr();
    // Matched with names by index: a new entry needs the same place in both arrays and a higher
    // loop limit. SolveAmount[0] is written as SolveAmount1.
    const std::string texts[] = {r->Name,
                                 r->Errors,
                                 r->Warnings,
                                 Amount(r->SolveAmount[0]),
                                 Amount(r->SolveAmount[1]),
                                 Amount(r->SolveAmount[2]),
                                 Amount(r->SolveAmount[3]),
                                 Amount(r->IntegrationOASAmount),
                                 Amount(r->IntegrationCQPPAmount),
                                 r->ReportPDFFileName};
    static const char* const names[] = {"Name",         "Errors",       "Warnings",           "SolveAmount1",
                                        "SolveAmount2", "SolveAmount3", "SolveAmount4",       "IntegrationOASAmount",
                                        "IntegrationCQPPAmount",        "ReportPDFFileName"};
    for (int i = 0; i < 10; ++i)
      if (!AppendElement(document, at, names[i], &texts[i])) return false;
  }
  return true;
}
