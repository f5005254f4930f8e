// Data files: named sections of text or bytes in one file, and the writer that makes them.
//
// Layout (every line ends with a line feed, every number is decimal ASCII):
//
//   PLENORA DATA FILE 1
//   #T <length> <name>        a text section: <length> bytes of text, no zero byte
//   <the bytes>               followed by one line feed
//   #B <length> <name>        a byte section: <length> bytes of anything
//   <the bytes>
//   ...
//   #END <number of sections>
//
// A name is 1 to 255 characters without control characters, blanks at either end or a second section of the
// same name; names are compared without regard to ASCII case. Nothing may follow the #END line. The whole file
// is checked when it is first used: a file that breaks any rule (cut short, a length beyond its end, a wrong
// count, a damaged header) holds no section at all, so it is never half read.
//
// Text sections are read three ways: whole (GetData); as a table, one row per line of numbers separated by
// commas or blanks; or as key values, one "key = value" per line. In tables and key values, empty lines and
// lines that begin with "//" are skipped, a carriage return before a line feed is ignored, keys are compared
// without regard to ASCII case and the first line of a key holds.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "plnexport.h"

class PLN_EXPORT CDataFileReader {
 public:
  // The file is read on first use; the path may be in Windows form.
  explicit CDataFileReader(const std::string& path);
  CDataFileReader(const CDataFileReader& other);
  CDataFileReader& operator=(const CDataFileReader& other);
  virtual ~CDataFileReader();

  // A new copy of the named section (text or bytes) with a zero byte after it, released by the caller with
  // delete[]; length (when given) receives its byte count. Null when the file has no such section.
  char* GetData(const std::string& section, size_t* length = nullptr) const;
  // The names of the sections as written, in file order; none for a file that breaks the layout.
  std::vector<std::string> GetSectionNames() const;
  // The rows of numbers of a text section; empty when there is none or when any entry is not a number.
  std::vector<std::vector<double>> GetTable(const std::string& section) const;
  // The value of key in a text section of key values, without blanks at either end; the empty text when the
  // section or the key is missing or when any line of the section is not "key = value".
  std::string GetParamValue(const std::string& section, const std::string& key) const;
  // Replaces the contents of v with the numbers of text (separated by commas or white space, empty entries
  // skipped). False, with v empty, when an entry is not a number.
  static bool ParseVectorDouble(std::vector<double>& v, const std::string& text);

  const std::string& GetPath() const { return path_; }
  // False when the file is missing or breaks the layout; GetError then says why.
  bool IsValid() const;
  std::string GetError() const;

  struct Contents;

 private:
  const Contents& contents() const;
  std::string path_;
  mutable std::shared_ptr<const Contents> contents_;  // shared by copies; never changed once read
};

// Builds a data file in the layout above. Sections stay in the order they were added.
class PLN_EXPORT CDataFileWriter {
 public:
  // False (and the section is not added) for a bad or repeated name, or a text holding a zero byte.
  bool AddText(const std::string& name, const std::string& text);
  bool AddBytes(const std::string& name, const void* bytes, size_t count);
  // The whole file.
  std::string Image() const;
  // Replaces the file whole (a temporary file renamed over it); false when that fails.
  bool Write(const std::string& path) const;
  const std::string& GetError() const { return error_; }

 private:
  bool add(const std::string& name, bool binary, std::string body);
  struct Section {
    std::string name;
    bool binary;
    std::string body;
  };
  std::vector<Section> sections_;
  std::string error_;
};
