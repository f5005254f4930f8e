// The validator: the hook through which a dialog or a document checks fields one by one and reports an invalid
// one. The products' validators override the tests.
#pragma once

#include <string>

#include "DDataManager.h"

class DRec;
class TWindow;

// What AvailabilityTest answers for a field: shown, shown greyed, or hidden.
namespace avail {
enum Answer : int { Shown = 0, Greyed = 1, Hidden = 2 };
}  // namespace avail

// A data manager without table or owner.
class PLN_EXPORT DValidator : public DDataManager {
 public:
  DValidator();

  // ValidationTest of the field: 0 or more is valid; a negative result is reported and gives false.
  virtual bool Validate(DContext& context, TWindow* window);
  // Validate of every field in position order; false at the first invalid one.
  virtual bool ValidateRec(DRec& record, TWindow* window);
  // An avail::Answer.
  virtual int AvailabilityTest(DContext& context);
  // 0 valid; a negative value is an error code.
  virtual int ValidationTest(DContext& context);
  virtual bool IsDataValid(DContext& context, long value);
  virtual bool IsTypecodeValid(DContext& context, int code);
  // Shows GetValidationError in a task-modal box without owner or title (the window is not used); 1.
  virtual int ReportValidationError(DContext& context, int code, TWindow* window);

 protected:
  // "Validation Error: field <id> Code <code>".
  virtual std::string GetValidationError(DContext& context, int code);
};
