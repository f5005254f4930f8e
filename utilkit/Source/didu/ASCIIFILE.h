// Buffered text files: read line by line, or written text by text, through a 4096-byte buffer. A file is
// open either for reading (mode 0) or for writing (mode 1). Used inside the library only.
#pragma once

#include "win32.h"

typedef struct ASCIIFILE* HASCIIFILE;

#define ASCIIFILE_TAG 0x0BC614E2u
#define ASCIIFILE_BUFSIZE 4096u

extern "C" {

// Null when the file cannot be opened (reading: with a message) or created (writing: without one).
PLN_EXPORT HASCIIFILE ASCIIFILE_Open(LPCSTR path, INT mode);
// The next line of printable characters (32-126 and 128-255; others are dropped) without its line end,
// zero-terminated in out, at most size - 1 characters; the empty text at the end of the file. The result
// is the line's length in the file: when it is size or more, the line was cut and its rest skipped.
PLN_EXPORT DWORD ASCIIFILE_ReadLine(HASCIIFILE file, LPSTR out, DWORD size);
// The file position is at its end and the buffer is used up: the last line was delivered.
PLN_EXPORT BOOL ASCIIFILE_AtEnd(HASCIIFILE file);
PLN_EXPORT void ASCIIFILE_Write(HASCIIFILE file, LPCSTR text);
// The text and CR LF; nothing at all for a null text.
PLN_EXPORT void ASCIIFILE_WriteLine(HASCIIFILE file, LPCSTR text);
PLN_EXPORT void ASCIIFILE_Flush(HASCIIFILE file);
// Flushes a write handle, closes the file and frees the handle.
PLN_EXPORT void ASCIIFILE_Close(HASCIIFILE file);
// The size of an open file; its position is left where it was.
PLN_EXPORT DWORD ASCIIFILE_FileSize(HFILE file);
// Reads the next buffer; the bytes now in it, 0 at the end of the file.
PLN_EXPORT DWORD ASCIIFILE_Fill(HASCIIFILE file);

}  // extern "C"
