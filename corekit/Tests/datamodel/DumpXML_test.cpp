/*
 * Checks that records written as XML come back unchanged, and that a document which cannot be read
 * whole leaves the target records alone. The fixture loads symbol definitions from a temporary
 * folder and logs there, so tests can read both files and messages. CDumpXML both writes and
 * reads, and records are compared by their clip buffer images. CReadXML is used as a writer, and
 * its output is parsed again to prove the escaping.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "DumpXML.h"
#include "Log.h"
#include "ReadXML.h"
#include "RecordFixtures.h"
#include "Vector.h"

namespace {

// The shared record and a product record with a field of every kind the dump knows, their block and grid
// tables, as a symbol database.
const char kDefinitions[] =
    "#define SHPROPKS\n"
    "A 1 INTEGER\nB 2 STRING\nC 3 DOUBLE\n"
    "#end\n"
    "#define ULPROP\n"
    "NAME 10 STRING\nBORN 11 DATE\nDIED 12 DATE\nRATES 13 VECTOR\nNONE 14 VECTOR\nPERSON 4320 BLOB\n"
    "LIST 4479 BLOB\nODD 9999 BLOB\nSEX 15 CODECOMBO\nROWS 16 GRID \"ULLIST\"\nSHOWN 17 STATIC\n"
    "LINK 18 QUERY\nFACE 19 CURRENCY\nRATE 20 PERCENT\nCOUNT 21 LONG\n"
    "#end\n"
    "#define ULPERSON\nPNAME 1 STRING\nPAGE 2 INTEGER\n#end\n"
    "#define ULLIST\nITEM 1 STRING\nAMOUNT 2 CURRENCY\n#end\n"
    "#define ANRESLTS\nINCOME 1 DOUBLE\n#end\n"
    "#define ANPERSON\nANAME 1 STRING\n#end\n"
    "#define ANPROP\nCLIENT 1 STRING\nPAID 2 DOUBLE\nBEGIN 3 DATE\nKIND 4 INTEGER\nGRID 5 VECTOR\n"
    "WHO 13259 BLOB\nSHOWN 6 STATIC\n#end\n";

// The dump writes a field's element as the process's name pool spells the name: as it first met it. In the
// program the symbol databases load first; here other tests (macros naming "count", tables naming "a") may
// run first, so the definitions' names are met before any test runs.
[[maybe_unused]] const bool kDefinitionNamesFirst = [] {
  // Walks the definitions line by line and hashes the first word of each line that holds a name,
  // so "BORN 11 DATE" meets BORN.
  std::string lines = kDefinitions;
  for (size_t at = 0; at < lines.size();) {
    size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    std::string line = lines.substr(at, end - at);
    if (line.rfind("#define ", 0) == 0) line.erase(0, 8);  // a table's name
    // A table's line has no space left once "#define " is cut, so word is npos and substr takes
    // all of it, such as ULPROP. The "#end" lines drop out by their leading #.
    const size_t word = line.find(' ');
    if (!line.empty() && line[0] != '#') Hash(line.substr(0, word).c_str());
    at = end + 1;
  }
  return true;
}();

class ProposalXml : public RecordTest {
 protected:
  ProposalXml() {
    dir.Write("TEST.CTL", kDefinitions);
    LoadSymDataBase("TEST.CTL");
    CLog::Init((dir.Path() + "/log.txt").c_str());
  }
  ~ProposalXml() override { CLog::Init(""); }

  std::string File(const std::string& name) const { return dir.Path() + "/" + name; }
  std::string Log() const { return Read("log.txt"); }

  // The record's content as bytes, so that a comparison is not limited to the fields a test peeks
  // at. It uses EXPECT because gtest's ASSERT macros need a function returning void.
  static std::vector<unsigned char> Image(DRec& record) {
    DBinaryClipBuffer image;
    EXPECT_TRUE(record.PutInClipBuffer(image));
    return BytesOf(image);
  }

  // A vector as the reader makes them, so that images compare.
  static HVector Vector(std::initializer_list<double> values) {
    // The vector grows as values are set by index, so three values are later dumped as Size="3".
    // The caller owns the result and destroys it after poking it into a record.
    HVector v = VecCreate(2, 0, 0);
    VecLLSetBaseDate(v, 730120);
    int i = 0;
    for (double x : values) VecLLSetValI(v, i++, x);
    return v;
  }

  // A product record with a value in every field that is written.
  void Fill(DRec& product) {
    // DIED and NONE get no value here. The round trip test checks how they come out: DIED as
    // -2147483648, NONE as a null vector.
    product.PokeString(10, "Ren\xE9 <&> \"Q\"");
    product.PokeJulian(11, TJulian(730120));
    HVector rates = Vector({1.0, 2.5, -3.25});
    product.PokeVector(13, rates);
    VecDestroy(rates);
    product.PokeInt(15, 2);
    product.PokeDouble(19, 1234.125);
    // 0.1 has no exact binary form, so the written digits must restore the very same double for
    // the images to match.
    product.PokeDouble(20, 0.1);
    product.PokeLong(21, -7L);

    DRec person(LoadSymTable("ULPERSON"), nullptr, 0);
    person.PokeString(1, "Ann");
    person.PokeInt(2, 41);
    DBlobClipBuffer personImage;
    ASSERT_TRUE(person.PutInClipBuffer(personImage));
    ASSERT_TRUE(product.Poke(4320, personImage));

    DMemRecSet list(LoadSymTable("ULLIST"), nullptr);
    for (const char* item : {"one", "two"}) {
      ASSERT_TRUE(list.Append());
      list.PokeString(1, item);
      list.PokeDouble(2, 10.5);
      ASSERT_TRUE(list.Flush());
    }
    DBlobClipBuffer listImage;
    ASSERT_TRUE(list.PutAllInClipBuffer(listImage));
    ASSERT_TRUE(product.Poke(4479, listImage));

    // With 0 and 0xFF among them these bytes cannot pass as text. In Base64 00 01 02 becomes AAEC
    // and FF becomes /w==.
    const unsigned char odd[] = {0, 1, 2, 0xFF};
    DBlobClipBuffer oddBytes;
    ASSERT_TRUE(oddBytes.PutBlob(odd, sizeof odd));
    ASSERT_TRUE(product.Poke(9999, oddBytes));

    // The grid is filled through the record set the product itself holds, so nothing is poked back
    // afterwards.
    auto* rows = dynamic_cast<DRecSet*>(product.PeekDataManager(16));
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(rows->Append());
    rows->PokeString(1, "row");
    rows->PokeDouble(2, 99.0);
    ASSERT_TRUE(rows->Flush());
  }
};

}  // namespace

TEST_F(ProposalXml, TheSharedRecordIsWrittenLineByLine) {
  DRec shared(LoadSymTable("SHPROPKS"), nullptr, 0);
  shared.PokeInt(1, 5);
  shared.PokeString(2, "ab");
  shared.PokeDouble(3, 1.5);
  CDumpXML dump;
  // Strings are written as Base64, so "ab" (61 62) appears as YWI=, and doubles carry 20 decimals.
  ASSERT_TRUE(dump.DumpTable(File("shared.xml"), "34.00", &shared));
  EXPECT_EQ(Read("shared.xml"),
            "<Plenora version=\"34.00\">\n<SHPROPKS>\n<A>5</A>\n<B>YWI=</B>\n<C>1.50000000000000000000</C>\n"
            "</SHPROPKS>\n</Plenora>\n");
  // One indent step is three spaces per level. The version text is escaped because it lands in an
  // attribute.
  dump.SetIndent(1);
  ASSERT_TRUE(dump.DumpTable(File("indented.xml"), "3<4", &shared));
  EXPECT_EQ(Read("indented.xml"),
            "<Plenora version=\"3&lt;4\">\n   <SHPROPKS>\n      <A>5</A>\n      <B>YWI=</B>\n"
            "      <C>1.50000000000000000000</C>\n   </SHPROPKS>\n</Plenora>\n");

  // Read back into an empty record; a field the file lacks is logged and keeps its value.
  DRec back(LoadSymTable("SHPROPKS"), nullptr, 0);
  CDumpXML reader;
  ASSERT_TRUE(reader.ReadProp(&back, nullptr, File("indented.xml")));
  EXPECT_EQ(Image(back), Image(shared));
  // Yw== is "c". The 1.5 in C survives from the previous read into the same record, so a missing
  // field does not fail the read.
  dir.Write("partial.xml", "<Plenora version=\"34.00\"><SHPROPKS><A>6</A><B>Yw==</B></SHPROPKS></Plenora>");
  ASSERT_TRUE(reader.ReadProp(&back, nullptr, File("partial.xml")));
  EXPECT_EQ(back.PeekInt(1), 6);
  EXPECT_EQ(back.PeekString(2), "c");
  EXPECT_EQ(back.PeekDouble(3), 1.5);
  EXPECT_NE(Log().find("Can't find field: C\n"), std::string::npos);
}

TEST_F(ProposalXml, AProposalRoundTripsWithItsBlocksVectorsAndGrids) {
  DRec shared(LoadSymTable("SHPROPKS"), nullptr, 0);
  // One above the smallest int, which is what an unset date is dumped as.
  shared.PokeInt(1, -2147483647);
  shared.PokeString(2, "");
  shared.PokeDouble(3, -1e32);
  DRec product(LoadSymTable("ULPROP"), nullptr, 0);
  Fill(product);
  CDumpXML dump;
  dump.SetIndent(1);
  ASSERT_TRUE(dump.DumpProp(File("proposal.xml"), "34.00", &shared, &product));
  const std::string xml = Read("proposal.xml");
  // Vector values are padded to 15 characters with 5 decimals. QW5u is "Ann" and cm93 is "row", so
  // strings inside blobs and grids are encoded like top-level ones.
  for (const char* line : {"      <DIED>-2147483648</DIED>\n",
                           "      <RATES Size=\"3\" BaseDate=\"730120\" Mode=\"1\">        1.00000,"
                           "        2.50000,       -3.25000</RATES>\n",
                           "      <PERSON>\n         <ULPERSON>\n            <PNAME>QW5u</PNAME>\n",
                           "      <LIST>\n         <ULLIST>\n", "      <ODD>\n         AAEC/w==\n      </ODD>\n",
                           "      <ROWS>\n         <ULLIST>\n            <ITEM>cm93</ITEM>\n"}) {
    EXPECT_NE(xml.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(xml.find("SHOWN"), std::string::npos);  // a code the dump does not know
  EXPECT_NE(Log().find("oops!\n"), std::string::npos);
  // An unrecognised blob id is logged yet still written, as the ODD element above shows, so its
  // bytes survive the round trip.
  EXPECT_NE(Log().find("unknown 9999\n"), std::string::npos);

  DRec sharedBack(LoadSymTable("SHPROPKS"), nullptr, 0);
  DRec productBack(LoadSymTable("ULPROP"), nullptr, 0);
  CDumpXML reader;
  ASSERT_TRUE(reader.ReadProp(&sharedBack, &productBack, File("proposal.xml")));
  EXPECT_EQ(Image(sharedBack), Image(shared));
  EXPECT_EQ(Image(productBack), Image(product));
  EXPECT_EQ(productBack.PeekString(10), "Ren\xE9 <&> \"Q\"");
  EXPECT_EQ(productBack.PeekVector(14), nullptr);  // no vector stays none
  DBlobClipBuffer person;
  ASSERT_TRUE(productBack.Request(4320, person));
  DRec personBack(LoadSymTable("ULPERSON"), nullptr, 0);
  person.Reset();
  ASSERT_TRUE(personBack.GetFromClipBuffer(person));
  EXPECT_EQ(personBack.PeekString(1), "Ann");
  EXPECT_EQ(personBack.PeekInt(2), 41);
}

// A document that does not read whole changes no record.
TEST_F(ProposalXml, ADamagedDocumentLeavesTheRecordsAsTheyWere) {
  DRec shared(LoadSymTable("SHPROPKS"), nullptr, 0);
  shared.PokeInt(1, 5);
  DRec product(LoadSymTable("ULPROP"), nullptr, 0);
  Fill(product);
  CDumpXML dump;
  ASSERT_TRUE(dump.DumpProp(File("good.xml"), "34.00", &shared, &product));
  const std::string good = Read("good.xml");
  // Changes each occurrence, so renaming "SHPROPKS>" alters the opening and closing tags together
  // and the XML stays well formed. The search resumes after the inserted text, because a
  // replacement may contain what it replaces, as the one adding ANPROP does, and would otherwise
  // loop forever. A text that is not found fails the test, so a case cannot quietly run on the
  // good document.
  auto replaced = [&good](std::initializer_list<std::pair<std::string, std::string>> changes) {
    std::string s = good;
    for (const auto& [from, to] : changes) {
      size_t at = s.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      for (; at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    }
    return s;
  };
  // Digits, so that an expanded entity would pass as a value for the integer field A. The read
  // must fail instead, and the last check wants the digits absent from the log too.
  const std::string secret = dir.Write("secret.txt", "12345");
  // The 10 covers </ULPROP> and its newline, so the cut takes out the complete element and the
  // rest stays well formed.
  const size_t productAt = good.find("<ULPROP>"), productEnd = good.find("</ULPROP>\n") + 10;
  struct Case {
    const char* what;
    std::string xml;
  } cases[] = {
      {"no shared element", replaced({{"SHPROPKS>", "SHPROPKX>"}})},
      {"no product element", std::string(good).erase(productAt, productEnd - productAt)},
      {"another table after the shared one", replaced({{"</SHPROPKS>\n", "</SHPROPKS>\n<ANPROP/>\n"}})},
      {"no base date", replaced({{" BaseDate=\"730120\"", ""}})},
      {"no mode", replaced({{" Mode=\"1\"", ""}})},
      {"bad integer", replaced({{"<SEX>2</SEX>", "<SEX>2x</SEX>"}})},
      {"bad Base64", replaced({{"<ITEM>b25l</ITEM>", "<ITEM>@@</ITEM>"}})},
      {"bad vector value", replaced({{"        2.50000", "x"}})},
      {"bad bytes", replaced({{"AAEC/w==", "AA!C"}})},
      {"record of another table", replaced({{"ULPERSON>", "ULLIST>"}})},
      {"not well formed", replaced({{"</ULPROP>", ""}})},
      {"entity from a file",
       "<!DOCTYPE Plenora [<!ENTITY x SYSTEM \"" + secret + "\">]>" + replaced({{"<A>5</A>", "<A>&x;</A>"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DRec sharedHere(LoadSymTable("SHPROPKS"), nullptr, 0);
    // 77 and "kept" differ from the document's values, so a partly applied read would show. Damage
    // in the product must spare the shared record as well, although that comes first in the file.
    sharedHere.PokeInt(1, 77);
    DRec productHere(LoadSymTable("ULPROP"), nullptr, 0);
    productHere.PokeString(10, "kept");
    const auto sharedBefore = Image(sharedHere), productBefore = Image(productHere);
    dir.Write("bad.xml", c.xml);
    CDumpXML reader;
    EXPECT_FALSE(reader.ReadProp(&sharedHere, &productHere, File("bad.xml")));
    EXPECT_EQ(Image(sharedHere), sharedBefore);
    EXPECT_EQ(Image(productHere), productBefore);
  }
  EXPECT_EQ(Log().find("12345"), std::string::npos);
}

TEST_F(ProposalXml, OneTableIsFoundByItsName) {
  DRec product(LoadSymTable("ULPROP"), nullptr, 0);
  Fill(product);
  CDumpXML dump;
  ASSERT_TRUE(dump.DumpTable(File("table.xml"), "34.00", &product));
  IXMLDOMDocument2Ptr document;
  ASSERT_EQ(document.CreateInstance("Msxml2.DOMDocument.3.0"), S_OK);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  ASSERT_EQ(document->load(File("table.xml").c_str(), &loaded), S_OK);
  DRec back(LoadSymTable("ULPROP"), nullptr, 0);
  // ReadTable works on a document already loaded and looks for the element by table name. ULPROP
  // is there and ANPROP is not, so the later call fails.
  ASSERT_TRUE(dump.ReadTable(&back, "ULPROP", *document));
  EXPECT_EQ(Image(back), Image(product));
  EXPECT_FALSE(dump.ReadTable(&back, "ANPROP", *document));
  // An unwritable place fails and leaves nothing behind.
  EXPECT_FALSE(dump.DumpTable(File("no/such/folder/x.xml"), "34.00", &product));
}

// The older writer: one record element, indented, texts escaped, numbers as %g.
TEST_F(ProposalXml, TheOlderWriterEscapesWhatItWrites) {
  DRec record(LoadSymTable("ANPROP"), nullptr, 0);
  // In Windows-1252 byte 80 is the euro sign, hence &#x20AC; in the output. The carriage return
  // becomes &#xD; because an XML parser turns a bare one into a line feed.
  record.PokeString(1, "a<b&c \"q\" \xE9\x80\r");
  record.PokeDouble(2, 1.5);
  record.PokeJulian(3, TJulian(730120));
  record.PokeInt(4, 3);
  HVector grid = Vector({0.5, 2.0});
  record.PokeVector(5, grid);
  VecDestroy(grid);
  DRec person(LoadSymTable("ANPERSON"), nullptr, 0);
  person.PokeString(1, "B&B");
  DBlobClipBuffer personImage;
  ASSERT_TRUE(person.PutInClipBuffer(personImage));
  ASSERT_TRUE(record.Poke(13259, personImage));

  // The constructor takes the target file and the record, and Dump does the writing. Text stays
  // readable here instead of Base64, and %g shortens 2.0 to 2.
  CReadXML writer(File("older.xml"), &record);
  ASSERT_TRUE(writer.Dump());
  EXPECT_EQ(Read("older.xml"),
            "<ANPROP>\n"
            "   <CLIENT>a&lt;b&amp;c &quot;q&quot; &#xE9;&#x20AC;&#xD;</CLIENT>\n"
            "   <PAID>1.5</PAID>\n"
            "   <BEGIN>730120</BEGIN>\n"
            "   <KIND>3</KIND>\n"
            "   <GRID Size=\"2\" BaseDate=\"730120\" Mode=\"1\">0.5,2</GRID>\n"
            "   <WHO>\n"
            "      <ANPERSON>\n"
            "         <ANAME>B&amp;B</ANAME>\n"
            "      </ANPERSON>\n"
            "   </WHO>\n"
            "</ANPROP>\n");
  // What it wrote is XML that gives the text back.
  IXMLDOMDocument2Ptr document;
  ASSERT_EQ(document.CreateInstance("Msxml2.DOMDocument.3.0"), S_OK);
  // Must come before load, since the parser settles white space while it reads.
  ASSERT_EQ(document->put_preserveWhiteSpace(VARIANT_TRUE), S_OK);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  ASSERT_EQ(document->load(File("older.xml").c_str(), &loaded), S_OK);
  IXMLDOMNodePtr client;
  ASSERT_EQ(document->selectSingleNode("//CLIENT", &client), S_OK);
  std::string text;
  client->get_text(&text);
  EXPECT_EQ(text, "a<b&c \"q\" \xE9\x80\r");
}
