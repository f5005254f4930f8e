#include "VoskModel.h"

CPtrList CVoskModel::vectIntervenant;
CPtrList CVoskModel::vectNotification;

CVoskModel::CVoskModel(CVoskModel* model) { SetNotification(model); }

CVoskModel::~CVoskModel() {
  if (IsStored(this)) RemoveIntervenant(this);
}

EventMessage CVoskModel::execNotification(EventMessage* message, int& continueFlag) {
  continueFlag = 0;
  return EventMessage(message ? message->getMessageFrom() : nullptr, this, 0, 0, nullptr);
}

bool CVoskModel::execWinProc(_WMStruct) { return false; }
bool CVoskModel::execDlgProc(_WMStruct) { return false; }
bool CVoskModel::setHwnd(HWND, unsigned) { return false; }

void CVoskModel::SetNotification(CVoskModel* model) { vectIntervenant.Add(model); }

EventMessage CVoskModel::Dispatch(EventMessage* event, CVoskModel* sender) {
  EventMessage result;
  int continueFlag = 1;
  if (CVoskModel* to = event->getMessageTo()) return to->execNotification(event, continueFlag);
  // A model a handler registers or removes during the walk is seen or missed as the list then stands.
  void* position = vectIntervenant.getHeadPosition();
  for (; position && continueFlag != 0; vectIntervenant.getNext(position)) {
    auto* model = static_cast<CVoskModel*>(vectIntervenant.getAt(position));
    if (model == sender || !model) continue;
    result = model->execNotification(event, continueFlag);
  }
  return result;
}

EventMessage CVoskModel::sendNotification(EventMessage message) {
  EventMessage result;
  push(new EventMessage(message));
  while (EventMessage* event = popHead()) {
    result = Dispatch(event, message.getMessageFrom());
    delete event;
  }
  return result;
}

bool CVoskModel::postNotification(EventMessage message) {
  push(new EventMessage(message));
  return true;
}

int CVoskModel::push(EventMessage* message) { return vectNotification.Add(message); }

EventMessage* CVoskModel::pop() {
  auto* last = static_cast<EventMessage*>(vectNotification.getTailAt());
  if (last) vectNotification.Detach(last);
  return last;
}

EventMessage* CVoskModel::popHead() {
  auto* first = static_cast<EventMessage*>(vectNotification.getHeadAt());
  if (first) vectNotification.Detach(first);
  return first;
}

EventMessage* CVoskModel::GetFirstEvent() { return static_cast<EventMessage*>(vectNotification.getHeadAt()); }
EventMessage* CVoskModel::GetLastEvent() { return static_cast<EventMessage*>(vectNotification.getTailAt()); }
bool CVoskModel::IsStored(CVoskModel* model) { return vectIntervenant.isExist(model); }

bool CVoskModel::EventStore(EventMessage* destination, EventMessage message) {
  *destination = message;
  return true;
}

int CVoskModel::RemoveIntervenant(CVoskModel* model) { return vectIntervenant.Detach(model); }
int CVoskModel::getCountIntervenant() { return vectIntervenant.getCount(); }
