// The character-level text reader of the report engine and of the definition-file loaders.
//
// One source text and a read position in it. A source is a file read whole into a block the reader owns, or a
// caller's block the reader only looks at. Take and skip operations consume a token and succeed, or leave the
// position where it was and fail; only SkipWord and the file source throw (DParser::DXParser).
#pragma once

#include <string>

#include "owl/except.h"
#include "plnexport.h"

class PLN_EXPORT DParser {
 public:
  // The parse exception. Its message is one of the reader's (or the macro compiler's) texts with its "%s"
  // placeholders filled in order by the arguments (a missing argument fills in nothing).
  class PLN_EXPORT DXParser : public TXBase {
   public:
    explicit DXParser(const char* format = nullptr, const char* arg1 = nullptr, const char* arg2 = nullptr);
    ~DXParser() override;
    DXParser* Clone() const override;
    [[noreturn]] void Throw() override;
  };

  // " \t\n\r\f"
  static const char szWhiteSpace[];
  // The byte every character of a scrambled source is combined with; a scrambled file starts with the byte 1.
  static constexpr unsigned char ScrambleKey = 0xA7;

  // Reads the file whole. A bare name is looked for in the current folder, the program's folder, the Windows
  // folder and the folders of PATH, in that order.
  explicit DParser(const char* fileName);
  // Reads the caller's block of length characters; the caller keeps it alive.
  DParser(const char* buffer, unsigned length);
  DParser(const DParser&) = delete;
  DParser& operator=(const DParser&) = delete;
  virtual ~DParser();

  bool IsEncrypted() const { return encrypted; }
  long GetPost() const { return pos; }
  long SetPost(long p);
  void BackTrack(long p) { pos = p; }
  char* SetBuffer(char* p);
  long SetBufferSize(long n);
  long GetBufferSize() const { return size; }
  char* GetPtr(long offset) const { return data + offset; }
  const std::string& GetSourceName() const { return sourceName; }

  // Looking and moving; none of these throws.
  char NextChar() const { return pos < size ? data[pos] : '\0'; }
  bool Eof() const { return pos >= size || data[pos] == '\0'; }
  bool Advance(unsigned n);
  bool SkipWhiteSpace();
  char NextCharSkipWS();
  bool SkipLine();
  bool TakeLine(std::string& line);

  // Tokens; no leading white space is skipped.
  bool FindWord(const char*& start, unsigned& length);
  bool TakeWord(char* dst, unsigned capacity);
  bool TakeWord(std::string& word);  // at most 79 characters kept
  bool TakeAlphaNumeric(char* dst, unsigned capacity);
  bool TakeNumeric(char* dst, unsigned capacity);
  bool TakeInteger(int& value);
  bool TakeDouble(double& value);
  bool FindQuoted(const char*& start, unsigned& length);
  bool TakeQuoted(std::string& text);
  bool TakeQuoted(char* dst, unsigned capacity);  // no terminator is added
  bool SkipQuoted();
  // Compares the next characters with word, ignoring case; throws "%s Expected %s" on a mismatch.
  bool SkipWord(const char* word);

  // "Line %d, Pos %d, in source [%s]" for the read position (line and column counted from 0).
  virtual std::string PositionMessage();

 protected:
  static bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  }
  // The character at i, 0 past the end.
  char At(long i) const { return i < size ? data[i] : '\0'; }
  // Passes an optional '+' or '-'; true for '-'.
  bool TakeSign();
  // Copies [start, start + length) as a word into dst of capacity bytes with a terminator.
  static void CopyCut(char* dst, unsigned capacity, const char* start, unsigned length);

  bool encrypted = false;
  char* data = nullptr;
  long pos = 0;
  long size = 0;
  bool ownsData = false;
  std::string sourceName;
};
