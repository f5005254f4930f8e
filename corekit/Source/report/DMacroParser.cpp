/*
 * Compiles macro text into postfix code: operands first, then the operator, as 32-bit words mixed
 * with doubles and string bytes. The expression methods call one another from the loosest operator
 * down to ParseElement, which returns to ParseExpression for brackets and call arguments. Jump
 * operands are absolute byte offsets; those not yet known are written as -1, listed in jumps and
 * filled in by BackPatch at the end of Compile. Syntax errors throw DXParser, while text that
 * breaks off early mostly clears ok, which callers test after a nested parse. DEmbeddedMacroParser
 * uses the same grammar for macros set in plain text.
 */
#include "DMacroParser.h"

#include <cctype>
#include <cstring>

#include "DDataManager.h"
#include "DKERNEL.h"
#include "DRec.h"
#include "DSymTable.h"
#include "ReportKeywords.h"

namespace {

// The cast matters because isalpha is undefined for negative char values, which bytes above 127
// can be.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Statement opcodes of the command set.
enum : int {
  // ParseStatement switches on the id of the looked-up symbol, so these numbers must equal the ids
  // under which the statement keywords are registered.
  kContinue = -9000,
  kDefine = -9001,
  kGoto = -9002,
  kLabel = -9003,
  kIf = -9004,
  kAssign = -9005,
  kExit = -9006,
  kSub = -9007,
  kGosub = -9008,
  kReturn = -9009,
  kWhile = -9010,
  kWend = -9011,
  kBreak = -9012,
  kDefinit = -9013,
};

}  // namespace

// Lists the commands that leave a value behind when run. DEmbeddedMacroParser::Compile adds code
// to drop that value, so a new command that yields one has to be added here, and one that yields
// nothing must stay out.
bool ReportCommandYieldsValue(int opcode) {
  switch (opcode) {
    case -6828:  // font
    case -6844:  // xpos
    case -6845:  // ypos
    case -6838:  // pagenum
    case -6839:  // numpages
    case -6840:  // date
    case -6855:  // rgb
    case -6856:  // pen
    case -6857:  // brush
    case -6860:  // getpen
    case -6861:  // getbrush
    case -6872:  // ptrcellbegin
    case -6815:  // columnpages
    case -7010:  // getcolinfo
    case -9103:  // between
      return true;
    default:
      return false;
  }
}

DMacroParser::DMacroParser(const char* fileName, DRec* variables, DDataManager* dataManager)
    : DParser(fileName), variables(variables), dataManager(dataManager) {
  DMacroKernel::CheckTemplateSize(static_cast<size_t>(GetBufferSize()));
}

DMacroParser::DMacroParser(const char* buffer, unsigned length, DRec* variables, DDataManager* dataManager)
    : DParser(buffer, length), variables(variables), dataManager(dataManager) {
  DMacroKernel::CheckTemplateSize(length);
}

// Empty unless the last compile met a CONTINUE statement; if it met several, the last file name
// wins.
std::string DMacroParser::FileContinue() { return continueFile; }

// Throws on both paths, so code after a call is not reached. The format needs one %s for the
// position, or two when arg is given: first arg, then the position.
void DMacroParser::Fail(const char* format, const char* arg) {
  std::string where = PositionMessage();
  if (arg) throw DXParser(format, arg, where.c_str());
  throw DXParser(format, where.c_str());
}

// ---- emitting

long DMacroParser::CodeSize() const { return code ? static_cast<long>(code->GetBytesUsed()) : 0; }

// Writes the lowest byte first whatever the host's byte order, so 1 is stored as 1, 0, 0, 0.
// PatchWord has to use the same order.
void DMacroParser::EmitWord(int32_t word) {
  const uint32_t w = static_cast<uint32_t>(word);
  const unsigned char bytes[4] = {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
                                  static_cast<unsigned char>(w >> 16), static_cast<unsigned char>(w >> 24)};
  code->PutBytes(bytes, 4);
}

void DMacroParser::EmitDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  code->PutBytes(bytes, 8);
}

void DMacroParser::EmitString(const char* text) { EmitString(text, static_cast<unsigned>(std::strlen(text))); }

// The length word includes the closing zero: "abc" is stored as the opcode, 4 and four bytes. An
// empty string is the opcode and 0 with no bytes after it. Nothing is padded, so words that follow
// a string may start at offsets that are not multiples of 4.
void DMacroParser::EmitString(const char* text, unsigned length) {
  EmitWord(kOpString);
  if (length == 0) {
    EmitWord(0);
    return;
  }
  EmitWord(static_cast<int32_t>(length + 1));
  code->PutBytes(text, length);
  const char zero = 0;
  code->PutBytes(&zero, 1);
}

// Overwrites a word that is already in the code; an offset that does not leave room for four bytes
// inside it is ignored.
void DMacroParser::PatchWord(long offset, int32_t word) {
  if (!code || offset < 0 || offset + 4 > CodeSize()) return;
  BYTE* p = code->GetHead() + offset;
  const uint32_t w = static_cast<uint32_t>(word);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(w >> (8 * i));
}

// ---- labels

void DMacroParser::MakeLabel(char* out) {
  // The caller's array must hold 32 bytes. The first name is "#@$%!0", and the rising counter
  // gives the loops different exit labels.
  std::snprintf(out, 32, "#@$%%!%d", labelCounter);
  ++labelCounter;
}

// Labels and jumps are matched by the hash of the name, not by its text.
void DMacroParser::AddLabel(unsigned name, long offset) { labels.push_back({name, offset}); }
void DMacroParser::AddLabel(const char* name, long offset) { AddLabel(::Hash(name), offset); }
void DMacroParser::AddJump(unsigned name, long offset) { jumps.push_back({name, offset}); }
void DMacroParser::AddJump(const char* name, long offset) { AddJump(::Hash(name), offset); }
// The offset is where the loop's condition starts, the place WEND jumps back to. The name is the
// label of the loop's exit.
void DMacroParser::AddWhile(const char* name, long offset) { whileStack.push_back({::Hash(name), offset}); }
void DMacroParser::RemoveLastWhile() {
  if (!whileStack.empty()) whileStack.pop_back();
}
unsigned DMacroParser::GetLastLabel() const { return whileStack.empty() ? 0 : whileStack.back().name; }
// The innermost open loop is at the back of the stack. WEND and BREAK check that the stack is not
// empty before they use it.
long DMacroParser::GetLastWhileLocation() const { return whileStack.empty() ? -1 : whileStack.back().offset; }

long DMacroParser::LookupLocation(unsigned name) const {
  for (const Entry& e : labels)
    if (e.name == name) return e.offset;
  return -1;
}

long DMacroParser::LookupLocation(const char* name) const { return LookupLocation(::Hash(name)); }

// Has to run after the whole text is compiled, since a jump may name a label that comes later.
void DMacroParser::BackPatch() {
  for (const Entry& j : jumps) {
    const long target = LookupLocation(j.name);
    // A label at the very start of the code (offset 0) is a valid target; -1 is "no label".
    if (target < 0) throw DXParser("Missing label %s", ::UnHash(j.name));
    PatchWord(j.offset, static_cast<int32_t>(target));
  }
}

// ---- grammar

int DMacroParser::Compile(DBuffer* buffer) {
  continueFile.clear();
  code = buffer;
  // Elements simply follow one another without a separator. The loop ends at the end of the text
  // or when a nested parse has cleared ok.
  while (ok && ParseElement()) {
  }
  // Set just before the end opcode, so the jump written for CONTINUE skips the remaining code and
  // stops there.
  if (!continueFile.empty()) AddLabel(continueLabel.c_str(), CodeSize());
  EmitWord(kOpEnd);
  BackPatch();
  code = nullptr;
  return ok;
}

// Compiles one operand, chosen by its first character. False means that the text ended or a nested
// parse failed; an unsuitable character throws. A number has to start with a digit, as the minus
// sign is handled in ParseFactor.
bool DMacroParser::ParseElement() {
  SkipWhiteSpace();
  if (Eof()) return false;
  const char c = NextChar();
  if (c == '"' || c == '\'') {
    const char* start = nullptr;
    unsigned length = 0;
    if (!FindQuoted(start, length)) Fail("String Error %s");
    EmitString(start, length);
    return true;
  }
  if (c == '(') {
    Advance(1);
    ParseExpression();
    if (!ok) return false;
    SkipWhiteSpace();
    if (NextChar() != ')') Fail(") Expected %s");
    Advance(1);
    return true;
  }
  if (IsDigit(c)) {
    double value = 0;
    TakeDouble(value);
    // The percent sign must follow the digits directly: 15% is stored as 0.15.
    if (NextChar() == '%') {
      value /= 100;
      Advance(1);
    }
    EmitWord(kOpNumber);
    EmitDouble(value);
    return true;
  }
  if (c == '@') {
    Advance(1);
    const int kind = ParseFunction();
    return kind != 0;
  }
  if (c == '~') {
    // Any run of marks stands for the element after it.
    do {
      Advance(1);
      SkipWhiteSpace();
      if (Eof()) return false;
    } while (NextChar() == '~');
    return ParseElement();
  }
  if (IsLetter(c)) return ParseVariable();
  Fail("Expression Expected %s");
}

// For a.b[2] the code is first "name a, member, number 2"; the index is then moved to the front
// and the rest added, giving "number 2, name a, member, name b, index". For a[1].b nothing moves:
// "number 1, name a, index, member, name b".
bool DMacroParser::ParseVariable() {
  // A chain a.b.c of names, each optionally indexed. An index of the first name comes before its 10; the index
  // of a member is moved in front of the whole chain, so that 24 finds it beneath the member's reference.
  const long chainStart = CodeSize();
  bool first = true;
  for (;;) {
    char name[80];
    if (!TakeAlphaNumeric(name, sizeof name)) Fail("Expression Expected %s");
    const unsigned number = ::Hash(name);
    if (NextChar() == '[') {
      Advance(1);
      const long indexStart = CodeSize();
      const int statementsBefore = statementCount;
        ParseExpression();
        if (!ok) return false;
      SkipWhiteSpace();
      if (NextChar() != ']') Fail("] Expected %s");
      Advance(1);
      if (!first) {
        // Statements hold absolute offsets that a move would break.
        if (statementCount != statementsBefore) Fail("Expression Expected %s");
        const long indexLength = CodeSize() - indexStart;
        BYTE* head = code->GetHead();
        // The index code is copied out first because shifting the chain to the right overwrites
        // it.
        std::vector<BYTE> moved(head + indexStart, head + indexStart + indexLength);
        std::memmove(head + chainStart + indexLength, head + chainStart,
                     static_cast<size_t>(indexStart - chainStart));
        std::memcpy(head + chainStart, moved.data(), moved.size());
      }
      EmitWord(kOpName);
      EmitWord(static_cast<int32_t>(number));
      EmitWord(kOpIndex);
    } else {
      EmitWord(kOpName);
      EmitWord(static_cast<int32_t>(number));
    }
    // No whitespace is skipped before the dot or the bracket, so "a .b" ends the variable at a. A
    // dot right after a name always continues the chain, and a full stop typed there is an error.
    if (NextChar() != '.') return true;
    Advance(1);
    EmitWord(kOpMember);
    first = false;
    if (!IsLetter(NextChar()) && NextChar() != '_') Fail("Expression Expected %s");
  }
}

// The comparisons, && and || share one level and group from the left, unlike C: a < b && c is (a < b) && c,
// but x <= 10 || y = z is ((x <= 10) || y) = z. Templates written for this language rely on that reading, so
// mixed conditions need their parentheses. Both operands are always evaluated; there is no ! operator.
void DMacroParser::ParseExpression() {
  // Brackets, indexes, call arguments and statements nest through here; each level takes stack.
  if (depth >= kMaxNesting) Fail("Expressions Nested Deeper Than 256 %s");
  ++depth;
  // The destructor lowers depth on every way out, including a DXParser thrown further down.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};
  ParseArithmatic();
  while (ok) {
    // When no operator follows, the position goes back to here and the whitespace stays unread.
    const long back = GetPost();
    SkipWhiteSpace();
    const char c = NextChar();
    const char d = At(pos + 1);
    int op = 0;
    unsigned width = 1;
    if (c == '&') {
      if (d != '&') Fail(" & Expected %s");
      op = kOpAnd;
      width = 2;
    } else if (c == '|') {
      if (d != '|') Fail(" | Expected %s");
      op = kOpOr;
      width = 2;
    } else if (c == '<') {
      if (d == '=') {
        op = kOpLessEqual;
        width = 2;
      } else if (d == '>') {
        op = kOpNotEqual;
        width = 2;
      } else {
        op = kOpLess;
      }
    } else if (c == '>') {
      if (d == '=') {
        op = kOpGreaterEqual;
        width = 2;
      } else {
        op = kOpGreater;
      }
    } else if (c == '=') {
      // Equality is a single "=". In "a == b" the second sign is read as the start of an operand
      // and raises an error.
      op = kOpEqual;
    }
    if (!op) {
      BackTrack(back);
      return;
    }
    Advance(width);
    ParseArithmatic();
    if (!ok) return;
    EmitWord(op);
  }
}

// The operator is written as soon as its right operand is done, so + and - group from the left: 10
// - 4 - 3 becomes 10 4 - 3 - and gives 3.
void DMacroParser::ParseArithmatic() {
  ParseTerm();
  while (ok) {
    const long back = GetPost();
    SkipWhiteSpace();
    const char c = NextChar();
    if (c != '+' && c != '-') {
      BackTrack(back);
      return;
    }
    Advance(1);
    ParseTerm();
    if (!ok) return;
    EmitWord(c == '+' ? kOpAdd : kOpSubtract);
  }
}

// * and / take a whole further term on their right, so they group from the right: 12 / 2 / 3 is 12 / (2 / 3).
// The chain is read in a loop and its operators written last to first, the code a right recursion would write,
// so a flat chain of any length takes no stack.
void DMacroParser::ParseTerm() {
  std::vector<int> pending;
  for (;;) {
    ParseFactor();
    if (!ok) return;
    const long back = GetPost();
    SkipWhiteSpace();
    const char c = NextChar();
    if (c != '*' && c != '/') {
      BackTrack(back);
      break;
    }
    Advance(1);
    pending.push_back(c == '*' ? kOpMultiply : kOpDivide);
  }
  // For a * b / c pending holds * and then /, and the code becomes a b c / *, that is a * (b / c).
  for (auto op = pending.rbegin(); op != pending.rend(); ++op) EmitWord(*op);
}

// The minus covers a whole chain of powers, so -2 ^ 2 is -(2 ^ 2) = -4. It is accepted after * or
// /, as in 2 * -3, but not after ^ or another minus.
void DMacroParser::ParseFactor() {
  const long back = GetPost();
  SkipWhiteSpace();
  if (NextChar() == '-') {
    Advance(1);
    ParseExpElement();
    if (!ok) return;
    EmitWord(kOpNegate);
    return;
  }
  BackTrack(back);
  ParseExpElement();
}

// ^ groups from the right as well: the chain's powers are written at its end.
void DMacroParser::ParseExpElement() {
  size_t powers = 0;
  for (;;) {
    // An operand missing at the end of the text, as in "2 +", ends the compile with ok = 0 and
    // throws nothing.
    if (!ParseElement()) {
      ok = 0;
      return;
    }
    if (!ok) return;
    const long back = GetPost();
    SkipWhiteSpace();
    if (NextChar() != '^') {
      BackTrack(back);
      break;
    }
    Advance(1);
    ++powers;
  }
  // 2 ^ 3 ^ 2 is written as 2 3 2 ^ ^, which is 2 ^ 9 = 512.
  for (size_t i = 0; i < powers; ++i) EmitWord(kOpPower);
}

// Compiles one branch of an IF. The first character decides, before parsing moves past it, whether
// the result is printed: a branch that starts with a quote or ~ prints, while a call or a bare
// variable does not.
void DMacroParser::ParseConditionalFragment() {
  SkipWhiteSpace();
  const char c = NextChar();
  const bool print = c == '"' || c == '\'' || c == '~';
  ParseExpression();
  if (ok && print) EmitWord(kOpPrint);
}

// Called with the position just past the @. The arguments are compiled first, then the opcode and
// their count, so @f(1, 2) gives 1, 2, the id of f, 2. Returns the kind of the symbol, or 0 after
// a failure.
int DMacroParser::ParseFunction() {
  char name[80];
  name[0] = '\0';
  TakeAlphaNumeric(name, sizeof name);
  DDataManager* holder = nullptr;
  DSym* sym = dataManager ? dataManager->DeepLookup(::Hash(name), holder) : nullptr;
  if (!sym) Fail("Unknown Function: @%s %s", name);
  const int kind = sym->GetCode();
  if (kind == kKeywordFunction || kind == kKeywordCommand) {
    int count = 0;
    if (NextChar() == '(') {
      Advance(1);
      for (;;) {
        SkipWhiteSpace();
        // Tested before each argument, so "()" counts 0 and a trailing comma as in "(1,)" still
        // counts 1.
        if (NextChar() == ')') break;
        ParseExpression();
        ++count;
        SkipWhiteSpace();
        if (NextChar() == ',') {
          Advance(1);
          continue;
        }
        if (NextChar() == ')') break;
        Fail(" ) Expected %s");
      }
      Advance(1);
    }
    if (holder == dataManager) {
      EmitWord(sym->GetId());
      EmitWord(count);
      // Set after the arguments, because calls among them overwrite it. The embedded compiler
      // reads it to learn which command was outermost.
      lastOpcode = sym->GetId();
    } else {
      // Another data manager's function: two operand words (the symbol's id and name), ignored at run time.
      EmitWord(kOpForeign);
      EmitWord(sym->GetId());
      EmitWord(static_cast<int32_t>(sym->GetHash()));
      lastOpcode = 0;
    }
  } else if (kind == kKeywordStatement) {
    if (NextChar() != '(') Fail("( expected after @%s %s", name);
    Advance(1);
    // Lets ParseVariable notice that an index contained a statement and must not be moved.
    ++statementCount;
    ParseStatement(name, sym->GetId());
    if (ok) {
      SkipWhiteSpace();
      if (NextChar() == ')') Advance(1);
      else ok = 0;
    }
    lastOpcode = sym->GetId();
  } else {
    Fail("Not a Function: @%s %s", name);
  }
  if (!ok) {
    // Closes the code written so far with an end opcode before the failure is passed up.
    EmitWord(kOpEnd);
    return 0;
  }
  return kind;
}

bool DMacroParser::TakeQuotedArgument(std::string& text) {
  SkipWhiteSpace();
  return TakeQuoted(text);
}

// The end of the text only clears ok, while another character throws, so callers must test ok
// afterwards.
void DMacroParser::ExpectComma() {
  SkipWhiteSpace();
  if (Eof()) {
    ok = 0;
    return;
  }
  if (NextChar() != ',') Fail(", Expected %s");
  Advance(1);
}

// Starts just past the opening bracket and stops before the closing one, which ParseFunction
// takes.
void DMacroParser::ParseStatement(const std::string& written, int opcode) {
  const char* w = written.c_str();
  switch (opcode) {
    case kContinue: {
      std::string file;
      if (!TakeQuotedArgument(file) || file.empty()) Fail("%s Expects Quoted String %s in CONTINUE", w);
      continueFile = file;
      // The label is made once and shared, so several CONTINUE statements jump to the same end.
      if (continueLabel.empty()) {
        char label[32];
        MakeLabel(label);
        continueLabel = label;
      }
      EmitWord(kOpJump);
      // The jump is recorded before the placeholder is written, while CodeSize() is still the
      // offset of the operand to patch.
      AddJump(continueLabel.c_str(), CodeSize());
      EmitWord(-1);
      return;
    }
    // The variable is added to the record while compiling, and a plain DEFINE writes no code.
    // DEFINIT then compiles its third argument and an assignment of it to the new name.
    case kDefine:
    case kDefinit: {
      std::string name, type;
      if (!TakeQuotedArgument(name)) {
        if (Eof()) {
          ok = 0;
          return;
        }
        Fail("%s Expects Quoted String %s", w);
      }
      ExpectComma();
      if (!ok) return;
      if (!TakeQuotedArgument(type)) {
        if (Eof()) {
          ok = 0;
          return;
        }
        Fail("%s Expects Quoted String %s", w);
      }
      DDataManager* holder = nullptr;
      if (dataManager && dataManager->DeepLookup(::Hash(name.c_str()), holder))
        Fail("Redefinition Error: %s  %s", name.c_str());
      if (variables && !name.empty()) {
        DParser typeText(type.c_str(), static_cast<unsigned>(type.size()));
        if (DSymTable* table = variables->GetSymTable()) {
          if (DSym* sym = table->AddOne(name.c_str(), 0, typeText)) variables->AddField(sym);
        }
      }
      if (opcode == kDefinit) {
        ExpectComma();
        if (!ok) return;
        ParseExpression();
        if (!ok) return;
        EmitWord(kOpName);
        EmitWord(static_cast<int32_t>(::Hash(name.c_str())));
        EmitWord(kOpAssign);
      }
      return;
    }
    case kAssign: {
      SkipWhiteSpace();
      char name[80];
      if (!TakeAlphaNumeric(name, sizeof name)) {
        if (Eof()) {
          ok = 0;
          return;
        }
        Fail("Expression Expected %s");
      }
      ExpectComma();
      if (!ok) return;
      ParseExpression();
      if (!ok) return;
      // The target is written after the value, the order DEFINIT uses too. It is a single name: a
      // dot or bracket after it fails the check for a comma.
      EmitWord(kOpName);
      EmitWord(static_cast<int32_t>(::Hash(name)));
      EmitWord(kOpAssign);
      return;
    }
    // Both targets become known here, so they are patched directly and need no labels. If the code
    // starts at 0, @if(1, "ab", "c") has its first operand at 16, the first branch from 20, the
    // jump at 35 with its operand at 39, and the second branch from 43 to 57. The first operand
    // becomes 43 and the second 57.
    case kIf: {
      ParseExpression();
      if (!ok) return;
      ExpectComma();
      if (!ok) return;
      EmitWord(kOpIf);
      const long first = CodeSize();
      EmitWord(-1);
      ParseConditionalFragment();
      if (!ok) return;
      SkipWhiteSpace();
      if (NextChar() == ',') {
        Advance(1);
        EmitWord(kOpJump);
        const long second = CodeSize();
        EmitWord(-1);
        PatchWord(first, static_cast<int32_t>(CodeSize()));
        ParseConditionalFragment();
        if (!ok) return;
        PatchWord(second, static_cast<int32_t>(CodeSize()));
      } else {
        // Without a second branch a false condition continues right after the first.
        PatchWord(first, static_cast<int32_t>(CodeSize()));
      }
      return;
    }
    case kWhile: {
      char label[32];
      MakeLabel(label);
      // Recorded before the condition is compiled, so that WEND jumps back to evaluate it again.
      // The exit is a jump to a label that WEND sets; a loop left open ends in the missing label
      // error of BackPatch.
      AddWhile(label, CodeSize());
      ParseExpression();
      if (!ok) return;
      EmitWord(kOpWhile);
      AddJump(label, CodeSize());
      EmitWord(-1);
      return;
    }
    case kWend: {
      if (whileStack.empty()) Fail("WEND may be used after WHILE only %s");
      EmitWord(kOpJump);
      EmitWord(static_cast<int32_t>(GetLastWhileLocation()));
      // The exit label goes after the jump back, so WHILE and BREAK land outside the loop. The
      // loop is removed from the stack last, since the jump and the label both read it.
      AddLabel(GetLastLabel(), CodeSize());
      RemoveLastWhile();
      return;
    }
    case kBreak: {
      if (whileStack.empty()) Fail("BREAK may be used within WHILE - WEND only %s");
      EmitWord(kOpJump);
      AddJump(GetLastLabel(), CodeSize());
      EmitWord(-1);
      return;
    }
    // The label may stand before or after this point. Both statements search the same list, which
    // LABEL and SUB fill, and differ just in the opcode.
    case kGoto:
    case kGosub: {
      std::string label;
      if (!TakeQuotedArgument(label)) {
        if (Eof()) {
          ok = 0;
          return;
        }
        Fail("%s Expects Quoted String %s", w);
      }
      EmitWord(opcode == kGoto ? kOpJump : kOpCall);
      AddJump(label.c_str(), CodeSize());
      EmitWord(-1);
      return;
    }
    case kLabel:
    case kSub: {
      std::string label;
      if (!TakeQuotedArgument(label)) {
        if (Eof()) {
          ok = 0;
          return;
        }
        Fail("%s Expects Quoted String %s", w);
      }
      // LABEL and SUB share one set of names, so a subroutine cannot be called the same as a
      // label.
      if (LookupLocation(label.c_str()) >= 0) Fail("Label %s Defined Twice %s", label.c_str());
      AddLabel(label.c_str(), CodeSize());
      return;
    }
    case kReturn:
      EmitWord(kOpReturn);
      return;
    case kExit:
      EmitWord(kOpEnd);
      return;
    default:
      // A statement the compiler does not know: nothing is compiled for it.
      return;
  }
}

// ---- text with embedded macros

DEmbeddedMacroParser::DEmbeddedMacroParser(const char* fileName, DRec* variables, DDataManager* dataManager)
    : DMacroParser(fileName, variables, dataManager) {}

DEmbeddedMacroParser::DEmbeddedMacroParser(const char* buffer, unsigned length, DRec* variables,
                                           DDataManager* dataManager)
    : DMacroParser(buffer, length, variables, dataManager) {}

// Prints the plain text from start up to the current position, so it has to be called before the
// character that ends the run is passed. Empty runs and text inside braces write nothing.
void DEmbeddedMacroParser::PutText(long start) {
  if (!textMode || GetPost() <= start) return;
  EmitString(data + start, static_cast<unsigned>(GetPost() - start));
  EmitWord(kOpPrint);
}

// Plain text is gathered until a special character, written out, and start is set again behind
// whatever was handled. "ab|cd" thus prints "ab", ends the line and prints "cd".
int DEmbeddedMacroParser::Compile(DBuffer* buffer) {
  continueFile.clear();
  textMode = 1;
  code = buffer;
  long start = GetPost();
  while (ok && !Eof()) {
    const char c = NextChar();
    if (c == '\n') {
      PutText(start);
      Advance(1);
      if (textMode) EmitWord(kOpEndOfLine);
      start = GetPost();
    } else if (c == '\r' || c == '|') {
      PutText(start);
      Advance(1);
      if (textMode) EmitWord(kOpEndOfLine);
      // A return followed by a newline counts as one line end.
      if (c == '\r' && !Eof() && NextChar() == '\n') Advance(1);
      start = GetPost();
    } else if (c == '@') {
      PutText(start);
      Advance(1);
      const int kind = ParseFunction();
      // A function's value is printed where it stands; statements print nothing by themselves.
      if (ok && kind == kKeywordFunction) {
        EmitWord(kOpPrint);
      } else if (ok && kind == kKeywordCommand && ReportCommandYieldsValue(lastOpcode)) {
        // A report command standing alone in the text drops the value it yields: a conditional jump to the
        // very next word pops it, so such a command may run in a loop of any length.
        EmitWord(kOpIf);
        // CodeSize() is the offset of this operand itself, so adding 4 gives the word after it: an
        // operand at 100 holds 104.
        EmitWord(static_cast<int32_t>(CodeSize() + 4));
      }
      start = GetPost();
    } else if (c == '~') {
      PutText(start);
      Advance(1);
      // Takes one element and not an expression: "~a + b" prints a and then the text " + b", while
      // "~(a + b)" prints the sum.
      if (ParseElement()) {
        if (ok) EmitWord(kOpPrint);
      } else {
        ok = 0;
      }
      start = GetPost();
    } else if (c == '{') {
      // The text before the brace is written while textMode is still on. Between the braces macros
      // are still compiled, but text and line ends are dropped.
      PutText(start);
      textMode = 0;
      Advance(1);
    } else if (c == '}') {
      Advance(1);
      textMode = 1;
      start = GetPost();
    } else {
      Advance(1);
    }
  }
  if (ok) PutText(start);
  if (!continueFile.empty()) AddLabel(continueLabel.c_str(), CodeSize());
  EmitWord(kOpEnd);
  BackPatch();
  code = nullptr;
  return ok;
}

// Switches to another text and goes back to its first character before compiling.
int DEmbeddedMacroParser::Compile(DBuffer* buffer, const char* text, unsigned length) {
  SetBuffer(const_cast<char*>(text));
  SetBufferSize(static_cast<long>(length));
  SetPost(0);
  return Compile(buffer);
}
