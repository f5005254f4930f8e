/*
 * Turns the type code of a symbol into a data object by looking up a creator function. One global
 * factory is filled with the built-in codes when it is first asked for, and the free registration
 * function adds to that same factory.
 */
#include "ClipBuffer.h"
#include "DataObject.h"
#include "DSymTable.h"
#include "Values.h"

void DDataObjectFactory::RegisterDataObjectClass(int code, DDataObjectCreator creator) {
  m_registrations.emplace_back(code, creator);
}

DDataObjectCreator DDataObjectFactory::Find(int code) const {
  // Searches from the newest registration back, so registering code 16 again overrides DInt
  // without removing the older entry.
  for (auto it = m_registrations.rbegin(); it != m_registrations.rend(); ++it)
    if (it->first == code) return it->second;
  return nullptr;
}

// A missing symbol or an unregistered code gives a plain DDataObject, not null. The object is
// allocated with new.
DDataObject* DDataObjectFactory::Make(DSym* sym) const {
  if (!sym) return new DDataObject;
  if (DDataObjectCreator creator = Find(sym->GetCode())) return creator(sym);
  return new DDataObject;
}

namespace {

DDataObjectFactory* MakeGlobalFactory() {
  static DDataObjectFactory factory;
  struct Builtin {
    int code;
    DDataObjectCreator creator;
  };
  static const Builtin kBuiltins[] = {
      {1, &DVectorOwner::Create},
      {10, &DBool::Create},           {102, &DBool::Create},
      {15, &DString::Create},         {121, &DString::Create},
      {16, &DInt::Create},            {116, &DInt::Create},
      {117, &DInt::Create},           {118, &DInt::Create},
      {124, &DInt::Create},
      {17, &DJulian::Create},
      {18, &DDouble::Create},
      {19, &DCurrency::Create},
      {20, &DPercent::Create},
      {100, &DBlobClipBuffer::CreateFromSym}, {122, &DBlobClipBuffer::CreateFromSym},
      {129, &DBlobClipBuffer::CreateFromSym}, {146, &DBlobClipBuffer::CreateFromSym},
      {103, &DTypeCode::Create},      {104, &DTypeCode::Create},
      {111, &DTypeCode::Create},      {125, &DTypeCode::Create},
      {106, &DDataManagerPtr::Create},
      {108, &DLong::Create},
  };
  for (const Builtin& b : kBuiltins) factory.RegisterDataObjectClass(b.code, b.creator);
  return &factory;
}

}  // namespace

DDataObjectFactory* GetDDataObjectFactory() {
  // The built-ins go in during this one-time initialization, hence before registrations made
  // through the function below, which therefore take precedence.
  static DDataObjectFactory* const factory = MakeGlobalFactory();
  return factory;
}

void RegisterDataObjectClass(int code, DDataObjectCreator creator) {
  GetDDataObjectFactory()->RegisterDataObjectClass(code, creator);
}
