// The keyword cases of the macro kernel: report commands (each pops its arguments, calls one operation of the
// report and leaves its result) and the functions of the language.
#include <cmath>
#include <cstring>
#include <string>

#include <unistd.h>

#include "DKERNEL.h"
#include "DLocale.h"
#include "DParser.h"
#include "DRecSet.h"
#include "DTextReport.h"
#include "Dates.h"
#include "MacroValues.h"
#include "TextClipBuffer.h"
#include "Values.h"
#include "win32/sound_text.h"

using macro::Handle32;
using macro::Int;
using macro::Int64;
using macro::Number;
using macro::Pointer;

namespace {

// Decimals of a number text: the low 16 bits, kept to a sensible width.
int Decimals(double v) {
  // Masking keeps only 16 bits, so 65538 gives 2, while -1 becomes 65535 and is then cut to 40.
  // The result is never negative.
  int d = static_cast<int>(static_cast<uint64_t>(Int64(v)) & 0xFFFF);
  return d > 40 ? 40 : d;
}

// Nested texts expanded by STUFF that expand further texts.
int stuffDepth = 0;

}  // namespace

// The two excepted codes lie in the function range by number but act as report commands, so
// testing the range alone would send them to Function, which has no case for them and throws.
int DMacroKernel::Keyword(int op) {
  // Functions are numbered from -9000 down, except the report commands between and bitmapHO.
  if (op <= -9000 && op != -9103 && op != -9106) return Function(op);
  return ReportCommand(op);
}

// Pops a reference and asks its holder for the data behind it. Null comes back when the top of the
// stack is no reference, when the request fails, or when the data is not a record set; callers
// turn that into 0 or do nothing.
DRecSet* DMacroKernel::NestedRecSet() {
  DSym* sym = nullptr;
  DDataManager* holder = nullptr;
  if (!stack.PopReference(sym, holder)) return nullptr;
  DDataManagerPtr nested;
  if (!holder->Request(sym, nested)) return nullptr;
  return dynamic_cast<DRecSet*>(static_cast<DDataManager*>(nested));
}

// Arguments come off the stack last one first. Where a command takes several, they are popped into
// locals in that order, because C++ does not fix the order in which the arguments of a call are
// evaluated.
int DMacroKernel::ReportCommand(int op) {
  DReport& r = *report;
  auto num = [this] { return stack.PopDouble(); };
  switch (op) {
    // Text and lines
    case -6841:  // text
    case -6836:  // centertext
      CheckParams(op, 1);
      Text(textA);
      // An empty text reaches neither the report nor ClearTag, so the tag in lastId and lastIndex
      // is still there afterwards.
      if (!textA.empty()) {
        if (op == -6841) r.Text(textA.c_str(), lastId, lastIndex);
        else r.CenterText(textA.c_str(), lastId, lastIndex);
        ClearTag();
      }
      return 1;
    case -7011: {  // fonttext
      CheckParams(op, 2);
      Text(textA);
      // The font changes even when the text is empty: its number has to be popped anyway, and the
      // test comes after.
      r.F(Handle32(num()));
      if (!textA.empty()) {
        r.Text(textA.c_str(), lastId, lastIndex);
        ClearTag();
      }
      return 1;
    }
    case -6851: CheckParams(op, 0); r.Eol(); return 1;
    case -6849: CheckParams(op, 0); r.StartParagraph(); return 1;
    case -6850: CheckParams(op, 0); r.EndParagraph(); return 1;
    case -6800: CheckParams(op, 0); r.Al(); return 1;
    case -6801: CheckParams(op, 0); r.Ac(); return 1;
    case -6802: CheckParams(op, 0); r.Ar(); return 1;
    case -6806: CheckParams(op, 0); r.As(); return 1;
    case -6803: CheckParams(op, 0); r.Aw(); return 1;
    case -6843: CheckParams(op, 1); r.Id(Int(num())); return 1;
    case -7012:  // banner
      CheckParams(op, 1);
      Text(textA);
      r.Banner(dc, textA.data(), lastId, lastIndex);
      return 1;
    case -7013: CheckParams(op, 0); r.PlaceBanners(); return 1;
    case -7014: {  // colhead
      CheckParams(op, 3);
      // All three arguments are popped before show is looked at, otherwise a hidden heading would
      // leave its values on the stack for the next keyword.
      const int show = Int(num());
      const int banner = Int(num());
      Text(textA);
      if (show) {
        r.ColHead(dc, textA.data(), lastId, lastIndex, banner);
        ClearTag();
      }
      return 1;
    }
    // Fonts and colours
    case -6828: {  // font
      CheckParams(op, 2);
      const int size = Int(num());
      Text(textA);
      // The font id goes back to the macro as a number, which can be handed to -6808 or -7011
      // later; both reduce it to its low 32 bits.
      stack.PushNumber(static_cast<double>(r.Font(textA.c_str(), size, 0)));
      return 1;
    }
    case -6808: CheckParams(op, 1); r.F(Handle32(num())); return 1;
    case -6816: CheckParams(op, 0); r.F(0); return 1;
    case -6814: CheckParams(op, 0); r.F(1); return 1;
    case -6813: CheckParams(op, 0); r.F(2); return 1;
    case -6812: CheckParams(op, 0); r.F(3); return 1;
    case -6829: CheckParams(op, 1); r.Bold(num() != 0 ? 1 : 0); return 1;
    case -6830: CheckParams(op, 1); r.Italic(num() != 0 ? 1 : 0); return 1;
    case -6831: CheckParams(op, 1); r.ULine(num() != 0 ? 1 : 0); return 1;
    case -6958: CheckParams(op, 1); r.Shadow(num() != 0 ? 1 : 0); return 1;
    case -6811: CheckParams(op, 1); r.FColor(Handle32(num())); return 1;
    case -6804: CheckParams(op, 1); r.BColor(Handle32(num())); return 1;
    case -6855: {  // rgb
      CheckParams(op, 3);
      // Blue is on top of the stack. Each part keeps its low 8 bits, so 256 wraps to 0 and is not
      // clamped to 255. The parts are packed with red lowest: 255, 128, 0 gives 255 + 256 * 128 =
      // 33023.
      const int64_t b = Int64(num()) & 0xFF;
      const int64_t g = Int64(num()) & 0xFF;
      const int64_t red = Int64(num()) & 0xFF;
      stack.PushNumber(static_cast<double>(red + 256 * g + 65536 * b));
      return 1;
    }
    // Position, page and units
    case -6846: {
      CheckParams(op, 2);
      // y must be popped in a statement of its own; with both pops inside the call, x and y could
      // change places from one compiler to another.
      const double y = num();
      r.GoXY(num(), y);
      return 1;
    }
    case -6953: {
      CheckParams(op, 2);
      const double dy = num();
      r.Go(num(), dy);
      return 1;
    }
    case -6817: CheckParams(op, 0); r.Home(); return 1;
    case -6844: CheckParams(op, 0); stack.PushNumber(r.XPos()); return 1;
    case -6845: CheckParams(op, 0); stack.PushNumber(r.YPos()); return 1;
    case -6835: CheckParams(op, 0); r.Page(); return 1;
    case -6837: CheckParams(op, 1); r.GoPage(Int(num())); return 1;
    case -6838: CheckParams(op, 0); stack.PushInteger(r.PageNum()); return 1;
    case -6839: CheckParams(op, 0); stack.PushInteger(r.NumPages()); return 1;
    case -6960: {
      CheckParams(op, 3);
      const int orientation = Int(num());
      const double h = num();
      r.PageSize(num(), h, orientation);
      return 1;
    }
    case -6874: CheckParams(op, 1); r.Pagination(num() != 0 ? 1 : 0); return 1;
    case -6950: CheckParams(op, 0); r.Metric(); return 1;
    case -6951: CheckParams(op, 0); r.Twips(); return 1;
    case -6952: CheckParams(op, 0); r.Inches(); return 1;
    case -6819: {
      CheckParams(op, 4);
      // Declarators of one declaration are evaluated from left to right, so this pops bottom, top
      // and right in that order and leaves the left margin for the call. Reordering the names
      // would swap the margins.
      const double b = num(), t = num(), right = num();
      r.Margin(num(), right, t, b);
      return 1;
    }
    case -6821: CheckParams(op, 1); r.Ml(num()); return 1;
    case -6822: CheckParams(op, 1); r.Mr(num()); return 1;
    case -6823: CheckParams(op, 1); r.Mt(num()); return 1;
    case -6820: CheckParams(op, 1); r.Mb(num()); return 1;
    case -6847: CheckParams(op, 1); r.SetIndent(num()); return 1;
    case -6848: CheckParams(op, 0); r.Indent(); return 1;
    case -6954: CheckParams(op, 1); r.SetSpacingLines(num()); return 1;
    case -6852: {
      CheckParams(op, 2);
      const double x = num();
      r.SetTab(Int(num()), x);
      return 1;
    }
    // These four keywords fix the first argument of SetTab themselves, where -6852 takes it from
    // the macro.
    case -7002: CheckParams(op, 1); r.SetTab(1, num()); return 1;
    case -7003: CheckParams(op, 1); r.SetTab(2, num()); return 1;
    case -7004: CheckParams(op, 1); r.SetTab(3, num()); return 1;
    case -7005: CheckParams(op, 1); r.SetTab(5, num()); return 1;
    case -6853: CheckParams(op, 1); r.DelTab(num()); return 1;
    case -6854: CheckParams(op, 0); r.Tab(); return 1;
    case -7001: CheckParams(op, 0); r.ClearTabs(); return 1;
    case -7006: CheckParams(op, 0); r.ClearAll(); return 1;
    case -6840: CheckParams(op, 0); stack.PushNumber(static_cast<double>(GetSystemJulian())); return 1;
    case -9103: {  // between
      CheckParams(op, 3);
      const double high = num(), low = num(), x = num();
      // Both ends count: 5 between 1 and 5 gives 1. With low above high, or with a not-a-number
      // among the three, the result is 0.
      stack.PushNumber(low <= x && x <= high ? 1.0 : 0.0);
      return 1;
    }
    // Pens, brushes and shapes
    case -6856: {
      CheckParams(op, 3);
      const unsigned long color = Handle32(num());
      const double width = num();
      // The pen travels through the macro as a double, which is exact for integers up to 2^53; an
      // address below that comes back unchanged through Pointer. The same holds for brushes and
      // cells.
      stack.PushNumber(Number(r.CreatePen(Int(num()), width, color)));
      return 1;
    }
    case -6857: {
      CheckParams(op, 3);
      const int hatch = Int(num());
      const unsigned long color = Handle32(num());
      stack.PushNumber(Number(r.CreateBrush(static_cast<unsigned>(Int(num())), color, hatch)));
      return 1;
    }
    // A value of 0 turns into a null handle here.
    case -6858: CheckParams(op, 1); r.SetPen(Pointer<HPEN__>(num())); return 1;
    case -6859: CheckParams(op, 1); r.SetBrush(Pointer<HBRUSH__>(num())); return 1;
    case -6860: CheckParams(op, 0); stack.PushNumber(Number(r.GetPen())); return 1;
    case -6861: CheckParams(op, 0); stack.PushNumber(Number(r.GetBrush())); return 1;
    case -6862:
    case -6863: {
      CheckParams(op, 2);
      // Pops y, then x. The comma separates declarators and is no comma operator, but the order is
      // as firm.
      const double y = num(), x = num();
      if (op == -6862) r.LineTo(x, y, lastId);
      else r.ArrowTo(x, y, lastId);
      ClearTag();
      return 1;
    }
    case -6826:
    case -6869: {
      CheckParams(op, 2);
      const double h = num(), w = num();
      if (op == -6826) r.Rect(w, h, lastId);
      else r.Diamond(w, h, lastId);
      ClearTag();
      return 1;
    }
    case -6866: {
      CheckParams(op, 2);
      const double ry = num(), rx = num();
      r.Ellipse(rx, ry, lastId);
      ClearTag();
      return 1;
    }
    case -6864: {
      CheckParams(op, 1);
      const double radius = num();
      // One radius serves for both axes, which makes the ellipse a circle.
      r.Ellipse(radius, radius, lastId);
      ClearTag();
      return 1;
    }
    case -6867: {
      CheckParams(op, 4);
      // The macro gives width, height, corner width, corner height; they are popped backwards and
      // then passed in the order RoundRect takes them.
      const double rh = num(), rw = num(), h = num(), w = num();
      r.RoundRect(w, h, rw, rh, lastId);
      ClearTag();
      return 1;
    }
    case -6865: {
      CheckParams(op, 4);
      const double a2 = num(), a1 = num(), ry = num(), rx = num();
      r.Arc(rx, ry, a1, a2, lastId);
      ClearTag();
      return 1;
    }
    case -6870:
    case -6872: {
      CheckParams(op, 5);
      HBRUSH brush = Pointer<HBRUSH__>(num());
      HPEN pen = Pointer<HPEN__>(num());
      const int shape = Int(num());
      const double h = num(), w = num();
      DCellRect* cell = r.CellBegin(w, h, shape, pen, brush, lastId);
      ClearTag();
      // Only -6872 leaves the cell on the stack, as a number that -6873 can take as either end of
      // an arrow. After -6870 the macro has no handle to the cell.
      if (op == -6872) stack.PushNumber(Number(cell));
      return 1;
    }
    case -6871: CheckParams(op, 0); r.CellEnd(); return 1;
    case -6873: {
      CheckParams(op, 2);
      // The target was pushed last and so comes off first.
      DCellRect* to = Pointer<DCellRect>(num());
      DCellRect* from = Pointer<DCellRect>(num());
      r.CellArrow(from, to, lastId);
      ClearTag();
      return 1;
    }
    // Pictures and media
    case -6805:
    case -6957: {
      CheckParams(op, 3);
      const double h = num(), w = num();
      Text(textA);
      if (!textA.empty()) r.Bitmap(textA.c_str(), w, h, lastId, op == -6957 ? 1 : 0);
      // Unlike the text commands, this clears the tag even when the name is empty and no picture
      // is placed.
      ClearTag();
      return 1;
    }
    case -9106:
      CheckParams(op, 3);
      // BitmapHO pops the three arguments itself.
      return BitmapHO();
    case -6868: {
      CheckParams(op, 3);
      const double h = num(), w = num();
      Text(textA);
      if (!textA.empty()) r.Metafile(textA.c_str(), w, h);
      return 1;
    }
    case -6877:
      CheckParams(op, 1);
      Text(textA);
      if (!textA.empty()) r.Icon(textA.c_str(), lastId);
      return 1;
    case -6875:
    case -6876:
      CheckParams(op, 1);
      Text(textA);
      if (!textA.empty()) {
        if (op == -6875) r.Wavfile(textA.c_str(), lastId);
        else r.Avifile(textA.c_str(), lastId);
      }
      return 1;
    case -6878:
      CheckParams(op, 2);
      Text(textB);
      Text(textA);
      if (!textA.empty()) r.MediaPlayer(textA.c_str(), textB.c_str(), lastId);
      return 1;
    // Graph and turtle
    case -6832: {
      CheckParams(op, 7);
      DTextClipBuffer a(1, 1), b(1, 1), c(1, 1);
      // The seven arguments are a number followed by three pairs of clip and number. Popping runs
      // backwards, so c is filled first and a last. The number on top of each clip is not used but
      // has to be popped to get at the clip beneath it.
      num();
      PopClip(c);
      num();
      PopClip(b);
      num();
      PopClip(a);
      r.LineGraph(Int(num()), a, b, c);
      return 1;
    }
    case -6881: CheckParams(op, 1); r.TurtleForward(num()); return 1;
    case -6880: CheckParams(op, 1); r.TurtleBack(num()); return 1;
    case -6882: CheckParams(op, 1); r.TurtleLeft(Int(num())); return 1;
    case -6883: CheckParams(op, 1); r.TurtleRight(Int(num())); return 1;
    case -6886: CheckParams(op, 1); r.TurtleSetHeading(Int(num())); return 1;
    case -6884: CheckParams(op, 0); r.TurtlePenDown(); return 1;
    case -6885: CheckParams(op, 0); r.TurtlePenUp(); return 1;
    case -6887: {
      CheckParams(op, 2);
      const double y = num();
      r.TurtleTowards(num(), y);
      return 1;
    }
    // Column reports
    case -6810: CheckParams(op, 14); return ColReportStart(0, 0, 0, 0, 0);
    case -7007:
    case -6959: {
      // The three values popped below lie on top of the arguments meant for ColReportStart: 17 - 3
      // leaves the same 14 that -6810 has, and -6959 leaves 15, which the last argument of the
      // call signals.
      CheckParams(op, op == -7007 ? 17 : 18);
      const int keep = Int(num());
      const int totalYears = Int(num());
      const int totalAges = Int(num());
      return ColReportStart(totalAges, totalYears, keep, 1, op == -6959 ? 1 : 0);
    }
    case -7009: {
      CheckParams(op, 2);
      const int page = Int(num());
      const double height = num();
      // The macro counts pages from 1, ColHeightFromPage is given a count from 0: page 3 is passed
      // as 2.
      ColHeightFromPage(height, page - 1);
      return 1;
    }
    case -6815: CheckParams(op, 0); stack.PushInteger(columnPages); return 1;
    case -7010: CheckParams(op, 2); stack.PushInteger(GetColInfo()); return 1;
    case -6809: CheckParams(op, 5); NumberColumn(0, nullptr, 0, 0); return 1;
    case -7008:
    case -7016:
    case -7015: {
      // The counts include the label, which is on top and popped here; NumberColumn is called with
      // 5, 6 or 4 arguments still below it. The label is a local string so that its c_str() holds
      // during the call.
      CheckParams(op, op == -7008 ? 6 : op == -7016 ? 7 : 5);
      std::string label;
      stack.Pop(label);
      NumberColumn(op == -7016 ? 1 : 0, label.c_str(), 1, op == -7015 ? 1 : 0);
      return 1;
    }
    case -6807: CheckParams(op, 7); Column(); return 1;
    default:
      throw DXMacroKernel("Bad Opcode %d", nullptr, op);
  }
}

// Places a picture and, when showBitmapHO is set, writes a caption over it near the point where
// the picture began. Position, colour and font are put back afterwards, so the macro goes on as if
// only the picture had been placed.
int DMacroKernel::BitmapHO() {
  DReport& r = *report;
  const double h = stack.PopDouble(), w = stack.PopDouble();
  Text(textA);
  // Read before the picture is placed, because the caption is positioned from the starting point
  // and not from where Bitmap leaves the position.
  const double x = r.XPos(), y = r.YPos();
  const unsigned long color = r.GetFColor();
  const unsigned long font = r.GetFont();
  if (!textA.empty()) {
    r.Bitmap(textA.c_str(), w, h, lastId, 1);
    if (showBitmapHO) {
      const double afterX = r.XPos(), afterY = r.YPos();
      r.Font("Arial", 8, 0);
      // A name with "bw_" anywhere in it, in lower case, gets a black caption; the others get a
      // white one.
      r.FColor(textA.find("bw_") != std::string::npos ? 0x000000 : 0xFFFFFF);
      r.GoXY(x + 2.0, y + 0.6);
      const bool french = GetDLocale()->GetLanguage() == 4;
      // The accents are single bytes of the Windows code page. A hex escape swallows every hex
      // digit after it, so it matters that p, a space and g follow here; a letter from a to f
      // would become part of the escape.
      r.Text(french ? "Pr\xE9par\xE9 par le si\xE8ge social" : "Prepared by Head Office", lastId, lastIndex);
      r.FColor(color);
      r.F(font);
      // The position goes back to where Bitmap left it, not to the saved x and y.
      r.GoXY(afterX, afterY);
    }
  }
  ClearTag();
  return 1;
}

// Each case that returns has left exactly one result on the stack. Functions called for their
// effect push an empty value, so they can stand wherever an expression is expected; a new case has
// to do the same.
int DMacroKernel::Function(int op) {
  auto num = [this] { return stack.PopDouble(); };
  DLocale* locale = GetDLocale();
  switch (op) {
    case -9031: {  // MESSAGE
      CheckParams(op, 2);
      // The second argument is on top, so textB is popped before textA.
      Text(textB);
      Text(textA);
      report->Message(textA.c_str(), textB.c_str());
      stack.PushEmpty();
      return 1;
    }
    case -9032:
      CheckParams(op, 0);
      report->Beep();
      stack.PushEmpty();
      return 1;
    case -9040: {  // PLAY
      CheckParams(op, 1);
      Text(textA);
      if (!textA.empty()) {
        std::string path = RunFolderPath(textA);
        // A path that RunFolderPath turns down comes back empty, and the sound is skipped
        // silently; INCLUDE throws in the same situation.
        if (!path.empty()) report->Play(path.c_str());
      }
      stack.PushEmpty();
      return 1;
    }
    case -9036:  // STRING
      CheckParams(op, 1);
      Text(textA);
      if (textA.empty()) stack.PushEmpty();
      else stack.PushText(textA);
      return 1;
    case -9037: {  // CHR
      CheckParams(op, 1);
      const char c = static_cast<char>(Int64(num()) & 0xFF);
      // Only the low byte counts: 321 gives 65, the letter A. The length is passed because a
      // character 0 would otherwise read as an empty text.
      stack.PushText(&c, 1);
      return 1;
    }
    case -9061:
      CheckParams(op, 1);
      Text(textA);
      stack.PushInteger(static_cast<int>(textA.size()));
      return 1;
    case -9065:
    case -9064:
      CheckParams(op, 1);
      Text(textA);
      if (textA.empty()) {
        stack.PushEmpty();
      } else {
        // The conversion works in place on the buffer of textA and keeps its length.
        if (op == -9065) CharUpperA(textA.data());
        else CharLowerA(textA.data());
        stack.PushText(textA);
      }
      return 1;
    case -9059: {  // TRUNCATE
      CheckParams(op, 3);
      // Positions count from 0 and both ends are included: "report" with 1 and 3 gives "epo". A
      // negative first starts at 0; a last that is negative or past the end means the final
      // character.
      int last = Int(num());
      int first = Int(num());
      Text(textA);
      const int length = static_cast<int>(textA.size());
      if (first < 0) first = 0;
      if (last < 0 || last >= length) last = length - 1;
      // Also catches the empty text, whose length is 0. This pushes the empty value, while a last
      // before first pushes a text of length 0.
      if (first >= length) {
        stack.PushEmpty();
      } else if (last < first) {
        stack.PushText("", 0);
      } else {
        stack.PushText(textA.data() + first, static_cast<size_t>(last - first + 1));
      }
      return 1;
    }
    case -9035: {  // STUFF
      CheckParams(op, 1);
      // A local copy and not textA: that member is overwritten by other keywords, and the
      // expansion below is handed this same kernel.
      std::string s;
      stack.Pop(s);
      if (s.empty()) {
        stack.PushEmpty();
      } else if (s.find_first_of("@~{") == std::string::npos) {
        stack.PushText(s);
      } else {
        // Tested before the counter is raised. A text that expands itself thus ends in an error at
        // the seventeenth level and does not use up the call stack.
        if (stuffDepth >= 16) throw DXMacroKernel("Texts expanded by @STUFF are nested too deeply");
        ++stuffDepth;
        try {
          DTextReport expanded(s.c_str(), static_cast<unsigned>(s.size()), this);
          const char* text = expanded.Plug();
          --stuffDepth;
          // Pushed while expanded still exists. Plug may give null, which counts as a text of
          // length 0.
          stack.PushText(text ? text : "", text ? std::strlen(text) : 0);
        } catch (...) {
          --stuffDepth;
          throw;
        }
      }
      return 1;
    }
    case -9039: {  // FORMAT
      CheckParams(op, 4);
      // From the top the stack holds mode, decimals, a value that is popped and ignored, and the
      // number to format. Only the low 16 bits of mode are tested against 0.
      const int mode = static_cast<int>(static_cast<uint64_t>(Int64(num())) & 0xFFFF);
      const int decimals = Decimals(num());
      num();
      const double x = num();
      stack.PushText(locale->DoubleToString(x, decimals, mode == 0 ? 1 : 0));
      return 1;
    }
    case -9049: {  // ROUND
      CheckParams(op, 2);
      const int n = Int(num());
      const double x = num();
      // Negative n rounds to the left of the decimal point: 1234 with -2 gives floor(12.34 + 0.5)
      // * 100 = 1200. Halves go upward and not away from zero, so 2.5 becomes 3 but -2.5 becomes
      // -2.
      const double m = std::pow(10.0, std::abs(static_cast<double>(n)));
      if (n >= 0) stack.PushNumber(std::floor(x * m + 0.5) / m);
      else stack.PushNumber(std::floor(x / m + 0.5) * m);
      return 1;
    }
    case -9041:
    case -9042: {
      CheckParams(op, 2);
      // b is the second argument. If either is not a number, both comparisons fail, and the
      // minimum gives a while the maximum gives b.
      const double b = num(), a = num();
      if (op == -9041) stack.PushNumber(b < a ? b : a);
      else stack.PushNumber(b <= a ? a : b);
      return 1;
    }
    case -9043:
    case -9044:
    case -9045: {
      CheckParams(op, 3);
      // The macro gives rate, periods, value, with the rate as a fraction per period. For 0.1, 2
      // and 100, -9043 gives 100 * (1.21 - 1) / 0.1 = 210, -9044 about -173.55 and -9045 about
      // -57.62; the last two turn the sign of the value.
      const double v = num(), periods = num(), rate = num();
      double result = 0;
      if (op == -9043) {
        result = rate == 0 ? 0 : v * (std::pow(1 + rate, periods) - 1) / rate;
      } else if (op == -9044) {
        result = rate == 0 ? 0 : -v * (1 - std::pow(1 + rate, -periods)) / rate;
      } else {
        // At rate 0 the payment spreads the value evenly over the periods.
        result = rate == 0 ? -v / periods : -v * rate / (1 - std::pow(1 + rate, -periods));
      }
      stack.PushNumber(result);
      return 1;
    }
    case -9046:
    case -9047:
    case -9048:
      CheckParams(op, 0);
      // These three take no arguments and yield the empty value.
      stack.PushEmpty();
      return 1;
    case -9058:
    case -9105: {
      CheckParams(op, 1);
      std::string amount = locale->CurrencyToString(num(), 0, 1, 1);
      if (amount.empty()) {
        stack.PushEmpty();
      } else if (op == -9058) {
        stack.PushText(amount);
      } else {
        const std::string sign = locale->GetDollarFormat();
        // A leading value of 1 puts the sign behind the amount, any other value in front. Both
        // settings are those last made through -9104.
        stack.PushText(locale->GetLeading() == 1 ? amount + sign : sign + amount);
      }
      return 1;
    }
    case -9104: {  // setprintcurrency
      CheckParams(op, 2);
      Text(textA);
      const int mode = Int(num());
      locale->SetDollarFormat(textA.c_str());
      locale->SetLeading(mode);
      stack.PushEmpty();
      return 1;
    }
    case -9057:
      CheckParams(op, 1);
      Text(textA);
      // The first character separates thousands, the second is the decimal sign. A shorter text
      // changes neither, so the two are set together or not at all.
      if (textA.size() >= 2) {
        locale->SetThousand(textA[0]);
        locale->SetDecimal(textA[1]);
      }
      stack.PushEmpty();
      return 1;
    case -9055: {
      CheckParams(op, 2);
      Text(textA);
      const int day = Int(num());
      std::string date = locale->JulianToString(day, textA.c_str());
      if (date.empty()) stack.PushEmpty();
      else stack.PushText(date);
      return 1;
    }
    case -9056:
      CheckParams(op, 1);
      Text(textA);
      if (!textA.empty()) locale->SetDateFormatStr(textA.c_str());
      stack.PushEmpty();
      return 1;
    case -9063: {  // EXISTS
      CheckParams(op, 1);
      Text(textA);
      const std::string path = RunFolderPath(textA);
      // An empty path means the name lies outside the run folder and counts as not existing. F_OK
      // asks only whether the entry is there, so a folder or an unreadable file gives 1 too.
      stack.PushInteger(!path.empty() && ::access(path.c_str(), F_OK) == 0 ? 1 : 0);
      return 1;
    }
    case -9062:
      CheckParams(op, 0);
      stack.PushInteger(printing);
      return 1;
    case -9033: {  // IDOF
      CheckParams(op, 1);
      DSym* sym = nullptr;
      DDataManager* holder = nullptr;
      // The condition is evaluated first, so sym is read only after PopReference has filled it.
      // Anything but a reference gives 0.
      stack.PushNumber(stack.PopReference(sym, holder) ? sym->GetId() : 0);
      return 1;
    }
    case -9034: {  // LOOKUPID
      CheckParams(op, 1);
      const int id = Int(num());
      DDataManager* holder = nullptr;
      DSym* sym = DeepLookup(id, holder);
      // An unknown id stops the macro with an error; no empty value is pushed in its place.
      if (!sym) throw DXMacroKernel("Unknown id %d in @LOOKUPID", nullptr, id);
      stack.PushReference(sym, holder);
      SetTag(sym, holder);
      return 1;
    }
    case -9060: {  // LOOKUPKEYWORD
      CheckParams(op, 1);
      Text(textA);
      DDataManager* holder = nullptr;
      // The name is hashed to an id and then looked up just like a number in LOOKUPID. An empty
      // name is not hashed and counts as unknown.
      DSym* sym = textA.empty() ? nullptr : DeepLookup(::Hash(textA.c_str()), holder);
      if (!sym) throw DXMacroKernel("Unknown id %s in @LOOKUPKEYWORD", textA.c_str());
      stack.PushReference(sym, holder);
      SetTag(sym, holder);
      return 1;
    }
    case -9066: {  // REWIND
      CheckParams(op, 1);
      if (DRecSet* set = NestedRecSet()) set->Rewind();
      stack.PushEmpty();
      return 1;
    }
    case -9067: {  // SKIP
      CheckParams(op, 1);
      DRecSet* set = NestedRecSet();
      // Gives 1 only when there is a record set and it could move on, so a macro can use the
      // result to end a loop.
      stack.PushInteger(set && set->Skip(1) ? 1 : 0);
      return 1;
    }
    case -9068: {  // GOTOID
      CheckParams(op, 2);
      // The id is on top and must come off before NestedRecSet pops the reference.
      const int id = Int(num());
      DRecSet* set = NestedRecSet();
      stack.PushInteger(set && set->Goto(id) ? 1 : 0);
      return 1;
    }
    case -9069: {  // GETID
      CheckParams(op, 1);
      DRecSet* set = NestedRecSet();
      stack.PushNumber(set ? static_cast<double>(set->GetId()) : 0.0);
      return 1;
    }
    case -9054: {  // INCLUDE
      CheckParams(op, 1);
      Text(textA);
      if (!textA.empty()) {
        const std::string path = RunFolderPath(textA);
        if (path.empty()) throw DXMacroKernel("INCLUDE: %s is outside the run folder", textA.c_str());
        try {
          DParser file(path.c_str());
          std::string line;
          bool more = true;
          while (more && !file.Eof()) {
            // TakeLine reports false along with the last line. That line is still written, but the
            // loop ends before a line break is added after it.
            more = file.TakeLine(line);
            // Every line carries the same tag, which is why ClearTag waits until the whole file is
            // through.
            report->Text(line.c_str(), lastId, lastIndex);
            if (!more) break;
            // A text report ends lines with new lines only (its Eol is nothing): the file's lines stay lines there.
            if (auto* text = dynamic_cast<DTextReport*>(report)) text->NewLine();
            else report->Eol();
          }
        } catch (DParser::DXParser& e) {
          // Errors of the parser become macro errors here, so callers of the kernel meet a single
          // exception type for a failed INCLUDE.
          throw DXMacroKernel("INCLUDE: %s", e.what());
        }
        ClearTag();
      }
      stack.PushEmpty();
      return 1;
    }
    default:
      throw DXMacroKernel("Bad Opcode %d", nullptr, op);
  }
}
