/*
 * Matches events against response tables and calls the entry that was found. SearchEntries fills
 * in the object and entry of a TEventInfo, and Dispatch needs both, returning 0 without them.
 * TCommandEnabler carries the answer to an enable request back to its sender.
 */
#include "owl/eventhan.h"

TEventHandler::~TEventHandler() = default;

bool TEventHandler::Find(TEventInfo& info, TEqualOperator) {
  info.Object = this;
  return false;
}

LRESULT TEventHandler::Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam) {
  if (!info.Entry || !info.Object) return 0;
  return info.Entry->Dispatcher(*info.Object, wParam, lParam);
}

bool TEventHandler::SearchEntries(const TResponseTableEntry* entries, TEventInfo& info, TEqualOperator equal) {
  // The table has no stored length, so it must finish with an End entry.
  for (const TResponseTableEntry* e = entries; e->Kind != TResponseTableEntry::End; ++e) {
    bool match;
    // A caller's comparison replaces the built-in matching entirely.
    if (equal) {
      match = equal(*e, info);
    } else {
      switch (info.Kind) {
        case TResponseTableEntry::Message: match = e->Kind == TResponseTableEntry::Message && e->Msg == info.Msg; break;
        case TResponseTableEntry::Command:
        case TResponseTableEntry::CommandEnable:
        case TResponseTableEntry::ChildNotifyAll: match = e->Kind == info.Kind && e->Id == info.Id; break;
        case TResponseTableEntry::ChildNotify:
        case TResponseTableEntry::Notify:
          match = e->Kind == info.Kind && e->Id == info.Id && e->NotifyCode == info.NotifyCode;
          break;
        case TResponseTableEntry::NotifyAtChild:
          match = e->Kind == info.Kind && e->NotifyCode == info.NotifyCode;
          break;
        default: match = false; break;
      }
    }
    if (match) {
      info.Object = this;
      info.Entry = e;
      return true;
    }
  }
  return false;
}

TCommandEnabler::~TCommandEnabler() = default;

void TCommandEnabler::Enable(bool enable) {
  IsEnabled = enable;
  // Set even when the command is disabled: it records that somebody answered, not what the answer
  // was.
  Handled = true;
}
