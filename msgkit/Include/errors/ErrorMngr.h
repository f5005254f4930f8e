// The system-error boxes: texts loaded by message id from the resource library in use (bus id 600) and then
// from the quotation library (601), or given as text, handed to whichever model shows the box (bus id 508).
#pragma once

#include <string>

#include "VoskModel.h"

// What bus id 508 carries: the three texts, the numbers and whether they are shown.
struct SysErrorBox {
  char title[255];
  char message[255];
  char detail[256];
  short gravity;
  short xovCode;
  int commCode;
  bool showNumbers;
};

class PLN_EXPORT CErrorMngr : public CVoskModel {
 public:
  CErrorMngr();
  // Fills the record: each text as given when not null, else loaded by its id (0 or an id neither module holds
  // leaves it empty).
  void Fill(int titleId, int messageId, int detailId, const char* messageText, const char* detailText,
            short gravity, short xovCode, int commCode, bool showNumbers);
  // Sends bus id 508 with the record; the reply's data (the box's result), null when nobody showed it.
  virtual void* ShowError();
  const SysErrorBox& Box() const { return box_; }

 private:
  SysErrorBox box_{};
  void* data_ = nullptr;
  char shortText_[32]{};
  std::string messageText_, detailText_;
};

extern "C" {
PLN_EXPORT void* ShowSysError(int titleId, int messageId, int detailId);
PLN_EXPORT void* ShowSysErrorStr1(int titleId, int messageId, const char* detail);
PLN_EXPORT void* ShowSysErrorStr2(int titleId, const char* message, const char* detail);
PLN_EXPORT void* ShowSysErrorComm(int titleId, int messageId, int detailId, short gravity, short xovCode, int commCode);
}
