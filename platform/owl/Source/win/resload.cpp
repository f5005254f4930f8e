// Dialog templates, menus, accelerators, cursors and icons by name or number from a module's resources.
#include <QImage>
#include <cstring>
#include <string>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"
#include "win32/msgbox.h"
#include "win32/resource.h"
#include "wnd.h"

namespace pln::win {

// Finds resources in a module and turns their bytes into menus, accelerator tables, dialogs, icons
// and cursors. The loaders all go through ResourceBytes, which hands back a pointer into the
// resource data and its length; on a missing name or resource it returns false before setting
// either, so callers test the result first. Images take two lookups: a group directory gives the
// number of the image, whose bitmap DibToImage then decodes. Modal dialogs are created the same
// way as modeless ones and then run by RunModal.
bool ResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type, const uint8_t*& data, size_t& size) {
  if (!name) return false;
  HRSRC r = FindResourceA(instance, name, type);
  if (!r) return false;
  HGLOBAL g = LoadResource(instance, r);
  data = static_cast<const uint8_t*>(LockResource(g));
  size = SizeofResource(instance, r);
  return data != nullptr;
}

namespace {
// Makes a name printable for the log: a numeric one such as 101 becomes "#101", since its pointer
// value is not an address to read from.
std::string NameOf(LPCSTR name) {
  return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name);
}
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// Decodes an uncompressed bitmap, given from its header on, into a 32-bit image. Returns a null
// image for any header, size or depth it does not accept. With withMask the colour rows are
// followed by a one-bit mask of the same dimensions.
QImage DibToImage(const uint8_t* data, size_t size, bool withMask) {
  if (!data || size < 12) return QImage();
  uint32_t headerSize = U32(data);
  int width, height, bits;
  // The 12-byte header has 16-bit dimensions and no compression or colour count field; the longer
  // ones have 32-bit dimensions.
  if (headerSize == 12) {
    width = U16(data + 4);
    height = static_cast<int16_t>(U16(data + 6));
    bits = U16(data + 10);
  } else if (headerSize >= 40 && size >= 40) {
    width = static_cast<int32_t>(U32(data + 4));
    height = static_cast<int32_t>(U32(data + 8));
    bits = U16(data + 14);
    if (U32(data + 16) != 0 && U32(data + 16) != 3) return QImage();  // compressed: not in icons or cursors
  } else {
    return QImage();
  }
  // A positive height means the bottom row is stored first. The sign has to be read before it is
  // dropped on the next line.
  bool bottomUp = height > 0;
  if (height < 0) height = -height;
  // The stored height counts colour and mask rows together: a 32 by 32 icon says 64.
  if (withMask) height /= 2;
  if (width <= 0 || height <= 0 || width > 1024 || height > 1024) return QImage();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return QImage();
  size_t colours = 0;
  if (bits <= 8) {
    colours = headerSize >= 40 ? U32(data + 32) : 0;
    // Zero means a full palette, so 4 bits give 16 colours; a count too large for the depth is cut
    // to the same number.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
  }
  // Palette entries are three bytes after the short header and four after the others.
  size_t entry = headerSize == 12 ? 3 : 4;
  size_t palette = headerSize;
  size_t pixels = palette + colours * entry;
  // Rows are padded to whole 32-bit units: 33 pixels at 1 bit take 8 bytes, not 5.
  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  size_t need = pixels + stride * height + (withMask ? maskStride * height : 0);
  if (need > size) return QImage();
  QImage img(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    int row = bottomUp ? height - 1 - y : y;
    const uint8_t* line = data + pixels + stride * row;
    const uint8_t* mask = withMask ? data + pixels + stride * height + maskStride * row : nullptr;
    for (int x = 0; x < width; ++x) {
      QRgb c;
      if (bits <= 8) {
        int per = 8 / bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0, both from byte 0.
        int index = (line[x / per] >> (8 - bits * (x % per + 1))) & ((1 << bits) - 1);
        const uint8_t* e = data + palette + static_cast<size_t>(index) * entry;
        c = qRgb(e[2], e[1], e[0]);
      } else if (bits == 24) {
        const uint8_t* e = line + x * 3;
        c = qRgb(e[2], e[1], e[0]);
      } else {
        const uint8_t* e = line + x * 4;
        c = qRgba(e[2], e[1], e[0], withMask ? 255 : 255);
      }
      // A set mask bit makes the pixel fully transparent, whatever its colour.
      if (mask && (mask[x / 8] >> (7 - x % 8)) & 1) c = qRgba(0, 0, 0, 0);
      img.setPixel(x, y, c);
    }
  }
  return img;
}

HCURSOR LoadImageResource(HINSTANCE instance, LPCSTR name, bool cursor) {
  const uint8_t* dir;
  size_t dirSize;
  if (!ResourceBytes(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, dir, dirSize)) return nullptr;
  // The length test comes first, so the type and count are there to be read. Each entry takes 14
  // bytes after a 6-byte header, so one image needs at least 20.
  if (dirSize < 6 || U16(dir + 2) != (cursor ? 2 : 1) || U16(dir + 4) == 0 || dirSize < 6 + 14u * U16(dir + 4)) {
    PlatformLog("resources", 0, ("damaged image directory " + NameOf(name)).c_str());
    return nullptr;
  }
  // The first image of the directory.
  uint16_t id = U16(dir + 6 + 12);
  const uint8_t* img;
  size_t size;
  if (!ResourceBytes(instance, MAKEINTRESOURCEA(id), cursor ? RT_CURSOR : RT_ICON, img, size)) return nullptr;
  int hx = 0, hy = 0;
  // Cursor data begins with the hot spot, two 16-bit values ahead of the bitmap header. Icons have
  // none and keep 0, 0.
  if (cursor) {
    if (size < 4) return nullptr;
    hx = U16(img);
    hy = U16(img + 2);
    img += 4;
    size -= 4;
  }
  QImage picture = DibToImage(img, size, true);
  if (picture.isNull()) {
    PlatformLog("resources", 0, ("damaged image " + NameOf(name)).c_str());
    return nullptr;
  }
  return MakeImageCursor(picture, hx, hy);
}

}  // namespace pln::win

using namespace pln::win;

extern "C" {

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  const uint8_t* data;
  size_t size;
  if (!ResourceBytes(instance, name, RT_MENU, data, size)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return MenuFromTemplate(data, size);
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  const uint8_t* data;
  size_t size;
  if (!ResourceBytes(instance, name, RT_ACCELERATOR, data, size)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Entries of eight bytes: flags (0x80 on the last), key, command, padding.
  std::vector<ACCEL> entries;
  // Ends at the marked entry or when fewer than eight bytes remain. The marker is stripped from
  // the stored flags: 0x91 is kept as 0x11 and ends the table.
  for (size_t at = 0; at + 8 <= size; at += 8) {
    uint16_t flags = U16(data + at);
    entries.push_back({static_cast<BYTE>(flags & 0x7F), U16(data + at + 2), U16(data + at + 4)});
    if (flags & 0x80) break;
  }
  if (entries.empty()) return nullptr;
  return CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  const uint8_t* data;
  size_t size;
  if (!ResourceBytes(instance, name, RT_DIALOG, data, size)) {
    pln::PlatformLog("dialog", 0, ("no dialog template " + NameOf(name)).c_str());
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return CreateDialogFromTemplate(instance, data, size, owner, proc, param);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  HWND dlg = CreateDialogParamA(instance, name, owner, proc, param);
  // With no dialog there is nothing to run, and -1 reports the failure to the caller.
  if (!dlg) return -1;
  return RunModal(dlg, owner);
}

}  // extern "C"
