#include "ErrorMngr.h"

#include <cstring>

namespace {

// The module instance a model answers to a bus request, or null.
HINSTANCE AskInstance(CVoskModel* from, int id) {
  EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, from, id, 0, nullptr));
  return reply.getMessageId() == 1 ? static_cast<HINSTANCE>(reply.getData()) : nullptr;
}

// The text of an id from the first module that holds it (at most 218 characters).
void Load(HINSTANCE first, HINSTANCE second, int id, char* out, size_t size) {
  out[0] = '\0';
  if (id == 0) return;
  const int room = static_cast<int>(size < 219 ? size : 219);
  if (first && LoadStringA(first, static_cast<UINT>(id), out, room) > 0) return;
  if (second && LoadStringA(second, static_cast<UINT>(id), out, room) > 0) return;
  out[0] = '\0';
}

void Copy(const char* text, char* out, size_t size) {
  std::strncpy(out, text, size - 1);
  out[size - 1] = '\0';
}

void* Show(int titleId, int messageId, int detailId, const char* message, const char* detail, short gravity,
           short code, int comm, bool numbers) {
  CErrorMngr box;
  box.Fill(titleId, messageId, detailId, message, detail, gravity, code, comm, numbers);
  return box.ShowError();
}

}  // namespace

CErrorMngr::CErrorMngr() = default;

void CErrorMngr::Fill(int titleId, int messageId, int detailId, const char* messageText, const char* detailText,
                      short gravity, short xovCode, int commCode, bool showNumbers) {
  HINSTANCE resources = AskInstance(this, 600);
  HINSTANCE quotation = AskInstance(this, 601);
  box_ = SysErrorBox{};
  Load(resources, quotation, titleId, box_.title, sizeof box_.title);
  if (messageText) {
    messageText_ = messageText;
    Copy(messageText, box_.message, sizeof box_.message);
  } else {
    Load(resources, quotation, messageId, box_.message, sizeof box_.message);
  }
  if (detailText) {
    detailText_ = detailText;
    Copy(detailText, box_.detail, sizeof box_.detail);
  } else {
    Load(resources, quotation, detailId, box_.detail, sizeof box_.detail);
  }
  box_.gravity = gravity;
  box_.xovCode = xovCode;
  box_.commCode = commCode;
  box_.showNumbers = showNumbers;
}

void* CErrorMngr::ShowError() {
  return sendNotification(EventMessage(nullptr, this, 508, 0, &box_)).getData();
}

extern "C" {

void* ShowSysError(int titleId, int messageId, int detailId) {
  return Show(titleId, messageId, detailId, nullptr, nullptr, 0, 0, 0, false);
}

void* ShowSysErrorStr1(int titleId, int messageId, const char* detail) {
  return Show(titleId, messageId, 0, nullptr, detail ? detail : "", 0, 0, 0, false);
}

void* ShowSysErrorStr2(int titleId, const char* message, const char* detail) {
  return Show(titleId, 0, 0, message ? message : "", detail ? detail : "", 0, 0, 0, false);
}

void* ShowSysErrorComm(int titleId, int messageId, int detailId, short gravity, short xovCode, int commCode) {
  return Show(titleId, messageId, detailId, nullptr, nullptr, gravity, xovCode, commCode, true);
}

}
