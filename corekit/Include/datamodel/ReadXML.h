// The older XML writer of one record: the record's element alone, indented three blanks a level, texts as they
// are (escaped), numbers as "%g". It has no reader.
#pragma once

#include <memory>
#include <string>

#include "plnexport.h"

class DRec;
class DSym;

namespace pln::xmlrec {
class Lines;
}

class PLN_EXPORT CReadXML {
 public:
  CReadXML(std::string file, DRec* record);
  CReadXML(const CReadXML&) = delete;
  CReadXML& operator=(const CReadXML&) = delete;
  virtual ~CReadXML();

  // Writes the record's element, replacing the file whole; false when a name is no XML name or the file
  // cannot be written.
  bool Dump();

 protected:
  bool DumpRec(DRec* record);
  bool DumpSym(DRec* record, DSym* sym);

 private:
  std::string m_path;
  DRec* m_record;
  std::unique_ptr<pln::xmlrec::Lines> m_out;
};
