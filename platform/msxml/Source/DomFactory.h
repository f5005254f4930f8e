// The document class behind CoCreateInstance.
#pragma once

#include "msxml/msxml.h"

namespace pln::msxml {

// A new document asked for the interface.
HRESULT CreateDocument(REFIID iid, void** object);

}  // namespace pln::msxml
