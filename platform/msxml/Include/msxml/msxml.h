// The XML document object model of "Msxml2.DOMDocument.3.0": documents, nodes, node lists and attribute
// maps, each a counted COM object (com.h). Create a document with CoCreateInstance, or with
// IXMLDOMDocument2Ptr::CreateInstance("Msxml2.DOMDocument.3.0").
//
// Texts in and out are 8-bit Windows-1252; a document is read in its declared encoding (UTF-8 when it declares
// none; "windows-1252" and "ISO-8859-1" are read as Windows-1252) and saved as UTF-8.
//
// Behaviour the callers rely on:
//  - Loading is synchronous whatever the async flag says. A document that is not well-formed, or that carries a
//    document type declaration, does not load: the document is left empty and parseError says why. No DTD and
//    no external entity is ever read; only the five predefined entities and character references are expanded.
//  - White space: unless preserveWhiteSpace is set before loading, text nodes of white space only are dropped
//    (so indentation leaves no nodes between elements), and the text of a node is its text and CDATA pieces,
//    each text piece without white space at either end and the pieces joined by one blank.
//  - selectSingleNode and selectNodes take XPath 1.0 ("//NAME", "//A/B", "./Name", "Name", "@attr" ...);
//    selectSingleNode gives the first node in document order, or null and S_FALSE. A query that does not
//    compile gives E_FAIL.
//  - Nodes made by createNode belong to the document but stand outside its tree until appended; a node that is
//    removed (removeChild, or replaced by put_text) is detached, not destroyed, while the caller holds it.
//    Loading again detaches nothing: references to nodes of the old tree then fail with E_UNEXPECTED.
#pragma once

#include <string>

#include "msxml/com.h"

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12,
};

struct IXMLDOMDocument;
struct IXMLDOMNodeList;
struct IXMLDOMNamedNodeMap;

// Out parameters are always set (null or empty on failure). A null out pointer gives E_INVALIDARG.
struct PLN_EXPORT IXMLDOMNode : IUnknown {
  static const IID& Iid();
  // "#document", "#text", "#cdata-section", "#comment", or the element's, attribute's or instruction's name.
  virtual HRESULT get_nodeName(std::string* name) = 0;
  virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
  // The value of a text, CDATA, comment, attribute or instruction node; the empty text and S_FALSE for others.
  virtual HRESULT get_nodeValue(std::string* value) = 0;
  // See the white-space rule above; an attribute's text is its value. S_FALSE when there is no text.
  virtual HRESULT get_text(std::string* text) = 0;
  // An element's (or the document's element's) children become one text node; other nodes take the value.
  virtual HRESULT put_text(const char* text) = 0;
  // The following answer S_FALSE and null when there is no such node.
  virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
  virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
  virtual HRESULT get_lastChild(IXMLDOMNode** child) = 0;
  virtual HRESULT get_previousSibling(IXMLDOMNode** sibling) = 0;
  virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
  // The children as they are now (a snapshot).
  virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
  // The attributes of an element; S_FALSE and null for other nodes.
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
  virtual HRESULT get_ownerDocument(IXMLDOMDocument** document) = 0;
  // Moves the node (of this document) to the end of this node's children; outNewChild (may be null) gets it.
  // E_FAIL when the node cannot go there (into itself or a descendant, under a text node, a second document
  // element); E_INVALIDARG for a node of another document.
  virtual HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) = 0;
  // Detaches a child of this node; outOldChild (may be null) gets it. E_INVALIDARG for a node that is not one.
  virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** outOldChild) = 0;
  // The node written as XML, without indentation.
  virtual HRESULT get_xml(std::string* xml) = 0;
  virtual HRESULT selectNodes(const char* query, IXMLDOMNodeList** result) = 0;
  virtual HRESULT selectSingleNode(const char* query, IXMLDOMNode** result) = 0;
};

struct PLN_EXPORT IXMLDOMElement : IXMLDOMNode {
  static const IID& Iid();
  virtual HRESULT get_tagName(std::string* name) = 0;
  // The value; the empty text and S_FALSE when the element has no such attribute.
  virtual HRESULT getAttribute(const char* name, std::string* value) = 0;
  // E_FAIL for a name that is no XML name.
  virtual HRESULT setAttribute(const char* name, const char* value) = 0;
  virtual HRESULT removeAttribute(const char* name) = 0;
};

struct PLN_EXPORT IXMLDOMNodeList : IUnknown {
  static const IID& Iid();
  // S_FALSE and null outside 0 .. length - 1.
  virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
  virtual HRESULT get_length(LONG* length) = 0;
  // The list's own cursor: the next node, or S_FALSE and null after the last.
  virtual HRESULT nextNode(IXMLDOMNode** node) = 0;
  virtual HRESULT reset() = 0;
};

// The attributes of one element, as they are when asked.
struct PLN_EXPORT IXMLDOMNamedNodeMap : IUnknown {
  static const IID& Iid();
  // The attribute node of that name; S_FALSE and null when there is none.
  virtual HRESULT getNamedItem(const char* name, IXMLDOMNode** attribute) = 0;
  virtual HRESULT get_item(LONG index, IXMLDOMNode** attribute) = 0;
  virtual HRESULT get_length(LONG* length) = 0;
};

// Why the last load failed; error code 0 after a load that succeeded.
struct PLN_EXPORT IXMLDOMParseError : IUnknown {
  static const IID& Iid();
  virtual HRESULT get_errorCode(LONG* code) = 0;
  virtual HRESULT get_reason(std::string* reason) = 0;
  // Line and column (from 1) and byte offset (from 0) of the failure in the file.
  virtual HRESULT get_line(LONG* line) = 0;
  virtual HRESULT get_linepos(LONG* column) = 0;
  virtual HRESULT get_filepos(LONG* offset) = 0;
};

struct PLN_EXPORT IXMLDOMDocument : IXMLDOMNode {
  static const IID& Iid();
  // Kept and answered; loading is always synchronous.
  virtual HRESULT get_async(VARIANT_BOOL* async) = 0;
  virtual HRESULT put_async(VARIANT_BOOL async) = 0;
  virtual HRESULT get_preserveWhiteSpace(VARIANT_BOOL* preserve) = 0;
  virtual HRESULT put_preserveWhiteSpace(VARIANT_BOOL preserve) = 0;
  // Replaces the document with the file's (a path in Windows or host form): S_OK and VARIANT_TRUE, or S_FALSE
  // and VARIANT_FALSE with an empty document.
  virtual HRESULT load(const char* path, VARIANT_BOOL* successful) = 0;
  // The same from a text (Windows-1252; an encoding declaration in it is not looked at).
  virtual HRESULT loadXML(const char* xml, VARIANT_BOOL* successful) = 0;
  // Writes the document as UTF-8 (its declaration, when it has one, saying so), replacing the file whole: the
  // file is the old or the new one, never a part. E_FAIL when it cannot be written.
  virtual HRESULT save(const char* path) = 0;
  virtual HRESULT get_parseError(IXMLDOMParseError** error) = 0;
  // S_FALSE and null when the document has no element.
  virtual HRESULT get_documentElement(IXMLDOMElement** element) = 0;
  // A new node outside the tree: NODE_ELEMENT (the name; a namespace becomes its xmlns attribute),
  // NODE_TEXT, NODE_CDATA_SECTION and NODE_COMMENT (the name is not used). E_FAIL for an element name that is
  // no XML name, E_NOTIMPL for other types.
  virtual HRESULT createNode(int type, const char* name, const char* namespaceURI, IXMLDOMNode** node) = 0;
  virtual HRESULT createElement(const char* name, IXMLDOMElement** element) = 0;
  virtual HRESULT createTextNode(const char* text, IXMLDOMNode** node) = 0;
};

struct PLN_EXPORT IXMLDOMDocument2 : IXMLDOMDocument {
  static const IID& Iid();
  // "SelectionLanguage" accepts "XPath" (and "XSLPattern", whose forms used here read the same as XPath);
  // anything else is E_INVALIDARG.
  virtual HRESULT setProperty(const char* name, const char* value) = 0;
  virtual HRESULT getProperty(const char* name, std::string* value) = 0;
};

// The class of "Msxml2.DOMDocument.3.0".
PLN_EXPORT extern const CLSID CLSID_DOMDocument30;

typedef _com_ptr_t<IXMLDOMNode> IXMLDOMNodePtr;
typedef _com_ptr_t<IXMLDOMElement> IXMLDOMElementPtr;
typedef _com_ptr_t<IXMLDOMNodeList> IXMLDOMNodeListPtr;
typedef _com_ptr_t<IXMLDOMNamedNodeMap> IXMLDOMNamedNodeMapPtr;
typedef _com_ptr_t<IXMLDOMParseError> IXMLDOMParseErrorPtr;
typedef _com_ptr_t<IXMLDOMDocument> IXMLDOMDocumentPtr;
typedef _com_ptr_t<IXMLDOMDocument2> IXMLDOMDocument2Ptr;
