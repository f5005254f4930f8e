// Dialog templates (DLGTEMPLATE and DLGTEMPLATEEX) read field by field, and dialogs made from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "owl/win/winuser.h"

namespace pln::win {

struct TemplateName {
  bool isOrdinal = false;
  uint16_t ordinal = 0;
  std::string name;  // Windows-1252
};

struct DialogItemTemplate {
  DWORD style = 0, exStyle = 0, helpId = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int32_t id = 0;  // a classic template's WORD id is sign-extended (0xFF9B is -101)
  std::string windowClass;
  TemplateName title;
  std::vector<uint8_t> creationData;
};

struct DialogTemplate {
  bool extended = false;
  DWORD style = 0, exStyle = 0, helpId = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu, windowClass;
  std::string title;
  uint16_t pointSize = 0, weight = 0;
  bool italic = false;
  uint8_t charset = 0;
  std::string typeface;
  std::vector<DialogItemTemplate> items;
};

// Reads a template of `size` bytes; false with the reason when it is damaged (nothing is read past its end).
PLN_EXPORT bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate& out, std::string& error);
// A modeless dialog from a template (of known size) or a parsed one; null when it cannot be made (logged).
PLN_EXPORT HWND CreateDialogFromTemplate(HINSTANCE instance, const void* data, size_t size, HWND owner, DLGPROC proc,
                                         LPARAM param);
PLN_EXPORT HWND CreateDialogFromParsed(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                                       LPARAM param);
// The modal loop over a dialog made already: the owner is disabled until EndDialog; the dialog is destroyed,
// unless keepWindow, when it stays hidden for RunModalAgain.
PLN_EXPORT INT_PTR RunModal(HWND dialog, HWND owner, bool keepWindow = false);
// The modal loop once more over a dialog kept by an earlier loop: shown again, the focus on its first tab stop
// as a new dialog has it, and kept again at the end.
PLN_EXPORT INT_PTR RunModalAgain(HWND dialog, HWND owner);

// Test and tool helpers: the answer the next TrackPopupMenu takes without showing (0 = dismissed), once.
PLN_EXPORT void ScriptPopupMenu(UINT command);
// The answer the next file dialog takes without showing: a path, or "" (cancelled). In order, once each.
PLN_EXPORT void ScriptFileDialog(const char* answer);
// The answers the next modal dialogs take in place of a user, in order, once each. A modal loop takes the next
// answer when it starts and runs it with its dialog once it has handled what was waiting before it (the dialog
// set up, shown and active), as it would a click; the answer may read and change the dialog and end it (a
// command, EndDialog). A dialog its answer leaves open runs on as usual; a dialog its answer opens takes the
// answer after it.
PLN_EXPORT void ScriptDialog(std::function<void(HWND dialog)> answer);
// The scripted answers that no dialog has taken yet; dropping them.
PLN_EXPORT size_t ScriptedDialogsLeft();
PLN_EXPORT void ClearScriptedDialogs();

}  // namespace pln::win
