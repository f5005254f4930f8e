// Run-time classes: the root CGenericObject and the class record CRuntimeClass through which the desktop creates
// the bus managers of msgkit and quotelink without knowing their types.
#pragma once

#include "plnexport.h"

class CGenericObject;

// One record per creatable class, exported as the static member class<Name> of the class.
struct PLN_EXPORT CRuntimeClass {
  char m_lpszClassName[32];                 // the class's own name, NUL-terminated
  int m_nObjectSize;                        // an instance's size in bytes
  CGenericObject* (*m_pfnCreateObject)();   // the class's CreateObject; null when it cannot be made this way
  // A new object of the class (the caller deletes it through its virtual destructor), or null.
  CGenericObject* CreateObject() const;
};

class PLN_EXPORT CGenericObject {
 public:
  // The root's record: "CGenericObject", the size of one pointer, no factory.
  static const CRuntimeClass classCGenericObject;

  // The record of the dynamic class; the root (and the bus model base) answer null.
  virtual const CRuntimeClass* GetRuntimeClass() const;
  // The name in the dynamic class's record ("CGenericObject" for the root).
  virtual const char* getClassName();
  // The root's recorded size; a derived class's recorded size plus the root's.
  virtual int getClassSize();
  virtual ~CGenericObject();
};

// In a creatable class's declaration, and once in its source file: its record, CreateObject and GetRuntimeClass.
#define PLN_DECLARE_RUNTIMECLASS(Class)          \
 public:                                          \
  static const CRuntimeClass class##Class;        \
  static CGenericObject* CreateObject();          \
  const CRuntimeClass* GetRuntimeClass() const override

#define PLN_IMPLEMENT_RUNTIMECLASS(Class)                                                                   \
  CGenericObject* Class::CreateObject() { return new (std::nothrow) Class; }                             \
  const CRuntimeClass* Class::GetRuntimeClass() const { return &class##Class; }                          \
  const CRuntimeClass Class::class##Class = {#Class, static_cast<int>(sizeof(Class)), &Class::CreateObject}
