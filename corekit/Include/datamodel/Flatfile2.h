// The one-file store (directory + name + ".db"): read whole when opened, written whole when flushed.
//
// File: entry count N (int32), then N entries, each {id, stored size S, plain size, compression type} (int32
// each) followed by its S stored bytes; little-endian, no gaps. Type 0 holds the record's bytes as they are,
// any other type is the compressor's method. An empty table is the 4-byte file holding 0.
//
// Ids only rise: the next id is kept beside the table (directory + name + ".nid", one int32) whenever it is past
// the largest stored id, so an id removed from the end is not handed out again, after a restart either.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DBaseFlatFile.h"
#include "StoreChange.h"

class PLN_EXPORT Flatfile2 : public DBaseFlatFile {
 public:
  // Opens the table, creating it empty when it does not exist. A name that is not a plain file name, a file
  // that cannot be read or created, and a damaged file (logged) leave the store in state 3: it then reads
  // nothing and never writes the file.
  Flatfile2(const char* name, const char* directory);
  Flatfile2(const Flatfile2&) = delete;
  Flatfile2& operator=(const Flatfile2&) = delete;
  // Flushes a usable store (a failure is logged).
  ~Flatfile2() override;

  bool Read(DClipboardBuffer& out, long id) override;
  bool Write(DClipboardBuffer& in, long id) override;
  bool Delete(long id) override;
  long GetCount() override { return static_cast<long>(m_entries.size()); }
  // The next id: past every id the table has held (0 for a table that never held one).
  long GetNewId() override;
  bool Seek(long id) override;
  bool Goto(long id) override { return Seek(id); }
  bool Skip(long n) override;
  long GetLastId() override;
  long GetFirstId() override;
  long GetNextId() override;
  long GetPrevId() override;
  long GetInvalidId() override { return -1; }
  bool GoBottom() override;
  bool GoTop() override;
  // 0 <= id <= the largest stored id (any id >= 0 for an empty table).
  bool ValidId(long id) override;
  bool IsOk() override { return m_state == StateOk; }
  bool IsError() override { return m_state == StateError; }
  bool IsEof() override { return m_state == StateEof; }
  bool IsBof() override { return m_state == StateBof || m_position == -1; }
  void ResetState() override { m_state = StateOk; }
  // Writes the whole file when the store is modified: to a temporary file renamed over the old one, so the
  // file on disk is always the old table or the new one; inside a change of the folder (StoreChange.h), the
  // rename waits for the change's commit. The modified flag is cleared only when that worked.
  bool Flush() override;

  // Reads the table again when its file is no longer the one it read or wrote (another process changed it;
  // always: in any case, changes not flushed dropped). A store with changes not flushed keeps them unless
  // always. False when the file cannot be read (the store then refuses, as when opened).
  bool Reload(bool always = false);
  // Another process replaced the file since this store read or wrote it, and the store holds no changes of
  // its own.
  bool ChangedOnDisk() const { return !m_modified && !m_hostPath.empty() && pln::TableStampOf(m_hostPath) != m_stamp; }
  // Counts the times the table was read: a set over the store starts again when it changes.
  unsigned long Generation() const { return m_generation; }

  // The file as opened (directory + name + ".db").
  const std::string& GetPath() const { return m_path; }
  bool IsModified() const { return m_modified; }

 private:
  struct Entry {
    int32_t id;
    int32_t storedSize;
    int32_t plainSize;
    int32_t type;
    const char* bytes;              // the stored bytes: in the file image or in owned
    std::unique_ptr<char[]> owned;  // a block of the compressor, once the record is written here
  };
  int Find(long id) const;
  long MaxId() const;
  void Refuse(const std::string& why);
  bool Load();
  // The kept next id, read when the table opens and written at Flush.
  void ReadNextId();
  bool WriteNextId();

  int m_state = StateError;
  bool m_modified = false;
  int m_position = -1;
  std::string m_path;
  std::string m_hostPath;
  std::string m_nextIdPath;  // host path of the kept next id
  long m_nextId = 0;
  std::vector<Entry> m_entries;
  std::map<int32_t, int> m_index;  // id -> index in m_entries
  std::vector<uint8_t> m_image;  // the file as read; entries not written since point into it
  pln::TableStamp m_stamp;        // the file as read or written last
  unsigned long m_generation = 0;
  bool m_usable = false;
};
