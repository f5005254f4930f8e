// The report preview offscreen: an application with an MDI frame, a document over a test table and a report
// frame made through CreateReportView; the windows are driven by messages and synthetic input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "DApplication.h"
#include "DKERNEL.h"
#include "DDrawingRect.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DRectTracker.h"
#include "DTextRect.h"
#include "DReportFrame.h"
#include "FrameworkFixtures.h"
#include "Log.h"
#include "owl/dc.h"
#include "owl/mdi.h"
#include "owl/win/wingdi.h"
#include "win32/msgbox.h"

namespace {

// Notes the hits it is given and answers a page jump for page 1.
class HitFrame : public DReportFrame {
 public:
  HitFrame(TFrameWindow* parent, DDocument* doc, const char* caption = "Report")
      : DReportFrame(caption, parent, doc) {}
  void Hit(DHitContext& context) override {
    hits.push_back(context.GetRect() ? context.GetRect()->GetId() : -1);
    valid = context.Valid();
    if (jumpTo) context.SetNextPage(jumpTo);
  }
  int WhatIsNextPage(const char*, int current) override { return current == 1 ? nextFromOne : 0; }
  std::vector<int> hits;
  bool valid = false;
  int jumpTo = 0;
  int nextFromOne = 0;
};

class Preview : public FrameworkTest {
 protected:
  Preview() : app("Plenora preview test") {
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->Attr.W = 900;
    main->Attr.H = 700;
    app.SetMainWindow(main);
    EXPECT_TRUE(main->Create());
    main->ShowWindow(SW_SHOW);
  }
  ~Preview() override { main->Destroy(); }

  // A frame over a new document showing the template text.
  HitFrame* Open(const std::string& source, const char* caption = "Report") {
    doc = MakeDocument("AMOUNT 150 DOUBLE\nNAME 151 STRING").release();
    auto* frame = new HitFrame(main, doc, caption);
    frame->Attr.W = 700;
    frame->Attr.H = 500;
    EXPECT_TRUE(frame->Create());
    usesBefore = doc->GetUsageCount();
    doc->CreateReportView(frame);
    Rebuild(frame, source);
    return frame;
  }
  void Rebuild(HitFrame* frame, const std::string& source) {
    DReportWindow* w = frame->GetReportWindow();
    EXPECT_TRUE(w->GetReport()->PlugCompile(source.c_str(), static_cast<unsigned>(source.size())));
    w->BuildReport(true, false, nullptr);
  }
  static std::string Pages(int n) {
    std::string s = "{";
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "@page()" : "") + std::string("@text(\"Page ") + std::to_string(i) + "\")";
    return s + "}";
  }
  // A click at a page point given in twips.
  static void Click(DReportWindow* w, POINT logical, UINT keys = 0) {
    LPtoDP(w->GetWindowDC(), &logical, 1);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(logical.x, logical.y));
    w->SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(logical.x, logical.y));
  }
  static void Drag(DReportWindow* w, POINT from, POINT to) {
    LPtoDP(w->GetWindowDC(), &from, 1);
    LPtoDP(w->GetWindowDC(), &to, 1);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    w->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }

  // Real mouse input queued in Qt, which reaches the window holding the capture (the tracker's drag loop).
  QWidget* Face() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->windowTitle() == QStringLiteral("Plenora")) return t;
    return nullptr;
  }
  void PostMouse(DReportWindow* w, QEvent::Type type, POINT logical) {
    LPtoDP(w->GetWindowDC(), &logical, 1);
    ClientToScreen(w->HWindow, &logical);
    const QPointF g(logical.x, logical.y);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QApplication::postEvent(Face(), new QMouseEvent(type, g, g, button, buttons, Qt::NoModifier));
  }
  // A press at from (sent), with the drag to to and the release queued first: what a tracker sees.
  void PressAndDrag(DReportWindow* w, POINT from, POINT to, UINT keys = 0) {
    if (from.x != to.x || from.y != to.y) {
      PostMouse(w, QEvent::MouseMove, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
      PostMouse(w, QEvent::MouseMove, to);
    }
    PostMouse(w, QEvent::MouseButtonRelease, to);
    LPtoDP(w->GetWindowDC(), &from, 1);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(from.x, from.y));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);  // a release nobody took
  }
  // Lines drawn with the line command, from (x0, y0) to (x1, y1) each.
  static void DrawLine(HitFrame* frame, POINT from, POINT to) {
    frame->SendMessage(WM_COMMAND, CM_DRAWLINE);
    Drag(frame->GetReportWindow(), from, to);
  }
  static void ExpectBounds(DRect* r, int left, int top, int right, int bottom) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetLeft(), left);
    EXPECT_EQ(r->GetTop(), top);
    EXPECT_EQ(r->GetRight(), right);
    EXPECT_EQ(r->GetBottom(), bottom);
  }

  DApplication app;
  TMDIClient* client;
  TDecoratedMDIFrame* main;
  DDocument* doc = nullptr;
  int usesBefore = 0;
};

TEST_F(Preview, CreateReportViewGivesAGreyClientHoldingTheReportWindow) {
  HitFrame* frame = Open(Pages(2));
  DMDIChildClient* c = frame->GetClientWindow();
  ASSERT_NE(c, nullptr);
  DReportWindow* w = frame->GetReportWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetParentO(), c);
  EXPECT_EQ(frame->GetReport(), w->GetReport());
  EXPECT_EQ(c->GetBkgndColor(), TColor::Gray);
  EXPECT_GT(doc->GetUsageCount(), usesBefore);  // the window holds the document
  EXPECT_EQ(w->NumPages(), 2);
  EXPECT_EQ(w->CurrentPageNumber(), 1);
  // The page at 100 % on a 96-dpi screen: 8.5 x 11 inches, placed 10 pixels in (one up for the border).
  POINT size;
  w->WhatIsYourSize(size);
  EXPECT_EQ(size.x, 816);
  EXPECT_EQ(size.y, 1056);
  RECT r;
  GetWindowRect(w->HWindow, &r);
  MapWindowPoints(nullptr, c->HWindow, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 9);
  EXPECT_EQ(c->GetScroller()->XRange, (816 + 20) / 2);
  EXPECT_EQ(c->GetScroller()->YRange, (1056 + 20) / 4);
  frame->Destroy();
}

TEST_F(Preview, PagingWithoutHistoryStaysWithinThePagesAndKeepsThePageOnRebuild) {
  HitFrame* frame = Open(Pages(3));
  DReportWindow* w = frame->GetReportWindow();
  EXPECT_TRUE(w->AtFirstPage());
  frame->SendMessage(WM_COMMAND, CM_NEXTPAGE);
  frame->SendMessage(WM_COMMAND, CM_NEXTPAGE);
  EXPECT_EQ(w->CurrentPageNumber(), 3);
  EXPECT_TRUE(w->AtLastPage());
  frame->SendMessage(WM_COMMAND, CM_NEXTPAGE);
  EXPECT_EQ(w->CurrentPageNumber(), 3);
  Rebuild(frame, Pages(4));  // page 3 still exists
  EXPECT_EQ(w->CurrentPageNumber(), 3);
  Rebuild(frame, Pages(2));  // it does not any more
  EXPECT_EQ(w->CurrentPageNumber(), 1);
  frame->SendMessage(WM_COMMAND, CM_PREVPAGE);
  EXPECT_EQ(w->CurrentPageNumber(), 1);
  frame->Destroy();
}

TEST_F(Preview, PagingWithHistoryJumpsAndComesBack) {
  HitFrame* frame = Open(Pages(4));
  DReportWindow* w = frame->GetReportWindow();
  w->SetUseHistory(true);
  EXPECT_TRUE(w->AtFirstPage());
  frame->nextFromOne = 3;  // the view's jump from page 1
  w->NextPage();
  EXPECT_EQ(w->CurrentPageNumber(), 3);
  EXPECT_EQ(w->GetPrevPage(), 1);
  EXPECT_FALSE(w->SetNextPage(0));
  EXPECT_FALSE(w->SetNextPage(5));
  EXPECT_EQ(w->GetPendingNextPage(), 0);
  EXPECT_TRUE(w->SetNextPage(2));
  EXPECT_FALSE(w->AtLastPage());  // a page is pending
  w->NextPage();
  EXPECT_EQ(w->CurrentPageNumber(), 2);
  w->NextPage();
  w->NextPage();
  EXPECT_EQ(w->CurrentPageNumber(), 4);
  EXPECT_TRUE(w->AtLastPage());
  const size_t depth = w->HistorySize();
  w->NextPage();  // the last page, nothing pending: nothing
  EXPECT_EQ(w->HistorySize(), depth);
  w->PrevPage();
  EXPECT_EQ(w->CurrentPageNumber(), 3);
  w->PrevPage();
  w->PrevPage();
  EXPECT_EQ(w->CurrentPageNumber(), 3);
  w->PrevPage();
  EXPECT_EQ(w->CurrentPageNumber(), 1);
  EXPECT_TRUE(w->AtFirstPage());
  w->PrevPage();
  EXPECT_EQ(w->CurrentPageNumber(), 1);
  // A rebuild that changes the page count drops the history and shows page 1.
  w->NextPage();
  w->NextPage();
  Rebuild(frame, Pages(5));
  EXPECT_EQ(w->HistorySize(), 0u);
  EXPECT_EQ(w->CurrentPageNumber(), 1);
  frame->Destroy();
}

TEST_F(Preview, AdjustPercentScaleLowersOnlyWhenItMustAndZoomResizes) {
  HitFrame* frame = Open(Pages(1));
  DReportWindow* w = frame->GetReportWindow();
  // 15840 twips on 1056 pixels: 15 twips a pixel exactly, the scale stays.
  w->AdjustPercentScale(0);
  EXPECT_DOUBLE_EQ(w->GetPercentScale(), 100.0);
  // At 90 % q = 15840 / 950.4 = 16.67: asked for, the scale becomes 90 x 16 / 16.67.
  w->AdjustPercentScale(90);
  EXPECT_NEAR(w->GetPercentScale(), 90.0 * 16 / (15840.0 / 950.4), 1e-9);
  w->SetPercentScale(50);
  POINT size;
  w->WhatIsYourSize(size);
  EXPECT_EQ(size.x, 408);
  EXPECT_EQ(frame->GetClientWindow()->GetScroller()->XRange, (408 + 20) / 2);
  frame->Destroy();
}

TEST_F(Preview, DesktopModeGoesOutAndComesBackAndEscapeOutsideDoesNothing) {
  HitFrame* frame = Open(Pages(2));
  DReportWindow* w = frame->GetReportWindow();
  w->SendMessage(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(w->IsSetToDesktop());
  EXPECT_EQ(w->GetParentO(), frame->GetClientWindow());
  EXPECT_EQ(w->SendMessage(WMU_SETTODESKTOP, 1), 1);
  EXPECT_TRUE(w->IsSetToDesktop());
  EXPECT_TRUE(w->GetUseHistory());
  EXPECT_EQ(app.GetDesktopView(), w->HWindow);
  EXPECT_EQ(frame->GetClientWindow()->GetReportWindow(), w);
  EXPECT_EQ(w->GetReportFrame(), frame);
  // Keys in the client go to the report window while it is on the desktop: Escape brings it back.
  frame->GetClientWindow()->SendMessage(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(w->IsSetToDesktop());
  EXPECT_FALSE(w->GetUseHistory());
  EXPECT_EQ(app.GetDesktopView(), nullptr);
  EXPECT_DOUBLE_EQ(w->GetPercentScale(), 100.0);
  EXPECT_EQ(::GetParent(w->HWindow), frame->GetClientWindow()->HWindow);
  // F3 in the client.
  frame->GetClientWindow()->SendMessage(WM_KEYDOWN, VK_F3);
  EXPECT_TRUE(w->IsSetToDesktop());
  w->SendMessage(WMU_SETTODESKTOP, 0);
  EXPECT_FALSE(w->IsSetToDesktop());
  frame->Destroy();
}

TEST_F(Preview, TheClientMapsPageKeysToScrolling) {
  HitFrame* frame = Open(Pages(1));
  DMDIChildClient* c = frame->GetClientWindow();
  TScroller* s = c->GetScroller();
  c->SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(s->YPos, 1);
  c->SendMessage(WM_KEYDOWN, VK_END);
  EXPECT_GT(s->YPos, 1);
  const long end = s->YPos;
  c->SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(s->YPos, end);  // the end of the range
  c->SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(s->YPos, end - 1);
  c->SendMessage(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(s->YPos, 0);
  EXPECT_EQ(s->XPos, 0);
  frame->Destroy();
}

TEST_F(Preview, DrawingCommandsServeOneShapeAndUndoTakesTheLast) {
  HitFrame* frame = Open(Pages(1));
  DReportWindow* w = frame->GetReportWindow();
  DPageRect* notes = w->GetReport()->GetAnnotations()->CurrentPage();
  ASSERT_NE(notes, nullptr);
  const int ids[] = {CM_DRAWLINE, CM_DRAWARROW, CM_DRAWRECTANGLE};
  const int kinds[] = {kLineRect, kArrowRect, kRectDrawRect};
  for (int i = 0; i < 3; ++i) {
    frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(ids[i]));
    EXPECT_EQ(w->GetCurrentCommand(), ids[i]);
    Drag(w, POINT{1440, -1440 * (i + 1)}, POINT{4320, -1440 * (i + 2)});
    EXPECT_EQ(w->GetCurrentCommand(), 0);
    ASSERT_EQ(notes->NumRects(), i + 1);
    EXPECT_EQ(notes->At(i)->isA(), kinds[i]);
  }
  // The next press draws nothing.
  Drag(w, POINT{1440, -9000}, POINT{4320, -10000});
  EXPECT_EQ(notes->NumRects(), 3);
  frame->SendMessage(WM_COMMAND, CM_DRAWUNDO);
  ASSERT_EQ(notes->NumRects(), 2);
  EXPECT_EQ(notes->At(1)->isA(), kArrowRect);
  frame->SendMessage(WM_COMMAND, CM_DRAWUNDO);
  frame->SendMessage(WM_COMMAND, CM_DRAWUNDO);
  frame->SendMessage(WM_COMMAND, CM_DRAWUNDO);  // an empty page: nothing
  EXPECT_EQ(notes->NumRects(), 0);
  frame->Destroy();
}

TEST_F(Preview, AClickOnAnItemWithAnIdIsAHitWithAValidContext) {
  HitFrame* frame = Open("{@goxy(1, 1)@id(150)@text(\"Amount\")@id(0)@goxy(1, 3)@text(\"Plain\")}");
  DReportWindow* w = frame->GetReportWindow();
  DRect* amount = w->GetReport()->GetPages()->FindHit(150);
  ASSERT_NE(amount, nullptr);
  Click(w, POINT{amount->GetLeft() + 20, (amount->GetTop() + amount->GetBottom()) / 2});
  ASSERT_EQ(frame->hits.size(), 1u);
  EXPECT_EQ(frame->hits[0], 150);
  EXPECT_TRUE(frame->valid);
  Click(w, POINT{1440 + 20, -3 * 1440 - 60});  // no id: no hit
  EXPECT_EQ(frame->hits.size(), 1u);
  // UpdateHit by id changes the item's text.
  DHitContext context(w, amount);
  char text[] = "Changed";
  context.UpdateHit(text, 150);
  EXPECT_STREQ(static_cast<DTextRect*>(amount)->GetText(), "Changed");
  frame->Destroy();
}

TEST_F(Preview, PrintWithoutDialogPrintsNoneOfTheSelectedReportsHere) {
  HitFrame* frame = Open(Pages(2));
  frame->NoPrintDialogNextTime();
  EXPECT_FALSE(frame->GetShowPrintDialog());
  frame->SendMessage(WM_COMMAND, CM_REPORTPRINT);
  EXPECT_FALSE(frame->IsPrintingAborted());
  EXPECT_TRUE(frame->GetShowPrintDialog());
  frame->Destroy();
}

TEST_F(Preview, SavePdfOnAFailingPrinterAnswersAbortedAndTellsTheLogAndTheUser) {
  HitFrame* frame = Open(Pages(2));
  app.GetPrinterA()->SetDevice("No Such Printer");
  const std::string log = (std::filesystem::path(::testing::TempDir()) / "savepdf.log").string();
  std::filesystem::remove(log);
  const std::string previousLog = CLog::_strFileName;
  CLog::Init(log.c_str());
  pln::HeadlessBoxes().Clear();
  std::string name = "job";
  EXPECT_TRUE(frame->SavePDF(name));
  CLog::Init(previousLog.c_str());
  EXPECT_TRUE(frame->IsPrintingAborted());
  EXPECT_TRUE(frame->GetShowPrintDialog());
  EXPECT_EQ(frame->GetReportWindow()->NumPages(), 2);  // rebuilt for the screen all the same
  std::ifstream in(log);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("Report: \"job\" was not printed on No Such Printer: the printer failed"), std::string::npos)
      << written;
  const auto& shown = pln::HeadlessBoxes().Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Print Error");
  EXPECT_NE(shown[0].text.find("\"job\" was not printed on No Such Printer"), std::string::npos) << shown[0].text;
  frame->Destroy();
}

TEST_F(Preview, TheCaptionExpandsItsMacros) {
  HitFrame* frame = Open(Pages(1), "Proposal {@text(\"of Smith\")}");
  EXPECT_EQ(frame->GetTitle(), "Proposal of Smith");
  char t[128];
  GetWindowTextA(frame->HWindow, t, sizeof t);
  EXPECT_STREQ(t, "Proposal of Smith");
  frame->Destroy();
}

TEST_F(Preview, AFrameLeavesADocumentHeldElsewhereAlive) {
  HitFrame* frame = Open(Pages(1));
  DDocument* held = doc;
  held->Use();  // another window holds it
  frame->Destroy();
  delete frame;
  EXPECT_EQ(held->GetUsageCount(), 1);  // the window and its report let it go
  held->UnUse();
  delete held;
}

// Page points in twips, on whole pixels at 100 % (15 twips a pixel).
constexpr POINT kFrom{1440, -1440}, kTo{4320, -2880}, kMiddle{2880, -2160};

TEST_F(Preview, APressOnADrawingTracksItAndRepaintsKeepTheTracker) {
  HitFrame* frame = Open(Pages(1));
  DReportWindow* w = frame->GetReportWindow();
  DrawLine(frame, kFrom, kTo);
  DPageRect* notes = w->GetReport()->GetAnnotations()->CurrentPage();
  ASSERT_EQ(notes->NumRects(), 1);
  EXPECT_EQ(w->GetTracker(), nullptr);
  PressAndDrag(w, kMiddle, kMiddle);  // a click on the line
  DRectTracker* t = w->GetTracker();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetTarget(), notes->At(0));
  EXPECT_EQ(t->GetStyle(), 22u);
  EXPECT_EQ(w->GetTrackerPage(), 0);
  ExpectBounds(t, kFrom.x + 2, kFrom.y - 2, kTo.x - 2, kTo.y + 2);
  ExpectBounds(notes->At(0), kFrom.x, kFrom.y, kTo.x, kTo.y);  // a click moves nothing
  EXPECT_EQ(GetCapture(), nullptr);
  // The mouse over the tracker shows its move cursor, corekit's own.
  POINT d = kMiddle;
  LPtoDP(w->GetWindowDC(), &d, 1);
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(d.x, d.y));
  EXPECT_EQ(GetCursor(), DRectTracker::Cursor(DRectTracker::hitMiddle));
  // Painted many times, the tracker keeps its place; its handles show black on the page.
  for (int i = 0; i < 10; ++i) {
    w->Invalidate();
    UpdateWindow(w->HWindow);
  }
  ExpectBounds(t, kFrom.x + 2, kFrom.y - 2, kTo.x - 2, kTo.y + 2);
  QWidget* face = Face();
  ASSERT_NE(face, nullptr);
  QImage shot = face->grab().toImage();
  POINT origin{0, 0};
  ClientToScreen(w->HWindow, &origin);
  const QPoint at = face->mapFromGlobal(QPoint(origin.x, origin.y));
  QDir().mkpath(QString::fromLatin1(PLN_SHOTS_DIR));
  shot.copy(at.x(), at.y(), 420, 260).save(QString::fromLatin1(PLN_SHOTS_DIR "/report_tracker.png"));
  POINT handle{kFrom.x + 2 - 25, kFrom.y - 2 + 25};  // in the top-left handle, outside the line's corner
  LPtoDP(w->GetWindowDC(), &handle, 1);
  EXPECT_EQ(shot.pixel(at.x() + handle.x, at.y() + handle.y) & 0xFFFFFF, 0u);
  POINT far{kTo.x + 600, kFrom.y};
  LPtoDP(w->GetWindowDC(), &far, 1);
  EXPECT_EQ(shot.pixel(at.x() + far.x, at.y() + far.y) & 0xFFFFFF, 0xFFFFFFu);
  // A press elsewhere lets it go; so does a rebuild.
  PressAndDrag(w, POINT{9000, -9000}, POINT{9000, -9000});
  EXPECT_EQ(w->GetTracker(), nullptr);
  PressAndDrag(w, kMiddle, kMiddle);
  ASSERT_NE(w->GetTracker(), nullptr);
  Rebuild(frame, Pages(1));
  EXPECT_EQ(w->GetTracker(), nullptr);
  frame->Destroy();
}

TEST_F(Preview, ACtrlDragLeavesACopyAndDeleteRemovesTheTrackedDrawing) {
  HitFrame* frame = Open(Pages(1));
  DReportWindow* w = frame->GetReportWindow();
  DrawLine(frame, kFrom, kTo);
  DPageRect* notes = w->GetReport()->GetAnnotations()->CurrentPage();
  PressAndDrag(w, kMiddle, kMiddle);
  ASSERT_NE(w->GetTracker(), nullptr);
  // 30 pixels right and 20 down, with Ctrl: the copy stays, the tracked drawing fills the moved tracker.
  PressAndDrag(w, kMiddle, POINT{kMiddle.x + 450, kMiddle.y - 300}, MK_CONTROL);
  ASSERT_EQ(notes->NumRects(), 2);
  DRect* moved = notes->At(0);
  ExpectBounds(moved, kFrom.x + 2 + 450, kFrom.y - 2 - 300, kTo.x - 2 + 450, kTo.y + 2 - 300);
  ExpectBounds(notes->At(1), kFrom.x, kFrom.y, kTo.x, kTo.y);
  EXPECT_EQ(w->GetTracker()->GetTarget(), moved);
  // The annotations' page grew with the move: the moved drawing is found at its new place.
  PressAndDrag(w, POINT{9000, -9000}, POINT{9000, -9000});
  PressAndDrag(w, POINT{kMiddle.x + 450, kMiddle.y - 300}, POINT{kMiddle.x + 450, kMiddle.y - 300});
  ASSERT_NE(w->GetTracker(), nullptr);
  EXPECT_EQ(w->GetTracker()->GetTarget(), moved);
  // Delete, through the client's key mapping, removes it and the tracker.
  frame->GetClientWindow()->SendMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(w->GetTracker(), nullptr);
  ASSERT_EQ(notes->NumRects(), 1);
  ExpectBounds(notes->At(0), kFrom.x, kFrom.y, kTo.x, kTo.y);
  w->SendMessage(WM_KEYDOWN, VK_DELETE);  // nothing tracked: nothing deleted
  EXPECT_EQ(notes->NumRects(), 1);
  frame->Destroy();
}

TEST_F(Preview, UndoLetsTheTrackerGoWithTheLastDrawingAndATrackerStaysOnItsPage) {
  HitFrame* frame = Open(Pages(2));
  DReportWindow* w = frame->GetReportWindow();
  DrawLine(frame, kFrom, kTo);
  DrawLine(frame, POINT{1440, -6000}, POINT{4320, -7440});
  DPageRect* notes = w->GetReport()->GetAnnotations()->CurrentPage();
  ASSERT_EQ(notes->NumRects(), 2);
  // The first drawing tracked: undoing the last one keeps the tracker.
  PressAndDrag(w, kMiddle, kMiddle);
  ASSERT_NE(w->GetTracker(), nullptr);
  frame->SendMessage(WM_COMMAND, CM_DRAWUNDO);
  ASSERT_EQ(notes->NumRects(), 1);
  ASSERT_NE(w->GetTracker(), nullptr);
  EXPECT_EQ(w->GetTracker()->GetTarget(), notes->At(0));
  // On the next page the tracker neither shows nor deletes.
  frame->SendMessage(WM_COMMAND, CM_NEXTPAGE);
  w->SendMessage(WM_KEYDOWN, VK_DELETE);
  frame->SendMessage(WM_COMMAND, CM_PREVPAGE);
  EXPECT_EQ(notes->NumRects(), 1);
  ASSERT_NE(w->GetTracker(), nullptr);
  // Now it tracks the last drawing: undo deletes both.
  frame->SendMessage(WM_COMMAND, CM_DRAWUNDO);
  EXPECT_EQ(notes->NumRects(), 0);
  EXPECT_EQ(w->GetTracker(), nullptr);
  // A new drawing lets a tracker go.
  DrawLine(frame, kFrom, kTo);
  PressAndDrag(w, kMiddle, kMiddle);
  ASSERT_NE(w->GetTracker(), nullptr);
  DrawLine(frame, POINT{1440, -6000}, POINT{4320, -7440});
  EXPECT_EQ(w->GetTracker(), nullptr);
  // An undo that arrives while the tracked drawing is being dragged ends the drag and takes both away.
  PressAndDrag(w, POINT{2880, -6720}, POINT{2880, -6720});
  ASSERT_NE(w->GetTracker(), nullptr);
  frame->PostMessage(WM_COMMAND, CM_DRAWUNDO);
  PressAndDrag(w, POINT{2880, -6720}, POINT{2880 + 300, -6720});
  EXPECT_EQ(w->GetTracker(), nullptr);
  EXPECT_EQ(notes->NumRects(), 1);
  EXPECT_EQ(GetCapture(), nullptr);
  frame->Destroy();
}

}  // namespace

namespace {

// Notes the tab notifications the bar sends its frame.
class TabFrame : public HitFrame {
 public:
  using HitFrame::HitFrame;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WMU_TABSELECTED) notices.push_back(static_cast<long>(lParam));
    return HitFrame::WindowProc(msg, wParam, lParam);
  }
  std::vector<long> notices;
};

TEST_F(Preview, TheTabBarKeepsShortTextsSelectsOnClickAndScrollsWithinItsTabs) {
  doc = MakeDocument("AMOUNT 150 DOUBLE").release();
  auto* frame = new TabFrame(main, doc);
  frame->Attr.W = 700;
  frame->Attr.H = 500;
  ASSERT_TRUE(frame->Create());
  doc->CreateReportView(frame);
  EXPECT_EQ(frame->GetTabId(), -1);  // no bar yet
  frame->AddTabToReport(std::string(40, 'x').c_str(), 7);
  DTabBar* bar = frame->GetTabBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(std::string(bar->Tab(0)->GetText()), std::string(31, 'x'));
  frame->ClearTabBar();
  frame->AddTabToReport("Summary", 1);
  frame->AddTabToReport("Values", 2);
  frame->AddTabToReport("Notes", 3);
  bar = frame->GetTabBar();
  frame->ShowTabBar(true);
  RECT r;
  GetWindowRect(frame->GetClientWindow()->HWindow, &r);
  MapWindowPoints(nullptr, frame->HWindow, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.top, 16);  // the client below the bar
  EXPECT_EQ(frame->GetTabId(), -1);
  frame->SetTabId(9);  // no such tab
  EXPECT_EQ(frame->GetTabId(), -1);
  // A click in the first tab: the new tab with bit 16.
  HDC dc = GetDC(bar->HWindow);
  SIZE size;
  GetTextExtentPoint32A(dc, "Summary", 7, &size);
  ReleaseDC(bar->HWindow, dc);
  const int firstRight = 16 + 3 + size.cx + 16;
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 8));
  UpdateWindow(bar->HWindow);
  ASSERT_EQ(frame->notices.size(), 1u);
  EXPECT_EQ(frame->notices[0], 0x10001);
  EXPECT_EQ(frame->GetTabId(), 1);
  // A click in the overlap of the first two tabs selects the left one (nothing changes but the pair is sent).
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(firstRight - 1, 8));
  UpdateWindow(bar->HWindow);
  EXPECT_EQ(frame->GetTabId(), 1);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(firstRight + 10, 8));
  UpdateWindow(bar->HWindow);
  ASSERT_GE(frame->notices.size(), 2u);
  EXPECT_EQ(frame->notices[frame->notices.size() - 2], 1);
  EXPECT_EQ(frame->notices.back(), 0x10002);
  EXPECT_EQ(frame->GetTabId(), 2);
  // Every tab fits: no scrolling either way.
  EXPECT_TRUE(bar->LastTabVisible());
  bar->MoveFromRight();
  bar->MoveFromLeft();
  EXPECT_EQ(bar->FirstVisible(), 0);
  frame->Destroy();
}

}  // namespace

namespace {

TEST_F(Preview, ThePrintoutOffersThePagesOrNoRangeWhenMultiple) {
  HitFrame* frame = Open(Pages(3));
  DRectReport* report = frame->GetReport();
  DReportPrintout single("job", report, false);
  int minPage = -1, maxPage = -1, from = -1, to = -1;
  single.GetDialogInfo(minPage, maxPage, from, to);
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, 3);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 3);
  EXPECT_TRUE(single.HasPage(3));
  EXPECT_FALSE(single.HasPage(4));
  DReportPrintout many("job", report, true);
  many.GetDialogInfo(minPage, maxPage, from, to);
  EXPECT_EQ(minPage, 0);
  EXPECT_EQ(maxPage, 0);
  EXPECT_EQ(to, 200);
  EXPECT_TRUE(many.HasPage(1));
  frame->Destroy();
}

TEST_F(Preview, APrintoutWithoutARangePrintsEveryPageInOrderAsTheRangedOneDoes) {
  // The batch print's printout (multiple mode, no page range) gives the same pages as the dialog's.
  HitFrame* frame = Open(Pages(3));
  TPrinter* printer = app.GetPrinterA();
  printer->SetDevice("Plenora Headless");
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "batchpages";
  std::filesystem::create_directories(dir);
  auto printed = [&](bool multiple, const char* tag) {
    DReportPrintout printout("job", frame->GetReport(), multiple);
    EXPECT_TRUE(printer->Print(main, printout, false));
    std::vector<std::string> pages;
    for (int i = 0; i < pln::gdi::HeadlessPageCount(); ++i) {
      const std::string png = (dir / (std::string(tag) + std::to_string(i) + ".png")).string();
      EXPECT_TRUE(pln::gdi::SaveHeadlessPage(i, png.c_str()));
      std::ifstream in(png, std::ios::binary);
      pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pages;
  };
  const std::vector<std::string> ranged = printed(false, "ranged");
  ASSERT_EQ(ranged.size(), 3u);
  EXPECT_NE(ranged[0], ranged[2]);
  EXPECT_EQ(printed(true, "batch"), ranged);
  EXPECT_EQ(frame->GetReportWindow()->CurrentPageNumber(), 1);  // the screen keeps its page
  frame->Destroy();
}

TEST_F(Preview, KeysOnThePageScrollAsBesideItAndANewPageStartsAtItsTop) {
  HitFrame* frame = Open(Pages(2));
  DReportWindow* w = frame->GetReportWindow();
  TScroller* s = frame->GetClientWindow()->GetScroller();
  // The page has the focus after a click on it: Page Down and Down still scroll the client.
  w->SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(s->YPos, 1);
  w->SendMessage(WM_KEYDOWN, VK_NEXT);
  EXPECT_GT(s->YPos, 1);
  w->SendMessage(WM_KEYDOWN, VK_RIGHT);
  const long x = s->XPos;
  // The next page opens at its top; the horizontal place stays.
  frame->SendMessage(WM_COMMAND, CM_NEXTPAGE);
  EXPECT_EQ(w->CurrentPageNumber(), 2);
  EXPECT_EQ(s->YPos, 0);
  EXPECT_EQ(s->XPos, x);
  RECT r;
  GetWindowRect(w->HWindow, &r);
  MapWindowPoints(nullptr, frame->GetClientWindow()->HWindow, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.top, 9);
  frame->Destroy();
}

TEST_F(Preview, ASpaceWaitingForTheMainWindowIsTheAbortKey) {
  MSG drain;
  while (PeekMessageA(&drain, main->HWindow, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
  EXPECT_FALSE(SpaceKeyPending());
  main->PostMessage(WM_CHAR, 'x');
  EXPECT_FALSE(SpaceKeyPending());
  PeekMessageA(&drain, main->HWindow, WM_CHAR, WM_CHAR, PM_REMOVE);
  main->PostMessage(WM_CHAR, ' ');
  EXPECT_TRUE(SpaceKeyPending());
  EXPECT_TRUE(SpaceKeyPending());  // looked at, not taken
  PeekMessageA(&drain, main->HWindow, WM_CHAR, WM_CHAR, PM_REMOVE);
}

}  // namespace

namespace {

TEST_F(Preview, TheScrambledCopyIsMadeFromTheRunFolderNotTheCurrentOne) {
  const std::string saved = DMacroKernel::GetRunFolder();
  DMacroKernel::SetRunFolder(dir.Path());
  dir.Write("SRC.RPT", "{@text(\"secret\")}");
  HitFrame* frame = Open(Pages(1));
  frame->GetReportWindow()->SetProfile("SRC.RPT");
  frame->SendMessage(WM_COMMAND, CM_REPORTENCRYPT);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/SRC.rpz"));
  frame->Destroy();
  DMacroKernel::SetRunFolder(saved);
}

}  // namespace
