// The fund catalogue of the installation: the rates folder's funds.xml, one <Fund> element per fund with its
// code (the record id), kind (36006), English and French names (36007, 36008) and rates (36010, 36011,
// 36012, 36017, in percent).
#pragma once

#include <string>

#include "plnexport.h"

class DMemRecSet;

class PLN_EXPORT XMLFile {
 public:
  // 0 English, otherwise French names.
  explicit XMLFile(int language, std::string file = std::string());
  virtual ~XMLFile();
  // Fills the set (emptied first) with the catalogue; false, the set left empty, when the file is missing
  // or damaged.
  bool PopulateFunds(DMemRecSet* funds);

 private:
  int m_iLanguage;
  std::string m_file;
};
