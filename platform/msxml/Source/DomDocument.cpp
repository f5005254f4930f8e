// The document object over pugixml. One pugixml tree holds the document; a second one holds the nodes that
// stand outside it (made by createNode, or removed while a caller still holds them). Every node a caller holds
// is one counted wrapper, found again for the same node, so that node references compare equal; a wrapper
// follows its node when the node moves between the two trees (which pugixml does by copying).
#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "DomFactory.h"
#include "msxml/charset.h"
#include "win32/files.h"

namespace pln::msxml {

namespace {

// The doctype is parsed into a node so that Parse can see it and refuse the document; by default
// pugixml would skip it silently. The declaration is kept as a node so that it can be read as a
// processing instruction and written again by save. Parse adds the white-space flag when
// preserving.
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

// Parse-error codes (non-zero; the low byte of a syntax error is the XML library's status).
constexpr LONG kErrSyntax = static_cast<LONG>(0xC00CE500u);
// The low bytes 0xF0 and 0xF1 lie above the status numbers pugixml returns, so these two codes
// stay distinct from kErrSyntax combined with a status.
constexpr LONG kErrDoctype = static_cast<LONG>(0xC00CE5F0u);
constexpr LONG kErrTopLevel = static_cast<LONG>(0xC00CE5F1u);
constexpr LONG kErrNoFile = static_cast<LONG>(0x800C0006u);
// Counts elements only, the document element being level 1: 256 nested elements load, a 257th
// makes the load fail.
constexpr int kMaxDepth = 256;

// XML's own four white-space characters and no others, independent of the locale. All are ASCII,
// so testing UTF-8 text byte by byte cannot hit the inside of a longer sequence.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's characters, so it holds only as long as they do. Text of
// white space only gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Names are checked in UTF-8, where each byte of a character outside ASCII is 0x80 or above.
// Accepting those bytes lets accented letters through without decoding them.
bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
// Expects UTF-8. The empty name fails, "A1" passes, and "1A" fails on its first character, since
// digits, '-' and '.' may only follow.
bool IsXmlName(const std::string& name) {
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name)
    if (!IsNameChar(c)) return false;
  return true;
}

// S_FALSE marks an empty result and is still a success code, so SUCCEEDED holds for it. Callers
// that need to know whether there was text compare with S_OK.
HRESULT GiveText(std::string* out, std::string_view utf8) {
  *out = Cp1252FromUtf8(utf8);
  return out->empty() ? S_FALSE : S_OK;
}

// pugixml hands its output over in pieces, so each call appends to what is already there.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Calls visit for every node below root, in document order.
template <class F>
void ForEachDescendant(pugi::xml_node root, F visit) {
  // The walk keeps no stack and does not recurse, so depth costs nothing. It steps on from n after
  // the visit, so visit must not remove or move nodes. The root itself is not visited: for a root
  // holding A (with a child B) and C the order is A, B, C.
  for (pugi::xml_node n = root.first_child(); n;) {
    visit(n);
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != root && !n.next_sibling()) n = n.parent();
    if (n == root) break;
    n = n.next_sibling();
  }
}

// Encodings read as Windows-1252 when the declaration names them. The declaration is "<?xml" and white space;
// a processing instruction whose name only begins with "xml" ("<?xmlish encoding=...?>") declares nothing (it
// is saved as it stands, and taken for a declaration it made the saved UTF-8 read back as Windows-1252).
bool Declares1252(const std::string& bytes) {
  // The sixth byte has to be white space, hence the minimum of 6 bytes before bytes[5] is read.
  if (bytes.size() < 6 || bytes.compare(0, 5, "<?xml") != 0 || !IsSpace(bytes[5])) return false;
  const size_t end = bytes.find("?>");
  // A declaration that does not close within the first 512 bytes counts as none, which also keeps
  // the search below short.
  if (end == std::string::npos || end > 512) return false;
  const std::string_view decl(bytes.data(), end);
  size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return false;
  // Steps over the 8 letters of "encoding", then over blanks and the equals sign to the opening
  // quote.
  at += 8;
  while (at < decl.size() && (IsSpace(decl[at]) || decl[at] == '=')) ++at;
  if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return false;
  const char quote = decl[at++];
  // The value ends at the same kind of quote that opened it, so both encoding='latin1' and
  // encoding="latin1" are read.
  const size_t close = decl.find(quote, at);
  if (close == std::string_view::npos) return false;
  std::string name(decl.substr(at, close - at));
  // Encoding names are compared without regard to case. Only A to Z are lowered, so the locale
  // plays no part.
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // ASCII is a subset of Windows-1252, and ISO-8859-1 differs from it only in the control range
  // 0x80 to 0x9F, so one conversion serves all these names.
  for (const char* known : {"windows-1252", "cp1252", "iso-8859-1", "iso8859-1", "latin1", "latin-1", "us-ascii",
                            "ascii"})
    if (name == known) return true;
  return false;
}

// The outcome of the last load. Code 0 means it succeeded or none was made; line and column 0 mean
// there is no position to report, as for a file that could not be opened.
struct ParseInfo {
  LONG code = 0;
  std::string reason;
  LONG line = 0;
  LONG linepos = 0;
  LONG filepos = 0;
};

// A reference into a tree: a node, or an attribute with its element.
struct Ref {
  // For an attribute, node is the element that carries it; for any other node, attr stays empty.
  // Code that handles a Ref must therefore test attr first.
  pugi::xml_node node;
  pugi::xml_attribute attr;
  // The address of pugixml's own record, which identifies the node while it lives. Once a node is
  // freed its address may serve a new one, so wrappers have to be rekeyed or forgotten before the
  // node is removed.
  const void* Key() const {
    return attr ? static_cast<const void*>(attr.internal_object()) : static_cast<const void*>(node.internal_object());
  }
};

DOMNodeType TypeOf(const Ref& r) {
  // Has to come first, because node is set for an attribute too and would report its element.
  if (r.attr) return NODE_ATTRIBUTE;
  switch (r.node.type()) {
    case pugi::node_document: return NODE_DOCUMENT;
    case pugi::node_element: return NODE_ELEMENT;
    case pugi::node_pcdata: return NODE_TEXT;
    case pugi::node_cdata: return NODE_CDATA_SECTION;
    case pugi::node_comment: return NODE_COMMENT;
    case pugi::node_pi:
    // The XML declaration shows up as a processing instruction; get_nodeName calls it "xml" and
    // its value comes from DeclarationValue.
    case pugi::node_declaration: return NODE_PROCESSING_INSTRUCTION;
    case pugi::node_doctype: return NODE_DOCUMENT_TYPE;
    default: return NODE_INVALID;
  }
}

// The attributes of a declaration as they are written.
std::string DeclarationValue(pugi::xml_node decl) {
  // Rebuilds the text from the parsed attributes, joined by one blank, for example version="1.0"
  // encoding="UTF-8". Original spacing and single quotes are not kept.
  std::string out;
  for (pugi::xml_attribute a : decl.attributes()) {
    if (!out.empty()) out += ' ';
    out += a.name();
    out += "=\"";
    out += a.value();
    out += '"';
  }
  return out;
}

// A counted object of an interface (and its bases).
template <class I>
class Counted : public I {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!Offers(iid)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<I*>(this);
    return S_OK;
  }
  // The count is a plain integer, so references to one object must not be taken or dropped by two
  // threads at the same time.
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The new count is kept in a local variable because the member is gone after delete this.
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

 protected:
  // Protected, so outside code cannot delete an object directly; it ends through its last Release.
  virtual ~Counted() = default;
  // The interfaces QueryInterface gives.
  virtual bool Offers(REFIID iid) const { return iid == IUnknown::Iid() || iid == I::Iid(); }

 private:
  // A new object starts with one reference, which belongs to whoever created it. Wrap, MakeList
  // and get_parseError pass that reference on to the caller, so they must not call AddRef on what
  // they have just made.
  ULONG refs_ = 1;
};

class Document;
class Node;

// The node operations, shared by the document (the tree's root) and the nodes. Self gives Owner(), the
// document, and Target(Ref&), false for a node that no longer exists.
template <class Base, class Self>
class NodeImpl : public Base {
 public:
  HRESULT get_nodeName(std::string* name) override {
    Ref r;
    if (const HRESULT hr = Start(name, r); hr != S_OK) return hr;
    // The attribute comes before the switch because r.node is its element and would give the
    // element's name.
    if (r.attr) return GiveText(name, r.attr.name());
    switch (r.node.type()) {
      case pugi::node_document: *name = "#document"; break;
      case pugi::node_pcdata: *name = "#text"; break;
      case pugi::node_cdata: *name = "#cdata-section"; break;
      case pugi::node_comment: *name = "#comment"; break;
      case pugi::node_declaration: *name = "xml"; break;
      // Elements and processing instructions answer with their own name. The result of GiveText is
      // dropped, so the call gives S_OK here.
      default: GiveText(name, r.node.name()); break;
    }
    return S_OK;
  }

  HRESULT get_nodeType(DOMNodeType* type) override {
    Ref r;
    if (const HRESULT hr = Start(type, r); hr != S_OK) return hr;
    *type = TypeOf(r);
    return S_OK;
  }

  HRESULT get_nodeValue(std::string* value) override {
    Ref r;
    if (const HRESULT hr = Start(value, r); hr != S_OK) return hr;
    if (r.attr) return GiveText(value, r.attr.value());
    switch (r.node.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
      case pugi::node_comment:
      case pugi::node_pi: return GiveText(value, r.node.value());
      case pugi::node_declaration: return GiveText(value, DeclarationValue(r.node));
      // Elements and the document have no value; Start has already emptied the out parameter.
      default: return S_FALSE;
    }
  }

  HRESULT get_text(std::string* text) override {
    Ref r;
    if (const HRESULT hr = Start(text, r); hr != S_OK) return hr;
    // Read at the time of the call, so changing preserveWhiteSpace after a load alters how the
    // text is joined, though not which nodes the tree holds.
    const bool preserve = self().Owner().Preserving();
    if (r.attr) return GiveText(text, r.attr.value());
    switch (r.node.type()) {
      case pugi::node_pcdata: return GiveText(text, preserve ? std::string_view(r.node.value()) : Trim(r.node.value()));
      case pugi::node_cdata:
      case pugi::node_comment:
      case pugi::node_pi: return GiveText(text, r.node.value());
      case pugi::node_declaration: return GiveText(text, DeclarationValue(r.node));
      default: break;
    }
    // An element or the document gathers its text from everything below it; comments and
    // instructions contribute nothing. Without preserving, the text " a " followed by the CDATA "b
    // " gives "a b ": the text piece is trimmed, the CDATA piece is taken as it stands.
    std::string all;
    ForEachDescendant(r.node, [&](pugi::xml_node n) {
      std::string_view piece;
      if (n.type() == pugi::node_pcdata) piece = preserve ? std::string_view(n.value()) : Trim(n.value());
      else if (n.type() == pugi::node_cdata) piece = n.value();
      else return;
      // Empty pieces are passed over before the blank is added, so they cannot leave two blanks in
      // a row.
      if (piece.empty()) return;
      if (!preserve && !all.empty()) all += ' ';
      all += piece;
    });
    return GiveText(text, all);
  }

  HRESULT put_text(const char* text) override {
    Ref r;
    if (!self().Target(r)) return E_UNEXPECTED;
    // A null text counts as the empty text.
    const std::string value = Utf8From1252(text ? text : "");
    if (r.attr) return r.attr.set_value(value.c_str()) ? S_OK : E_OUTOFMEMORY;
    switch (r.node.type()) {
      case pugi::node_element: {
        // The children go first, and those a caller holds are moved out of the tree rather than
        // destroyed. The new text is stored as characters and not parsed, so "<b>" becomes text
        // and is escaped when written.
        self().Owner().DropChildren(r.node);
        if (value.empty()) return S_OK;
        return r.node.append_child(pugi::node_pcdata).set_value(value.c_str()) ? S_OK : E_OUTOFMEMORY;
      }
      case pugi::node_pcdata:
      case pugi::node_cdata:
      case pugi::node_comment:
      case pugi::node_pi: return r.node.set_value(value.c_str()) ? S_OK : E_OUTOFMEMORY;
      default: return E_FAIL;
    }
  }

  HRESULT get_parentNode(IXMLDOMNode** parent) override {
    // In pugixml a node outside the tree has detached_ as its parent. That holder is an inner
    // detail, so such a node answers that it has no parent.
    return Related(parent, [this](const Ref& r) {
      return r.attr || self().Owner().IsDetachedTop(r.node) ? pugi::xml_node() : r.node.parent();
    });
  }
  HRESULT get_firstChild(IXMLDOMNode** child) override {
    // An attribute has no children here; without the test the children of its element would be
    // returned.
    return Related(child, [](const Ref& r) { return r.attr ? pugi::xml_node() : r.node.first_child(); });
  }
  HRESULT get_lastChild(IXMLDOMNode** child) override {
    return Related(child, [](const Ref& r) { return r.attr ? pugi::xml_node() : r.node.last_child(); });
  }
  HRESULT get_previousSibling(IXMLDOMNode** sibling) override {
    // Nodes directly under detached_ are neighbours there by chance only, so they must not appear
    // as siblings of each other.
    return Related(sibling, [this](const Ref& r) {
      return r.attr || self().Owner().IsDetachedTop(r.node) ? pugi::xml_node() : r.node.previous_sibling();
    });
  }
  HRESULT get_nextSibling(IXMLDOMNode** sibling) override {
    return Related(sibling, [this](const Ref& r) {
      return r.attr || self().Owner().IsDetachedTop(r.node) ? pugi::xml_node() : r.node.next_sibling();
    });
  }

  HRESULT get_childNodes(IXMLDOMNodeList** children) override {
    Ref r;
    if (const HRESULT hr = Start(children, r); hr != S_OK) return hr;
    // An attribute leaves the vector empty, which gives a list of length 0 and S_OK, not a null
    // list.
    std::vector<Ref> refs;
    if (!r.attr)
      for (pugi::xml_node c : r.node.children()) refs.push_back(Ref{c, {}});
    *children = self().Owner().MakeList(refs);
    return S_OK;
  }

  HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override {
    Ref r;
    if (const HRESULT hr = Start(attributes, r); hr != S_OK) return hr;
    // Only elements go on to MakeAttributeMap; the document and other node types stop here with
    // the null that Start stored.
    if (r.attr || r.node.type() != pugi::node_element) return S_FALSE;
    *attributes = self().MakeAttributeMap();
    return *attributes ? S_OK : S_FALSE;
  }

  HRESULT get_ownerDocument(IXMLDOMDocument** document) override {
    Ref r;
    if (const HRESULT hr = Start(document, r); hr != S_OK) return hr;
    *document = self().OwnerDocument();
    return *document ? S_OK : S_FALSE;
  }

  HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) override {
    // Cleared before the first check, so the caller finds null after every failure.
    if (outNewChild) *outNewChild = nullptr;
    Ref r;
    if (!self().Target(r)) return E_UNEXPECTED;
    if (r.attr) return E_FAIL;
    // Own gives null for a null pointer, for a node of another document, for one that no longer
    // exists and for a document object, so all four end in E_INVALIDARG.
    Node* child = self().Owner().Own(newChild);
    if (!child) return E_INVALIDARG;
    const HRESULT hr = self().Owner().AppendNode(r.node, child);
    if (SUCCEEDED(hr) && outNewChild) {
      // The caller gets a second reference to the object it passed in. This stays right even when
      // AppendNode had to copy the node, because the wrapper is then pointed at the copy.
      newChild->AddRef();
      *outNewChild = newChild;
    }
    return hr;
  }

  HRESULT removeChild(IXMLDOMNode* oldChild, IXMLDOMNode** outOldChild) override {
    if (outOldChild) *outOldChild = nullptr;
    Ref r;
    if (!self().Target(r)) return E_UNEXPECTED;
    Node* child = self().Owner().Own(oldChild);
    if (r.attr || !child) return E_INVALIDARG;
    const HRESULT hr = self().Owner().RemoveNode(r.node, child);
    // As in appendChild, the wrapper survives the move and now refers to the detached copy, so the
    // same pointer is handed back.
    if (SUCCEEDED(hr) && outOldChild) {
      oldChild->AddRef();
      *outOldChild = oldChild;
    }
    return hr;
  }

  HRESULT get_xml(std::string* xml) override {
    Ref r;
    if (const HRESULT hr = Start(xml, r); hr != S_OK) return hr;
    StringWriter out;
    if (r.attr) {
      // pugixml prints nodes but no single attribute, so this is put together by hand. Tab and
      // line ends become character references because a parser would otherwise read them back as
      // blanks. The value a"b&c is written as a&quot;b&amp;c.
      out.text = r.attr.name();
      out.text += "=\"";
      for (const char* c = r.attr.value(); *c; ++c) {
        switch (*c) {
          case '&': out.text += "&amp;"; break;
          case '<': out.text += "&lt;"; break;
          case '"': out.text += "&quot;"; break;
          case '\t': out.text += "&#9;"; break;
          case '\n': out.text += "&#10;"; break;
          case '\r': out.text += "&#13;"; break;
          default: out.text += *c;
        }
      }
      out.text += '"';
    } else {
      // Printed as UTF-8 and converted as a whole afterwards, so characters that Windows-1252
      // lacks come out as '?' here; save writes the UTF-8 directly and keeps them.
      r.node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    }
    *xml = Cp1252FromUtf8(out.text);
    return S_OK;
  }

  HRESULT selectNodes(const char* query, IXMLDOMNodeList** result) override {
    std::vector<Ref> found;
    const HRESULT hr = Select(result, query, false, found);
    // A query that matches nothing still gives S_OK and an empty list, unlike selectSingleNode,
    // which then answers S_FALSE and null.
    if (hr == S_OK) *result = self().Owner().MakeList(found);
    return hr;
  }

  HRESULT selectSingleNode(const char* query, IXMLDOMNode** result) override {
    std::vector<Ref> found;
    const HRESULT hr = Select(result, query, true, found);
    if (hr != S_OK) return hr;
    if (found.empty()) return S_FALSE;
    *result = self().Owner().Wrap(found.front());
    return S_OK;
  }

 protected:
  // Holds because Self derives from this very template; it reaches Owner and Target without
  // virtual calls.
  Self& self() { return static_cast<Self&>(*this); }

  // Clears the out parameter and finds this node: E_INVALIDARG without an out parameter, E_UNEXPECTED for a
  // node that no longer exists.
  template <class T>
  HRESULT Start(T* out, Ref& r) {
    if (!out) return E_INVALIDARG;
    *out = T();
    return self().Target(r) ? S_OK : E_UNEXPECTED;
  }

  // A node related to this one, by the rule given.
  template <class F>
  HRESULT Related(IXMLDOMNode** out, F rule) {
    Ref r;
    if (const HRESULT hr = Start(out, r); hr != S_OK) return hr;
    const pugi::xml_node n = rule(r);
    if (!n) return S_FALSE;
    *out = self().Owner().Wrap(Ref{n, {}});
    return S_OK;
  }

  // Shared start of both queries: clears the out parameter, finds the context node and runs the
  // query from it. With S_OK, found may still be empty.
  template <class T>
  HRESULT Select(T** out, const char* query, bool first, std::vector<Ref>& found) {
    Ref r;
    if (const HRESULT hr = Start(out, r); hr != S_OK) return hr;
    return Evaluate(r, query, first, found);
  }

  static HRESULT Evaluate(const Ref& context, const char* query, bool first, std::vector<Ref>& found) {
    if (!query) return E_INVALIDARG;
    try {
      // The tree holds UTF-8, so names and literals in the query have to be converted or accented
      // ones would not match.
      const std::string expression = Utf8From1252(query);
      const pugi::xpath_query compiled(expression.c_str());
      // An attribute is passed together with its element, so that paths such as ".." have a parent
      // to go to.
      const pugi::xpath_node at = context.attr ? pugi::xpath_node(context.attr, context.node)
                                               : pugi::xpath_node(context.node);
      auto add = [&found](const pugi::xpath_node& x) {
        // An XPath result that is an attribute has an empty node(); its element comes from
        // parent().
        if (x.attribute()) found.push_back(Ref{x.parent(), x.attribute()});
        else if (x.node()) found.push_back(Ref{x.node(), {}});
      };
      if (first) {
        // A query that yields a number, text or truth value, such as "count(//A)", has no node to
        // give. In the other branch evaluate_node_set throws for the same case, and both end in
        // E_FAIL.
        if (compiled.return_type() != pugi::xpath_type_node_set) return E_FAIL;
        add(compiled.evaluate_node(at));
      } else {
        pugi::xpath_node_set set = compiled.evaluate_node_set(at);
        // pugixml does not promise an order for the set, so it is sorted into document order here;
        // evaluate_node already picks the first in that order.
        set.sort();
        for (const pugi::xpath_node& x : set) add(x);
      }
      return S_OK;
    } catch (const pugi::xpath_exception&) {
      // Raised by a query that does not compile and by one that does not yield nodes.
      return E_FAIL;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
};

class NodeList final : public Counted<IXMLDOMNodeList> {
 public:
  // Takes over one reference for each item and releases it in the destructor. The list is a
  // snapshot: later changes to the tree do not alter it, and a node that has gone meanwhile stays
  // in it but answers E_UNEXPECTED.
  explicit NodeList(std::vector<IXMLDOMNode*> items) : items_(std::move(items)) {}
  HRESULT get_item(LONG index, IXMLDOMNode** node) override {
    if (!node) return E_INVALIDARG;
    *node = nullptr;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return S_FALSE;
    *node = items_[static_cast<size_t>(index)];
    (*node)->AddRef();
    return S_OK;
  }
  HRESULT get_length(LONG* length) override {
    if (!length) return E_INVALIDARG;
    *length = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT nextNode(IXMLDOMNode** node) override {
    if (!node) return E_INVALIDARG;
    *node = nullptr;
    // The cursor belongs to nextNode and reset alone; get_item neither uses nor moves it.
    if (cursor_ >= items_.size()) return S_FALSE;
    *node = items_[cursor_++];
    (*node)->AddRef();
    return S_OK;
  }
  HRESULT reset() override {
    cursor_ = 0;
    return S_OK;
  }

 private:
  ~NodeList() override {
    for (IXMLDOMNode* n : items_) n->Release();
  }
  std::vector<IXMLDOMNode*> items_;
  size_t cursor_ = 0;
};

class ParseError final : public Counted<IXMLDOMParseError> {
 public:
  // Holds its own copy of the outcome, so a later load does not change an error object the caller
  // already has.
  explicit ParseError(ParseInfo info) : info_(std::move(info)) {}
  HRESULT get_errorCode(LONG* code) override { return Give(code, info_.code); }
  HRESULT get_reason(std::string* reason) override {
    if (!reason) return E_INVALIDARG;
    *reason = info_.reason;
    return S_OK;
  }
  HRESULT get_line(LONG* line) override { return Give(line, info_.line); }
  HRESULT get_linepos(LONG* column) override { return Give(column, info_.linepos); }
  HRESULT get_filepos(LONG* offset) override { return Give(offset, info_.filepos); }

 private:
  ~ParseError() override = default;
  static HRESULT Give(LONG* out, LONG value) {
    if (!out) return E_INVALIDARG;
    *out = value;
    return S_OK;
  }
  ParseInfo info_;
};

// The document is the root of the tree and answers the node methods itself. It owns both trees and
// the table of wrappers. Nodes hold a counted reference to it, while it refers to them without
// counting, so there is no cycle that would keep it alive.
class Document final : public NodeImpl<Counted<IXMLDOMDocument2>, Document> {
 public:
  Document() = default;

  // ---- The node hooks
  Document& Owner() { return *this; }
  // The root exists as long as the document does, even after a failed load, so this cannot fail.
  bool Target(Ref& r) {
    r = Ref{tree_, {}};
    return true;
  }
  IXMLDOMNamedNodeMap* MakeAttributeMap() { return nullptr; }
  IXMLDOMDocument* OwnerDocument() { return nullptr; }

  // ---- IXMLDOMDocument
  HRESULT get_async(VARIANT_BOOL* async) override { return Give(async, async_); }
  // Any non-zero value is stored as VARIANT_TRUE, that is -1, so callers may compare with it.
  HRESULT put_async(VARIANT_BOOL async) override {
    async_ = async ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_preserveWhiteSpace(VARIANT_BOOL* preserve) override { return Give(preserve, preserve_); }
  // Decides which text nodes the next load keeps; get_text follows it at once.
  HRESULT put_preserveWhiteSpace(VARIANT_BOOL preserve) override {
    preserve_ = preserve ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  HRESULT load(const char* path, VARIANT_BOOL* successful) override {
    // Set before anything can fail; Parse sets VARIANT_TRUE only when it has accepted the whole
    // document.
    if (successful) *successful = VARIANT_FALSE;
    if (!path) return E_INVALIDARG;
    std::string bytes;
    {
      std::ifstream in(HostPath(path), std::ios::binary);
      if (!in) {
        // A file that cannot be opened also ends the old document: references to nodes of its tree
        // become dead.
        Empty();
        parse_ = ParseInfo{kErrNoFile, "The system cannot locate the object specified.", 0, 0, 0};
        return S_FALSE;
      }
      // Read in blocks: a character at a time costs more than the parse of a small document.
      try {
        // The last, short block makes read fail but still counts in gcount, so it is appended
        // before the loop ends. A file of 20000 bytes arrives as 16384 and then 3616 bytes.
        char block[16384];
        while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<size_t>(in.gcount()));
      } catch (const std::bad_alloc&) {
        // The old document is still in place here, since Parse, which empties it, has not been
        // called.
        return E_OUTOFMEMORY;
      }
    }
    return Parse(bytes, Declares1252(bytes), successful);
  }

  HRESULT loadXML(const char* xml, VARIANT_BOOL* successful) override {
    if (successful) *successful = VARIANT_FALSE;
    if (!xml) return E_INVALIDARG;
    // The text is Windows-1252 by contract, so it is converted whatever encoding it declares.
    return Parse(xml, true, successful);
  }

  HRESULT save(const char* path) override {
    if (!path) return E_INVALIDARG;
    // The file is UTF-8, so a declaration that names an encoding names that one while it is written.
    pugi::xml_attribute encoding;
    std::string declared;
    for (pugi::xml_node n : tree_.children()) {
      if (n.type() == pugi::node_declaration && (encoding = n.attribute("encoding"))) {
        // Copied, because set_value on the next line replaces the characters that value() points
        // to.
        declared = encoding.value();
        encoding.set_value("UTF-8");
        break;
      }
    }
    StringWriter out;
    // print, unlike the save function of pugixml's document, adds no declaration of its own: a
    // document without one is written without one.
    tree_.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    // Restored so that the document in memory still shows the encoding it was loaded with. The
    // name had to change in the file, or a later load would take the UTF-8 bytes for Windows-1252.
    if (encoding) encoding.set_value(declared.c_str());
    return ReplaceFileContents(HostPath(path), out.text) ? S_OK : E_FAIL;
  }

  HRESULT get_parseError(IXMLDOMParseError** error) override {
    if (!error) return E_INVALIDARG;
    *error = new (std::nothrow) ParseError(parse_);
    return *error ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT get_documentElement(IXMLDOMElement** element) override;

  HRESULT createNode(int type, const char* name, const char* namespaceURI, IXMLDOMNode** node) override {
    if (!node) return E_INVALIDARG;
    *node = nullptr;
    pugi::xml_node made;
    switch (type) {
      case NODE_ELEMENT: {
        const std::string n = Utf8From1252(name ? name : "");
        // Checked before the node is made, so a bad or missing name leaves nothing behind in
        // detached_.
        if (!IsXmlName(n)) return E_FAIL;
        // New nodes are children of detached_ until appendChild moves them into the tree.
        made = detached_.append_child(n.c_str());
        const std::string ns = Utf8From1252(namespaceURI ? namespaceURI : "");
        if (made && !ns.empty()) {
          // A prefix decides which declaration is written: with the namespace "urn:x", the name
          // "p:item" gets xmlns:p="urn:x" and the name "item" gets xmlns="urn:x".
          const size_t colon = n.find(':');
          const std::string attr = colon == std::string::npos ? "xmlns" : "xmlns:" + n.substr(0, colon);
          made.append_attribute(attr.c_str()).set_value(ns.c_str());
        }
        break;
      }
      // Text, CDATA and comment nodes start empty; put_text fills them.
      case NODE_TEXT: made = detached_.append_child(pugi::node_pcdata); break;
      case NODE_CDATA_SECTION: made = detached_.append_child(pugi::node_cdata); break;
      case NODE_COMMENT: made = detached_.append_child(pugi::node_comment); break;
      default: return E_NOTIMPL;
    }
    if (!made) return E_OUTOFMEMORY;
    *node = Wrap(Ref{made, {}});
    return S_OK;
  }

  HRESULT createElement(const char* name, IXMLDOMElement** element) override;

  HRESULT createTextNode(const char* text, IXMLDOMNode** node) override {
    if (!node) return E_INVALIDARG;
    *node = nullptr;
    pugi::xml_node made = detached_.append_child(pugi::node_pcdata);
    if (!made || !made.set_value(Utf8From1252(text ? text : "").c_str())) return E_OUTOFMEMORY;
    *node = Wrap(Ref{made, {}});
    return S_OK;
  }

  // ---- IXMLDOMDocument2
  HRESULT setProperty(const char* name, const char* value) override {
    if (!name || !value || std::strcmp(name, "SelectionLanguage") != 0) return E_INVALIDARG;
    if (std::strcmp(value, "XPath") != 0 && std::strcmp(value, "XSLPattern") != 0) return E_FAIL;
    // Kept only so that getProperty can answer it; Evaluate compiles each query as XPath under
    // either setting.
    selection_ = value;
    return S_OK;
  }
  HRESULT getProperty(const char* name, std::string* value) override {
    if (!value) return E_INVALIDARG;
    value->clear();
    if (!name || std::strcmp(name, "SelectionLanguage") != 0) return E_INVALIDARG;
    *value = selection_;
    return S_OK;
  }

  // ---- What the nodes ask of their document
  bool Preserving() const { return preserve_ != VARIANT_FALSE; }
  // True for the top node of a detached piece only. Nodes further down in such a piece have a real
  // parent and siblings.
  bool IsDetachedTop(pugi::xml_node n) const { return n.parent() == detached_; }

  // A new reference to the object of the node: the document for the tree's root, else the node's wrapper.
  IXMLDOMNode* Wrap(const Ref& r);
  void Forget(Node* node);
  // The wrapper behind a caller's node, when it is a node of this document that still exists.
  Node* Own(IXMLDOMNode* node);
  NodeList* MakeList(const std::vector<Ref>& refs);
  HRESULT AppendNode(pugi::xml_node parent, Node* child);
  HRESULT RemoveNode(pugi::xml_node parent, Node* child);
  // Removes every child; children that a caller holds are detached instead.
  void DropChildren(pugi::xml_node parent);
  // Forgets the wrapper of a node that goes away: it answers E_UNEXPECTED from then on.
  void Invalidate(const void* key);

 private:
  ~Document() override = default;
  // The default in Counted knows IUnknown and the last interface only, so the ones between are
  // listed here.
  bool Offers(REFIID iid) const override {
    return iid == IUnknown::Iid() || iid == IXMLDOMNode::Iid() || iid == IXMLDOMDocument::Iid() ||
           iid == IXMLDOMDocument2::Iid();
  }

  template <class T>
  static HRESULT Give(T* out, T value) {
    if (!out) return E_INVALIDARG;
    *out = value;
    return S_OK;
  }

  void Empty();
  HRESULT Parse(const std::string& bytes, bool from1252, VARIANT_BOOL* successful);
  void Fail(LONG code, const char* reason, size_t offset, const std::string& text);
  // Moves a node under another one of the other tree: a copy takes its place and its wrappers.
  pugi::xml_node MoveAcross(pugi::xml_node parent, pugi::xml_node child);
  void Remap(pugi::xml_node from, pugi::xml_node to);
  void Rekey(const void* key, const Ref& to);
  bool HeldBelow(pugi::xml_node n) const;

  // The loaded document. Its root is represented by this object itself and has no entry in
  // wrappers_.
  pugi::xml_document tree_;
  // Each direct child is the top of a separate detached piece. Loading does not touch this tree,
  // so nodes made earlier can still be appended afterwards.
  pugi::xml_document detached_;
  // The wrapper for each node a caller holds, under the current Ref::Key of that node. The
  // pointers are not counted: a wrapper takes itself out in its destructor. Dead wrappers are not
  // in the table.
  std::unordered_map<const void*, Node*> wrappers_;
  VARIANT_BOOL async_ = VARIANT_TRUE;
  VARIANT_BOOL preserve_ = VARIANT_FALSE;
  std::string selection_ = "XSLPattern";
  ParseInfo parse_;
};

class Node final : public NodeImpl<Counted<IXMLDOMElement>, Node> {
 public:
  // The reference keeps the document, and with it both trees, alive while a single node is held,
  // even after the caller has released the document.
  Node(Document* doc, const Ref& ref) : ref_(ref), doc_(doc) { doc_->AddRef(); }

  // ---- The node hooks
  Document& Owner() { return *doc_; }
  bool Target(Ref& r) {
    if (dead_) return false;
    r = ref_;
    return true;
  }
  IXMLDOMNamedNodeMap* MakeAttributeMap();
  IXMLDOMDocument* OwnerDocument() {
    doc_->AddRef();
    return doc_;
  }

  // ---- IXMLDOMElement
  HRESULT get_tagName(std::string* name) override {
    if (!name) return E_INVALIDARG;
    name->clear();
    pugi::xml_node e;
    if (!Element(e)) return E_UNEXPECTED;
    *name = Cp1252FromUtf8(e.name());
    return S_OK;
  }
  HRESULT getAttribute(const char* name, std::string* value) override {
    if (!value || !name) return E_INVALIDARG;
    value->clear();
    pugi::xml_node e;
    if (!Element(e)) return E_UNEXPECTED;
    const pugi::xml_attribute a = e.attribute(Utf8From1252(name).c_str());
    // A missing attribute gives S_FALSE, while one that is present but empty gives S_OK and the
    // empty text.
    if (!a) return S_FALSE;
    *value = Cp1252FromUtf8(a.value());
    return S_OK;
  }
  HRESULT setAttribute(const char* name, const char* value) override {
    if (!name) return E_INVALIDARG;
    pugi::xml_node e;
    if (!Element(e)) return E_UNEXPECTED;
    const std::string n = Utf8From1252(name);
    if (!IsXmlName(n)) return E_FAIL;
    pugi::xml_attribute a = e.attribute(n.c_str());
    // An existing attribute is changed in place, so a wrapper a caller holds for it shows the new
    // value.
    if (!a) a = e.append_attribute(n.c_str());
    return a && a.set_value(Utf8From1252(value ? value : "").c_str()) ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT removeAttribute(const char* name) override {
    if (!name) return E_INVALIDARG;
    pugi::xml_node e;
    if (!Element(e)) return E_UNEXPECTED;
    const pugi::xml_attribute a = e.attribute(Utf8From1252(name).c_str());
    if (!a) return S_FALSE;
    // Has to come before the removal: afterwards the address could belong to another attribute,
    // and the old wrapper would be found for it.
    doc_->Invalidate(a.internal_object());
    e.remove_attribute(a);
    return S_OK;
  }

  // Points into whichever tree the node is in now; Rekey changes it when the node is copied to the
  // other one.
  Ref ref_;
  // Set when the node is destroyed while the wrapper is still held, and not cleared again. From
  // then on ref_ may point to freed memory and must not be followed.
  bool dead_ = false;

 private:
  ~Node() override {
    // Forget comes first, because Release may destroy the document together with its table of
    // wrappers.
    doc_->Forget(this);
    doc_->Release();
  }
  bool Offers(REFIID iid) const override {
    // Every wrapper has the element methods by its class, so what kind of node it stands for
    // decides whether the element interface is given. dead_ is tested first because ref_ may not
    // be read after that.
    const bool element = !dead_ && !ref_.attr && ref_.node.type() == pugi::node_element;
    return iid == IUnknown::Iid() || iid == IXMLDOMNode::Iid() || (element && iid == IXMLDOMElement::Iid());
  }
  // Guards the element methods, which answer E_UNEXPECTED when the wrapper is dead or stands for
  // something other than an element.
  bool Element(pugi::xml_node& e) const {
    if (dead_ || ref_.attr || ref_.node.type() != pugi::node_element) return false;
    e = ref_.node;
    return true;
  }
  Document* doc_;
};

// The attributes of an element node, looked up when asked.
class AttributeMap final : public Counted<IXMLDOMNamedNodeMap> {
 public:
  // Holds the element, not its attributes, so each call sees the attributes as they are then. Once
  // the element is gone the calls give E_UNEXPECTED.
  explicit AttributeMap(Node* element) : element_(element) { element_->AddRef(); }
  HRESULT getNamedItem(const char* name, IXMLDOMNode** attribute) override {
    if (!attribute || !name) return E_INVALIDARG;
    *attribute = nullptr;
    Ref r;
    if (!element_->Target(r)) return E_UNEXPECTED;
    const pugi::xml_attribute a = r.node.attribute(Utf8From1252(name).c_str());
    if (!a) return S_FALSE;
    *attribute = element_->Owner().Wrap(Ref{r.node, a});
    return S_OK;
  }
  HRESULT get_item(LONG index, IXMLDOMNode** attribute) override {
    if (!attribute) return E_INVALIDARG;
    *attribute = nullptr;
    Ref r;
    if (!element_->Target(r)) return E_UNEXPECTED;
    // Counts up from 0, so a negative index matches nothing and ends in S_FALSE, like one past the
    // end.
    LONG i = 0;
    for (pugi::xml_attribute a : r.node.attributes()) {
      if (i++ == index) {
        *attribute = element_->Owner().Wrap(Ref{r.node, a});
        return S_OK;
      }
    }
    return S_FALSE;
  }
  HRESULT get_length(LONG* length) override {
    if (!length) return E_INVALIDARG;
    *length = 0;
    Ref r;
    if (!element_->Target(r)) return E_UNEXPECTED;
    *length = static_cast<LONG>(std::distance(r.node.attributes_begin(), r.node.attributes_end()));
    return S_OK;
  }

 private:
  ~AttributeMap() override { element_->Release(); }
  Node* element_;
};

// ---- Document, out of line

IXMLDOMNamedNodeMap* Node::MakeAttributeMap() { return new (std::nothrow) AttributeMap(this); }

IXMLDOMNode* Document::Wrap(const Ref& r) {
  // The root is represented by the document, so a parent or query result that reaches it is the
  // same object the caller created.
  if (!r.attr && r.node == tree_) {
    AddRef();
    return this;
  }
  // Reusing the wrapper is what makes two references to one node compare equal, and what lets a
  // moved node be followed from a single place.
  auto it = wrappers_.find(r.Key());
  if (it != wrappers_.end()) {
    it->second->AddRef();
    return it->second;
  }
  // The first reference of the new wrapper goes to the caller; the table does not count one.
  Node* made = new Node(this, r);
  wrappers_.emplace(r.Key(), made);
  return made;
}

void Document::Forget(Node* node) {
  // A dead wrapper has already left the table, and its old address may by now be the key of
  // another node's wrapper. The node itself is not removed from its tree here; a later Wrap makes
  // a new wrapper for it.
  if (node->dead_) return;
  auto it = wrappers_.find(node->ref_.Key());
  if (it != wrappers_.end() && it->second == node) wrappers_.erase(it);
}

Node* Document::Own(IXMLDOMNode* node) {
  // The cast gives null for a null pointer and for a document object, neither of which can be
  // moved.
  Node* n = dynamic_cast<Node*>(node);
  if (!n || &n->Owner() != this || n->dead_) return nullptr;
  return n;
}

NodeList* Document::MakeList(const std::vector<Ref>& refs) {
  std::vector<IXMLDOMNode*> items;
  items.reserve(refs.size());
  // Each Wrap yields a counted reference, and the list takes these over.
  for (const Ref& r : refs) items.push_back(Wrap(r));
  return new NodeList(std::move(items));
}

HRESULT Document::get_documentElement(IXMLDOMElement** element) {
  if (!element) return E_INVALIDARG;
  *element = nullptr;
  const pugi::xml_node e = tree_.document_element();
  if (!e) return S_FALSE;
  *element = static_cast<Node*>(Wrap(Ref{e, {}}));
  return S_OK;
}

HRESULT Document::createElement(const char* name, IXMLDOMElement** element) {
  if (!element) return E_INVALIDARG;
  *element = nullptr;
  IXMLDOMNode* node = nullptr;
  const HRESULT hr = createNode(NODE_ELEMENT, name, "", &node);
  if (FAILED(hr)) return hr;
  *element = static_cast<Node*>(node);
  return S_OK;
}

HRESULT Document::AppendNode(pugi::xml_node parent, Node* child) {
  if (child->ref_.attr) return E_FAIL;
  const pugi::xml_node c = child->ref_.node;
  const pugi::xml_node_type type = c.type();
  if (parent.type() != pugi::node_document && parent.type() != pugi::node_element) return E_FAIL;
  if (type == pugi::node_declaration || type == pugi::node_doctype) return E_FAIL;
  if (parent.type() == pugi::node_document) {
    // Text may not stand beside the document element; comments and processing instructions may.
    if (type == pugi::node_pcdata || type == pugi::node_cdata) return E_FAIL;
    // The node itself is left out of the count, so appending the document element again merely
    // moves it to the end.
    if (type == pugi::node_element)
      for (pugi::xml_node e : parent.children())
        if (e.type() == pugi::node_element && e != c) return E_FAIL;
  }
  // Starts at the parent itself and climbs to the root, so a node can go neither into itself nor
  // into one of its descendants.
  for (pugi::xml_node p = parent; p; p = p.parent())
    if (p == c) return E_FAIL;
  // Inside one tree pugixml relinks the node and its address stays the same, so no wrapper needs
  // changing. Between trees it can only copy, which MoveAcross follows up.
  if (c.root() == parent.root()) return parent.append_move(c) ? S_OK : E_FAIL;
  return MoveAcross(parent, c) ? S_OK : E_OUTOFMEMORY;
}

HRESULT Document::RemoveNode(pugi::xml_node parent, Node* child) {
  // A child directly under detached_ is already outside the tree, so there is nothing to remove it
  // from.
  if (child->ref_.attr || child->ref_.node.parent() != parent || parent == detached_) return E_INVALIDARG;
  return MoveAcross(detached_, child->ref_.node) ? S_OK : E_OUTOFMEMORY;
}

void Document::DropChildren(pugi::xml_node parent) {
  while (pugi::xml_node c = parent.first_child()) {
    // A child is moved out whole when a caller holds it, one of its attributes or anything below
    // it. Either way the first child is gone after each pass, so the loop ends.
    if (HeldBelow(c) && MoveAcross(detached_, c)) continue;
    // Reached for a held child only when the copy failed. The wrappers are then marked dead before
    // the nodes are destroyed.
    if (HeldBelow(c)) Remap(c, pugi::xml_node());
    parent.remove_child(c);
  }
}

void Document::Invalidate(const void* key) {
  auto it = wrappers_.find(key);
  if (it == wrappers_.end()) return;
  it->second->dead_ = true;
  wrappers_.erase(it);
}

pugi::xml_node Document::MoveAcross(pugi::xml_node parent, pugi::xml_node child) {
  // When the copy cannot be made, the original stays where it is and the empty node tells the
  // caller so.
  const pugi::xml_node copy = parent.append_copy(child);
  if (!copy) return copy;
  // Needs both subtrees alive: it reads the old addresses as keys and stores the new ones. Only
  // then may the original be removed.
  Remap(child, copy);
  child.parent().remove_child(child);
  return copy;
}

// Walks both subtrees side by side (a copy has the shape of its original); to is null when the nodes go away.
void Document::Remap(pugi::xml_node from, pugi::xml_node to) {
  if (wrappers_.empty()) return;
  // A stack of pairs in place of recursion, so deep trees do not use up the call stack.
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending{{from, to}};
  while (!pending.empty()) {
    const auto [f, t] = pending.back();
    pending.pop_back();
    Rekey(f.internal_object(), Ref{t, {}});
    // For a null target, pugixml's empty handles give further empty handles, so the same loops run
    // and Rekey marks each wrapper dead.
    pugi::xml_attribute ta = t.first_attribute();
    for (pugi::xml_attribute fa = f.first_attribute(); fa; fa = fa.next_attribute()) {
      Rekey(fa.internal_object(), Ref{t, ta});
      ta = ta.next_attribute();
    }
    pugi::xml_node tc = t.first_child();
    for (pugi::xml_node fc = f.first_child(); fc; fc = fc.next_sibling()) {
      pending.emplace_back(fc, tc);
      tc = tc.next_sibling();
    }
  }
}

void Document::Rekey(const void* key, const Ref& to) {
  auto it = wrappers_.find(key);
  if (it == wrappers_.end()) return;
  // Fetched before the entry is erased, since the iterator is not valid afterwards.
  Node* n = it->second;
  wrappers_.erase(it);
  if (!to.node) {
    // The wrapper object lives on until the caller releases it; only its link to the node ends.
    n->dead_ = true;
    return;
  }
  n->ref_ = to;
  wrappers_[to.Key()] = n;
}

bool Document::HeldBelow(pugi::xml_node n) const {
  if (wrappers_.empty()) return false;
  auto held = [this](pugi::xml_node x) {
    // Most nodes have no wrapper. A held attribute counts too, because it would be lost with its
    // element.
    if (wrappers_.count(x.internal_object())) return true;
    for (pugi::xml_attribute a : x.attributes())
      if (wrappers_.count(a.internal_object())) return true;
    return false;
  };
  if (held(n)) return true;
  bool found = false;
  ForEachDescendant(n, [&](pugi::xml_node x) { found = found || held(x); });
  return found;
}

void Document::Empty() {
  for (auto it = wrappers_.begin(); it != wrappers_.end();) {
    // For an attribute, ref_.node is its element, so attributes are covered as well. Wrappers of
    // detached nodes stay valid across a load. This must run before the reset, as root() follows
    // links in the living tree.
    if (it->second->ref_.node.root() == tree_) {
      it->second->dead_ = true;
      it = wrappers_.erase(it);
    } else {
      ++it;
    }
  }
  tree_.reset();
}

void Document::Fail(LONG code, const char* reason, size_t offset, const std::string& text) {
  // Resets tree_, so callers return at once and do not touch nodes they were walking. text has to
  // be a string outside the tree, since it is read below.
  Empty();
  parse_ = ParseInfo{code, reason, 1, 1, static_cast<LONG>(offset)};
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++parse_.line;
      parse_.linepos = 1;
    } else {
      ++parse_.linepos;
    }
  }
}

HRESULT Document::Parse(const std::string& bytes, bool from1252, VARIANT_BOOL* successful) {
  // The same scan that load used to choose the conversion; it is compared below with what pugixml
  // found in the declaration.
  const bool bytesDeclare1252 = Declares1252(bytes);
  Empty();
  parse_ = ParseInfo{};
  try {
    const std::string utf8 = from1252 ? Utf8From1252(bytes) : std::string();
    const std::string& text = from1252 ? utf8 : bytes;
    const unsigned flags = kParseFlags | (preserve_ ? pugi::parse_ws_pcdata : 0u);
    // pugixml copies the buffer, so the tree does not depend on text afterwards. Converted text is
    // stated to be UTF-8 because its declaration may still name another encoding; otherwise
    // pugixml detects the encoding itself.
    const pugi::xml_parse_result result =
        tree_.load_buffer(text.data(), text.size(), flags, from1252 ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!result) {
      // Puts the status of pugixml in the low byte: status 5 gives 0xC00CE505.
      Fail(kErrSyntax | static_cast<LONG>(result.status), result.description(), static_cast<size_t>(result.offset),
           text);
      return S_FALSE;
    }
    int elements = 0;
    for (pugi::xml_node n : tree_.children()) {
      if (n.type() == pugi::node_doctype) {
        // The parser gives no failure position for a declaration it accepted, so the text is
        // searched; if that finds nothing, the start of the text is reported.
        const size_t at = text.find("<!DOCTYPE");
        Fail(kErrDoctype, "A document type declaration is not allowed.", at == std::string::npos ? 0 : at, text);
        return S_FALSE;
      }
      if (n.type() == pugi::node_element) ++elements;
      // The declaration holds version, encoding and standalone only, and the encoding it was read by.
      if (n.type() == pugi::node_declaration) {
        // The scan can take a piece of another value for an encoding, as in
        // version="encoding='latin1'". If the text was converted on such grounds but the
        // declaration has no encoding attribute, it is refused.
        bool wellFormed = !from1252 || !bytesDeclare1252 || n.attribute("encoding");
        for (pugi::xml_attribute a : n.attributes()) {
          const std::string_view name = a.name();
          wellFormed = wellFormed && (name == "version" || name == "encoding" || name == "standalone");
        }
        if (!wellFormed) {
          Fail(kErrSyntax, "The XML declaration is not well formed.", 0, text);
          Empty();
          return S_FALSE;
        }
      }
    }
    // Elements nest at most kMaxDepth deep, as MSXML's own default bound: readers of the tree walk it by recursion.
    int depth = 0;  // elements around n
    // Walks without recursion, since the depth is not yet known to be within bounds. depth grows
    // on entering an element with children and shrinks on leaving it.
    for (pugi::xml_node n = tree_.first_child(); n;) {
      if (n.type() == pugi::node_element) {
        if (depth >= kMaxDepth) {
          // pugixml gives a negative offset when it cannot tell the position; the start is
          // reported then.
          const ptrdiff_t at = n.offset_debug();
          Fail(kErrSyntax, "Elements are nested deeper than 256 levels.", at < 0 ? 0 : static_cast<size_t>(at), text);
          return S_FALSE;
        }
        if (n.first_child()) {
          ++depth;
          n = n.first_child();
          continue;
        }
      }
      while (n && !n.next_sibling()) {
        // Climbs until a node has a next sibling. Each element left lowers depth again; arriving
        // at the root, which is not an element, sets n to null and ends both loops.
        n = n.parent();
        if (n.type() == pugi::node_element) --depth;
        if (n == tree_) n = pugi::xml_node();
      }
      if (n) n = n.next_sibling();
    }
    if (elements != 1) {
      // Reported at the end of the text, as the number of elements is known only once everything
      // is read.
      Fail(kErrTopLevel, elements ? "Only one top level element is allowed." : "The document has no element.",
           text.size(), text);
      return S_FALSE;
    }
  } catch (const std::bad_alloc&) {
    // Drops whatever had been built, so the document is empty and no wrapper points into a partial
    // tree.
    Empty();
    return E_OUTOFMEMORY;
  }
  if (successful) *successful = VARIANT_TRUE;
  return S_OK;
}

}  // namespace

HRESULT CreateDocument(REFIID iid, void** object) {
  Document* doc = new (std::nothrow) Document;
  if (!doc) return E_OUTOFMEMORY;
  // The new object has one reference and a successful query adds a second; the Release below
  // leaves the caller's. If the interface is refused, that Release drops the only reference and
  // destroys the document.
  const HRESULT hr = doc->QueryInterface(iid, object);
  doc->Release();
  return hr;
}

}  // namespace pln::msxml
