// Text items: a run of text on one line (DTextRect), a centred heading with a rule under it (DBannerRect) and
// a block of lines drawn with DrawText flags (DColumnRect). Fonts come from the shared DGdi table by font id.
#pragma once

#include <string>

#include "DRect.h"

class PLN_EXPORT DTextRect : public DRect {
 public:
  // Measured on dc: the text's extent, the font's height, its decimal point and baseline.
  DTextRect(HDC dc, int x, int y, int id, long data, const char* text, unsigned long font, unsigned long color,
            int shadow);
  DTextRect(const DTextRect& other);
  explicit DTextRect(DDataObject& buffer);

  int isA() const override { return kTextRect; }
  DRect* Clone() const override { return new DTextRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  RECT* Update(HDC dc, char* text) override;
  // Moves the measured decimal point with the text.
  void Offset(int dx, int dy) override;
  int GetDecimalPoint(HDC dc) override;
  int GetBaseline(HDC dc) override;
  int PutInClipBuffer(DDataObject& buffer) override;

  const char* GetText() const { return text.c_str(); }
  unsigned long GetFontId() const { return fontId; }
  COLORREF GetColor() const { return color; }
  int GetShadow() const { return shadow; }
  // The shadow's offset for a font height: height x 0.05 + 10.
  static int ShadowOffset(int fontHeight) { return static_cast<int>(fontHeight * 0.05 + 10); }

 private:
  // Selects the font into dc; the previous font, to be selected back.
  HGDIOBJ selectFont(HDC dc);
  int measureDecimal(HDC dc) const;

  std::string text;
  int length = 0;
  unsigned long fontId = 0;
  HFONT hfont = nullptr;
  COLORREF color = 0;
  int decimalX = 0;
  int baseline = 0;
  int shadow = 0;
};

class PLN_EXPORT DBannerRect : public DRect {
 public:
  DBannerRect(HDC dc, int x, int y, int id, long data, const char* text, unsigned long font, HPEN pen,
              unsigned long color);
  DBannerRect(const DBannerRect& other);
  explicit DBannerRect(DDataObject& buffer);

  int isA() const override { return kBannerRect; }
  DRect* Clone() const override { return new DBannerRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  int PutInClipBuffer(DDataObject& buffer) override;
  // Sets the left and right edges (the page model stretches a banner over its columns).
  virtual void PlaceBanner(int left, int right);

  const char* GetText() const { return text.c_str(); }
  int GetLineHeight() const { return lineHeight; }
  HPEN GetPen() const { return pen; }
  unsigned long GetFontId() const { return fontId; }

 private:
  std::string text;
  int length = 0;
  unsigned long fontId = 0;
  HFONT hfont = nullptr;
  HPEN pen = nullptr;
  COLORREF color = 0;
  int lineHeight = 0;
};

class PLN_EXPORT DColumnRect : public DRect {
 public:
  DColumnRect(HDC dc, int x, int y, int id, long data, const char* text, unsigned long font, unsigned format,
              unsigned long color, double spacing);
  DColumnRect(const DColumnRect& other);
  explicit DColumnRect(DDataObject& buffer);

  int isA() const override { return kColumnRect; }
  DRect* Clone() const override { return new DColumnRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  int PutInClipBuffer(DDataObject& buffer) override;

  const char* GetText() const { return text.c_str(); }
  int GetLineStep() const { return lineStep; }
  double GetSpacing() const { return spacing; }
  unsigned GetFormat() const { return format; }
  unsigned long GetFontId() const { return fontId; }

 private:
  int lineStep = 0;
  double spacing = 1.0;
  std::string text;
  int length = 0;
  unsigned long fontId = 0;
  HFONT hfont = nullptr;
  COLORREF color = 0;
  unsigned format = 0;
};
