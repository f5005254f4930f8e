/*
 * Provides the small part of COM needed to create an XML document inside one process. A class name
 * is resolved to a class id, which CoCreateInstance checks before passing the requested interface
 * to CreateDocument. Failures travel as HRESULT values, which _com_error can turn into text.
 */
#include <cstdio>
#include <strings.h>

#include "DomFactory.h"
#include "msxml/com.h"
#include "msxml/msxml.h"

// Our own numbers: the ids only tell the interfaces apart inside this process.
namespace {
constexpr GUID OurId(uint32_t group, uint16_t n) {
  // Interface ids share a group and differ only in n, so a number used twice would make two
  // interfaces compare equal.
  return GUID{group, n, 0x4d58, {0x9e, 0x31, 0x50, 0x4c, 0x4e, 0x4f, 0x52, 0x41}};
}
}  // namespace

// The static local gives the returned reference an object that outlives the call.
#define PLN_INTERFACE_ID(Interface, n)      \
  const IID& Interface::Iid() {             \
    static constexpr IID id = OurId(0x504c0000, n); \
    return id;                              \
  }
PLN_INTERFACE_ID(IUnknown, 1)
PLN_INTERFACE_ID(IXMLDOMNode, 2)
PLN_INTERFACE_ID(IXMLDOMElement, 3)
PLN_INTERFACE_ID(IXMLDOMNodeList, 4)
PLN_INTERFACE_ID(IXMLDOMNamedNodeMap, 5)
PLN_INTERFACE_ID(IXMLDOMParseError, 6)
PLN_INTERFACE_ID(IXMLDOMDocument, 7)
PLN_INTERFACE_ID(IXMLDOMDocument2, 8)
#undef PLN_INTERFACE_ID
const CLSID CLSID_DOMDocument30 = OurId(0x504c0001, 0x0030);

extern "C" {
// These calls keep no state, so they need no pairing or order here.
HRESULT CoInitialize(LPVOID) { return S_OK; }
HRESULT CoInitializeEx(LPVOID, DWORD) { return S_OK; }
void CoUninitialize() {}
HRESULT OleInitialize(LPVOID) { return S_OK; }
void OleUninitialize() {}
}

HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid) {
  if (!clsid) return E_INVALIDARG;
  *clsid = CLSID{};
  if (!progId) return E_INVALIDARG;
  // Case is ignored, and all three names give the same class. On failure the caller is left with
  // the zeroed id.
  for (const char* known : {"Msxml2.DOMDocument.3.0", "Msxml2.DOMDocument", "Microsoft.XMLDOM"}) {
    if (strcasecmp(progId, known) == 0) {
      *clsid = CLSID_DOMDocument30;
      return S_OK;
    }
  }
  return CO_E_CLASSSTRING;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** object) {
  // Checked before the pointer is cleared; after that, each refusal below leaves the caller a null
  // object.
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(clsid == CLSID_DOMDocument30)) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  return pln::msxml::CreateDocument(iid, object);
}

HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_INVALIDARG; }

std::string _com_error::ErrorMessage() const {
  // The cast lets failure codes, negative as signed values, match the unsigned labels.
  switch (static_cast<uint32_t>(hr_)) {
    case 0: return "The operation completed successfully.";
    case 0x80004001u: return "Not implemented";
    case 0x80004002u: return "No such interface supported";
    case 0x80004003u: return "Invalid pointer";
    case 0x80004005u: return "Unspecified error";
    case 0x8000FFFFu: return "Catastrophic failure";
    case 0x8007000Eu: return "Not enough storage is available to complete this operation.";
    case 0x80070057u: return "The parameter is incorrect.";
    case 0x80040154u: return "Class not registered";
    case 0x800401F3u: return "Invalid class string";
    default: break;
  }
  // The longest result is 24 characters and the terminator. Zero padding turns code 1 into
  // "Unknown error 0x00000001".
  char text[40];
  std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned>(hr_));
  return text;
}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }
