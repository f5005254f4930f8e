#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "msxml/charset.h"
#include "msxml/msxml.h"
#include "TempFolders.h"

namespace {

class Dom : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.path();
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(doc_.CreateInstance("Msxml2.DOMDocument.3.0"), S_OK);
    ASSERT_EQ(doc_->put_async(VARIANT_FALSE), S_OK);
  }
  void TearDown() override {
    doc_.Release();
    CoUninitialize();
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Load(const std::string& bytes) {
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_TRUE(SUCCEEDED(doc_->load(Write("in.xml", bytes).c_str(), &ok)));
    return ok == VARIANT_TRUE;
  }
  static std::string Text(IXMLDOMNode* node) {
    std::string text = "<none>";
    if (node) node->get_text(&text);
    return text;
  }
  static std::string Name(IXMLDOMNode* node) {
    std::string name = "<none>";
    if (node) node->get_nodeName(&name);
    return name;
  }

  pln::test::TempFolder temp_{"plnxml"};
  std::filesystem::path folder_;
  IXMLDOMDocument2Ptr doc_;
};

// An indented document as the proposal dump writes it.
const char kProposal[] =
    "<Plenora version=\"34.00\">\n"
    "   <SHPROPKS>\n"
    "      <A>5</A>\n"
    "      <B>YWI=</B>\n"
    "      <V Size=\"2\" BaseDate=\"730120\" Mode=\"1\">        1.00000,        2.00000</V>\n"
    "   </SHPROPKS>\n"
    "   <ULPROP>\n"
    "      <Name>  first  </Name>\n"
    "      <Name>second</Name>\n"
    "   </ULPROP>\n"
    "</Plenora>\n";

TEST_F(Dom, TheQueryFormsOfTheCallersFindTheirNodes) {
  ASSERT_TRUE(Load(kProposal));
  struct Case {
    const char* context;  // null: the document
    const char* query;
    const char* name;     // null: nothing found
    const char* text;
  };
  const Case cases[] = {
      {nullptr, "//SHPROPKS", "SHPROPKS", "5 YWI= 1.00000,        2.00000"},
      {nullptr, "//Plenora", "Plenora", nullptr},
      {nullptr, "//ULPROP/Name", "Name", "first"},
      {nullptr, "//V/@BaseDate", "BaseDate", "730120"},
      {"//SHPROPKS", "A", "A", "5"},
      {"//SHPROPKS", "./B", "B", "YWI="},
      {"//ULPROP", "Name[2]", "Name", "second"},
      {"//SHPROPKS", "Missing", nullptr, nullptr},
      {nullptr, "//ANPROP", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    IXMLDOMNodePtr context;
    if (c.context) {
      ASSERT_EQ(doc_->selectSingleNode(c.context, &context), S_OK);
    }
    IXMLDOMNode* from = c.context ? context.GetInterfacePtr() : static_cast<IXMLDOMNode*>(doc_.GetInterfacePtr());
    IXMLDOMNodePtr found;
    const HRESULT hr = from->selectSingleNode(c.query, &found);
    if (!c.name) {
      EXPECT_EQ(hr, S_FALSE);
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Name(found), c.name);
    if (c.text) {
      EXPECT_EQ(Text(found), c.text);
    }
  }
  IXMLDOMNodeListPtr names;
  ASSERT_EQ(doc_->selectNodes("//ULPROP/Name", &names), S_OK);
  LONG length = 0;
  ASSERT_EQ(names->get_length(&length), S_OK);
  EXPECT_EQ(length, 2);
  IXMLDOMNodePtr nothing;
  EXPECT_EQ(doc_->selectSingleNode("//[", &nothing), E_FAIL);
  EXPECT_EQ(doc_->selectSingleNode("count(//Name)", &nothing), E_FAIL);
}

TEST_F(Dom, IndentationLeavesNoNodesBetweenElements) {
  ASSERT_TRUE(Load(kProposal));
  IXMLDOMNodePtr shared, next, vector, attr;
  ASSERT_EQ(doc_->selectSingleNode("//SHPROPKS", &shared), S_OK);
  ASSERT_EQ(shared->get_nextSibling(&next), S_OK);
  EXPECT_EQ(Name(next), "ULPROP");
  IXMLDOMNodeListPtr children;
  ASSERT_EQ(shared->get_childNodes(&children), S_OK);
  LONG length = 0;
  children->get_length(&length);
  EXPECT_EQ(length, 3);
  ASSERT_EQ(shared->selectSingleNode("V", &vector), S_OK);
  IXMLDOMNamedNodeMapPtr attributes;
  ASSERT_EQ(vector->get_attributes(&attributes), S_OK);
  ASSERT_EQ(attributes->getNamedItem("Mode", &attr), S_OK);
  EXPECT_EQ(Text(attr), "1");
  EXPECT_EQ(attributes->getNamedItem("Missing", &attr), S_FALSE);
  EXPECT_FALSE(attr);

  // Kept as written when white space is asked to be preserved.
  ASSERT_EQ(doc_->put_preserveWhiteSpace(VARIANT_TRUE), S_OK);
  ASSERT_TRUE(Load(kProposal));
  ASSERT_EQ(doc_->selectSingleNode("//SHPROPKS", &shared), S_OK);
  ASSERT_EQ(shared->get_nextSibling(&next), S_OK);
  EXPECT_EQ(Name(next), "#text");
  IXMLDOMNodePtr name;
  ASSERT_EQ(doc_->selectSingleNode("//Name", &name), S_OK);
  EXPECT_EQ(Text(name), "  first  ");
}

// No DTD is read and no entity is taken from a file: a document that declares one does not load at all.
TEST_F(Dom, DocumentTypeDeclarationsAreRefused) {
  const std::string secret = Write("secret.txt", "the secret");
  const std::string cases[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]><r>&x;</r>",
      "<!DOCTYPE r SYSTEM \"" + secret + "\"><r/>",
      "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;&b;</r>",
  };
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml);
    EXPECT_FALSE(Load(xml));
    IXMLDOMElementPtr root;
    EXPECT_EQ(doc_->get_documentElement(&root), S_FALSE);
    std::string all;
    doc_->get_xml(&all);
    EXPECT_EQ(all.find("secret"), std::string::npos);
    IXMLDOMParseErrorPtr error;
    ASSERT_EQ(doc_->get_parseError(&error), S_OK);
    LONG code = 0;
    error->get_errorCode(&code);
    EXPECT_NE(code, 0);
  }
  // A reference to an entity that nothing declares stays the text it is.
  ASSERT_TRUE(Load("<r>a &x; b &amp; &#65;</r>"));
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc_->get_documentElement(&root), S_OK);
  EXPECT_EQ(Text(root), "a &x; b & A");
}

TEST_F(Dom, DocumentsThatAreNotWellFormedDoNotLoad) {
  ASSERT_TRUE(Load(kProposal));
  IXMLDOMNodePtr old;
  ASSERT_EQ(doc_->selectSingleNode("//A", &old), S_OK);
  const char* cases[] = {"<a>\n<b></a>", "", "<a/><b/>", "<a>text"};
  for (const char* xml : cases) {
    SCOPED_TRACE(xml);
    EXPECT_FALSE(Load(xml));
    IXMLDOMElementPtr root;
    EXPECT_EQ(doc_->get_documentElement(&root), S_FALSE);
  }
  IXMLDOMParseErrorPtr error;
  ASSERT_EQ(doc_->get_parseError(&error), S_OK);
  LONG code = 0;
  error->get_errorCode(&code);
  EXPECT_NE(code, 0);
  // A node of the tree that was replaced answers no more.
  std::string text;
  EXPECT_EQ(old->get_text(&text), E_UNEXPECTED);
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(doc_->load((folder_ / "missing.xml").c_str(), &ok), S_FALSE);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

// A file is read whole, whatever its size: the same document as its text, up to its last byte (sizes around the
// reader's blocks, the last element's text ending the file's last block).
TEST_F(Dom, AFileIsReadWholeAtEverySize) {
  for (size_t size : {size_t{200}, size_t{16383}, size_t{16384}, size_t{16385}, size_t{32768}, size_t{100001}}) {
    SCOPED_TRACE(size);
    std::string xml = "<Funds><F>first</F>";
    const std::string last = "<F>last</F></Funds>";
    while (xml.size() + 8 + 7 + last.size() <= size) xml += "<F>x</F>";
    xml += "<!--";
    xml.append(size - xml.size() - 3 - last.size(), ' ');
    xml += "-->" + last;
    ASSERT_EQ(xml.size(), size);
    ASSERT_TRUE(Load(xml));
    IXMLDOMNodeListPtr all;
    ASSERT_EQ(doc_->selectNodes("//F", &all), S_OK);
    LONG count = 0;
    all->get_length(&count);
    IXMLDOMNodePtr node;
    ASSERT_EQ(all->get_item(count - 1, &node), S_OK);
    EXPECT_EQ(Text(node), "last");
    IXMLDOMDocument2Ptr fromText;
    ASSERT_EQ(fromText.CreateInstance("Msxml2.DOMDocument.3.0"), S_OK);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(fromText->loadXML(xml.c_str(), &ok), S_OK);
    std::string a, b;
    doc_->get_xml(&a);
    fromText->get_xml(&b);
    EXPECT_EQ(a, b);
  }
}

// Elements nest at most 256 deep, from a file or a text: one level more is refused with its own reason, at the
// element that goes too deep, and leaves no tree.
TEST_F(Dom, ElementsNestAtMost256Deep) {
  auto nested = [](int levels, const std::string& inner) {
    std::string xml = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < levels; ++i) xml += "<e>";
    xml += inner;
    for (int i = 0; i < levels; ++i) xml += "</e>";
    return xml;
  };
  for (const std::string inner : {"", "text", "<!-- c -->"}) {
    SCOPED_TRACE(inner);
    EXPECT_TRUE(Load(nested(256, inner)));
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(doc_->loadXML(nested(256, inner).c_str(), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    for (int levels : {257, 100000}) {
      EXPECT_FALSE(Load(nested(levels, inner)));
      EXPECT_EQ(doc_->loadXML(nested(levels, inner).c_str(), &ok), S_FALSE);
      EXPECT_EQ(ok, VARIANT_FALSE);
      IXMLDOMElementPtr root;
      EXPECT_EQ(doc_->get_documentElement(&root), S_FALSE);
      IXMLDOMParseErrorPtr error;
      ASSERT_EQ(doc_->get_parseError(&error), S_OK);
      std::string reason;
      error->get_reason(&reason);
      EXPECT_EQ(reason, "Elements are nested deeper than 256 levels.");
      LONG line = 0, column = 0;
      error->get_line(&line);
      error->get_linepos(&column);
      EXPECT_EQ(line, 2);
      EXPECT_EQ(column, 256 * 3 + 2);  // the name of the 257th element
    }
  }
}

// Only "<?xml" and white space open a declaration: a processing instruction whose name begins with "xml"
// names no encoding, so the file is UTF-8, and what is saved loads back with its letters (they came back
// doubled, the saved UTF-8 read as Windows-1252).
TEST_F(Dom, AnInstructionNamedLikeTheDeclarationNamesNoEncoding) {
  ASSERT_TRUE(Load("<?xmlish encoding=\"windows-1252\"?><A>t\xC3\xA9xt</A>"));
  IXMLDOMNodePtr a;
  ASSERT_EQ(doc_->selectSingleNode("//A", &a), S_OK);
  EXPECT_EQ(Text(a), "t\xE9xt");
  const std::string out = (folder_ / "out.xml").string();
  ASSERT_EQ(doc_->save(out.c_str()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(doc_->load(out.c_str(), &ok), S_OK);
  ASSERT_EQ(doc_->selectSingleNode("//A", &a), S_OK);
  EXPECT_EQ(Text(a), "t\xE9xt");
  // The declaration itself still names the encoding.
  ASSERT_TRUE(Load("<?xml version=\"1.0\" encoding=\"windows-1252\"?><A>t\xE9xt</A>"));
  ASSERT_EQ(doc_->selectSingleNode("//A", &a), S_OK);
  EXPECT_EQ(Text(a), "t\xE9xt");
}

// A declaration that is not well formed (bytes that are no XML before its encoding, or a name it cannot hold) is
// refused: read, it named an encoding its parse did not see, and the saved document read back otherwise.
TEST_F(Dom, ADeclarationThatIsNotWellFormedIsRefused) {
  EXPECT_FALSE(Load("<?xml version=\"1.0\" \xFF\xFF encoding=\"windows-1252\"?><A>t\xE9xt</A>"));
  EXPECT_FALSE(Load("<?xml version=\"1.0\" colour=\"blue\"?><A/>"));
  EXPECT_TRUE(Load("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?><A>t\xE9xt</A>"));
}

// The response document of a transaction: nodes made, filled, appended, saved and read back.
TEST_F(Dom, BuiltNodesAreSavedAndReadBack) {
  ASSERT_TRUE(Load("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<TransactionData><Errors/>"
                   "<Client>Ren\xE9</Client></TransactionData>"));
  IXMLDOMNodePtr client, errors, data, responses, response, name, appended;
  ASSERT_EQ(doc_->selectSingleNode("//Client", &client), S_OK);
  EXPECT_EQ(Text(client), "Ren\xE9");
  ASSERT_EQ(doc_->selectSingleNode("//TransactionData/Errors", &errors), S_OK);
  ASSERT_EQ(errors->put_text("false"), S_OK);
  ASSERT_EQ(doc_->selectSingleNode("//TransactionData", &data), S_OK);
  ASSERT_EQ(doc_->createNode(NODE_ELEMENT, "Responses", "", &responses), S_OK);
  ASSERT_EQ(data->appendChild(responses, &appended), S_OK);
  EXPECT_EQ(appended.GetInterfacePtr(), responses.GetInterfacePtr());
  // Filled after it was appended: the node the caller holds is the one in the tree.
  ASSERT_EQ(doc_->createNode(NODE_ELEMENT, "Name", "", &name), S_OK);
  ASSERT_EQ(name->put_text("A & B <\x80>"), S_OK);
  ASSERT_EQ(doc_->createNode(NODE_ELEMENT, "Response", "", &response), S_OK);
  ASSERT_EQ(response->appendChild(name, nullptr), S_OK);
  ASSERT_EQ(responses->appendChild(response, nullptr), S_OK);
  EXPECT_EQ(Text(name), "A & B <\x80>");

  const std::string out = (folder_ / "out.xml").string();
  ASSERT_EQ(doc_->save(out.c_str()), S_OK);
  const std::string bytes = Read(out);
  EXPECT_EQ(bytes,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransactionData><Errors>false</Errors>"
            "<Client>Ren\xC3\xA9</Client><Responses><Response><Name>A &amp; B &lt;\xE2\x82\xAC&gt;</Name>"
            "</Response></Responses></TransactionData>");
  ASSERT_TRUE(Load(bytes));
  IXMLDOMNodePtr back;
  ASSERT_EQ(doc_->selectSingleNode("//Responses/Response/Name", &back), S_OK);
  EXPECT_EQ(Text(back), "A & B <\x80>");
  ASSERT_EQ(doc_->selectSingleNode("//Client", &back), S_OK);
  EXPECT_EQ(Text(back), "Ren\xE9");
}

TEST_F(Dom, NodesMoveOnlyWhereTheyFitAndStayUsableWhenDetached) {
  ASSERT_TRUE(Load("<r><a><b>x</b></a><c/></r>"));
  IXMLDOMNodePtr r, a, b, c, removed, parent, made;
  doc_->selectSingleNode("//r", &r);
  doc_->selectSingleNode("//a", &a);
  doc_->selectSingleNode("//b", &b);
  doc_->selectSingleNode("//c", &c);
  EXPECT_EQ(b->appendChild(a, nullptr), E_FAIL);  // into its own descendant
  EXPECT_EQ(a->appendChild(a, nullptr), E_FAIL);
  EXPECT_EQ(doc_->appendChild(c, nullptr), E_FAIL);  // a second document element
  IXMLDOMNodePtr text;
  ASSERT_EQ(doc_->createTextNode("t", &text), S_OK);
  EXPECT_EQ(text->appendChild(c, nullptr), E_FAIL);
  EXPECT_EQ(doc_->appendChild(text, nullptr), E_FAIL);
  EXPECT_EQ(c->removeChild(b, nullptr), E_INVALIDARG);  // not its child

  ASSERT_EQ(c->appendChild(a, nullptr), S_OK);
  std::string xml;
  doc_->get_xml(&xml);
  EXPECT_EQ(xml, "<r><c><a><b>x</b></a></c></r>");
  ASSERT_EQ(c->removeChild(a, &removed), S_OK);
  EXPECT_EQ(removed->get_parentNode(&parent), S_FALSE);
  EXPECT_EQ(Text(b), "x");  // detached with its parent, still the same node
  ASSERT_EQ(b->get_parentNode(&parent), S_OK);
  EXPECT_EQ(parent.GetInterfacePtr(), a.GetInterfacePtr());
  ASSERT_EQ(r->put_text("plain"), S_OK);
  doc_->get_xml(&xml);
  EXPECT_EQ(xml, "<r>plain</r>");
  EXPECT_EQ(Name(c), "c");  // replaced by the text, held by the caller
  EXPECT_EQ(doc_->createNode(NODE_ELEMENT, "1bad", "", &made), E_FAIL);
  EXPECT_EQ(doc_->createNode(NODE_ELEMENT, "a b", "", &made), E_FAIL);

  // Another document's node is refused.
  IXMLDOMDocument2Ptr other;
  ASSERT_EQ(other.CreateInstance("Microsoft.XMLDOM"), S_OK);
  ASSERT_EQ(other->createNode(NODE_ELEMENT, "x", "", &made), S_OK);
  EXPECT_EQ(r->appendChild(made, nullptr), E_INVALIDARG);
}

TEST(Com, OnlyTheXmlDocumentCanBeCreated) {
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID("msxml2.domdocument.3.0", &clsid), S_OK);
  EXPECT_TRUE(clsid == CLSID_DOMDocument30);
  EXPECT_EQ(CLSIDFromProgID("Excel.Application", &clsid), CO_E_CLASSSTRING);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IXMLDOMDocument2::Iid(), &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument30, nullptr, CLSCTX_ALL, IXMLDOMNodeList::Iid(), &object),
            E_NOINTERFACE);
  ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument30, nullptr, CLSCTX_ALL, IXMLDOMDocument::Iid(), &object), S_OK);
  auto* doc = static_cast<IXMLDOMDocument*>(object);
  EXPECT_EQ(OleRun(doc), S_OK);
  doc->Release();

  IXMLDOMNodePtr none;
  try {
    none->get_text(nullptr);
    ADD_FAILURE() << "no error raised";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
    EXPECT_EQ(e.ErrorMessage(), "Invalid pointer");
  }
}

TEST(Charset, Windows1252TravelsThroughUtf8) {
  const std::string all = [] {
    std::string s;
    for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
    return s;
  }();
  EXPECT_EQ(pln::Cp1252FromUtf8(pln::Utf8From1252(all)), all);
  EXPECT_EQ(pln::Utf8From1252("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
  EXPECT_EQ(pln::Cp1252FromUtf8("\xE4\xB8\xAD"), "?");   // not in the code page
  EXPECT_EQ(pln::Cp1252FromUtf8("Ren\xE9"), "Ren\xE9");  // never was UTF-8
}

}  // namespace
