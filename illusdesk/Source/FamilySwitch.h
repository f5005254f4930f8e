// The desktop's part of a product-family switch between universal life and life: the proposal written to its
// exchange file when the coverage page of the sheet asks (3706), the old view closed and the proposal built
// again in the other family once the sheet has gone (3708).
#pragma once

#include <string>

struct HWND__;
class GDocument;
class TWindow;

// What one switch keeps between its two messages. The exchange file is removed when the switch ends, fails or
// is replaced by another request, and at the latest with this object.
class GFamilySwitch {
 public:
  GFamilySwitch() = default;
  GFamilySwitch(const GFamilySwitch&) = delete;
  GFamilySwitch& operator=(const GFamilySwitch&) = delete;
  ~GFamilySwitch() { Discard(); }

  // Removes the exchange file, forgets the view.
  void Discard();

  int pendingType = 0;        // the product type the last request asked for
  std::string exchangeFile;   // written at 3706, read at 3708; empty when none is waiting
  HWND__* view = nullptr;     // the proposal view whose sheet asked
};
