// quotelink's own module object: made when the library is loaded, deleted when it is unloaded, handed out by
// GetModulePointer (ordinal 3) so that the quotation dialogs and strings are found in this library's file.
#include "QuoteModule.h"

#include <algorithm>

#include "VoskModel.h"
#include "owl/resmodule.h"
#include "sharedforms/GSession.h"
#include "win32/module.h"
#include "win32/resource.h"

PLN_MODULE_POINTER("quotelink");

HINSTANCE getQuoteHinstance() {
  TModule* module = GetModulePointer();
  return module ? module->GetHandle() : nullptr;
}

namespace {

// Room for the longest text of a box (the system-error box keeps 218 characters).
constexpr int kTextRoom = 256;

// The data of the desktop's answer to a bus id, or null.
void* Ask(int id) {
  const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, 0, nullptr));
  return reply.getMessageId() == 1 ? reply.getData() : nullptr;
}

}  // namespace

std::string QuoteOwnText(UINT id, int language) {
  char text[kTextRoom];
  const WORD lang = language == 1 ? MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN) : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  return pln::LoadStringBlock(getQuoteHinstance(), id, lang, text, kTextRoom) > 0 ? text : "";
}

int QuoteLanguage() {
  const auto* session = static_cast<const GSession*>(Ask(607));
  return session ? session->GetLanguage() : 0;
}

std::string QuoteText(UINT id) {
  char text[kTextRoom];
  if (auto* resources = static_cast<HINSTANCE>(Ask(600)); resources && LoadStringA(resources, id, text, kTextRoom) > 0)
    return text;
  return QuoteOwnText(id, QuoteLanguage());
}

int QuoteColumnWidth(int width, std::initializer_list<UINT> texts) {
  // The texts are of one byte a character.
  for (UINT id : texts) width = std::max(width, static_cast<int>(QuoteText(id).size()));
  return width;
}

QuoteSubmitColumns QuoteSubmitWidths() {
  return {QuoteColumnWidth(15, {15322, 15340, 15341}), QuoteColumnWidth(25, {15319}), QuoteColumnWidth(8, {15426}),
          QuoteColumnWidth(19, {15428})};
}

int QuoteReplyDateWidth() { return QuoteColumnWidth(11, {15318}); }
