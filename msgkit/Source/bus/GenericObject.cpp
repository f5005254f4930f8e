#include "GenericObject.h"

#include <new>

const CRuntimeClass CGenericObject::classCGenericObject = {"CGenericObject", static_cast<int>(sizeof(void*)), nullptr};

CGenericObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

const CRuntimeClass* CGenericObject::GetRuntimeClass() const { return nullptr; }

const char* CGenericObject::getClassName() {
  const CRuntimeClass* record = GetRuntimeClass();
  return record ? record->m_lpszClassName : classCGenericObject.m_lpszClassName;
}

int CGenericObject::getClassSize() {
  const CRuntimeClass* record = GetRuntimeClass();
  return record ? record->m_nObjectSize + classCGenericObject.m_nObjectSize : classCGenericObject.m_nObjectSize;
}

CGenericObject::~CGenericObject() = default;
