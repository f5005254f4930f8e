// The target of the report language: one virtual operation per page-description command. This base keeps the
// text attributes common to every kind of report and owns the macro kernel; almost every command does nothing
// or answers 0 here, so a report kind implements only what it can render (the page model lays out pages, the
// text report collects text). Beep, Message and Play act in every report.
#pragma once

#include <string>

#include "win32.h"

#if __has_include("owl/win/winuser.h")
#include "owl/win/winuser.h"
#else
typedef DWORD COLORREF;
struct POINT {
  LONG x, y;
};
#endif

typedef struct HDC__* HDC;
typedef struct HPEN__* HPEN;
typedef struct HBRUSH__* HBRUSH;

class DDataManager;
class DDataObject;
class DMacroKernel;
class DCellRect;
class DGdi;

class PLN_EXPORT DReport {
 public:
  explicit DReport(DDataManager* dataManager);
  DReport(const DReport&) = delete;
  DReport& operator=(const DReport&) = delete;
  virtual ~DReport();

  virtual const char* Plug();
  virtual int Initialize(HDC dc);
  virtual int Id(int id);
  virtual int NewLine();
  virtual int Metric();
  virtual int Twips();
  virtual int Inches();
  virtual int SetTab(int type, double x);
  virtual int DelTab(double x);
  virtual int Tab();
  virtual int ClearTabs();
  virtual int ClearAll();
  virtual int SetIndent(double x);
  virtual int Indent();
  virtual int StartParagraph();
  virtual int EndParagraph();
  virtual int Eol();
  virtual int Aw();
  virtual int Al();
  virtual int Ac();
  virtual int Ar();
  virtual int As();
  virtual int Pagination(int on);
  virtual int Margin(double left, double right, double top, double bottom);
  virtual int Mb(double x);
  virtual int Ml(double x);
  virtual int Mr(double x);
  virtual int Mt(double x);
  virtual int SetOrigin(POINT origin);
  virtual int GetOrigin(POINT& origin);
  virtual int BColor(unsigned long color);
  virtual int FColor(unsigned long color);
  virtual unsigned long GetFColor();
  virtual unsigned long Font(const char* face, int points, int escapement);
  virtual unsigned long GetFont();
  virtual int F(unsigned long id);
  virtual int Bold(int on);
  virtual int Italic(int on);
  virtual int ULine(int on);
  virtual int Shadow(int on);
  virtual int SetSpacingLines(double factor);
  virtual double GetSpacingLines();
  virtual HPEN CreatePen(int style, double width, unsigned long color);
  virtual HPEN GetPen();
  virtual int SetPen(HPEN pen);
  virtual HBRUSH CreateBrush(unsigned style, unsigned long color, int hatch);
  virtual HBRUSH GetBrush();
  virtual int SetBrush(HBRUSH brush);
  virtual int GoPage(int page);
  virtual int GoXY(double x, double y);
  virtual int Go(double dx, double dy);
  virtual int Home();
  virtual int NumPages();
  virtual int PageNum();
  virtual double XPos();
  virtual double YPos();
  virtual int Page();
  virtual int PageSize(double width, double height, int orientation);
  // MessageBeep (MB_OK).
  virtual int Beep();
  // A message box with no owner and an OK button.
  virtual int Message(const char* text, const char* caption);
  virtual int Text(const char* text, int id, long data);
  virtual int CenterText(const char* text, int id, long data);
  // Plays the sound file and waits for its end.
  virtual int Play(const char* name);
  virtual DCellRect* CellBegin(double width, double height, int shape, HPEN pen, HBRUSH brush, int id);
  virtual int CellEnd();
  virtual int CellArrow(DCellRect* from, DCellRect* to, int id);
  virtual int LineTo(double x, double y, int id);
  virtual int ArrowTo(double x, double y, int id);
  virtual int Rect(double width, double height, int id);
  virtual int Diamond(double width, double height, int id);
  virtual int RoundRect(double width, double height, double cornerWidth, double cornerHeight, int id);
  virtual int Ellipse(double rx, double ry, int id);
  virtual int Arc(double rx, double ry, double from, double to, int id);
  virtual int Wavfile(const char* name, int id);
  virtual int Avifile(const char* name, int id);
  virtual int MediaPlayer(const char* name, const char* icon, int id);
  virtual int Icon(const char* name, int id);
  virtual int Metafile(const char* name, double width, double height);
  virtual int Bitmap(const char* name, double width, double height, int id, int lazy);
  virtual int Legend(const char* a, const char* b, const char* c);
  virtual int LineGraph(int points, DDataObject& a, DDataObject& b, DDataObject& c);
  virtual int Column(HDC dc, const char* text, int id, long data, int format, int banner);
  virtual int ColHead(HDC dc, char* text, int id, long data, int banner);
  virtual int Banner(HDC dc, char* text, int id, long data);
  virtual int PlaceBanners();
  // The name of the template the kernel compiled last; "" without a kernel.
  virtual const char* GetProfile();
  // Compiles the named template when the name differs (ignoring case) from the last one; "" deletes the
  // kernel.
  virtual int Compile(const char* name);
  // Compiles text held in memory as text with embedded macros.
  virtual int PlugCompile(const char* source, unsigned length);
  virtual int Build(HDC dc, int printing);
  virtual int NotRebuildToPrint(int on);
  virtual int IsNotRebuiltToPrint();
  virtual int HSCALES_TO_MAPMODE(double x);
  virtual int VSCALES_TO_MAPMODE(double y);
  virtual DGdi* GetGdi();
  virtual int SetCurrentDC(HDC dc);
  virtual int TurtleBack(double distance);
  virtual int TurtleForward(double distance);
  virtual int TurtleLeft(int degrees);
  virtual int TurtleRight(int degrees);
  virtual int TurtlePenDown();
  virtual int TurtlePenUp();
  virtual int TurtleSetHeading(int degrees);
  virtual int TurtleTowards(double x, double y);
  virtual int GetNumberOfLines(double height);
  virtual int IsEncrypted();

  operator const char*() { return Plug(); }
  DMacroKernel* GetKernel() const { return kernel; }
  DDataManager* GetDataManager() const { return dataManager; }

 protected:
  // The kernel, made on first use over the data manager.
  DMacroKernel* EnsureKernel();

  DDataManager* dataManager;
  int nextId = 0;
  COLORREF foreColor = 0;
  COLORREF backColor = 0xFFFFFF;
  int bold = 0;
  int underline = 0;
  int italic = 0;
  int shadow = 0;
  int notRebuiltToPrint = 0;
  int encrypted = 0;
  DMacroKernel* kernel = nullptr;
};
