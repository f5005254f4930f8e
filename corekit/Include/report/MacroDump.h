// The byte code of the report language as text, one instruction a line: "OFFSET: WORD OPERANDS" in decimal.
#pragma once

#include <string>
#include <vector>

#include "Buffer.h"

// Each line without a line end. Word 6 shows its number in the shortest form that reads back exactly, 7 and 9
// their word, 10 the name, 11 its length word and the text in double quotes ('"', '\' and bytes outside
// 32-126 as \", \\ and \xNN), 12 its two words, 19 to 23 the target, a keyword's opcode its argument count
// (with keywords, then two blanks, '#' and the keyword). 34 stands alone. Bytes that end inside an
// instruction are shown as "OFFSET: ? N byte(s)".
PLN_EXPORT std::vector<std::string> DumpMacroCode(const unsigned char* code, size_t size, bool keywords);
PLN_EXPORT std::vector<std::string> DumpMacroCode(const DBuffer& code, bool keywords);
