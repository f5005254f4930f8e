// Whether a proposal can go to the back office as a final quotation, and the code of its rate text.
#include <cstdio>
#include <string>

#include "ANDOCUM.h"
#include "XOVMac.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

// Product 11 is never held back here. For the others, a bridge with both an amount and a start
// date blocks submission, and so does integration with a frequency other than monthly.
bool GANDocument::UnableToSubmitAPV() {
  if (PeekInt(allsym::ProductType) == 11) return false;
  if (PeekDouble(ansym::BridgeAmt) != 0.0 && PeekJulian(ansym::BridgeStartDate) != TJulian::NoDate) return true;
  if (PeekInt(ansym::IntegrationType) == antc::ANINTEGRATION::None) return false;
  return PeekInt(ansym::Frequency) != antc::ANFREQUENCIES::Monthly;
}

void GANDocument::ResetFinalQuote() {
  if (UnableToSubmitAPV()) {
    PokeInt(ansym::FinalQuotation, 0);
    PokeInt(ansym::FinalQuotationShown, 0);
    if (IsHeadOffice()) PokeInt(ansym::UnableToSubmit, 1);
  } else if (PeekInt(ansym::FinalQuotationAtLoad) == 1) {
    PokeInt(ansym::FinalQuotation, 1);
    PokeInt(ansym::FinalQuotationShown, 1);
  }
}

void GANDocument::SetRateMacCode() {
  char reference[64];
  // Right-aligned to at least 15 characters. Key and hashed text both use this padded form, so
  // changing the width changes the code.
  std::snprintf(reference, sizeof reference, "%15s", PeekString(ansym::ReferenceNumber).c_str());
  std::string text = PeekString(ansym::TextOfTheInterestRateUsed) + reference;
  char key[8] = "";
  XOVgetKeyMAC(reference, key, 6);
  char code[17] = "";
  // The stored code is replaced only when the hash reports success.
  if (XOVHashMac(text.data(), static_cast<unsigned>(text.size()), key, 6, code) == 1)
    PokeString(ansym::RateMacCode, code);
}
