// Engine message files: a keyword store whose subclass 65 holds one instance per message (keyword 102 its
// number, keyword 101 its text), filled from a DIDU text file in the user's language.
#pragma once

#include "win32.h"

#define ZT_ERR_SUBCLASS 65
#define ZT_ERR_KW_TEXT 101
#define ZT_ERR_KW_NUMBER 102

typedef struct tagEngineMessages* HZTERR;

extern "C" {

// A message file over a new store of the keyword file; null when the store cannot be made. Handles live until
// ZT_ERR_Terminate or the end of the process.
PLN_EXPORT HZTERR ZT_ERR_InitializeERRDefFile(LPCSTR kwFile);
// Reads the DIDU text file into the store and files every message under its number.
PLN_EXPORT void ZT_ERR_LoadSupplementalFile(HZTERR messages, LPCSTR path);
// Frees a message store made here and its keyword store; any other value is ignored.
PLN_EXPORT void ZT_ERR_Terminate(HZTERR messages);
// The text of a message as a new text, which the caller always frees with SERFIO_FreeString: the empty text
// (after a box) when the file was never loaded or no message has the number.
PLN_EXPORT LPSTR ZT_ERR_GetERRMsg(HZTERR messages, INT number);

}  // extern "C"
