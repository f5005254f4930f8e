// Sessions open record sets by table name and take them back: in memory, or stored in the flat-file database
// (one store per table, in the session's directory).
#pragma once

#include <string>

#include "DDataManager.h"
#include "plnexport.h"

class DRecSet;
class DFlatFileFactory;

class PLN_EXPORT DSession {
 public:
  // The path; "." when none is given.
  explicit DSession(const char* path = nullptr);
  DSession(const DSession&) = delete;
  DSession& operator=(const DSession&) = delete;
  virtual ~DSession();

  // A record set over the table, with one use taken for the caller, who gives it back with CloseTable.
  virtual DRecSet* OpenTable(const char* table, DDataManager* owner) = 0;
  // Gives up the caller's use of the set and deletes it; false for no set.
  virtual bool CloseTable(DRecSet* set);

  const std::string& GetPath() const { return path; }

 protected:
  std::string path;
};

// Record sets that live in memory only.
class PLN_EXPORT DMemSession : public DSession {
 public:
  DMemSession();
  DRecSet* OpenTable(const char* table, DDataManager* owner) override;
};

// Record sets stored in the flat-file database, in the format of the session's factory.
class PLN_EXPORT DFlatfileSession : public DSession {
 public:
  // Owns the factory.
  DFlatfileSession(const char* directory, DFlatFileFactory* factory);
  ~DFlatfileSession() override;

  DRecSet* OpenTable(const char* table, DDataManager* owner) override;
  // The store of a flat-file set written without being closed; false for any other set.
  virtual bool FileFlush(DRecSet* set);

  DFlatFileFactory* GetFactory() const { return factory; }

 private:
  DFlatFileFactory* factory;
};
