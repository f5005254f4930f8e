// XML documents through the document object the system uses (platform/msxml): the first byte picks a load
// from a file (encoding declarations looked at) or from a text, and white-space keeping. A document that
// loads is walked node by node (names, values, texts, attributes), queried with XPath, changed (a new element
// with an attribute and a text), saved and loaded again, which must give the same document element.
#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "msxml/msxml.h"

namespace {

void Walk(IXMLDOMNode* node, int depth, int* budget) {
  if (!node || depth > 64 || --*budget < 0) return;
  std::string s;
  DOMNodeType type;
  node->get_nodeName(&s);
  node->get_nodeType(&type);
  node->get_nodeValue(&s);
  node->get_text(&s);
  IXMLDOMNamedNodeMapPtr attributes;
  if (node->get_attributes(&attributes) == S_OK && attributes) {
    LONG n = 0;
    attributes->get_length(&n);
    for (LONG i = 0; i < n && i < 32; ++i) {
      IXMLDOMNodePtr a;
      if (attributes->get_item(i, &a) == S_OK && a) {
        a->get_nodeName(&s);
        a->get_text(&s);
      }
    }
  }
  IXMLDOMNodePtr child;
  node->get_firstChild(&child);
  while (child && *budget > 0) {
    Walk(child, depth + 1, budget);
    IXMLDOMNodePtr next;
    child->get_nextSibling(&next);
    child = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  const bool fromFile = data[0] & 1;
  const bool preserve = data[0] & 2;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  IXMLDOMDocument2Ptr doc;
  if (doc.CreateInstance("Msxml2.DOMDocument.3.0") != S_OK) fuzzkit::Fail("no document object");
  doc->put_async(VARIANT_FALSE);
  doc->put_preserveWhiteSpace(preserve ? VARIANT_TRUE : VARIANT_FALSE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (fromFile) doc->load(dir.Write("IN.XML", text).c_str(), &ok);
  else doc->loadXML(text.c_str(), &ok);
  if (ok != VARIANT_TRUE) {
    IXMLDOMParseErrorPtr error;
    if (doc->get_parseError(&error) == S_OK && error) {
      LONG code, line;
      std::string reason;
      error->get_errorCode(&code);
      error->get_reason(&reason);
      error->get_line(&line);
    }
    return 0;
  }
  int budget = 4096;
  Walk(doc, 0, &budget);
  IXMLDOMElementPtr root;
  if (doc->get_documentElement(&root) != S_OK || !root) return 0;
  std::string rootName, value;
  root->get_tagName(&rootName);
  root->getAttribute("version", &value);
  for (const char* query : {"//*", "//@*", "./*", "*/*", "//text()"}) {
    IXMLDOMNodeListPtr list;
    if (doc->selectNodes(query, &list) == S_OK && list) {
      LONG n = 0;
      list->get_length(&n);
      IXMLDOMNodePtr node;
      for (int i = 0; i < 64 && list->nextNode(&node) == S_OK && node; ++i) node->get_nodeName(&value);
    }
  }
  IXMLDOMNodePtr first;
  doc->selectSingleNode(("//" + rootName).c_str(), &first);

  IXMLDOMElementPtr added;
  if (doc->createElement("Added", &added) == S_OK && added) {
    added->setAttribute("Mode", "1");
    IXMLDOMNodePtr t;
    doc->createTextNode("text & <more>", &t);
    IXMLDOMNodePtr out;
    added->appendChild(t, &out);
    root->appendChild(added, &out);
  }
  // The document element's XML stays the same (the declaration, when there is one, says UTF-8 after a save).
  std::string xml;
  root->get_xml(&xml);
  if (doc->save((dir / "OUT.XML").c_str()) != S_OK) fuzzkit::Fail("a document does not save");
  IXMLDOMDocument2Ptr again;
  again.CreateInstance("Msxml2.DOMDocument.3.0");
  again->put_preserveWhiteSpace(preserve ? VARIANT_TRUE : VARIANT_FALSE);
  again->load((dir / "OUT.XML").c_str(), &ok);
  if (ok != VARIANT_TRUE) fuzzkit::Fail("a saved document does not load");
  IXMLDOMElementPtr rootAgain;
  std::string xmlAgain;
  if (again->get_documentElement(&rootAgain) == S_OK && rootAgain) rootAgain->get_xml(&xmlAgain);
  if (xmlAgain != xml) fuzzkit::Fail("a saved document loads as other XML");
  return 0;
}
