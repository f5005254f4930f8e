/*
 * Runs a validation test on one field, or on a record's fields in symbol-table order. A negative
 * test result counts as failure: it is turned into a text, shown in a message box and returned as
 * false.
 */
#include "DValidator.h"

#include <cstdio>

#include "DRec.h"

DValidator::DValidator() : DDataManager(nullptr, nullptr) {}

bool DValidator::Validate(DContext& context, TWindow* window) {
  const int result = ValidationTest(context);
  if (result >= 0) return true;
  ReportValidationError(context, result, window);
  return false;
}

bool DValidator::ValidateRec(DRec& record, TWindow* window) {
  const DSymTable* fields = record.GetSymTable();
  // The first failing field ends the loop, so later fields stay untested; a record without a
  // symbol table passes.
  for (int i = 0; fields && i < fields->GetCount(); ++i) {
    DContext context(&record, fields->GetAt(i));
    if (!Validate(context, window)) return false;
  }
  return true;
}

int DValidator::AvailabilityTest(DContext&) { return 0; }
int DValidator::ValidationTest(DContext&) { return 0; }
bool DValidator::IsDataValid(DContext&, long) { return true; }
bool DValidator::IsTypecodeValid(DContext&, int) { return true; }

int DValidator::ReportValidationError(DContext& context, int code, TWindow*) {
  // The box has no owner, so MB_TASKMODAL is what disables the thread's other windows meanwhile.
  MessageBoxExA(nullptr, GetValidationError(context, code).c_str(), nullptr, MB_TASKMODAL, 0);
  return 1;
}

std::string DValidator::GetValidationError(DContext& context, int code) {
  char text[64];
  std::snprintf(text, sizeof text, "Validation Error: field %d Code %d", context.GetId(), code);
  return text;
}
