// The advanced coverage page's layout and list choices over its fields, without a window: which of the page's
// fields are shown (0), greyed (1) or hidden (2) in the section being edited, and which codes its lists offer
// (a rule may also reset a field it greys or a code it takes away). The page asks it for every control; a test or
// a script asks it over the document alone.
#pragma once

#include <optional>

#include "GULCoverageEditor.h"

class DContext;

class PLN_EXPORT GULCoverageAvailability {
 public:
  explicit GULCoverageAvailability(GULCoverageFields& fields) : m_fields(fields) {}

  // The field's answer; a field the page has no rule for is the validator's.
  int Answer(DContext& context);
  // Whether the list offers the code; empty for a list the page has no rule for (the validator's then).
  std::optional<bool> TypecodeValid(DContext& context, int code);

 private:
  GULCoverageFields& m_fields;
};
