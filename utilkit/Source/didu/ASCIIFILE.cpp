// Buffered text files over the old file handles.
#include "ASCIIFILE.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Log.h"

// One open file. The record owns buffer and path, and cursor is kept equal to buffer + position,
// so each change of position must be followed by one of cursor.
struct ASCIIFILE {
  char* cursor;       // next character to read, or next free place to write
  char* buffer;       // ASCIIFILE_BUFSIZE bytes
  uint32_t count;     // reading: bytes in the buffer; writing: 0
  uint32_t position;  // reading: bytes of the buffer consumed; writing: bytes filled
  HFILE file;
  // Holds ASCIIFILE_TAG while the file is open; the entry points check it before they use the
  // record.
  uint32_t tag;
  uint8_t mode;       // 0 read, 1 write
  char* path;
};

namespace {

bool valid(const ASCIIFILE* f) { return f && f->tag == ASCIIFILE_TAG; }

// Needs a record whose path is set, which ASCIIFILE_Open ensures before its first call.
void reportFile(LPCSTR text, const ASCIIFILE* f) {
  Debug(text);
  Debug(f->path);
}

// Does not close the file handle, so callers close it first where one was opened.
void freeRecord(ASCIIFILE* f) {
  f->tag = 0;
  std::free(f->buffer);
  std::free(f->path);
  std::free(f);
}

// Bytes 32-126 and, for the accented letters of Windows-1252, 128-255.
inline bool printable(unsigned char c) { return (c >= 32 && c <= 126) || c >= 128; }

void writeBuffer(ASCIIFILE* f) {
  if (f->position == 0) return;
  // A short write is logged but not returned to the caller. The buffer is emptied either way,
  // which put relies on for room.
  if (_lwrite(f->file, f->buffer, f->position) != f->position) reportFile("Error:Writing File", f);
  f->position = 0;
  f->cursor = f->buffer;
}

void put(ASCIIFILE* f, const char* text, size_t n) {
  while (n > 0) {
    // Room is at least 1 here because a full buffer is written out at once. With 10 bytes free, a
    // text of 25 is split into 10 and then the remaining 15, if the buffer holds that many.
    size_t room = ASCIIFILE_BUFSIZE - f->position;
    size_t take = n < room ? n : room;
    std::memcpy(f->buffer + f->position, text, take);
    f->position += static_cast<uint32_t>(take);
    f->cursor = f->buffer + f->position;
    text += take;
    n -= take;
    if (f->position == ASCIIFILE_BUFSIZE) writeBuffer(f);
  }
}

bool canWrite(const ASCIIFILE* f) { return valid(f) && f->mode == 1; }

}  // namespace

extern "C" {

HASCIIFILE ASCIIFILE_Open(LPCSTR path, INT mode) {
  // Zeroed memory lets freeRecord run before the buffer exists, since free accepts null.
  ASCIIFILE* f = static_cast<ASCIIFILE*>(std::calloc(1, sizeof(ASCIIFILE)));
  if (f) f->path = strdup(path ? path : "");
  if (!f || !f->path) {
    std::free(f);
    Debug("ASCIIFILE_Open - Out of memory");
    return nullptr;
  }
  f->tag = ASCIIFILE_TAG;
  f->file = HFILE_ERROR;
  if (mode != 0 && mode != 1) {
    Debug("ASCIIFILE_Open - Invalid I/O Mode.");
    freeRecord(f);
    return nullptr;
  }
  f->mode = static_cast<uint8_t>(mode);
  OFSTRUCT of;
  f->file = path ? OpenFile(path, &of, mode == 0 ? OF_READ : OF_CREATE | OF_WRITE) : HFILE_ERROR;
  if (f->file == HFILE_ERROR) {
    // Only a failed open for reading is logged; for writing, the null result is the only sign.
    if (mode == 0) reportFile("Error: Opening ASCII File", f);
    freeRecord(f);
    return nullptr;
  }
  f->buffer = static_cast<char*>(std::malloc(ASCIIFILE_BUFSIZE));
  if (!f->buffer) {
    Debug("ASCIIFILE_Open - Out of memory");
    _lclose(f->file);
    freeRecord(f);
    return nullptr;
  }
  f->cursor = f->buffer;
  if (mode == 0) ASCIIFILE_Fill(f);
  return f;
}

DWORD ASCIIFILE_FileSize(HFILE file) {
  // The position is noted first and restored after the seek to the end, so a size query does not
  // disturb reading.
  LONG at = _llseek(file, 0, 1);
  if (at == HFILE_ERROR) return 0;
  LONG end = _llseek(file, 0, 2);
  _llseek(file, at, 0);
  return end == HFILE_ERROR ? 0 : static_cast<DWORD>(end);
}

DWORD ASCIIFILE_Fill(HASCIIFILE f) {
  if (!valid(f) || f->mode != 0) return 0;
  LONG at = _llseek(f->file, 0, 1);
  DWORD size = ASCIIFILE_FileSize(f->file);
  // The test comes before the unsigned subtraction, which would wrap to a huge count if the
  // position lay past the end.
  DWORD left = at == HFILE_ERROR || size <= static_cast<DWORD>(at) ? 0 : size - static_cast<DWORD>(at);
  UINT want = left < ASCIIFILE_BUFSIZE ? left : ASCIIFILE_BUFSIZE;
  UINT got = want ? _lread(f->file, f->buffer, want) : 0;
  // _lread reports failure as HFILE_ERROR in an unsigned result, so it must be caught before it is
  // stored as a count.
  if (got == static_cast<UINT>(HFILE_ERROR)) {
    reportFile("Error: Reading File", f);
    got = 0;
  }
  f->count = got;  // what was read, not what was asked for
  f->position = 0;
  f->cursor = f->buffer;
  return got;
}

// Returns the full line length even when out is too small: "abcdefgh" with size 5 stores "abcd"
// and returns 8. An empty line and the end of the file both give 0; ASCIIFILE_AtEnd tells them
// apart.
DWORD ASCIIFILE_ReadLine(HASCIIFILE f, LPSTR out, DWORD size) {
  DWORD length = 0;
  if (out && size) out[0] = '\0';
  if (!valid(f) || f->mode != 0) return 0;
  if (!out) size = 0;
  for (;;) {
    if (f->position >= f->count && ASCIIFILE_Fill(f) == 0) break;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(f->buffer);
    const DWORD from = f->position;
    while (f->position < f->count && printable(b[f->position])) ++f->position;
    const DWORD run = f->position - from;
    // The test keeps size - 1 - length from wrapping below zero and reserves one byte for the
    // terminator.
    if (length + 1 < size) std::memcpy(out + length, b + from, std::min<DWORD>(run, size - 1 - length));
    length += run;
    f->cursor = f->buffer + f->position;
    if (f->position >= f->count) continue;  // the run goes on in the next buffer
    unsigned char end = b[f->position++];
    f->cursor = f->buffer + f->position;
    if (end != '\r' && end != '\n') continue;  // TAB and other control characters are dropped
    // One LF right after the line end belongs to it, also when it starts the next buffer.
    if (f->position >= f->count) ASCIIFILE_Fill(f);
    if (f->position < f->count && f->buffer[f->position] == '\n') {
      ++f->position;
      f->cursor = f->buffer + f->position;
    }
    break;
  }
  if (size) out[length < size ? length : size - 1] = '\0';
  return length;
}

// An invalid handle counts as at the end, so a reading loop stops; a file open for writing does
// not.
BOOL ASCIIFILE_AtEnd(HASCIIFILE f) {
  if (!valid(f)) return TRUE;
  if (f->mode != 0) return FALSE;
  if (f->position < f->count) return FALSE;  // bytes left in the buffer: no need to ask the file
  LONG at = _llseek(f->file, 0, 1);
  DWORD size = ASCIIFILE_FileSize(f->file);
  return (at == HFILE_ERROR || static_cast<DWORD>(at) >= size) && f->position >= f->count ? TRUE : FALSE;
}

void ASCIIFILE_Write(HASCIIFILE f, LPCSTR text) {
  if (!canWrite(f) || !text) return;
  put(f, text, std::strlen(text));
}

void ASCIIFILE_WriteLine(HASCIIFILE f, LPCSTR text) {
  if (!canWrite(f) || !text) return;
  put(f, text, std::strlen(text));
  put(f, "\r\n", 2);
}

void ASCIIFILE_Flush(HASCIIFILE f) {
  if (canWrite(f)) writeBuffer(f);
}

void ASCIIFILE_Close(HASCIIFILE f) {
  if (!valid(f)) return;
  // Remaining bytes must be written before the handle is closed, or the tail of the text would be
  // lost.
  if (f->mode == 1) writeBuffer(f);
  _lclose(f->file);
  freeRecord(f);
}

}  // extern "C"
