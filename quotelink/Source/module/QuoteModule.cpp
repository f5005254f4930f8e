// quotelink's own module object: made when the library is loaded, deleted when it is unloaded, handed out by
// GetModulePointer (ordinal 3) so that the quotation dialogs and strings are found in this library's file.
#include "QuoteModule.h"

#include "owl/resmodule.h"

PLN_MODULE_POINTER("quotelink");

HINSTANCE getQuoteHinstance() {
  TModule* module = GetModulePointer();
  return module ? module->GetHandle() : nullptr;
}
