// The notification bus: models (CVoskModel) call each other by message number with EventMessage values. One
// participants list and one event queue per process, shared by every deliverable through msgkit.
#pragma once

#include "GenericObject.h"
#include "PtrList.h"
#include "win32.h"

class CVoskModel;

class PLN_EXPORT EventMessage {
 public:
  // The default value: no receiver, no sender, id and sub-id -100, no data.
  EventMessage() = default;
  EventMessage(CVoskModel* to, CVoskModel* from, int id, int subId, void* data)
      : to_(to), from_(from), id_(id), subId_(subId), data_(data) {}
  void setAt(CVoskModel* to, CVoskModel* from, int id, int subId, void* data) {
    to_ = to;
    from_ = from;
    id_ = id;
    subId_ = subId;
    data_ = data;
  }
  CVoskModel* getMessageTo() const { return to_; }
  CVoskModel* getMessageFrom() const { return from_; }
  int getMessageId() const { return id_; }
  int getMessageSubId() const { return subId_; }
  void* getData() const { return data_; }

 private:
  CVoskModel* to_ = nullptr;    // null: a broadcast
  CVoskModel* from_ = nullptr;  // may be null or no registered model
  int id_ = -100;
  int subId_ = -100;
  void* data_ = nullptr;
};

// A window message as the (unused) window handlers of a model take it.
struct _WMStruct {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class PLN_EXPORT CVoskModel : public CGenericObject {
 public:
  ~CVoskModel() override;

  // The handler: the base takes the message (continue flag 0) and answers to = its sender, from = this, id 0.
  virtual EventMessage execNotification(EventMessage* message, int& continueFlag);
  virtual bool execWinProc(_WMStruct message);
  virtual bool execDlgProc(_WMStruct message);
  virtual bool setHwnd(HWND window, unsigned flags);

  // Appends the model to the participants (no check for duplicates).
  void SetNotification(CVoskModel* model);
  // Queues the message and dispatches the queue, oldest first: to its receiver, or, for a broadcast, to every
  // registered model but the sender of this message in registration order until one clears the continue flag.
  // The reply of the last model called (the default value when none was).
  static EventMessage sendNotification(EventMessage message);
  // Queues a copy for the next sendNotification; calls no handler.
  static bool postNotification(EventMessage message);

  static CPtrList vectIntervenant;   // the registered models, in registration order
  static CPtrList vectNotification;  // heap copies of queued messages, oldest at the head

 protected:
  // Does not register.
  CVoskModel() = default;
  // Registers the model passed in (every manager passes itself).
  explicit CVoskModel(CVoskModel* model);

 private:
  static int push(EventMessage* message);
  static EventMessage* pop();      // the newest queued, or null
  static EventMessage* popHead();  // the oldest queued, or null
  static EventMessage* GetFirstEvent();
  static EventMessage* GetLastEvent();
  static bool IsStored(CVoskModel* model);
  static bool EventStore(EventMessage* destination, EventMessage message);
  static int RemoveIntervenant(CVoskModel* model);
  static int getCountIntervenant();
  static EventMessage Dispatch(EventMessage* event, CVoskModel* sender);
};
