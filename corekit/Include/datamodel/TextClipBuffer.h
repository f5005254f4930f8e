// Clip buffers of text: values as their texts, a tab (the comma-separated buffer: a comma) between the columns
// of a row and a line feed between rows, under CF_TEXT ("Csv" for the comma-separated buffer). Texts are not
// quoted or escaped. Value objects hand these buffers text (variant type 30, style 1), so a buffer of one
// column is how any value is rendered as its text.
#pragma once

#include <string>

#include "ClipBuffer.h"

class PLN_EXPORT DTextClipBuffer : public DClipboardBuffer {
 public:
  DTextClipBuffer(unsigned rows = 1, unsigned cols = 1);
  // Over existing bytes, not owning.
  DTextClipBuffer(void* data, unsigned length);
  DTextClipBuffer(const DTextClipBuffer&) = default;
  DTextClipBuffer& operator=(const DTextClipBuffer&) = default;
  static DClipboardBuffer* Create(unsigned rows, unsigned cols);
  static DClipboardBuffer* Create2(void* data, unsigned length);

  // The next column: a delimiter, or past the last column a row separator (the column count back at 0).
  bool PutColumnDelimiter() override;
  bool PutRowSeparator() override;
  // Passes over the rest of the column, up to and including its delimiter, a form feed or a carriage return;
  // stops before a line feed. False, moving nothing, when the data ends first.
  bool SkipToNextColumn() override;
  // Passes over the rest of the row, up to and including a line feed, carriage return or form feed.
  bool SkipToNextRow() override;
  // The first call ends the text with a zero byte.
  bool Finish() override;
  int GetVarType() override { return 30; }
  int Style() override { return 1; }

  // A value is read up to a zero byte, tab, line feed, form feed or carriage return (and the delimiter),
  // which is consumed; a value that runs to the end of the data is read whole. False when nothing is left.
  bool Get(std::string& text) override;
  // At most size - 1 characters and a zero byte; the rest of a longer value is passed over. With size 1 one
  // character is passed over.
  bool Get(char* text, unsigned size) override;
  // The value's first 79 characters as a decimal integer, a number or a short date.
  bool Get(TJulian& date) override;
  bool Get(double& value) override;
  bool Get(long& value) override;
  bool Get(int& value) override;
  // The next byte itself.
  bool Get(char& value) override;
  // In tabular mode a column delimiter comes before every value but the first; then the characters.
  bool Put(const char* text) override;
  // The short-date text; false for no date.
  bool Put(TJulian date) override;
  // "0" for 0, otherwise the locale's number without decimals or grouping.
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  // The character itself, with no delimiter.
  bool Put(char value) override;
  using DClipboardBuffer::Get;
  using DClipboardBuffer::Put;

  // The text written so far, up to its zero byte.
  std::string GetText();

 protected:
  DTextClipBuffer(unsigned rows, unsigned cols, char delimiter);
  DTextClipBuffer(void* data, unsigned length, char delimiter);

 private:
  // The next value's place and length; the read position passes it and its stopping character.
  bool NextValue(const char*& start, size_t& length);
  bool NextNumberText(std::string& text);
  // Passes over characters up to a stopping one (kept when keep is given); false when the data ends first.
  bool SkipTo(const char* stops, char keep);

  char m_delimiter;
};

// Comma-separated values ("Csv").
class PLN_EXPORT DCsvClipBuffer : public DTextClipBuffer {
 public:
  DCsvClipBuffer(unsigned rows = 1, unsigned cols = 1);
  DCsvClipBuffer(void* data, unsigned length);
  static DClipboardBuffer* Create(unsigned rows, unsigned cols);
  static DClipboardBuffer* Create2(void* data, unsigned length);
};
