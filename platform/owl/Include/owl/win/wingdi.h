// Win32 GDI over QPainter: device contexts on images, window faces and printers; mapping modes; pens, brushes,
// fonts, bitmaps and regions; text, drawing with Win32's pixel rules, raster operations and device-independent
// bitmaps. Coordinates are converted to device pixels here, so a pen of width 0 is one device pixel at any mapping.
#pragma once

#include "owl/win/winuser.h"

typedef void* HGDIOBJ;
typedef struct HPEN__* HPEN;
typedef struct HPALETTE__* HPALETTE;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

#define LF_FACESIZE 32
struct LOGFONTA {
  LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;
struct LOGPEN { UINT lopnStyle; POINT lopnWidth; COLORREF lopnColor; };
struct LOGBRUSH { UINT lbStyle; COLORREF lbColor; ULONG_PTR lbHatch; };
struct BITMAP {
  LONG bmType, bmWidth, bmHeight, bmWidthBytes;
  WORD bmPlanes, bmBitsPixel;
  void* bmBits;
};
struct TEXTMETRICA {
  LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth, tmMaxCharWidth,
      tmWeight, tmOverhang, tmDigitizedAspectX, tmDigitizedAspectY;
  BYTE tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar, tmItalic, tmUnderlined, tmStruckOut, tmPitchAndFamily,
      tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;
struct RGBQUAD { BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved; };
struct RGBTRIPLE { BYTE rgbtBlue, rgbtGreen, rgbtRed; };
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth, biHeight;
  WORD biPlanes, biBitCount;
  DWORD biCompression, biSizeImage;
  LONG biXPelsPerMeter, biYPelsPerMeter;
  DWORD biClrUsed, biClrImportant;
};
struct BITMAPCOREHEADER { DWORD bcSize; WORD bcWidth, bcHeight, bcPlanes, bcBitCount; };
struct BITMAPINFO { BITMAPINFOHEADER bmiHeader; RGBQUAD bmiColors[1]; };
struct PALETTEENTRY { BYTE peRed, peGreen, peBlue, peFlags; };
struct LOGPALETTE { WORD palVersion, palNumEntries; PALETTEENTRY palPalEntry[1]; };
struct DOCINFOA { int cbSize; LPCSTR lpszDocName; LPCSTR lpszOutput; LPCSTR lpszDatatype; DWORD fwType; };

// A printer's settings for a device context (the printer fields; dmFields says which are set).
struct DEVMODEA {
  BYTE dmDeviceName[32];
  WORD dmSpecVersion, dmDriverVersion, dmSize, dmDriverExtra;
  DWORD dmFields;
  short dmOrientation, dmPaperSize, dmPaperLength, dmPaperWidth;  // lengths in tenths of a millimetre
  short dmScale, dmCopies, dmDefaultSource, dmPrintQuality;
  short dmColor, dmDuplex, dmYResolution, dmTTOption, dmCollate;
  BYTE dmFormName[32];
  WORD dmLogPixels;
  DWORD dmBitsPerPel, dmPelsWidth, dmPelsHeight, dmDisplayFlags, dmDisplayFrequency;
  DWORD dmICMMethod, dmICMIntent, dmMediaType, dmDitherType, dmReserved1, dmReserved2, dmPanningWidth,
      dmPanningHeight;
};
typedef DEVMODEA* LPDEVMODEA;
#define DM_SPECVERSION 0x0401
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_COPIES 0x00000100L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
typedef BOOL (*ABORTPROC)(HDC, int);

#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))
#define CLR_INVALID 0xFFFFFFFFu
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(-1))
#define GDI_ERROR 0xFFFFFFFFu

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define TRANSPARENT 1
#define OPAQUE 2
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_DELETESCANS COLORONCOLOR

#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_END_ELLIPSIS 0x8000

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define CBM_INIT 4

// GetDeviceCaps
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define RC_BITBLT 0x0001
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)

// Device contexts.
PLN_EXPORT HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
PLN_EXPORT BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
PLN_EXPORT HDC GetDC(HWND window);
PLN_EXPORT HDC GetWindowDC(HWND window);
PLN_EXPORT HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
PLN_EXPORT int ReleaseDC(HWND window, HDC dc);
PLN_EXPORT HDC CreateCompatibleDC(HDC dc);
PLN_EXPORT HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devmode);
// devmode: null or a DEVMODEA (orientation and paper of a printer; Letter portrait by default).
PLN_EXPORT HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devmode);
// A printer DC set to other paper or orientation, outside a page; the DC itself, null when it cannot be.
PLN_EXPORT HDC ResetDCA(HDC dc, const DEVMODEA* devmode);
PLN_EXPORT BOOL DeleteDC(HDC dc);
PLN_EXPORT int SaveDC(HDC dc);
PLN_EXPORT BOOL RestoreDC(HDC dc, int saved);
PLN_EXPORT int GetDeviceCaps(HDC dc, int index);
PLN_EXPORT HWND WindowFromDC(HDC dc);

// Coordinates.
PLN_EXPORT int SetMapMode(HDC dc, int mode);
PLN_EXPORT int GetMapMode(HDC dc);
PLN_EXPORT BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
PLN_EXPORT BOOL GetWindowOrgEx(HDC dc, LPPOINT org);
PLN_EXPORT BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old);
PLN_EXPORT BOOL GetWindowExtEx(HDC dc, SIZE* ext);
PLN_EXPORT BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
PLN_EXPORT BOOL GetViewportOrgEx(HDC dc, LPPOINT org);
PLN_EXPORT BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old);
PLN_EXPORT BOOL GetViewportExtEx(HDC dc, SIZE* ext);
PLN_EXPORT BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
PLN_EXPORT BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT old);
PLN_EXPORT BOOL DPtoLP(HDC dc, LPPOINT points, int count);
PLN_EXPORT BOOL LPtoDP(HDC dc, LPPOINT points, int count);

// Objects.
PLN_EXPORT HGDIOBJ GetStockObject(int index);
PLN_EXPORT HPEN CreatePen(int style, int width, COLORREF color);
PLN_EXPORT HPEN CreatePenIndirect(const LOGPEN* pen);
PLN_EXPORT HBRUSH CreateSolidBrush(COLORREF color);
PLN_EXPORT HBRUSH CreateHatchBrush(int hatch, COLORREF color);
PLN_EXPORT HBRUSH CreatePatternBrush(HBITMAP bitmap);
// The DIB (header, colour table and bits in one block) as the pattern, in its own colours.
PLN_EXPORT HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
PLN_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
PLN_EXPORT HFONT CreateFontIndirectA(const LOGFONTA* font);
PLN_EXPORT HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                             DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                             DWORD quality, DWORD pitchAndFamily, LPCSTR face);
PLN_EXPORT HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
PLN_EXPORT HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
PLN_EXPORT int GetObjectA(HGDIOBJ object, int size, void* buffer);
PLN_EXPORT DWORD GetObjectType(HGDIOBJ object);
PLN_EXPORT HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
PLN_EXPORT HGDIOBJ GetCurrentObject(HDC dc, UINT type);
PLN_EXPORT BOOL DeleteObject(HGDIOBJ object);
PLN_EXPORT BOOL UnrealizeObject(HGDIOBJ object);
PLN_EXPORT HPALETTE CreatePalette(const LOGPALETTE* palette);
PLN_EXPORT HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
PLN_EXPORT UINT RealizePalette(HDC dc);
PLN_EXPORT UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
PLN_EXPORT UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

// Attributes.
PLN_EXPORT COLORREF SetTextColor(HDC dc, COLORREF color);
PLN_EXPORT COLORREF GetTextColor(HDC dc);
PLN_EXPORT COLORREF SetBkColor(HDC dc, COLORREF color);
PLN_EXPORT COLORREF GetBkColor(HDC dc);
PLN_EXPORT int SetBkMode(HDC dc, int mode);
PLN_EXPORT int GetBkMode(HDC dc);
PLN_EXPORT UINT SetTextAlign(HDC dc, UINT align);
PLN_EXPORT UINT GetTextAlign(HDC dc);
PLN_EXPORT int SetROP2(HDC dc, int mode);
PLN_EXPORT int GetROP2(HDC dc);
PLN_EXPORT int SetPolyFillMode(HDC dc, int mode);
PLN_EXPORT int GetPolyFillMode(HDC dc);
PLN_EXPORT int SetStretchBltMode(HDC dc, int mode);
PLN_EXPORT int GetStretchBltMode(HDC dc);

// Text.
PLN_EXPORT BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
PLN_EXPORT BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                            const INT* dx);
PLN_EXPORT LONG TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int length, int tabCount, const INT* tabs,
                               int tabOrigin);
PLN_EXPORT int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
PLN_EXPORT BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
PLN_EXPORT BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int length, SIZE* size);
PLN_EXPORT DWORD GetTabbedTextExtentA(HDC dc, LPCSTR text, int length, int tabCount, const INT* tabs);
PLN_EXPORT BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
PLN_EXPORT int GetTextFaceA(HDC dc, int size, char* face);

// Drawing.
PLN_EXPORT BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
PLN_EXPORT BOOL LineTo(HDC dc, int x, int y);
PLN_EXPORT BOOL GetCurrentPositionEx(HDC dc, LPPOINT point);
PLN_EXPORT BOOL Polyline(HDC dc, const POINT* points, int count);
PLN_EXPORT BOOL Polygon(HDC dc, const POINT* points, int count);
PLN_EXPORT BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
PLN_EXPORT BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
PLN_EXPORT BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
PLN_EXPORT BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
PLN_EXPORT BOOL Arc(HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
PLN_EXPORT BOOL Pie(HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
PLN_EXPORT BOOL Chord(HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
PLN_EXPORT int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
PLN_EXPORT int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
PLN_EXPORT BOOL InvertRect(HDC dc, const RECT* rect);
PLN_EXPORT BOOL DrawFocusRect(HDC dc, const RECT* rect);
PLN_EXPORT BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
PLN_EXPORT BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker,
                           UINT flags);
PLN_EXPORT COLORREF GetPixel(HDC dc, int x, int y);
PLN_EXPORT COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
PLN_EXPORT BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
PLN_EXPORT BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
PLN_EXPORT BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                           DWORD rop);

// Regions and clipping.
PLN_EXPORT HRGN CreateRectRgn(int left, int top, int right, int bottom);
PLN_EXPORT HRGN CreateRectRgnIndirect(const RECT* rect);
PLN_EXPORT int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
PLN_EXPORT BOOL PtInRegion(HRGN region, int x, int y);
PLN_EXPORT int GetRgnBox(HRGN region, LPRECT box);
PLN_EXPORT int SelectClipRgn(HDC dc, HRGN region);
PLN_EXPORT int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
PLN_EXPORT int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
PLN_EXPORT int GetClipBox(HDC dc, LPRECT box);

// Device-independent bitmaps.
PLN_EXPORT HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset);
PLN_EXPORT HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                  const BITMAPINFO* info, UINT usage);
PLN_EXPORT int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
PLN_EXPORT int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                         UINT usage);
PLN_EXPORT int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT start,
                                 UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
PLN_EXPORT int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh,
                             const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
PLN_EXPORT HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);

// Printing.
PLN_EXPORT int StartDocA(HDC dc, const DOCINFOA* info);
PLN_EXPORT int StartPage(HDC dc);
PLN_EXPORT int EndPage(HDC dc);
PLN_EXPORT int EndDoc(HDC dc);
PLN_EXPORT int AbortDoc(HDC dc);
PLN_EXPORT int SetAbortProc(HDC dc, ABORTPROC proc);

namespace pln::gdi {
// The most pixels a bitmap from outside may hold: a legal page (8.5 by 14 inches) at 600 dots per inch, the
// largest page image a report prints, which also holds the largest screen (7680 by 4320).
constexpr int64_t kDibPixelBudget = int64_t{5100} * 8400;
// The most pixels run-length bits may declare for each of their bytes: a two-byte run gives at most 255
// pixels, so this is eight times the densest runs, room for the codes that end a line or skip ahead.
constexpr int64_t kDibPixelsPerRunByte = 1024;
// A bitmap of width by height pixels whose bits take dataBytes bytes is in proportion to them: within the
// pixel budget and, for run-length bits, at most kDibPixelsPerRunByte pixels a byte.
inline bool DibInProportion(int64_t width, int64_t height, uint64_t dataBytes, bool runLength) {
  if (width <= 0 || height <= 0 || width > kDibPixelBudget || height > kDibPixelBudget) return false;
  const int64_t pixels = width * height;
  if (pixels > kDibPixelBudget) return false;
  return !runLength || static_cast<uint64_t>(pixels) <= dataBytes * static_cast<uint64_t>(kDibPixelsPerRunByte);
}
// A packed DIB (header, colour table, bits) checked against its size and decoded; an empty result refuses it.
// Bits may be apart from the header (bits/bitsSize) or follow the colour table (bits null).
PLN_EXPORT bool DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, void* image);
// A bitmap's picture as a QImage (image points to one); false for a handle that is no bitmap.
PLN_EXPORT bool BitmapImage(HBITMAP bitmap, void* image);
// A bitmap's picture written as a PNG file; false for a handle that is no bitmap or a file not written.
PLN_EXPORT bool SaveBitmapPng(HBITMAP bitmap, const char* pngPath);
// The Qt font for a font handle (font points to a QFont), for controls given WM_SETFONT.
PLN_EXPORT bool QtFont(HFONT handle, void* font);
// The headless printer's pages of the last document on a printer DC, as PNG files written to a folder.
PLN_EXPORT int HeadlessPageCount();
PLN_EXPORT bool SaveHeadlessPage(int page, const char* pngPath);
}  // namespace pln::gdi

// Windows metafiles: our own reader and player.
typedef struct HMETAFILE__* HMETAFILE;
// Records sit on 2-byte boundaries in a metafile, as in its file layout.
#pragma pack(push, 2)
struct METARECORD { DWORD rdSize; WORD rdFunction; WORD rdParm[1]; };
#pragma pack(pop)
struct HANDLETABLE { HGDIOBJ objectHandle[1]; };
typedef int (*MFENUMPROC)(HDC, HANDLETABLE*, METARECORD*, int, LPARAM);
PLN_EXPORT HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
PLN_EXPORT HMETAFILE GetMetaFileA(LPCSTR fileName);
PLN_EXPORT UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* data);
PLN_EXPORT BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
PLN_EXPORT BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data);
PLN_EXPORT BOOL PlayMetaFileRecord(HDC dc, HANDLETABLE* handles, METARECORD* record, UINT objects);
PLN_EXPORT BOOL DeleteMetaFile(HMETAFILE metafile);

namespace pln::gdi {
// A placeable metafile (the 22-byte header with key 0x9AC6CDD7, then the metafile): checked, its frame in
// logical units and units per inch; null when the data is cut, forged or no metafile.
PLN_EXPORT HMETAFILE ReadPlaceableMetafile(const uint8_t* data, size_t size, RECT* frame, int* unitsPerInch);
// Plays a metafile into a rectangle of the DC (logical units): its frame maps onto the rectangle.
PLN_EXPORT BOOL PlayMetafileInRect(HDC dc, HMETAFILE metafile, const RECT& frame, const RECT& target);
}  // namespace pln::gdi
