// The page model: a report laid out as pages of report items in twips (x to the right from the page's left
// edge, y upwards with the page's top at 0). Templates place items at a cursor in their own units (inches,
// centimetres or points, measured from an origin); lines are aligned on a common baseline and justified, text
// wraps at the right margin, tab stops cut a line into segments, paragraphs are kept together across automatic
// page breaks, cells frame their contents, banners stretch over their columns and a turtle draws by heading.
// Items are measured once, on the report's device context, when they are made.
#pragma once

#include "DRectArray.h"
#include "DReport.h"

class DBannerRect;
class DTextRect;

class PLN_EXPORT DRectReport : public DReport {
 public:
  static constexpr int kTabs = 16;
  static constexpr int kBanners = 8;

  explicit DRectReport(DDataManager* dataManager);
  ~DRectReport() override;

  // Life cycle: Compile (when the template changed), Initialize (dc), Build (dc, printing), InitAnnotations.
  const char* Plug() override;
  int Initialize(HDC dc) override;
  int Build(HDC dc, int printing) override;
  virtual int AdjustPageSize();
  virtual int InitAnnotations();
  // Maps dc to show the page at percent % of its natural size; unless exact, one device pixel covers a whole
  // number of logical units once 6 or more units fall on a pixel.
  virtual int SetupDC(HDC dc, double percent, int exact);
  virtual void GetReportPageSize(double& width, double& height);
  int SetCurrentDC(HDC dc) override;
  DGdi* GetGdi() override { return gdi; }

  // Units and conversions, truncating toward zero.
  int Metric() override;
  int Twips() override;
  int Inches() override;
  virtual int WIDTH_TO_MAPMODE(double w);
  virtual int HEIGHT_TO_MAPMODE(double h);
  int HSCALES_TO_MAPMODE(double x) override;
  int VSCALES_TO_MAPMODE(double y) override;
  virtual double HMAPMODE_TO_SCALES(int x);
  virtual double VMAPMODE_TO_SCALES(int y);
  int LogPageWidth() const { return static_cast<int>(logUnitsX * pageWidth); }
  int LogPageHeight() const { return static_cast<int>(logUnitsY * pageHeight); }

  // Page commands.
  int Pagination(int on) override;
  int Margin(double left, double right, double top, double bottom) override;
  int Ml(double x) override;
  int Mr(double x) override;
  int Mt(double x) override;
  int Mb(double x) override;
  virtual int SetMarginsDirect(int left, int top, int right, int bottom);
  int SetOrigin(POINT origin) override;
  int GetOrigin(POINT& origin) override;
  int GoXY(double x, double y) override;
  int Go(double dx, double dy) override;
  int Home() override;
  double XPos() override;
  double YPos() override;
  int Page() override;
  int GoPage(int page) override;
  int NumPages() override;
  int PageNum() override;
  int PageSize(double width, double height, int orientation) override;
  int ClearAll() override;

  // Lines, justification, tabs and paragraphs.
  int NewLine() override;
  int Eol() override;
  int Al() override;
  int Ac() override;
  int Ar() override;
  int As() override;
  int Aw() override;
  int SetIndent(double x) override;
  int Indent() override;
  int StartParagraph() override;
  int EndParagraph() override;
  int SetTab(int type, double x) override;
  int DelTab(double x) override;
  int ClearTabs() override;
  int Tab() override;

  // Fonts, pens and brushes.
  unsigned long Font(const char* face, int points, int escapement) override;
  int F(unsigned long id) override;
  virtual int ApplyFont(unsigned long id);
  int Fs() { return ApplyFont(0); }
  int Fn() { return ApplyFont(1); }
  int Fl() { return ApplyFont(2); }
  int Fg() { return ApplyFont(3); }
  unsigned long GetFont() override { return font; }
  int SetSpacingLines(double factor) override;
  double GetSpacingLines() override { return spacing; }
  HPEN CreatePen(int style, double width, unsigned long color) override;
  HPEN GetPen() override { return pen; }
  virtual HPEN GetPen(int index);
  int SetPen(HPEN p) override;
  HBRUSH CreateBrush(unsigned style, unsigned long color, int hatch) override;
  HBRUSH GetBrush() override { return brush; }
  int SetBrush(HBRUSH b) override;

  // Items.
  int Text(const char* text, int id, long data) override;
  int CenterText(const char* text, int id, long data) override;
  int Column(HDC dc, const char* text, int id, long data, int format, int banner) override;
  int ColHead(HDC dc, char* text, int id, long data, int banner) override;
  int Banner(HDC dc, char* text, int id, long data) override;
  int PlaceBanners() override;
  int Bitmap(const char* name, double width, double height, int id, int lazy) override;
  int Wavfile(const char* name, int id) override;
  int Avifile(const char* name, int id) override;
  int MediaPlayer(const char* name, const char* icon, int id) override;
  int Metafile(const char* name, double width, double height) override;
  int Rect(double width, double height, int id) override;
  int Diamond(double width, double height, int id) override;
  int RoundRect(double width, double height, double cornerWidth, double cornerHeight, int id) override;
  int Ellipse(double rx, double ry, int id) override;
  int Arc(double rx, double ry, double from, double to, int id) override;
  int LineTo(double x, double y, int id) override;
  int ArrowTo(double x, double y, int id) override;
  int Legend(const char* a, const char* b, const char* c) override;
  int LineGraph(int points, DDataObject& a, DDataObject& b, DDataObject& c) override;
  int GetNumberOfLines(double height) override;

  // Cells.
  DCellRect* CellBegin(double width, double height, int shape, HPEN pen, HBRUSH brush, int id) override;
  int CellEnd() override;
  int CellArrow(DCellRect* from, DCellRect* to, int id) override;

  // Turtle drawing.
  int TurtlePenDown() override;
  int TurtlePenUp() override;
  int TurtleSetHeading(int degrees) override;
  int TurtleLeft(int degrees) override;
  int TurtleRight(int degrees) override;
  int TurtleForward(double distance) override;
  int TurtleBack(double distance) override;
  int TurtleTowards(double x, double y) override;

  // Hooks kept for the window side.
  virtual int SetupFonts(HWND) { return 0; }
  virtual int SetupFontsToPrint(HDC) { return 0; }
  virtual int PutAnnotationsInClipBuffer(DDataObject&) { return 1; }
  virtual int GetAnnotationsFromClipBuffer(DDataObject&) { return 1; }

  DPagedRect* GetPages() { return pages; }
  DAnnotations* GetAnnotations() { return annotations; }
  HDC GetDC() const { return dc; }
  POINT GetCursor() const { return cursor; }
  RECT GetLayout() const { return layout; }
  RECT GetMargins() const { return margins; }
  int GetJustify() const { return justify; }
  int GetTabCount() const { return tabCount; }
  int GetTabPos(int i) const { return tabPos[i]; }
  int GetLastTab() const { return lastTab; }
  int GetHeading() const { return heading; }
  int GetNextId() const { return nextId; }
  int GetLineHeight() const { return lineHeight; }
  int GetFontHeight() const { return fontHeight; }
  int GetOrientation() const { return orientation; }

 protected:
  virtual int ApplyMargins();
  virtual int FinishCurrentLine();
  virtual int StartNextLineFromNextRect();
  virtual int NextLine();
  virtual int AddRect(DRect* item);
  virtual int AddRectNotMoveCursor(DRect* item);
  virtual int SplitTextRect(DTextRect* item);
  virtual int ApplyJustify();
  virtual int ApplyTurtleDirection(int degrees);
  virtual int MoveToNextPage();

 private:
  void resetState();
  // The hit id of a new item: id, or nextId when id is 0; nextId is used up.
  int takeId(int id);
  // The current font with the report's style bits.
  unsigned long styledFont();
  int setJustify(int mode);
  void newPage();
  void bannerColumn(DRect* item, int banner);
  int turtleMove(double x, double y);

  DPagedRect* pages;
  DAnnotations* annotations;
  double pageWidth = 8.5;
  double pageHeight = 11.0;
  int orientation = 0;
  int logUnitsX = 1440;
  int logUnitsY = 1440;
  DGdi* gdi;
  int tabPos[kTabs] = {};
  int tabType[kTabs] = {};
  int tabCount = 0;
  int lastTab = 0;
  DBannerRect* banners[kBanners] = {};
  int bannerCount = 0;
  DRect* bannerFirstCol[kBanners] = {};
  DRect* bannerLastCol[kBanners] = {};
  POINT cursor{0, 0};
  int fontHeight = 0;
  double spacing = 1.0;
  unsigned long font = 1;
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  int lineHeight = 0;
  int justify = 1;
  int savedJustify = 0;
  RECT layout{720, -720, 12240, -15840};
  RECT margins{720, -720, 12240, -15840};
  int paragraphStart = 0;
  HDC dc = nullptr;
  int inParagraph = 0;
  int indent = 0;
  int lineStart = 0;
  double unitsPerInch = 1.0;
  int turtleDown = 0;
  int heading = 0;
  int inCell = 0;
  int cellEnd = 0;
  int cellPage = 0;
  POINT origin{0, 0};
  int lineStartFollows = 0;
  int pagination = 0;
};
