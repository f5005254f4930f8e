// Text buffers: a growable block of bytes in global memory with an optional file behind it. Lines are
// separated by CR LF; the text inside the buffer is not zero-terminated.
#pragma once

#include "Vector.h"
#include "win32.h"

typedef struct TBuf* HBUF;

extern "C" {

// A new buffer. Options: 1 memory only, 2 the file is written on every append, 3 the file is written on
// flush, clear and close. A file-backed buffer without a name gets "<n>.buf" from a process-wide counter. An existing
// file of that name is deleted. Null (with a box titled "BUF") for an unknown option.
PLN_EXPORT HBUF BufOpen(INT option, LPCSTR fileName);
// Flushes and releases everything.
PLN_EXPORT void BufClose(HBUF buf);
// File-backed: the bytes written to the file now; memory only: the bytes not yet in a file.
PLN_EXPORT INT BufFlushCache(HBUF buf);
// Flushes as BufFlushCache does, then empties the buffer; the same result.
PLN_EXPORT INT BufClear(HBUF buf);
PLN_EXPORT void BufAppendText(HBUF buf, LPCSTR text);
PLN_EXPORT void BufAppendTextLine(HBUF buf, LPCSTR text);
PLN_EXPORT void BufAppendBuf(HBUF buf, HBUF other);
// Appends the text dump of a value vector ("TVector", its properties one per line, then its stored values);
// a null vector is dumped with its numbers as 0.
PLN_EXPORT void BufAppendVector(HBUF buf, HVector vector);
PLN_EXPORT INT BufGetByteCount(HBUF buf);
// 0 when empty, else 1 + the number of CR LF pairs.
PLN_EXPORT INT BufGetLineCount(HBUF buf);
// Null for a memory-only buffer.
PLN_EXPORT LPCSTR BufGetFileName(HBUF buf);
// Line `line` (from 0) without its CR LF, zero-terminated, into out (size bytes). The result is the number
// of characters taken from the line, at most size; when it is size, the last one gave way to the terminator.
PLN_EXPORT INT BufReadTextLine(HBUF buf, INT line, INT size, LPSTR out);
// Copies up to count bytes from the offset; the number of bytes copied.
PLN_EXPORT INT BufReadText(HBUF buf, INT offset, INT count, LPSTR out);
// Puts the text on the clipboard as CF_TEXT (an empty buffer just empties the clipboard). 1 on success.
PLN_EXPORT INT BufToClipboard(HBUF buf);
// Appends the whole text to a file (deleted first when fresh); TRUE when every byte was written.
PLN_EXPORT BOOL BufToFile(HBUF buf, LPCSTR fileName, BOOL fresh);

}  // extern "C"
