// What the families' `validate` lines share: one field's answer as printed, and the walk over a record's fields.
#pragma once

#include <cstdio>
#include <string>

#include "DDataManager.h"
#include "DSymTable.h"

namespace propctl {

// One field's validation code as `validate` prints it: PREFIXvalid.SYMBOL=CODE when it fails (or when all are
// asked for) and PREFIXmessage.SYMBOL=TEXT when it fails; true when it passes. message(code) gives the text.
template <class Message>
bool PrintFieldCheck(int code, int symbol, const std::string& prefix, bool all, Message&& message) {
  if (code < 0 || all) std::printf("%svalid.%d=%d\n", prefix.c_str(), symbol, code);
  if (code < 0) std::printf("%smessage.%d=%s\n", prefix.c_str(), symbol, std::string(message(code)).c_str());
  return code >= 0;
}

// Each field of a record's table, as a context on the record, until visit(context, symbol) answers false;
// false when a visit stopped the walk. A record without a table has no fields.
template <class Visit>
bool EachRecordField(DDataManager* record, Visit&& visit) {
  const DSymTable* fields = record ? record->GetSymTable() : nullptr;
  for (int i = 0; fields && i < fields->GetCount(); ++i) {
    DContext c(record, fields->GetAt(i));
    if (!visit(c, fields->GetAt(i)->GetId())) return false;
  }
  return true;
}

}  // namespace propctl
