// The quotation library's module: its module object (the class library's TModule over this library's file), its
// instance handle, and the texts of its own string table.
#pragma once

#include <initializer_list>
#include <string>

#include "plnexport.h"
#include "win32.h"

class TModule;

extern "C" {
// The module object, or null before the library is loaded and after it is unloaded (ordinal 3).
PLN_EXPORT TModule* GetModulePointer();
// The module's instance handle; null without the module object.
PLN_EXPORT HINSTANCE getQuoteHinstance();
}

// A text of this library's own table in a language (0 English, 1 French); empty when the table lacks the id.
PLN_EXPORT std::string QuoteOwnText(UINT id, int language);
// The language of the desktop's session (607): 0 English (also without one), 1 French.
PLN_EXPORT int QuoteLanguage();
// A text as the exchange shows it: from the resource library the desktop answers to 600 when that has it, else
// from this library's own table in the language of the desktop's session (607; English without one).
PLN_EXPORT std::string QuoteText(UINT id);
// The width of a list column: the given one, or that of the longest of the texts (QuoteText) it shows, so that
// no title or status is cut in either language.
PLN_EXPORT int QuoteColumnWidth(int width, std::initializer_list<UINT> texts);
// The widths of the Submit Proposals list's columns after the reference (its title and its result lines), and of
// the Receive Proposal Replies list's first column (its title).
struct QuoteSubmitColumns {
  int status, client, producer, date;
};
PLN_EXPORT QuoteSubmitColumns QuoteSubmitWidths();
PLN_EXPORT int QuoteReplyDateWidth();
