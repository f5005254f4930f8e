// Reads resources back from their Win32 binary form, as the window layer does: dialog templates (classic and
// extended), menu templates, accelerator tables, string blocks and icon or cursor groups. For the tests of the
// compiler and of the resource libraries. Texts come back in Windows-1252 ('?' for what it lacks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pln::rc {

struct ByteReader {
  const uint8_t* p;
  size_t size;
  size_t at = 0;
  bool ok = true;
  uint32_t u8() {
    if (at + 1 > size) return ok = false, 0;
    return p[at++];
  }
  uint32_t u16() {
    uint32_t lo = u8();
    return lo | (u8() << 8);
  }
  uint32_t u32() {
    uint32_t lo = u16();
    return lo | (u16() << 16);
  }
  void align4() { at = (at + 3) & ~size_t(3); }
  static char narrow(uint32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    static const uint16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
      if (high[i] == c && c) return static_cast<char>(0x80 + i);
    return '?';
  }
  std::string text() {
    std::string s;
    for (uint32_t c = u16(); ok && c; c = u16()) s += narrow(c);
    return s;
  }
  // A name or an ordinal: the ordinal as "#n".
  std::string nameOrOrd() {
    uint32_t first = u16();
    if (first == 0) return std::string();
    if (first == 0xFFFF) return "#" + std::to_string(u16());
    at -= 2;
    return text();
  }
};

struct DialogControl {
  uint32_t style = 0, exStyle = 0, helpId = 0;
  int id = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string cls;    // "BUTTON" … for the atoms, else the class name
  std::string title;  // "#n" for an ordinal
};

struct DialogTemplate {
  bool extended = false;
  uint32_t style = 0, exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string menu, cls, caption, font;
  int pointSize = 0;
  std::vector<DialogControl> controls;
};

inline int16_t s16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

inline std::string atomClass(const std::string& c) {
  static const char* names[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
  if (c.size() > 1 && c[0] == '#') {
    int v = std::stoi(c.substr(1));
    if (v >= 0x80 && v <= 0x85) return names[v - 0x80];
  }
  return c;
}

inline bool ParseDialog(const uint8_t* data, size_t size, DialogTemplate& d) {
  ByteReader r{data, size};
  uint32_t first = r.u16(), second = r.u16();
  d.extended = first == 1 && second == 0xFFFF;
  if (d.extended) {
    r.u32();
    d.exStyle = r.u32();
    d.style = r.u32();
  } else {
    d.style = first | (second << 16);
    d.exStyle = r.u32();
  }
  uint32_t count = r.u16();
  d.x = s16(r.u16()), d.y = s16(r.u16()), d.cx = s16(r.u16()), d.cy = s16(r.u16());
  d.menu = r.nameOrOrd();
  d.cls = r.nameOrOrd();
  d.caption = r.text();
  if (d.style & 0x40) {
    d.pointSize = static_cast<int>(r.u16());
    if (d.extended) r.u16(), r.u8(), r.u8();
    d.font = r.text();
  }
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    r.align4();
    DialogControl c;
    if (d.extended) {
      c.helpId = r.u32();
      c.exStyle = r.u32();
      c.style = r.u32();
    } else {
      c.style = r.u32();
      c.exStyle = r.u32();
    }
    c.x = s16(r.u16()), c.y = s16(r.u16()), c.cx = s16(r.u16()), c.cy = s16(r.u16());
    c.id = d.extended ? static_cast<int>(static_cast<int32_t>(r.u32())) : s16(r.u16());
    c.cls = atomClass(r.nameOrOrd());
    c.title = r.nameOrOrd();
    uint32_t extra = r.u16();
    r.at += extra;
    d.controls.push_back(c);
  }
  return r.ok && r.at <= size;
}

struct MenuItem {
  uint32_t flags = 0;  // MF_GRAYED 1, MF_CHECKED 8, MF_POPUP 0x10, MF_HELP 0x4000 (MF_END taken off)
  int id = 0;
  std::string text;
  std::vector<MenuItem> children;
  bool separator() const { return !(flags & 0x10) && id == 0 && text.empty(); }
};

inline bool menuLevel(ByteReader& r, std::vector<MenuItem>& items, int depth) {
  if (depth > 16) return false;
  for (;;) {
    MenuItem m;
    uint32_t flags = r.u16();
    if (!r.ok) return false;
    bool last = flags & 0x80;
    m.flags = flags & ~0x80u;
    if (!(flags & 0x10)) m.id = static_cast<int>(r.u16());
    m.text = r.text();
    if ((flags & 0x10) && !menuLevel(r, m.children, depth + 1)) return false;
    items.push_back(m);
    if (last) return r.ok;
  }
}

inline bool ParseMenu(const uint8_t* data, size_t size, std::vector<MenuItem>& items) {
  ByteReader r{data, size};
  if (r.u16() != 0) return false;
  r.at += r.u16();
  return menuLevel(r, items, 0);
}

// An extended menu template (MENUEX): items of type, state and 32-bit id, each on a four-byte boundary.
struct MenuExItem {
  uint32_t type = 0, state = 0, id = 0, helpId = 0;  // helpId for popups
  bool popup = false;
  std::string text;
  std::vector<MenuExItem> children;
};

inline bool menuExLevel(ByteReader& r, std::vector<MenuExItem>& items, int depth) {
  if (depth > 16) return false;
  for (;;) {
    MenuExItem m;
    r.align4();
    m.type = r.u32();
    m.state = r.u32();
    m.id = r.u32();
    uint32_t flags = r.u16();
    m.text = r.text();
    if (!r.ok) return false;
    m.popup = flags & 0x01;
    if (m.popup) {
      r.align4();
      m.helpId = r.u32();
      if (!menuExLevel(r, m.children, depth + 1)) return false;
    }
    items.push_back(m);
    if (flags & 0x80) return r.ok;
  }
}

inline bool ParseMenuEx(const uint8_t* data, size_t size, std::vector<MenuExItem>& items) {
  ByteReader r{data, size};
  if (r.u16() != 1) return false;
  uint32_t offset = r.u16();
  r.at += offset;
  return r.ok && menuExLevel(r, items, 0);
}

struct Accel {
  uint32_t flags = 0;  // FVIRTKEY 1, FSHIFT 4, FCONTROL 8, FALT 0x10 (the last-entry mark taken off)
  uint32_t key = 0, id = 0;
};

inline bool ParseAccelerators(const uint8_t* data, size_t size, std::vector<Accel>& out) {
  ByteReader r{data, size};
  for (;;) {
    Accel a;
    uint32_t flags = r.u16();
    a.key = r.u16();
    a.id = r.u16();
    r.u16();
    if (!r.ok) return false;
    a.flags = flags & ~0x80u;
    out.push_back(a);
    if (flags & 0x80) return true;
  }
}

// Entry i of a string block (ids block * 16 + i).
inline std::string BlockString(const uint8_t* data, size_t size, int index) {
  ByteReader r{data, size};
  for (int i = 0; i < index; ++i) r.at += 2 * r.u16();
  uint32_t n = r.u16();
  std::string s;
  for (uint32_t i = 0; i < n && r.ok; ++i) s += ByteReader::narrow(r.u16());
  return s;
}

struct GroupEntry {
  int width = 0, height = 0, colours = 0, planes = 0, bitCount = 0;
  uint32_t bytes = 0;
  int id = 0;
};

// An icon group (RT_GROUP_ICON) or a cursor group (RT_GROUP_CURSOR; height is the doubled one).
inline bool ParseGroup(const uint8_t* data, size_t size, bool cursor, std::vector<GroupEntry>& out) {
  ByteReader r{data, size};
  if (r.u16() != 0 || r.u16() != (cursor ? 2u : 1u)) return false;
  uint32_t n = r.u16();
  for (uint32_t i = 0; i < n; ++i) {
    GroupEntry e;
    if (cursor) {
      e.width = static_cast<int>(r.u16());
      e.height = static_cast<int>(r.u16());
    } else {
      e.width = static_cast<int>(r.u8());
      e.height = static_cast<int>(r.u8());
      e.colours = static_cast<int>(r.u8());
      r.u8();
    }
    e.planes = static_cast<int>(r.u16());
    e.bitCount = static_cast<int>(r.u16());
    e.bytes = r.u32();
    e.id = static_cast<int>(r.u16());
    out.push_back(e);
  }
  return r.ok;
}

// Width, height and bits per pixel of a DIB (a bitmap resource, or an icon or cursor image after its hot spot).
struct DibInfo {
  int width = 0, height = 0, bitCount = 0;
};
inline bool ParseDib(const uint8_t* data, size_t size, DibInfo& info) {
  ByteReader r{data, size};
  if (r.u32() < 40) return false;
  info.width = static_cast<int>(static_cast<int32_t>(r.u32()));
  info.height = static_cast<int>(static_cast<int32_t>(r.u32()));
  r.u16();
  info.bitCount = static_cast<int>(r.u16());
  return r.ok;
}

}  // namespace pln::rc
