// An annuity transaction request as another program hands it to the desktop: read, answered in the same
// document, the answered document read again. Every request that was read is whole or carries why not, every
// value lies in its field's range, and the answer reads as the same transaction with its responses after it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VuvedezaviduTx.h"

namespace {

void Check(const CVuvedezaviduData& data) {
  if (data.sourceOfFunds < 1 || data.sourceOfFunds > 9) std::abort();
  if (!data.failure().empty() && !data.errors) std::abort();
  for (const auto& r : data.requests) {
    if (!r->invalid.empty()) continue;
    if (r->AnnuityType < 1 || r->AnnuityType > 5 || r->Frequency < 1 || r->Frequency > 4) std::abort();
    for (int m : r->GuarPer)
      if (m < -1 || m > 1200) std::abort();
    for (double v : {r->PremiumAmount, r->PremiumAmountUnisex, r->AnnuityAmount, r->IncreaseBy, r->JointReduction})
      if (!std::isfinite(v) || v < 0) std::abort();
    if (!r->PremiumPaymentDate.IsSet() || r->PremiumPaymentDate.month < 1 || r->PremiumPaymentDate.month > 12)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  IXMLDOMDocument2Ptr document;
  if (document.CreateInstance("Msxml2.DOMDocument.3.0") != S_OK) std::abort();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  document->loadXML(text.c_str(), &loaded);
  if (loaded != VARIANT_TRUE) return 0;
  CVuvedezaviduData first;
  const bool whole = first.load(*document);
  Check(first);
  for (const auto& r : first.requests) {
    first.responses.push_back(std::make_unique<CVuvedezaviduResponse>());
    first.responses.back()->Name = r->Name;
    first.responses.back()->Errors = r->invalid;
  }
  if (!WriteResponse(*document, first)) return 0;
  std::string answered;
  document->get_xml(&answered);
  IXMLDOMDocument2Ptr again;
  if (again.CreateInstance("Msxml2.DOMDocument.3.0") != S_OK) std::abort();
  again->loadXML(answered.c_str(), &loaded);
  if (loaded != VARIANT_TRUE) std::abort();
  CVuvedezaviduData second;
  if (second.load(*again) != whole || second.requests.size() != first.requests.size()) std::abort();
  for (size_t i = 0; i < first.requests.size(); ++i)
    if (second.requests[i]->Name != first.requests[i]->Name || second.requests[i]->invalid != first.requests[i]->invalid)
      std::abort();
  return 0;
}
