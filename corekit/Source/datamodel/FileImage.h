// A file held open and mirrored whole in memory. Every change goes to the memory image and to the file at
// once; the bytes each change replaced are kept, so a failed operation can put both back as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "StoreChange.h"

namespace pln {

class FileImage {
 public:
  FileImage() = default;
  FileImage(const FileImage&) = delete;
  FileImage& operator=(const FileImage&) = delete;
  ~FileImage();

  // Opens the host file for reading and writing, takes an exclusive lock on it and reads it whole. False
  // (errno set; EWOULDBLOCK when another holder has the lock) when any step fails.
  bool Open(const std::string& hostPath);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

  const uint8_t* Data() const { return m_bytes.data(); }
  size_t Size() const { return m_bytes.size(); }

  // Writes n bytes at the offset (growing the file when they pass its end), remembering what they replace.
  bool Write(size_t offset, const void* data, size_t n);
  // Commits the file to disk.
  bool Sync();

  // Changes are kept for undoing from Begin to the matching End; outside of that each one is forgotten.
  void Begin() { ++m_depth; }
  void End();
  size_t Mark() const { return m_undo.size(); }
  // Undoes the changes after the mark, newest first, in memory and in the file. False when the file could
  // not be put back (the memory image is put back all the same).
  bool RollbackTo(size_t mark);

 private:
  struct Undo {
    size_t offset;
    size_t length;    // bytes replaced inside the old size
    size_t saved;     // where they are kept in m_saved
    size_t oldSize;   // the file's size before the change
  };
  bool WriteFile(size_t offset, const uint8_t* data, size_t n);

  int m_fd = -1;
  std::vector<uint8_t> m_bytes;
  std::vector<Undo> m_undo;
  std::vector<uint8_t> m_saved;
  int m_depth = 0;
};

// Reads a whole host file. False with errno set (ENOENT when it does not exist).
bool ReadWholeFile(const std::string& hostPath, std::vector<uint8_t>& out, TableStamp* stamp = nullptr);

// True for a table name that may become part of a file name: not empty, not ".", no folder separators,
// no drive, no "..", no control characters.
bool IsPlainTableName(const std::string& name);

// A text of a fault: the format with one or two numbers.
std::string Describe(const char* format, long a, long b = 0);

// The log entry of a table the store refuses or fails to keep.
void LogTableFault(const char* sourceFile, int line, const std::string& path, const std::string& what);

// Signed fields of the file layouts.
inline int32_t GetLE32(const uint8_t* p) { return static_cast<int32_t>(ReadLE32(p)); }
inline int16_t GetLE16(const uint8_t* p) { return static_cast<int16_t>(ReadLE16(p)); }
inline void SetLE32(uint8_t* p, int32_t value) { WriteLE32(p, static_cast<uint32_t>(value)); }
inline void SetLE16(uint8_t* p, int16_t value) { WriteLE16(p, static_cast<uint16_t>(value)); }

}  // namespace pln
