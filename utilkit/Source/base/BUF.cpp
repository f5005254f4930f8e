// Text buffers over global memory, with an optional file behind them.
#include "BUF.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Dates.h"
#include "Regional.h"

// The state behind an HBUF. The counts keep 0 <= written <= used <= capacity, and the bytes from
// written up to used are those a file-backed buffer still has to save. The block is null until the
// first append and from then on stays locked except while grow resizes it, so data can be used
// directly. The text in data has no terminator; used alone marks its end.
struct TBuf {
  char* fileName;  // options 2 and 3
  INT option;
  INT written;     // leading bytes already in the file
  INT used;
  INT capacity;
  INT cursorLine;  // the last line start found by BufReadTextLine
  INT cursorOffset;
  char* data;      // locked block
  HGLOBAL block;
};

namespace {

constexpr INT kGrowStep = 10240;
INT g_nameCounter = 0;

void showError(LPCSTR text) { MessageBoxA(nullptr, text, "BUF", MB_OK); }

void deleteFile(LPCSTR name) {
  OFSTRUCT of;
  // OpenFile deletes by name and leaves no handle to close. A file that does not exist just makes
  // the call fail, which is ignored.
  OpenFile(name, &of, OF_DELETE);
}

// Appends bytes [from, to) of the text to the end of a file, creating it when it cannot be opened.
// The count written; 0 when the file cannot be opened or created.
INT appendToFile(const TBuf* b, LPCSTR name, INT from, INT to) {
  if (!name || to <= from) return 0;
  OFSTRUCT of;
  HFILE f = OpenFile(name, &of, OF_WRITE);
  if (f == HFILE_ERROR) f = OpenFile(name, &of, OF_CREATE | OF_WRITE);
  if (f == HFILE_ERROR) return 0;
  LONG n = HFILE_ERROR;
  // Offset 0 from origin 2 is the end of the file, so earlier contents are kept. If the seek
  // fails, nothing is written and n keeps its error value, which is returned as 0.
  if (_llseek(f, 0, 2) != HFILE_ERROR) n = _hwrite(f, b->data + from, to - from);
  _lclose(f);
  return n > 0 ? n : 0;
}

INT writePending(TBuf* b) {
  INT n = appendToFile(b, b->fileName, b->written, b->used);
  // Advances only by what reached the file, so after a short or failed write the next flush starts
  // again at the first unsaved byte.
  b->written += n;
  return n;
}

// Enlarges the block by one step, or straight to needed when a step is not enough: from 10240
// bytes, a need of 25000 exceeds the 20480 of one step and gives 25000. The first test keeps the
// sum from passing INT_MAX. On failure the old text and capacity remain.
bool grow(TBuf* b, INT needed) {
  INT want = b->capacity > INT_MAX - kGrowStep ? INT_MAX : b->capacity + kGrowStep;
  if (needed > want) want = needed;
  if (!b->block) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(want));
    char* data = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!data) {
      if (block) GlobalFree(block);
      return false;
    }
    b->block = block;
    b->data = data;
    b->capacity = want;
    return true;
  }
  // The block is unlocked so that it may move, and locked again below whether or not resizing
  // worked, because data must be a current address in both cases.
  GlobalUnlock(b->block);
  HGLOBAL block = GlobalReAlloc(b->block, static_cast<SIZE_T>(want), GMEM_MOVEABLE);
  if (block) {  // else the old block stays as it was
    b->block = block;
    b->capacity = want;
  }
  b->data = static_cast<char*>(GlobalLock(b->block));
  return block != nullptr;
}

void append(TBuf* b, const char* bytes, INT n) {
  if (!b || !bytes || n <= 0) return;
  // Keeps used + n within INT. An append is all or nothing: text that would pass the limit is left
  // out whole.
  if (n > INT_MAX - b->used) return;
  if (b->used + n > b->capacity) {
    // The bytes may lie in this buffer's own block, which growing can move.
    bool own = b->data && bytes >= b->data && bytes < b->data + b->capacity;
    ptrdiff_t at = own ? bytes - b->data : 0;
    if (!grow(b, b->used + n)) return;
    if (own) bytes = b->data + at;
  }
  std::memcpy(b->data + b->used, bytes, static_cast<size_t>(n));
  b->used += n;
  // Option 2 saves after every append; option 3 lets the bytes collect until a flush, clear or
  // close.
  if (b->option == 2) writePending(b);
}

INT textLength(LPCSTR text) {
  size_t n = std::strlen(text);
  return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<INT>(n);
}

// Appends one formatted line (any length).
void appendLine(HBUF b, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Tries a small stack buffer first. vsnprintf returns the full length even when it cuts the text,
// so a line of 300 characters is formatted again into 301 bytes. The argument list is used up by
// the first pass and has to be started anew.
void appendLine(HBUF b, const char* format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    BufAppendTextLine(b, small);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  BufAppendTextLine(b, big.c_str());
}

}  // namespace

extern "C" {

// Creates an empty buffer: option 1 lives in memory only, 2 and 3 also have a file. A file already
// bearing the name is deleted, so the file starts with this buffer's text. Without a name, a
// process-wide counter supplies "0.buf", "1.buf" and so on. The caller releases the result with
// BufClose.
HBUF BufOpen(INT option, LPCSTR fileName) {
  if (option < 1 || option > 3) {
    showError("Illegal option passed to BufOpen");
    return nullptr;
  }
  TBuf* b = static_cast<TBuf*>(std::calloc(1, sizeof(TBuf)));
  if (!b) {
    showError("Memory allocation error in BufOpen");
    return nullptr;
  }
  b->option = option;
  if (option != 1) {
    if (fileName) {
      b->fileName = strdup(fileName);
    } else {
      char name[32];
      std::snprintf(name, sizeof name, "%d.buf", g_nameCounter++);
      b->fileName = strdup(name);
    }
    if (!b->fileName) {
      std::free(b);
      showError("Memory allocation error in BufOpen");
      return nullptr;
    }
    deleteFile(b->fileName);
  }
  return b;
}

void BufClose(HBUF b) {
  if (!b) return;
  // The flush reads data and fileName, so it must come before either is released. The file itself
  // stays on disk.
  BufFlushCache(b);
  if (b->block) {
    GlobalUnlock(b->block);
    GlobalFree(b->block);
  }
  std::free(b->fileName);
  std::free(b);
}

INT BufFlushCache(HBUF b) {
  if (!b) return 0;
  if (b->option == 2 || b->option == 3) return writePending(b);
  // Option 1 saves nothing, so written stays 0 and the result is simply the number of bytes held.
  return b->used - b->written;
}

// Empties the buffer but keeps its block for reuse. Text already saved stays in the file, and
// later appends go on at the file's end although written starts again at 0.
INT BufClear(HBUF b) {
  if (!b) return 0;
  INT result = BufFlushCache(b);
  b->used = b->written = 0;
  // The remembered line start refers to the text just dropped and would mislead the next
  // BufReadTextLine.
  b->cursorLine = b->cursorOffset = 0;
  return result;
}

void BufAppendText(HBUF b, LPCSTR text) {
  if (text) append(b, text, textLength(text));
}

void BufAppendTextLine(HBUF b, LPCSTR text) {
  if (!b || !text) return;
  append(b, text, textLength(text));
  append(b, "\r\n", 2);
}

// Both handles may be the same buffer, which doubles its text: the length is read before the
// append, and append finds the source again if the block moves.
void BufAppendBuf(HBUF b, HBUF other) {
  if (!b || !other || other->used == 0) return;
  append(b, other->data, other->used);
}

// Writes a readable dump of a vector: its settings, its extra keys, then one line for each used
// element. Codes appear only when there are extra keys, and dates only when the vector is not
// periodic.
void BufAppendVector(HBUF b, HVector v) {
  if (!b) return;
  const INT country = GetWinIniCountryInt(), language = GetWinIniLanguageInt();
  auto shortDate = [&](LONG day) {
    LPCSTR text = v ? JulianToShortDate(country, language, day, 0) : nullptr;
    // A null text must not reach a %s, so a day without a date text prints as nothing.
    return text ? text : "";
  };
  const TVectorFormat none{};
  const TVectorFormat* f = v ? VecGetFormatting(v) : &none;
  const INT keys = VecGetExtraKeyCount(v);
  const bool dated = VecLLGetVectorType(v) != VEC_PERIODIC;

  struct Number {
    const char* format;
    INT value;
  };
  const Number counts[] = {{"Id:               %d", VecGetId(v)},
                           {"VersionNumber:    %d", VecGetVersion(v)},
                           {"VectorType:       %d", VecLLGetVectorType(v)},
                           {"Mode:             %d", VecLLGetMode(v)},
                           {"Count Used:       %d", VecLLGetPhyCountUsed(v)},
                           {"Count Avail:      %d", VecLLGetPhyCountAvail(v)}};
  const Number options[] = {{"InitialCode:      %d", VecGetInitialCode(v)},
                            {"TimingOpt:        %d", VecGetTimingOpt(v)},
                            {"PropagationOpt:   %d", VecGetPropagationOpt(v)},
                            {"QuantizationOpt:  %d", VecGetQuantizationOpt(v)},
                            {"RetrospectionOpt: %d", VecGetRetrospectionOpt(v)},
                            {"ProspectionOpt:   %d", VecGetProspectionOpt(v)}};
  BufAppendTextLine(b, "TVector");
  for (const Number& n : counts) appendLine(b, n.format, n.value);
  appendLine(b, "BaseDate:         %s", shortDate(VecGetBaseDate(v)));
  appendLine(b, "InitialValue:     %lf", VecGetInitialValue(v));
  for (const Number& n : options) appendLine(b, n.format, n.value);
  appendLine(b, "Heading:          %s", v ? VecGetHeading(v) : "");
  appendLine(b, "ExtraKeyCount:    %d", keys);
  appendLine(b, "Format: Type - %d, Country - %d, Language - %d, Style - %d, Width - %d, Decimals - %d", f->Type,
             f->Country, f->Language, f->Style, f->Width, f->Decimals);
  for (INT k = 0; k < keys; ++k) {
    const TVectorExtraKey* key = VecGetExtraKey(v, k);
    if (!key) continue;
    // A key character of 0 would end the line: it shows as a blank.
    appendLine(b, "ExtraKey No. %d, Key = %c, CodeType = %d, Code = %d, String = %s", k, key->Key ? key->Key : ' ',
               key->CodeType, key->Code, key->String);
  }
  BufAppendTextLine(b, "     Values             Codes                    Dates");
  const INT n = VecLLGetPhyCountUsed(v);
  for (INT i = 0; i < n; ++i) {
    std::string line;
    char part[400];  // %f of the largest double has 309 digits before the point
    std::snprintf(part, sizeof part, "%15lf", VecLLGetValI(v, i));
    line += part;
    if (keys > 0) {
      std::snprintf(part, sizeof part, "%6d     ", VecLLGetCodeI(v, i));
      line += part;
    } else {
      line.append(27, ' ');
    }
    if (dated) {
      LONG day = VecLLGetDateI(v, i);
      std::snprintf(part, sizeof part, "        %ld(%s)", static_cast<long>(day), shortDate(day));
      line += part;
    }
    line += ' ';
    BufAppendTextLine(b, line.c_str());
  }
}

INT BufGetByteCount(HBUF b) { return b ? b->used : 0; }

// Counts the CR LF pairs plus one, so text ending in a pair has an empty last line: "a\r\nb\r\n"
// gives 3. A CR without its LF does not end a line.
INT BufGetLineCount(HBUF b) {
  if (!b || b->used == 0) return 0;
  INT lines = 1;
  const char* p = b->data;
  const char* end = b->data + b->used - 1;  // a pair needs one byte after the CR
  while (p < end) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
    if (!cr) break;
    if (cr[1] == '\n') {
      ++lines;
      p = cr + 2;
    } else {
      p = cr + 1;
    }
  }
  return lines;
}

LPCSTR BufGetFileName(HBUF b) { return b ? b->fileName : nullptr; }

INT BufReadTextLine(HBUF b, INT line, INT size, LPSTR out) {
  if (!b || !out || size <= 0 || line < 0) return 0;
  INT at = 0, current = 0;
  if (line >= b->cursorLine) {
    at = b->cursorOffset;
    current = b->cursorLine;
  }
  const char* d = b->data;
  while (current < line) {
    INT i = at;
    while (i + 1 < b->used && !(d[i] == '\r' && d[i + 1] == '\n')) ++i;
    if (i + 1 >= b->used) {  // no such line
      out[0] = '\0';
      return 0;
    }
    at = i + 2;
    ++current;
    b->cursorLine = current;
    b->cursorOffset = at;
  }
  INT taken = 0;
  while (taken < size && at + taken < b->used && !(d[at + taken] == '\r' && at + taken + 1 < b->used &&
                                                   d[at + taken + 1] == '\n')) {
    out[taken] = d[at + taken];
    ++taken;
  }
  out[taken == size ? size - 1 : taken] = '\0';
  return taken;
}

// Copies raw bytes and adds no terminator, so the caller must go by the returned count. With 10
// bytes held, offset 8 and count 5 give 2.
INT BufReadText(HBUF b, INT offset, INT count, LPSTR out) {
  if (!b || !out || offset < 0 || count <= 0 || offset >= b->used) return 0;
  INT n = b->used - offset < count ? b->used - offset : count;
  std::memcpy(out, b->data + offset, static_cast<size_t>(n));
  return n;
}

INT BufToClipboard(HBUF b) {
  if (!b) return 0;
  if (!OpenClipboard(GetDesktopWindow())) return 0;
  EmptyClipboard();
  INT result = 1;
  if (b->used > 0) {
    // CF_TEXT needs a terminated text, and the buffer has no terminator, hence the extra byte.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(b->used) + 1);
    char* p = text ? static_cast<char*>(GlobalLock(text)) : nullptr;
    if (!p) {
      if (text) GlobalFree(text);
      result = 0;
    } else {
      std::memcpy(p, b->data, static_cast<size_t>(b->used));
      p[b->used] = '\0';
      GlobalUnlock(text);
      // Once this succeeds the system owns the block and it must not be freed here; only a refused
      // block is still ours.
      if (!SetClipboardData(CF_TEXT, text)) {
        GlobalFree(text);
        result = 0;
      }
    }
  }
  CloseClipboard();
  return result;
}

// Writes the whole text to any file, whatever the option, and leaves written alone. Unless fresh
// is set, the text is added to what the file holds. An empty buffer succeeds without creating a
// file.
BOOL BufToFile(HBUF b, LPCSTR fileName, BOOL fresh) {
  if (!b || !fileName) return FALSE;
  if (fresh) deleteFile(fileName);
  if (b->used == 0) return TRUE;
  return appendToFile(b, fileName, 0, b->used) == b->used ? TRUE : FALSE;
}

}  // extern "C"
