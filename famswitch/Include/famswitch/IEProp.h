// The proposal exchange file: a line image of one open universal-life or life proposal, written by the desktop
// before a proposal changes product family and read back into a fresh document of the same family.
//
// Every line is a value, three blanks, "//", one blank and a signed decimal number, ended by a carriage return:
// a field line carries its symbol id, a count line (a number of records) -1, a marker line 1. Text values are
// cut to 127 characters and then escaped so that they read back unchanged: a backslash is written "\\", a
// carriage return "\r", and a slash that follows a slash "\/" (so the text never holds "//"). Trailing blanks of
// a text are not kept.
//
// The file is private to this program: a new file of its own name, created exclusively (owner read-write only)
// in the export folder; it is removed once the switch is done or has failed. Reading checks every line against
// the table it belongs to (its symbol id or count mark, its value's kind and range) and refuses the whole file at
// the first line that does not fit, before the target's record set is touched by a bad value.
#pragma once

#include <string>
#include <string_view>

#include "famswitch/ExchangeTables.h"

class DDataManager;
class DRecSet;
class GDocument;
class GLFDocument;
class GULDocument;

namespace famswitch {

class IEProp {
 public:
  IEProp() = default;
  IEProp(const IEProp&) = delete;
  IEProp& operator=(const IEProp&) = delete;
  // Closes the file; removes it when it was made here and Keep was not called.
  virtual ~IEProp();
  // The family's text: "" here, "LF" and "UL" for the two families.
  virtual const char* Prefix() const { return ""; }

  // Makes a new exchange file in the folder (made when missing; a separator added): its name from the proposal
  // name made a plain file name, with a part that makes it new. False, with Error() saying why, when no file
  // could be made.
  bool OpenExchangeFile(const std::string& folder, const std::string& proposalName);
  // Opens an existing exchange file (the path Path() gave) for reading.
  bool OpenForReading(const std::string& path);
  // Reads the whole open file into the text buffer; the read position goes to the start.
  bool LoadExchangeFile();
  // Writes the whole text buffer to the file made by OpenExchangeFile, then closes it; false (the file removed)
  // when it cannot be written whole.
  bool Save();
  void Close();
  // Removes the file (when there is one).
  void Remove();
  // The file outlives this object (its path is handed on).
  void Keep() { keep = true; }

  const std::string& Path() const { return path; }
  const std::string& Error() const { return error; }
  const std::string& Text() const { return text; }
  void SetText(std::string value) {
    text = std::move(value);
    position = 0;
    linesRead = 0;
    linesInText = -1;
  }

  // ---- Writers: one line per entry, the value taken from the manager given.
  void PutLine(std::string_view value, long number);
  void PutCount(long count) { PutLine(std::to_string(count), -1); }
  void PutMarker(const char* marker) { PutLine(marker, 1); }
  void WriteFields(const Table& table, const DDataManager& source);

  // ---- Readers: false, with Error() set, at a line that does not fit.
  // The next line: its value text (before its mark) and its number; false when no line is left.
  bool NextLine(std::string& value, long& number);
  bool ReadMarker(const char* marker);
  // A count line of at most `most` records.
  bool ReadCount(long& count, long most);
  // The table's lines checked first, then poked into the manager.
  bool ReadFields(const Table& table, DDataManager& target);

  // A value as the file writes it, and a value text read back by its kind (false: not a value of that kind).
  static std::string Format(const DDataManager& source, const Field& field);
  static std::string EscapeText(std::string_view text);
  static std::string UnescapeText(std::string_view text);

 protected:
  bool Fail(const std::string& why);
  bool ReadHeader(DDataManager& record);
  void WriteHeader(const DDataManager& source);
  // The lines left, a bound for the counts.
  long LinesLeft();

  std::string fileName;
  std::string path;
  int handle = -1;
  bool made = false, keep = false;
  size_t position = 0;
  long linesRead = 0, linesInText = -1;  // the lines NextLine has taken; the text's lines (-1: not counted yet)
  std::string text;
  std::string error;
};

// A life proposal (GLFDocument) and its individuals with their children, ratings and rating rows.
class IEPropLF : public IEProp {
 public:
  const char* Prefix() const override { return "LF"; }
  // Appends the document's text to the buffer; false when the document is not a life one.
  virtual bool Write(GDocument* document);
  // Reads the loaded text into a new proposal record of the document; false (the message in Error()) when the
  // record cannot be made or the text does not read whole.
  virtual bool Read(GLFDocument* document);
};

// A universal-life proposal (GULDocument): also its person block, coverages and side lists.
class IEPropUL : public IEProp {
 public:
  const char* Prefix() const override { return "UL"; }
  virtual bool Write(GDocument* document);
  virtual bool Read(GULDocument* document);
};

}  // namespace famswitch
