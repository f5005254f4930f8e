// The slice of COM the system uses: result codes, class and interface ids, IUnknown, object creation by
// program id, and the smart pointer and error exception of the compiler's COM support. There is no COM
// library behind it: start-up and shut-down calls succeed and do nothing, and the only class that can be
// created is the XML document (msxml.h). Texts are 8-bit Windows-1252, as everywhere in the system.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "win32.h"

typedef LONG HRESULT;
typedef uint32_t ULONG;

#define S_OK (static_cast<HRESULT>(0))
#define S_FALSE (static_cast<HRESULT>(1))
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#define E_POINTER (static_cast<HRESULT>(0x80004003u))
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFFu))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define CO_E_CLASSSTRING (static_cast<HRESULT>(0x800401F3u))
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

typedef int16_t VARIANT_BOOL;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

#define CLSCTX_INPROC_SERVER 0x1u
#define CLSCTX_INPROC_HANDLER 0x2u
#define CLSCTX_LOCAL_SERVER 0x4u
#define CLSCTX_REMOTE_SERVER 0x10u
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define COINIT_MULTITHREADED 0x0u
#define COINIT_APARTMENTTHREADED 0x2u

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
typedef GUID CLSID;
typedef GUID IID;
typedef const GUID& REFCLSID;
typedef const GUID& REFIID;

inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

// Every interface carries its id as Iid(), which the smart pointer and QueryInterface use.
struct PLN_EXPORT IUnknown {
  static const IID& Iid();
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

extern "C" {
// Start-up and shut-down: nothing to do; they always succeed.
PLN_EXPORT HRESULT CoInitialize(LPVOID reserved);
PLN_EXPORT HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
PLN_EXPORT void CoUninitialize();
PLN_EXPORT HRESULT OleInitialize(LPVOID reserved);
PLN_EXPORT void OleUninitialize();
}

// The class of a program id: "Msxml2.DOMDocument.3.0" (also "Msxml2.DOMDocument" and "Microsoft.XMLDOM"),
// compared without regard to case. CO_E_CLASSSTRING for any other.
PLN_EXPORT HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid);
// A new object of the class, asked for the interface; REGDB_E_CLASSNOTREG for a class that is not the XML
// document, CLASS_E_NOAGGREGATION with an outer object.
PLN_EXPORT HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Objects here run as soon as they exist.
PLN_EXPORT HRESULT OleRun(IUnknown* object);

// The error exception of the COM support: a failed result code.
class PLN_EXPORT _com_error {
 public:
  explicit _com_error(HRESULT hr) : hr_(hr) {}
  HRESULT Error() const { return hr_; }
  // "Unknown error 0x80004005" and the like; the common codes by name.
  std::string ErrorMessage() const;

 private:
  HRESULT hr_;
};

[[noreturn]] PLN_EXPORT void _com_issue_error(HRESULT hr);

// A counted reference to an interface: releases what it holds when it is replaced or destroyed.
template <class I>
class _com_ptr_t {
 public:
  _com_ptr_t() = default;
  _com_ptr_t(std::nullptr_t) {}
  // Takes a reference of its own.
  _com_ptr_t(I* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  _com_ptr_t(const _com_ptr_t& other) : _com_ptr_t(other.p_) {}
  _com_ptr_t(_com_ptr_t&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  _com_ptr_t& operator=(_com_ptr_t other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~_com_ptr_t() { Release(); }

  // A new object of the program id's class.
  HRESULT CreateInstance(const char* progId, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
    Release();
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(progId, &clsid);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, outer, context, I::Iid(), reinterpret_cast<void**>(&p_));
  }
  // Asks the object of another reference for this interface; null when it has none.
  template <class J>
  HRESULT QueryFrom(J* other) {
    Release();
    if (!other) return E_POINTER;
    return other->QueryInterface(I::Iid(), reinterpret_cast<void**>(&p_));
  }
  void Attach(I* p) {
    Release();
    p_ = p;
  }
  I* Detach() { return std::exchange(p_, nullptr); }
  void Release() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  I* GetInterfacePtr() const { return p_; }
  I* operator->() const {
    if (!p_) _com_issue_error(E_POINTER);
    return p_;
  }
  operator I*() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out parameters: what was held is released first.
  I** operator&() {
    Release();
    return &p_;
  }

 private:
  I* p_ = nullptr;
};
