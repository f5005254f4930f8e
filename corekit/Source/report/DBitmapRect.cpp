/*
 * Draws the pictures and metafiles of a report and carries them through a clip buffer. A bitmap
 * rectangle only borrows its pixels from the image cache, so copies share the pointers and nothing
 * here frees them. A metafile rectangle owns its handle: it duplicates it on copying and deletes
 * it at the end. The sound, video and media rectangles are bitmap rectangles showing an icon, plus
 * a file name that Animate hands to a player. Each buffer constructor reads the fields in the
 * order PutInClipBuffer writes them, so the two have to change together.
 */
#include "DBitmapRect.h"

#include <cstring>
#include <vector>

#include "Buffer.h"
#include "DIBCache.h"
#include "DataObject.h"
#include "Log.h"
#include "owl/win/mmsystem.h"
#include "win32/sound_text.h"

// ---- DBitmapRect ----

DBitmapRect::DBitmapRect(HDC dc, int x, int y, int id, const char* n, int w, int h, int lz)
    : DRect(x, y, id, 0), width(w), height(h), name(n ? n : ""), shown(name), lazy(lz) {
  // Loading can wait for Draw only when both sides are given, because otherwise the bounds have to
  // be worked out from the image's own size.
  if (lazy && width && height) {
    bounds.right = bounds.left + width;
    // The y axis points up, so the bottom is the smaller number: y 1000 with height 300 gives
    // bottom 700.
    bounds.bottom = bounds.top - height;
    return;
  }
  lazy = 0;
  if (!load(name)) return;
  asleep = 0;
  if (width || height) {
    // A missing side is derived from the other in the image's proportions: a 200 by 100 image with
    // width 50 and no height becomes 25 high. The divisors are not zero, since load accepts only
    // images with positive sides.
    bounds.right = bounds.left + (width ? width : imageWidth * height / imageHeight);
    bounds.bottom = bounds.top - (height ? height : imageHeight * width / imageWidth);
  } else {
    // With no size given, the pixel size is turned into logical units. Where y grows upwards
    // DPtoLP returns a negative y, which is why p.y is added to the top below and not subtracted.
    POINT p{imageWidth, imageHeight};
    if (dc)
      DPtoLP(dc, &p, 1);
    else
      p.y = -p.y;  // no device: one unit a pixel, downwards
    bounds.right = bounds.left + p.x;
    bounds.bottom = bounds.top + p.y;
  }
}

DBitmapRect::DBitmapRect(const DBitmapRect& o)
    : DRect(o),
      dib(o.dib),
      bits(o.bits),
      width(o.width),
      height(o.height),
      imageWidth(o.imageWidth),
      imageHeight(o.imageHeight),
      name(o.name),
      shown(o.shown),
      lazy(o.lazy),
      asleep(o.asleep) {}

DBitmapRect::DBitmapRect(DDataObject& buffer) : DRect(buffer) {
  long w = 0, h = 0;
  // One failed read clears the name, so a half-read record loads no image and keeps the bounds
  // that DRect read.
  if (buffer.Get(w) && buffer.Get(h) && buffer.Get(name)) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
  } else {
    name.clear();
  }
  shown = name;
  // A rectangle from a buffer loads at once, and as it is not lazy, Sleep never drops its pixels.
  lazy = 0;
  asleep = 0;
  if (!name.empty()) load(name);
}

// The members change only after every check has passed, so a failed load leaves the picture shown
// before in place. Update relies on this.
bool DBitmapRect::load(const std::string& imageName) {
  CDIBCache* cache = CDIBCache::GetInstance();
  const BITMAPINFO* image = cache && !imageName.empty() ? cache->GetDIB(imageName) : nullptr;
  if (!image) return false;
  int w = 0, h = 0;
  // The cache hands out only DIBs it has checked; the size read here is the one that check accepted.
  if (!CheckPackedDib(reinterpret_cast<const BYTE*>(image), cache->GetDIBSize(imageName), &w, &h)) return false;
  dib = image;
  bits = DibBits(&image->bmiHeader);
  imageWidth = w;
  imageHeight = h;
  return true;
}

void DBitmapRect::Draw(HDC dc) {
  // The flag is cleared even if the load fails. Sleep sets it again only when there are pixels to
  // drop, so an image that can't be read is tried once and not at every paint.
  if (lazy && !dib && asleep) {
    load(shown);
    asleep = 0;
  }
  if (!dib) return;
  int mode = SetStretchBltMode(dc, COLORONCOLOR);
  // With y growing upwards the height passed here is negative, which runs the picture down from
  // the top edge and keeps it upright.
  StretchDIBits(dc, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, 0, 0,
                imageWidth, imageHeight, bits, dib, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, mode);
}

// Forgets the pointers only, as the cache keeps the image. The next Draw fetches it again under
// the name in shown, so a picture set by Update comes back too.
void DBitmapRect::Sleep() {
  if (lazy && dib && !asleep) {
    dib = nullptr;
    bits = nullptr;
    asleep = 1;
  }
}

// Swaps the picture but keeps the bounds, so the new image is stretched into the old frame. The
// name member is left alone, and that is the one PutInClipBuffer writes.
RECT* DBitmapRect::Update(HDC, char* imageName) {
  if (imageName && load(imageName)) shown = imageName;
  return &bounds;
}

int DBitmapRect::PutInClipBuffer(DDataObject& buffer) {
  return DRect::PutInClipBuffer(buffer) && buffer.Put(static_cast<long>(width)) &&
                 buffer.Put(static_cast<long>(height)) && buffer.Put(name.c_str())
             ? 1
             : 0;
}

// ---- sound, video, media ----

DWavRect::DWavRect(HDC dc, int x, int y, int id, const char* f)
    : DBitmapRect(dc, x, y, id, "WAV.BMP", 0, 0, 0), file(f ? f : "") {}

// The base constructor must run first, because the file name follows the bitmap's fields in the
// buffer.
DWavRect::DWavRect(DDataObject& buffer) : DBitmapRect(buffer) {
  if (!buffer.Get(file)) file.clear();
}

void DWavRect::Animate(HWND) {
  // SND_SYNC makes the call return only when the sound has ended, so the calling thread waits
  // here.
  if (!file.empty()) sndPlaySound(file.c_str(), SND_SYNC);
}

int DWavRect::PutInClipBuffer(DDataObject& buffer) {
  return DBitmapRect::PutInClipBuffer(buffer) && buffer.Put(file.c_str()) ? 1 : 0;
}

DAviRect::DAviRect(HDC dc, int x, int y, int id, const char* f)
    : DBitmapRect(dc, x, y, id, "AVI.BMP", 0, 0, 0), file(f ? f : "") {}

DAviRect::DAviRect(DDataObject& buffer) : DBitmapRect(buffer) {
  if (!buffer.Get(file)) file.clear();
}

// Opens the file to get a device id, then plays it under that id. With MCI_NOTIFY the play command
// returns at once and the owner window gets a message when playing ends. The device is closed here
// only if playing can't start, since closing it would stop a running video.
void DAviRect::Animate(HWND owner) {
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "AVIVideo";
  open.lpstrElementName = file.c_str();
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) != 0)
    return;
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(owner);
  if (mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) != 0) {
    CLog::Printf("Video: %s could not be played\n", file.c_str());
    mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, 0);
  }
}

int DAviRect::PutInClipBuffer(DDataObject& buffer) {
  return DBitmapRect::PutInClipBuffer(buffer) && buffer.Put(file.c_str()) ? 1 : 0;
}

DMediaRect::DMediaRect(HDC dc, int x, int y, int id, const char* f, const char* icon)
    : DBitmapRect(dc, x, y, id, icon, 0, 0, 0), file(f ? f : "") {}

DMediaRect::DMediaRect(DDataObject& buffer) : DBitmapRect(buffer) {
  if (!buffer.Get(file)) file.clear();
}

void DMediaRect::Animate(HWND) {
  if (file.empty()) return;
  std::string error;
  if (!pln::media::StartPlayer(file, &error)) CLog::Printf("Media player: %s\n", error.c_str());
}

int DMediaRect::PutInClipBuffer(DDataObject& buffer) {
  return DBitmapRect::PutInClipBuffer(buffer) && buffer.Put(file.c_str()) ? 1 : 0;
}

// ---- metafiles ----

namespace {
// Asks for the size first and then for the bytes. A null handle, a zero size or a short copy all
// give an empty vector, which the callers take as no metafile.
std::vector<BYTE> MetafileBits(HMETAFILE mf) {
  std::vector<BYTE> bytes;
  if (!mf) return bytes;
  UINT n = GetMetaFileBitsEx(mf, 0, nullptr);
  bytes.resize(n);
  if (n && GetMetaFileBitsEx(mf, n, bytes.data()) != n) bytes.clear();
  return bytes;
}

// Goes through the raw bytes to get a separate handle, so that the copy and the original can each
// delete their own.
HMETAFILE CopyOf(HMETAFILE mf) {
  std::vector<BYTE> bytes = MetafileBits(mf);
  return bytes.empty() ? nullptr : SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
}

int PlayRecord(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM) {
  PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
  // A non-zero result keeps EnumMetaFile going to the next record.
  return 1;
}

// A metafile record over 64 MB is no picture for a report.
constexpr long kMaxMetafile = 64L << 20;
}  // namespace

DMetafileRect::DMetafileRect(int x, int y, int w, int h) : DRect(x, y, 0, 0) {
  bounds = RECT{x, y, x + w, y - h};
}

DMetafileRect::DMetafileRect(const DMetafileRect& o) : DRect(o), hmf(CopyOf(o.hmf)), border(o.border) {}

DMetafileRect::DMetafileRect(DDataObject& buffer) : DRect(buffer) {
  long b = 0, n = 0;
  if (!buffer.Get(b) || !buffer.Get(n)) return;
  border = b ? 1 : 0;
  auto* bytes = dynamic_cast<DBuffer*>(&buffer);
  // The size comes from the buffer, so it is checked before memory is taken for it: it must be
  // positive, within the limit and, for a DBuffer, no more than the bytes left.
  if (n <= 0 || n > kMaxMetafile || (bytes && static_cast<unsigned long>(n) > bytes->GetBytesLeft())) return;
  std::vector<BYTE> data(static_cast<size_t>(n));
  if (buffer.GetBlob(data.data(), static_cast<unsigned>(n)))
    hmf = SetMetaFileBitsEx(static_cast<UINT>(n), data.data());
}

DMetafileRect::~DMetafileRect() {
  if (hmf) DeleteMetaFile(hmf);
}

// Takes ownership of the handle and deletes the one held before. Passing the handle already held
// must not delete it, hence the comparison.
void DMetafileRect::SetMetaFile(HMETAFILE metafile) {
  if (hmf && hmf != metafile) DeleteMetaFile(hmf);
  hmf = metafile;
}

void DMetafileRect::Draw(HDC dc) {
  if (hmf) {
    int saved = SaveDC(dc);
    // The corners are converted while the caller's mapping still holds, as LPtoDP uses the current
    // one. They then become the viewport: device corners (100,50) and (300,150) give origin
    // (100,50) and extent 200 by 100.
    POINT p[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    LPtoDP(dc, p, 2);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, p[1].x - p[0].x, p[1].y - p[0].y, nullptr);
    SetViewportOrgEx(dc, p[0].x, p[0].y, nullptr);
    EnumMetaFile(dc, hmf, PlayRecord, 0);
    RestoreDC(dc, saved);
  }
  // Drawn after RestoreDC, because the bounds are in the caller's logical units.
  if (border) {
    MoveToEx(dc, bounds.left, bounds.top, nullptr);
    LineTo(dc, bounds.right, bounds.top);
    LineTo(dc, bounds.right, bounds.bottom);
    LineTo(dc, bounds.left, bounds.bottom);
    LineTo(dc, bounds.left, bounds.top);
  }
}

int DMetafileRect::PutInClipBuffer(DDataObject& buffer) {
  std::vector<BYTE> bytes = MetafileBits(hmf);
  if (!DRect::PutInClipBuffer(buffer) || !buffer.Put(static_cast<long>(border)) ||
      !buffer.Put(static_cast<long>(bytes.size())))
    return 0;
  // Without a metafile the size written is 0 and no bytes follow; the buffer constructor then sets
  // no handle.
  return bytes.empty() || buffer.PutBlob(bytes.data(), static_cast<unsigned>(bytes.size())) ? 1 : 0;
}

DDiskMetafileRect::DDiskMetafileRect(int x, int y, int w, int h, const char* file)
    : DMetafileRect(x, y, w, h), fileName(file ? file : "") {
  SetMetaFile(GetMetaFileA(fileName.c_str()));
}

DDiskMetafileRect::DDiskMetafileRect(const DDiskMetafileRect& o) : DMetafileRect(o), fileName(o.fileName) {
  // Replaces the duplicate made by the base constructor with one read again from disk, and
  // SetMetaFile deletes that duplicate.
  SetMetaFile(GetMetaFileA(fileName.c_str()));
}

HMETAFILE DDiskMetafileRect::GetMetaFileA(const char* file) {
  if (!file || !*file) return nullptr;
  OFSTRUCT of{};
  HFILE f = OpenFile(file, &of, OF_READ);
  if (f == HFILE_ERROR) return nullptr;
  HMETAFILE result = nullptr;
  BYTE head[36];
  LONG fileSize = _llseek(f, 0, 2);
  // 36 bytes cover the size field in both layouts, as it ends at byte 10 of a header that starts
  // at 0 or 22.
  if (fileSize >= 36 && _llseek(f, 0, 0) == 0 && _lread(f, head, 36) == 36) {
    uint32_t key = head[0] | (head[1] << 8) | (head[2] << 16) | (static_cast<uint32_t>(head[3]) << 24);
    LONG start = key == 0x9AC6CDD7u ? 22 : 0;
    const BYTE* mh = head + start;
    // The size is stored in 16-bit words, lowest byte first: F4 01 00 00 is 500 words, or 1000
    // bytes. It is widened to 64 bits before doubling so that a huge count can't wrap round to a
    // small one.
    uint32_t words = mh[6] | (mh[7] << 8) | (mh[8] << 16) | (static_cast<uint32_t>(mh[9]) << 24);
    uint64_t length = static_cast<uint64_t>(words) * 2;
    // The size field must describe a metafile that fits in the file: at least its header, never past its end.
    if (length >= 18 && length <= static_cast<uint64_t>(fileSize - start)) {
      std::vector<BYTE> data(static_cast<size_t>(length));
      // Reading the head moved the file position, so it is set back to the metafile header, past
      // the 22 bytes if there are any.
      if (_llseek(f, start, 0) == start &&
          _lread(f, data.data(), static_cast<UINT>(length)) == static_cast<UINT>(length))
        result = SetMetaFileBitsEx(static_cast<UINT>(length), data.data());
    }
  }
  _lclose(f);
  return result;
}
