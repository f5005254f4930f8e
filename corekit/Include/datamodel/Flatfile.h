// The older two-file store: data pages (".id3") and sorted keys with a doubly linked record order (".ik3"),
// both held open exclusively and changed on disk at every operation.
//
// .id3: page count P (int32), then pages of 8192 bytes, page n at offset 4 + n * 8192. Page 0 is the
// directory: the int16 used-bytes value of data page n at offset 4 + (n - 1) * 2. A data page holds its
// continuation (page, slot) as two int16 and from byte 4 a chain of slots, each an int16 length L and L bytes
// (L = 0: an empty slot that keeps the numbers of the slots after it). A record longer than 8186 bytes fills
// slot 0 of an empty page with its first 8186 bytes and names where the rest is stored.
// .ik3: record count C, next id, first id, last id (int32 each; -1 for none), then C key records of 16 bytes
// sorted by id: id (int32), page, slot (int16), previous id, next id (int32) of the record order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DBaseFlatFile.h"

namespace pln {
class FileImage;
}

// The page file under a Flatfile. Each operation either completes or leaves the file as it was.
class PLN_EXPORT DataFile final {
 public:
  static constexpr int kPageSize = 8192;
  static constexpr int kSlotRoom = 8186;  // record bytes one page holds
  static constexpr int kMaxPages = 4096;  // entries of the directory page

  DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  // The bytes of a new data file: the count 0 and an empty directory page.
  static std::string NewFile();

  // Opens the host file exclusively and checks its page count, directory and the slots of every page. False
  // with the reason in why.
  bool Open(const std::string& hostPath, std::string& why);
  void Close();
  bool IsOpen() const;
  // Commits the file to disk.
  virtual bool Reopen();

  LONG GetPageCount() const { return m_pageCount; }
  // The used-bytes value of a data page, 0 for a page the file does not have.
  int GetUsedBytes(int page) const;

  // Stores a record of 1 or more bytes; its place.
  bool Store(const BYTE* bytes, uint32_t length, int16_t& page, int16_t& slot);
  // Appends the record at (page, slot), with its continuations, to out.
  bool Fetch(int page, int slot, DBuffer& out) const;
  bool Remove(int page, int slot);
  // Checks that each place holds a record whose continuations are sound, and that no page or slot belongs to
  // two records. False with the reason in why.
  bool CheckRecords(const std::vector<std::pair<int, int>>& places, std::string& why) const;

  // Changes between Begin and End can be undone together by Rollback.
  void Begin();
  void End();
  bool Rollback();

 private:
  struct Piece {
    int page;
    int slot;
    int offset;  // of the slot's length field in the page
    int length;
  };
  const BYTE* Page(int page) const;
  bool FindSlot(int page, int slot, Piece& piece) const;
  bool Chain(int page, int slot, std::vector<Piece>& pieces) const;
  int FindRoom(int part, int from) const;
  bool AddPage(int& page);
  bool SetUsed(int page, int used);
  bool PutInPage(int page, const BYTE* bytes, int part, bool wholeRecord, int contPage, int contSlot, int& slot);
  bool RemovePiece(const Piece& piece);
  bool ClearPage(int page);
  bool DoStore(const BYTE* bytes, uint32_t length, int16_t& page, int16_t& slot);
  bool DoRemove(int page, int slot);
  bool Atomically(const std::function<bool()>& change);

  LONG m_pageCount = 0;
  std::string m_path;
  std::unique_ptr<pln::FileImage> m_image;
};

class PLN_EXPORT Flatfile : public DBaseFlatFile {
 public:
  // The directory's drive and folder with the name's file name (its own folder and extension dropped) and
  // ".id3" / ".ik3". Missing files are created; both are opened exclusively and checked whole. A table that is
  // open elsewhere, a name that is no plain file name, files that cannot be opened, and damaged files (logged)
  // leave the store in state 3, and it then changes nothing.
  Flatfile(const char* name, const char* directory);
  Flatfile(const Flatfile&) = delete;
  Flatfile& operator=(const Flatfile&) = delete;
  ~Flatfile() override;

  bool Read(DClipboardBuffer& out, long id) override;
  bool Write(DClipboardBuffer& in, long id) override;
  bool Delete(long id) override;
  long GetCount() override { return m_count; }
  // The next id: ids only grow, so an id is never handed out twice.
  long GetNewId() override { return m_nextId; }
  bool Seek(long id) override;
  bool Goto(long id) override;
  bool Skip(long n) override;
  long GetLastId() override { return m_lastId; }
  long GetFirstId() override { return m_firstId; }
  long GetNextId() override;
  long GetPrevId() override;
  long GetInvalidId() override { return -1; }
  bool GoBottom() override;
  bool GoTop() override;
  bool ValidId(long id) override { return id >= 0 && id <= m_nextId; }
  bool IsOk() override { return m_state == StateOk; }
  bool IsError() override { return m_state == StateError; }
  bool IsEof() override { return m_state == StateEof; }
  bool IsBof() override { return m_state == StateBof || m_position < 0 || m_firstId == -1; }
  void ResetState() override { m_state = StateOk; }
  // Commits both files to disk.
  bool Flush() override;

  // The current record's id.
  virtual long GetCurrentId() { return m_current.id; }
  virtual bool IsBofOrEof() { return IsBof() || IsEof(); }

  const std::string& GetDataPath() const { return m_dataPath; }
  const std::string& GetKeyPath() const { return m_keyPath; }

 private:
  struct Key {
    int32_t id = -1;
    int16_t page = 0;
    int16_t slot = 0;
    int32_t prev = -1;
    int32_t next = -1;
  };
  Key KeyAt(int index) const;
  int FindKey(long id) const;
  int LowerBound(long id) const;
  bool WriteKey(int index, const Key& key);
  bool RewriteKey(int32_t id, int32_t Key::*link, int32_t value);
  bool WriteHeader();
  bool Search(long id, int& index);
  bool Open(const std::string& dataHost, const std::string& keyHost);
  bool CheckKeys(std::string& why);
  bool LoadHeader();
  void Refuse(const std::string& why);
  bool Fail(const char* what);
  bool DoWriteNew(const BYTE* bytes, uint32_t length, int32_t id);
  bool DoRewrite(const BYTE* bytes, uint32_t length);
  bool DoDelete();
  void Begin();
  bool Commit(bool ok, const char* what);

  int m_state = StateError;
  int32_t m_count = 0;
  int32_t m_nextId = 0;
  Key m_current;
  bool m_currentValid = false;  // m_current is the key record at m_position
  int32_t m_firstId = -1;
  int32_t m_lastId = -1;
  std::string m_keyPath;
  std::string m_dataPath;
  int m_position = -1;
  struct Before {
    Key current;
    bool currentValid;
    int position;
  } m_before{};  // the fields as they were when the running change began
  std::unique_ptr<pln::FileImage> m_keys;
  DataFile m_data;
  bool m_usable = false;
};
