// The macro compiler of the report language: text of calls, expressions and statements in, byte code out.
//
// Byte code is a flat run of 32-bit little-endian words written byte by byte into a DBuffer (string literals
// unaligned). Names are compiled to the name pool's numbers; keywords to their opcodes and argument counts;
// jumps to absolute byte offsets, forward ones as placeholders (-1) patched from the label table at the end.
// DEmbeddedMacroParser adds the text layer: plain text printed as it stands, '@' calls, '~' values and
// braces that print no text of their own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Buffer.h"
#include "DParser.h"

class DRec;
class DDataManager;

// Words of the byte code.
enum MacroWord : int {
  kOpEnd = 0,
  kOpStop = 1,
  kOpEndOfLine = 3,
  kOpPrint = 5,
  kOpNumber = 6,
  kOpInteger = 7,
  kOpObject = 9,
  kOpName = 10,
  kOpString = 11,
  kOpForeign = 12,
  kOpNegate = 13,
  kOpMultiply = 14,
  kOpDivide = 15,
  kOpAdd = 16,
  kOpSubtract = 17,
  kOpPower = 18,
  kOpJump = 19,
  kOpCall = 20,
  kOpReturn = 21,
  kOpIf = 22,
  kOpWhile = 23,
  kOpIndex = 24,
  kOpLess = 25,
  kOpLessEqual = 26,
  kOpEqual = 27,
  kOpGreaterEqual = 28,
  kOpGreater = 29,
  kOpNotEqual = 30,
  kOpAnd = 31,
  kOpOr = 32,
  kOpAssign = 33,
  kOpMember = 34,
};

// Whether a report command leaves a value on the stack.
PLN_EXPORT bool ReportCommandYieldsValue(int opcode);

class PLN_EXPORT DMacroParser : public DParser {
 public:
  DMacroParser(const char* fileName, DRec* variables, DDataManager* dataManager);
  DMacroParser(const char* buffer, unsigned length, DRec* variables, DDataManager* dataManager);

  // Appends the program to code; 1 when the whole text compiled, 0 when it ended inside an element or a
  // statement. Syntax errors throw DParser::DXParser.
  virtual int Compile(DBuffer* code);
  // The file named by the last @CONTINUE, or "".
  virtual std::string FileContinue();

 protected:
  struct Entry {
    unsigned name;
    long offset;
  };

  bool ParseElement();
  bool ParseVariable();
  // After '@': returns the keyword's kind (110, 112, 115), or 0 when the compilation stopped inside it.
  int ParseFunction();
  void ParseExpElement();
  void ParseFactor();
  void ParseTerm();
  void ParseArithmatic();
  void ParseExpression();
  void ParseConditionalFragment();
  // One statement's arguments, after its '('.
  void ParseStatement(const std::string& written, int opcode);
  bool TakeQuotedArgument(std::string& text);
  void ExpectComma();

  void EmitWord(int32_t word);
  void EmitDouble(double value);
  void EmitString(const char* text);
  void EmitString(const char* text, unsigned length);
  void PatchWord(long offset, int32_t word);
  long CodeSize() const;
  void MakeLabel(char* out);
  void AddLabel(unsigned name, long offset);
  void AddLabel(const char* name, long offset);
  void AddJump(unsigned name, long offset);
  void AddJump(const char* name, long offset);
  void AddWhile(const char* name, long offset);
  void RemoveLastWhile();
  unsigned GetLastLabel() const;
  long GetLastWhileLocation() const;
  // The label's offset, or -1 when it is not defined.
  long LookupLocation(unsigned name) const;
  long LookupLocation(const char* name) const;
  void BackPatch();
  // Throws one of the compiler's texts with the position message as its last argument.
  [[noreturn]] void Fail(const char* format, const char* arg = nullptr);

  DBuffer* code = nullptr;
  int ok = 1;
  std::string continueFile;
  std::string continueLabel;
  int labelCounter = 12345;
  DRec* variables;
  DDataManager* dataManager;
  std::vector<Entry> labels;
  std::vector<Entry> jumps;
  std::vector<Entry> whileStack;
  // The opcode of the last keyword compiled by ParseFunction (0 for a foreign function).
  int lastOpcode = 0;
  // Statements compiled so far (their code holds absolute offsets).
  int statementCount = 0;
  // How deep expressions nest at most (brackets, indexes, arguments, statements), and how deep they are now.
  static constexpr int kMaxNesting = 256;
  int depth = 0;
};

class PLN_EXPORT DEmbeddedMacroParser : public DMacroParser {
 public:
  DEmbeddedMacroParser(const char* fileName, DRec* variables, DDataManager* dataManager);
  DEmbeddedMacroParser(const char* buffer, unsigned length, DRec* variables, DDataManager* dataManager);

  int Compile(DBuffer* code) override;
  // Points the parser at a new text and compiles it onto code; labels, pending jumps and open loops of
  // earlier texts stay known.
  virtual int Compile(DBuffer* code, const char* text, unsigned length);

 protected:
  // Prints the plain text from start to the read position (when printing is on and it is not empty).
  void PutText(long start);

  int textMode = 1;
};
