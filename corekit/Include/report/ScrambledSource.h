// Scrambled report sources (".rpz"): the marker byte 1, then every byte of the source combined with
// DParser::ScrambleKey. The scramble only hides the text from an editor; it protects nothing. The tokenizer's
// file source restores such a file when it reads it.
#pragma once

#include <string>

#include "win32.h"

// Writes the scrambled copy of the named source beside it (the name's extension replaced by ".rpz"); true on
// success. Errors are shown in a box captioned "Encrypting" owned by owner. An empty source writes nothing and
// succeeds; a source that is already scrambled is refused.
PLN_EXPORT bool WriteScrambledSource(const char* fileName, HWND owner);

// The name of the scrambled copy: the extension of the file-name part replaced by ".rpz" (appended when it has
// none); the folder is kept as it is.
PLN_EXPORT std::string ScrambledSourceName(const std::string& fileName);
