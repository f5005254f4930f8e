// Picture items: a bitmap from the image cache (DBitmapRect), sound, video and media items that show an icon
// and play a file when clicked (DWavRect, DAviRect, DMediaRect), and metafile items (DMetafileRect, and
// DDiskMetafileRect reading its picture from a file).
#pragma once

#include <string>

#include "DRect.h"

class PLN_EXPORT DBitmapRect : public DRect {
 public:
  // Width or height 0: the image's proportions (both 0: its pixel size on dc). A lazy item with both given
  // takes only its size and loads the image when first drawn.
  DBitmapRect(HDC dc, int x, int y, int id, const char* name, int width, int height, int lazy);
  DBitmapRect(const DBitmapRect& other);
  // The record: base, width (long), height (long), name (string); the image comes from the cache by name.
  explicit DBitmapRect(DDataObject& buffer);

  int isA() const override { return kBitmapRect; }
  DRect* Clone() const override { return new DBitmapRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  // Shows the named image from now on in the same rectangle (when the cache has it).
  RECT* Update(HDC dc, char* name) override;
  void Sleep() override;
  int PutInClipBuffer(DDataObject& buffer) override;

  const BITMAPINFO* GetDib() const { return dib; }
  int GetImageWidth() const { return imageWidth; }
  int GetImageHeight() const { return imageHeight; }
  bool IsLazy() const { return lazy != 0; }
  bool IsAsleep() const { return asleep != 0; }
  const std::string& GetName() const { return name; }

 protected:
  // Takes the named image from the cache; false (and nothing changed) when it is not there.
  bool load(const std::string& imageName);

  const BITMAPINFO* dib = nullptr;
  const BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  std::string name;
  // The image Update set: what a lazy item reloads after Sleep.
  std::string shown;
  int lazy = 0;
  int asleep = 1;
};

class PLN_EXPORT DWavRect : public DBitmapRect {
 public:
  DWavRect(HDC dc, int x, int y, int id, const char* file);
  DWavRect(const DWavRect& other) = default;
  explicit DWavRect(DDataObject& buffer);
  int isA() const override { return kWavRect; }
  DRect* Clone() const override { return new DWavRect(*this); }
  // Plays the file and returns when it has ended.
  void Animate(HWND owner) override;
  int PutInClipBuffer(DDataObject& buffer) override;
  const std::string& GetFile() const { return file; }

 private:
  std::string file;
};

class PLN_EXPORT DAviRect : public DBitmapRect {
 public:
  DAviRect(HDC dc, int x, int y, int id, const char* file);
  DAviRect(const DAviRect& other) = default;
  explicit DAviRect(DDataObject& buffer);
  int isA() const override { return kAviRect; }
  DRect* Clone() const override { return new DAviRect(*this); }
  // Opens the video device on the file and plays it, the end notified to owner (MM_MCINOTIFY).
  void Animate(HWND owner) override;
  int PutInClipBuffer(DDataObject& buffer) override;
  const std::string& GetFile() const { return file; }

 private:
  std::string file;
};

class PLN_EXPORT DMediaRect : public DBitmapRect {
 public:
  DMediaRect(HDC dc, int x, int y, int id, const char* file, const char* icon);
  DMediaRect(const DMediaRect& other) = default;
  explicit DMediaRect(DDataObject& buffer);
  int isA() const override { return kMediaRect; }
  DRect* Clone() const override { return new DMediaRect(*this); }
  // Starts the media player on the file and returns at once; a player that cannot start is logged.
  void Animate(HWND owner) override;
  int PutInClipBuffer(DDataObject& buffer) override;
  const std::string& GetFile() const { return file; }

 private:
  std::string file;
};

typedef struct HMETAFILE__* HMETAFILE;

class PLN_EXPORT DMetafileRect : public DRect {
 public:
  // Bounds (x, y, x + w, y - h); no metafile, no border.
  DMetafileRect(int x, int y, int w, int h);
  // A copy has the picture too (its own metafile made from the same records) and the border.
  DMetafileRect(const DMetafileRect& other);
  // The record: base, border (long), the metafile's records (a blob: length, bytes).
  explicit DMetafileRect(DDataObject& buffer);
  ~DMetafileRect() override;

  DRect* Clone() const override { return new DMetafileRect(*this); }
  int ClipKind() const override { return kMetafileRect; }
  void Draw(HDC dc) override;
  using DRect::Draw;
  int PutInClipBuffer(DDataObject& buffer) override;
  void SetBorder(int on) { border = on; }
  HMETAFILE GetMetaFile() const { return hmf; }

 protected:
  // Takes ownership; the previous metafile is deleted.
  void SetMetaFile(HMETAFILE metafile);

  HMETAFILE hmf = nullptr;
  int border = 0;
};

class PLN_EXPORT DDiskMetafileRect : public DMetafileRect {
 public:
  DDiskMetafileRect(int x, int y, int w, int h, const char* file);
  DDiskMetafileRect(const DDiskMetafileRect& other);
  DRect* Clone() const override { return new DDiskMetafileRect(*this); }

  // A metafile file, placeable (from byte 22) or plain (from byte 0), whose size field is checked against the
  // file; null when it cannot be read whole.
  static HMETAFILE GetMetaFileA(const char* file);
  const std::string& GetFileName() const { return fileName; }

 private:
  std::string fileName;
};
