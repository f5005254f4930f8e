// What the proposal XML writers and reader share: the output lines, escaping, names, number texts, vector
// elements, the tables of the byte-block fields, and the walk over a record's fields.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "win32.h"

class DRec;
class DRecSet;
class DSym;
struct TVector;
typedef TVector* HVector;

namespace pln::xmlrec {

// The document being written: one element or field a line, each line ending with a line feed and, with
// indentation, starting with three blanks per level.
class Lines {
 public:
  void Reset(bool indent) {
    text_.clear();
    level_ = 0;
    indent_ = indent;
  }
  // The blanks of the current level.
  void Indent();
  void Line(std::string_view line);
  // "<name>" at this level, then one level deeper; "</name>" one level back.
  void Open(std::string_view name);
  void Close(std::string_view name);
  // Replaces the file (a path in Windows or host form) whole; false when it cannot be written.
  bool WriteTo(const std::string& file) const;

 private:
  std::string text_;
  int level_ = 0;
  bool indent_ = false;
};

// Text as XML content or attribute value: markup characters, line ends and every character beyond ASCII as
// character references, so the file reads the same in any encoding a reader assumes. Characters XML cannot
// hold become U+FFFD.
std::string Escaped(std::string_view text);
bool IsXmlName(const char* name);

// Whole texts only: an integer within 32 bits, a number; blanks at either end allowed.
bool ReadInt(const std::string& text, int32_t& value);
bool ReadDouble(const std::string& text, double& value);

// "<name Size=.. BaseDate=.. Mode=..>" and the vector's values in the format given, separated by commas. No
// vector is written with size 0, mode 0 and the no-date base.
std::string VectorElement(const char* name, HVector vector, const char* valueFormat);

// The table of a byte-block field's symbol id; null for an id the system does not know.
struct BlockTable {
  int id;
  const char* table;
  bool oneRecord;
};
const BlockTable* FindBlockTable(int id);

// A log entry: the header of the source and line, then the text.
void Log(const char* source, LONG line, const std::string& text);

// Writes one record element with the field writer given; false when the table has no XML name or a field
// fails.
using FieldWriter = std::function<bool(DRec*, DSym*)>;
bool WriteRecord(Lines& out, DRec* record, const FieldWriter& field);
// One record element per record, the set put back on its record afterwards.
bool WriteRecords(Lines& out, DRecSet* set, const FieldWriter& field);

}  // namespace pln::xmlrec
