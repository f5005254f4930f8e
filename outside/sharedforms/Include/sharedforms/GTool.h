// Tools of the product lines: number texts between digit alphabets, time stamps, copying and blanking records
// by the fields of a table, field lists of definition files, branch codes and files.
#pragma once

#include <string>
#include <vector>

#include "plnexport.h"

class DDataManager;
class DRec;

// One field of a record's field list: its symbol id, its type letter and the next field.
//   B yes/no   I integer or code   J date   L long   R number or amount   S text   V vector
//   O nested records (a block or a record set)   U anything else (buttons, labels)
struct CTLList {
  int id;
  char type;
  CTLList* next;
};

class PLN_EXPORT RecIterator {
 public:
  // The definition file the tables come from when they are not loaded yet.
  explicit RecIterator(std::string file);
  virtual ~RecIterator();
  // The fields of the table in definition order (null when it has none); freed with KillList.
  CTLList* GetRecList(const char* table);
  static void KillList(CTLList* list);
  static char TypeLetter(int typeCode);

 private:
  std::string m_file;
};

class PLN_EXPORT GTool {
 public:
  // The number written with the source digits, written again with the target digits (base = their count),
  // without leading zero digits ("0" of the target for zero). Empty when a character is not a source digit,
  // an alphabet has fewer than two digits, or the number does not fit 64 bits.
  static std::string ConvertValue(std::string number, const char* source, const char* target);
  // The local time "hh:mm:ss".
  static std::string GetSystemTimeString();
  // Seconds since local midnight.
  static long GetCurrentDaySeconds();
  // The fields of the table (loaded, else read from the definition file) copied from source to destination,
  // by symbol id; false when the table has no fields.
  static bool CopyFlatStructure(DDataManager* destination, DDataManager* source, const char* table, const char* file);
  static bool CopyFlatList(DDataManager* destination, DDataManager* source, CTLList* list);
  // Every field of the table blank: numbers and codes 0, texts empty, dates none, blocks empty.
  static bool ResetFlatStructure(DRec* record, const char* table, const char* file);
  // The branch code is in the list of the file (a data file with the codes one a line in its section
  // "BRANCHES"; a relative path is in the rates folder), ignoring case and blanks at either end. 0 otherwise,
  // also when the file is missing or damaged.
  static int IsBranchCodeValid(std::string& code, std::string& path);

  // A list of record ids in a field: a block of 4-byte longs (a clip buffer of rows), or one long when the
  // field is a plain number. Ids below 0 are dropped.
  static std::vector<long> ReadIdList(const DDataManager& data, int field);
  // A list of one id is written as one long (a block field then holds that one long), several as a block.
  static bool WriteIdList(DDataManager& data, int field, const std::vector<long>& ids);
};

class PLN_EXPORT GFileCopy {
 public:
  // The files of the folder whose names match the pattern ('*' and '?', case ignored; a leading separator
  // is allowed).
  static int CountFiles(const std::string& folder, const std::string& pattern);
  static bool DirExists(const std::string& path);
  static bool FileExists(const std::string& path);
  // Copies the file whole (through a temporary file renamed over the target); false on failure.
  static bool CopyFile(const std::string& source, const std::string& target);
};
