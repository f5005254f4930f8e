// The proposal as an XML file, field by field, and its read-back:
//
//   <Plenora version="34.00">
//   <SHPROPKS>            the shared proposal record, then the product's record
//   <A>5</A>              integers and codes, day numbers (-2147483648 for no date), numbers with 20 decimals
//   <B>YWI=</B>           texts in Base64
//   <V Size="3" BaseDate="730120" Mode="1">        1.00000,        2.00000,        3.00000</V>
//   <ULPERSONS>           byte blocks: the records they hold, or their bytes in Base64 when they hold none
//   <ULPERSON>...</ULPERSON>   the system knows; grids: their records
//   </ULPERSONS>
//   </SHPROPKS>
//   </Plenora>
//
// Reading is all or nothing: the records take the file's values only when the whole of what is read reads;
// otherwise the result is false and they keep what they held. A field the file lacks is logged and keeps its
// value.
#pragma once

#include <memory>
#include <string>

#include "msxml/msxml.h"
#include "plnexport.h"

class DRec;
class DRecSet;
class DSym;

namespace pln::xmlrec {
class Lines;
}

class PLN_EXPORT CDumpXML {
 public:
  CDumpXML();
  CDumpXML(const CDumpXML&) = delete;
  CDumpXML& operator=(const CDumpXML&) = delete;
  virtual ~CDumpXML();

  // Three blanks per level before every line when set (not set after construction).
  void SetIndent(int indent) { m_indent = indent; }

  // Writes the document with the shared record first, replacing the file whole. False when a record's table
  // or a field has no XML name, or the file cannot be written (the old file then stays).
  bool DumpProp(const std::string& file, const std::string& version, DRec* shared, DRec* product);
  bool DumpTable(const std::string& file, const std::string& version, DRec* record);
  // Loads the file into an XML document and reads it (false, logged, when it is no XML document).
  bool ReadProp(DRec* shared, DRec* product, const std::string& file);
  // The element "//SHPROPKS" into the shared record (when given) and the element after it into the product
  // record (when given); false, changing neither, when an element is missing or a value does not read.
  bool ReadProp(DRec* shared, DRec* product, IXMLDOMDocument& document);
  // The element "//" + table into the record.
  bool ReadTable(DRec* record, const std::string& table, IXMLDOMDocument& document);

 protected:
  void Indent();
  bool DumpRec(DRec* record);
  bool DumpRecSet(DRecSet* set);
  bool DumpSym(DRec* record, DSym* sym);
  // The text as one line at the current level.
  void DumpString(std::string text);
  bool DumpVector(DRec* record, DSym* sym);
  bool DumpBlob(DRec* record, DSym* sym);
  bool DumpDataManager(DRec* record, DSym* sym);
  // The table of a byte-block id: true for a block of a record set, false for one record; true with no
  // table (logged) for an id the system does not know.
  bool GetBlobName(int id, std::string& table);

  bool ReadRec(IXMLDOMNode* element, DRec* record);
  bool ReadSym(DRec* record, DSym* sym, IXMLDOMNode* element);
  bool ReadVector(DRec* record, DSym* sym, IXMLDOMNode* element);
  bool ReadBlob(DRec* record, DSym* sym, IXMLDOMNode* element);
  bool ReadDataManager(DRec* record, DSym* sym, IXMLDOMNode* element);

 private:
  bool Write(const std::string& file, const std::string& version, DRec* first, DRec* second);
  // A copy of the record with the element read into it; null when the element does not read.
  std::unique_ptr<DRec> ReadCopy(DRec* record, IXMLDOMNode* element);
  // The record takes the copy's values.
  static bool Commit(DRec* record, DRec& copy);

  int m_indent = 0;
  std::unique_ptr<pln::xmlrec::Lines> m_out;
};
