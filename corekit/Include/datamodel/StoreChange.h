// One change of a data folder's tables, across processes.
//
// Every process that writes the tables of a folder takes the folder's lock (an advisory lock on the file
// STORE.LCK of the folder) for one change: it re-reads what changed since it read, changes its tables and puts
// them in place together. Inside a change, a table's new contents are written beside it (NAME.tmpXXXXXX) and
// only put in place at the commit: the files written are made durable together, then the list of files to put
// in place is written (STORE.JNL) and the folder synced once, then the files are renamed and the folder synced,
// then the list is removed. Whoever takes the lock next finishes a list that a dead process
// left, and removes the temporaries that no list names. A folder is therefore always as it was before a change
// or as it is after it, whatever the point at which a process stops.
#pragma once

#include <cstdint>
#include <string>

#include "plnexport.h"

namespace pln {

// What a file is on disk: a file replaced by rename is another file.
struct TableStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = -1, seconds = 0, nanoseconds = 0;
  bool operator==(const TableStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && seconds == o.seconds &&
           nanoseconds == o.nanoseconds;
  }
  bool operator!=(const TableStamp& o) const { return !(*this == o); }
};
// The stamp of the file; the stamp of no file (size -1) when it does not exist or cannot be seen.
PLN_EXPORT TableStamp TableStampOf(const std::string& hostPath);

class PLN_EXPORT StoreChange {
 public:
  // Takes the lock of the folder (a host path), waiting at most the store's wait; a change already open in this
  // process on the folder is joined (only the outermost one puts the files in place). A folder where the lock
  // file cannot be made (read-only) is opened for reading only: a change there fails at its first write.
  explicit StoreChange(const std::string& hostFolder);
  StoreChange(const StoreChange&) = delete;
  StoreChange& operator=(const StoreChange&) = delete;
  // A change not committed is abandoned: its temporaries are removed, no table changes.
  ~StoreChange();

  // The lock is held (false: Error() says why).
  bool Ok() const { return m_folder != nullptr; }
  // Puts every file written in the change in place. False (Error() set) when the change failed or could not
  // be put in place; the folder then holds what it held before. A joined change commits nothing itself.
  bool Commit();
  // The first failure of the change: an errno value (ETIMEDOUT: another process held the lock too long).
  int Error() const;

  // Whether this process holds a change open on the folder of the file.
  static bool IsOpenFor(const std::string& hostPath);
  // The longest wait for the lock, in milliseconds (20 s unless set).
  static void SetLockWait(int milliseconds);
  // Called with a step number before every write step of a commit (the temporaries written, the list written,
  // each file put in place, the list removed): a test stops the process there.
  static void SetFaultHook(void (*hook)(int step));

  struct Folder;

 private:
  Folder* m_folder = nullptr;
  int m_error = 0;
  bool m_done = false;
  unsigned long m_writesAtStart = 0;
};

// Replaces a table file's contents: inside an open change of its folder, the contents are written beside it
// and put in place at the commit; outside of one, a change of their own. The stamp of the new file when given.
// False with errno set.
PLN_EXPORT bool ReplaceTableFile(const std::string& hostPath, const std::string& contents, TableStamp* stamp = nullptr);
// Removes a table file (none is fine), in the change of its folder as above.
PLN_EXPORT bool RemoveTableFile(const std::string& hostPath);
// The errno value of the last table write that failed in this process (0 when none did).
PLN_EXPORT int LastTableError();

}  // namespace pln
