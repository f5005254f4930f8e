// Dialog templates for the tests, laid out as the resource compiler lays them out.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "owl/win/winuser.h"

// A DLGTEMPLATE built field by field, as the resource compiler lays it out.
inline namespace testing_templates {
// Lays out a DLGTEMPLATE in a byte vector, low byte first. The constructor writes the header with
// an item count of zero; Item then appends a control and rewrites that count in place, so Bytes is
// usable after any number of items.
class TemplateBuilder {
 public:
  TemplateBuilder(DWORD style, int x, int y, int cx, int cy, const char* title, const char* font, int points) {
    Dword(style | (font ? DS_SETFONT : 0));
    Dword(0);
    // The offset is 8 here, behind two double words; Item patches the count through it.
    countAt_ = bytes_.size();
    Word(0);
    Word(x), Word(y), Word(cx), Word(cy);
    Word(0);  // menu
    Word(0);  // class
    String(title);
    if (font) {
      Word(static_cast<uint16_t>(points));
      String(font);
    }
  }
  // Items start on a four-byte boundary, so the padding comes before the item and the last one
  // ends unpadded.
  void Item(const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(x), Word(y), Word(cx), Word(cy);
    Word(static_cast<uint16_t>(id));
    uint16_t atom = 0;
    if (!std::strcmp(cls, "Button")) atom = 0x80;
    if (!std::strcmp(cls, "Edit")) atom = 0x81;
    if (!std::strcmp(cls, "Static")) atom = 0x82;
    if (!std::strcmp(cls, "ListBox")) atom = 0x83;
    if (!std::strcmp(cls, "ComboBox")) atom = 0x85;
    if (atom) {
      Word(0xFFFF);
      Word(atom);
    } else {
      String(cls);
    }
    String(text);
    Word(0);
    ++count_;
    bytes_[countAt_] = static_cast<uint8_t>(count_);
    bytes_[countAt_ + 1] = static_cast<uint8_t>(count_ >> 8);
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  void Word(int v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void Dword(DWORD v) {
    Word(static_cast<int>(v & 0xFFFF));
    Word(static_cast<int>(v >> 16));
  }
  void String(const char* s) {
    // Widening through unsigned char keeps \xE9 at 0x00E9 instead of a sign-extended 0xFFE9; a
    // null string leaves just the terminator.
    for (; s && *s; ++s) Word(static_cast<unsigned char>(*s));
    Word(0);
  }
  std::vector<uint8_t> bytes_;
  size_t countAt_ = 0;
  int count_ = 0;
};

}  // namespace testing_templates
