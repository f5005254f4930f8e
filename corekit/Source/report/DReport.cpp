/*
 * Gives reports a common base: it owns the macro kernel that holds compiled source, keeps a few
 * drawing settings, and answers layout and drawing calls with neutral results. Compile and
 * PlugCompile create the kernel on first need and copy its encrypted flag. The setters for id,
 * colours and styles store their value and return 1, while the empty operations return 0, nullptr
 * or, for line spacing, 1.0. Nothing here lays out a page or runs the compiled code, so a derived
 * class such as DTextReport supplies Build, Plug and the output calls it needs.
 */
#include "DReport.h"

#include <strings.h>

#include "DKERNEL.h"
#include "win32/sound_text.h"

DReport::DReport(DDataManager* dataManager) : dataManager(dataManager) {}

DReport::~DReport() { delete kernel; }

// Creates the kernel on first use and returns the same one until Compile drops it, so callers can
// use the kernel member directly after this call.
DMacroKernel* DReport::EnsureKernel() {
  if (!kernel) kernel = new DMacroKernel(dataManager);
  return kernel;
}

const char* DReport::Plug() { return nullptr; }

// Puts the colours back to black on white and switches off the styles and the print flag. The
// kernel and the encrypted flag are left alone, so a compiled report survives this call.
int DReport::Initialize(HDC) {
  nextId = 0;
  foreColor = 0;
  backColor = 0xFFFFFF;
  bold = underline = italic = shadow = 0;
  notRebuiltToPrint = 0;
  return 0;
}

int DReport::Id(int id) {
  nextId = id;
  return 1;
}

int DReport::NewLine() { return 0; }
int DReport::Metric() { return 0; }
int DReport::Twips() { return 0; }
int DReport::Inches() { return 0; }
int DReport::SetTab(int, double) { return 0; }
int DReport::DelTab(double) { return 0; }
int DReport::Tab() { return 0; }
int DReport::ClearTabs() { return 0; }
int DReport::ClearAll() {
  notRebuiltToPrint = 0;
  return 0;
}
int DReport::SetIndent(double) { return 0; }
int DReport::Indent() { return 0; }
int DReport::StartParagraph() { return 0; }
int DReport::EndParagraph() { return 0; }
int DReport::Eol() { return 0; }
int DReport::Aw() { return 0; }
int DReport::Al() { return 0; }
int DReport::Ac() { return 0; }
int DReport::Ar() { return 0; }
int DReport::As() { return 0; }
int DReport::Pagination(int) { return 0; }
int DReport::Margin(double, double, double, double) { return 0; }
int DReport::Mb(double) { return 0; }
int DReport::Ml(double) { return 0; }
int DReport::Mr(double) { return 0; }
int DReport::Mt(double) { return 0; }
int DReport::SetOrigin(POINT) { return 0; }
// Sets both coordinates to 0 so that the caller's point holds defined values.
int DReport::GetOrigin(POINT& origin) {
  origin.x = origin.y = 0;
  return 0;
}
int DReport::BColor(unsigned long color) {
  backColor = static_cast<COLORREF>(color);
  return 1;
}
int DReport::FColor(unsigned long color) {
  foreColor = static_cast<COLORREF>(color);
  return 1;
}
unsigned long DReport::GetFColor() { return foreColor; }
unsigned long DReport::Font(const char*, int, int) { return 0; }
unsigned long DReport::GetFont() { return 0; }
int DReport::F(unsigned long) { return 0; }
int DReport::Bold(int on) {
  bold = on;
  return 1;
}
int DReport::Italic(int on) {
  italic = on;
  return 1;
}
int DReport::ULine(int on) {
  underline = on;
  return 1;
}
int DReport::Shadow(int on) {
  shadow = on;
  return 1;
}
int DReport::SetSpacingLines(double) { return 0; }
double DReport::GetSpacingLines() { return 1.0; }
HPEN DReport::CreatePen(int, double, unsigned long) { return nullptr; }
HPEN DReport::GetPen() { return nullptr; }
int DReport::SetPen(HPEN) { return 0; }
HBRUSH DReport::CreateBrush(unsigned, unsigned long, int) { return nullptr; }
HBRUSH DReport::GetBrush() { return nullptr; }
int DReport::SetBrush(HBRUSH) { return 0; }
int DReport::GoPage(int) { return 0; }
int DReport::GoXY(double, double) { return 0; }
int DReport::Go(double, double) { return 0; }
int DReport::Home() { return 0; }
int DReport::NumPages() { return 0; }
int DReport::PageNum() { return 0; }
double DReport::XPos() { return 0; }
double DReport::YPos() { return 0; }
int DReport::Page() { return 0; }
int DReport::PageSize(double, double, int) { return 0; }
int DReport::Beep() { return MessageBeep(MB_OK); }
int DReport::Message(const char* text, const char* caption) {
  return MessageBoxExA(nullptr, text, caption, MB_OK, 0);
}
int DReport::Text(const char*, int, long) { return 0; }
int DReport::CenterText(const char*, int, long) { return 0; }
int DReport::Play(const char* name) { return sndPlaySound(name, SND_SYNC); }
DCellRect* DReport::CellBegin(double, double, int, HPEN, HBRUSH, int) { return nullptr; }
int DReport::CellEnd() { return 0; }
int DReport::CellArrow(DCellRect*, DCellRect*, int) { return 0; }
int DReport::LineTo(double, double, int) { return 0; }
int DReport::ArrowTo(double, double, int) { return 0; }
int DReport::Rect(double, double, int) { return 0; }
int DReport::Diamond(double, double, int) { return 0; }
int DReport::RoundRect(double, double, double, double, int) { return 0; }
int DReport::Ellipse(double, double, int) { return 0; }
int DReport::Arc(double, double, double, double, int) { return 0; }
int DReport::Wavfile(const char*, int) { return 0; }
int DReport::Avifile(const char*, int) { return 0; }
int DReport::MediaPlayer(const char*, const char*, int) { return 0; }
int DReport::Icon(const char*, int) { return 0; }
int DReport::Metafile(const char*, double, double) { return 0; }
int DReport::Bitmap(const char*, double, double, int, int) { return 0; }
int DReport::Legend(const char*, const char*, const char*) { return 0; }
int DReport::LineGraph(int, DDataObject&, DDataObject&, DDataObject&) { return 0; }
int DReport::Column(HDC, const char*, int, long, int, int) { return 0; }
int DReport::ColHead(HDC, char*, int, long, int) { return 0; }
int DReport::Banner(HDC, char*, int, long) { return 0; }
int DReport::PlaceBanners() { return 0; }

// With no kernel the result is an empty string and not nullptr, which lets Compile pass it
// straight to strcasecmp.
const char* DReport::GetProfile() { return kernel ? kernel->GetProfile() : ""; }

// Loads a report by name, or unloads the current one when the name is null or empty. Unloading
// counts as success and returns 1.
int DReport::Compile(const char* name) {
  if (!name || !*name) {
    delete kernel;
    // Clearing the pointer keeps the destructor from deleting the kernel again and makes
    // EnsureKernel build a new one next time.
    kernel = nullptr;
    encrypted = 0;
    return 1;
  }
  // A name that matches the loaded profile, ignoring case, is not compiled again: if GetProfile
  // gives "sales", then "SALES" returns 1 at once. To reload changed source under the same name,
  // call this with an empty name first.
  if (strcasecmp(name, GetProfile()) == 0) return 1;
  int result = EnsureKernel()->Compile(name);
  // The flag is read back even when result reports a failure.
  encrypted = kernel->IsEncrypted();
  return result;
}

// Compiles source held in memory. No name is compared, so each call compiles afresh, reusing the
// kernel if there is one.
int DReport::PlugCompile(const char* source, unsigned length) {
  int result = EnsureKernel()->Compile(source, length);
  encrypted = kernel->IsEncrypted();
  return result;
}

int DReport::Build(HDC, int) { return 0; }
// Stores a flag that is read through IsNotRebuiltToPrint; Initialize and ClearAll set it back to
// 0.
int DReport::NotRebuildToPrint(int on) {
  notRebuiltToPrint = on;
  return 1;
}
int DReport::IsNotRebuiltToPrint() { return notRebuiltToPrint; }
int DReport::HSCALES_TO_MAPMODE(double) { return 0; }
int DReport::VSCALES_TO_MAPMODE(double) { return 0; }
DGdi* DReport::GetGdi() { return nullptr; }
int DReport::SetCurrentDC(HDC) { return 0; }
int DReport::TurtleBack(double) { return 0; }
int DReport::TurtleForward(double) { return 0; }
int DReport::TurtleLeft(int) { return 0; }
int DReport::TurtleRight(int) { return 0; }
int DReport::TurtlePenDown() { return 0; }
int DReport::TurtlePenUp() { return 0; }
int DReport::TurtleSetHeading(int) { return 0; }
int DReport::TurtleTowards(double, double) { return 0; }
int DReport::GetNumberOfLines(double) { return 0; }
int DReport::IsEncrypted() { return encrypted; }
