// The decorated frame with a tool bar and a message bar: layout, buttons enabled by enablers, hints, clicks.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "owl/applicat.h"
#include "owl/decframe.h"
#include "owl/module.h"
#include "owl/win/faces.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

int g_printed = 0;

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

class TToolFrame : public TDecoratedFrame {
 public:
  TToolFrame(TWindow* client) : TDecoratedFrame(nullptr, "Plenora", client, true) {}
  void CmPrint() { ++g_printed; }
  void CePrint(TCommandEnabler& ce) { ce.Enable(PrintAllowed); }
  bool PrintAllowed = true;
  DECLARE_RESPONSE_TABLE(TToolFrame);
};
DEFINE_RESPONSE_TABLE1(TToolFrame, TDecoratedFrame)
  EV_COMMAND(301, CmPrint),
  EV_COMMAND_ENABLE(301, CePrint),
END_RESPONSE_TABLE;

TEST(Gadgets, ToolBarButtonsAreEnabledByEnablersShowHintsAndSendCommands) {
  HMODULE ui = LoadLibraryA("uitext.DLL");
  ASSERT_TRUE(ui);
  // The bitmaps and hints come from the resource library's own module (in the module list once loaded).
  auto* client = new TWindow(static_cast<TWindow*>(nullptr));
  TToolFrame frame(client);
  frame.Attr.W = 500;
  frame.Attr.H = 300;
  auto* bar = new TControlBar(&frame);
  auto* print = new TButtonGadget(301, 301);
  auto* help = new TButtonGadget(206, 206);  // no enabler: stays disabled
  bar->Insert(*print);
  bar->Insert(*new TSeparatorGadget);
  bar->Insert(*help);
  auto* status = new TMessageBar(&frame);
  frame.Insert(*bar, TDecoratedFrame::Top);
  frame.Insert(*status, TDecoratedFrame::Bottom);
  ASSERT_TRUE(frame.Create());
  frame.ShowWindow(SW_SHOW);
  EXPECT_EQ(bar->Attr.Id, 32041);
  // Layout: the bar on top, the status line at the bottom, the client between.
  TRect fc = frame.GetClientRect();
  TRect br = bar->GetWindowRect(), sr = status->GetWindowRect(), cr = client->GetWindowRect();
  EXPECT_EQ(br.Width(), fc.Width());
  EXPECT_EQ(cr.top, br.bottom);
  EXPECT_EQ(sr.top, cr.bottom);
  EXPECT_GT(br.Height(), 20);
  EXPECT_EQ(bar->GadgetCount(), 3);
  // Inserted again, the bar keeps its one place: no empty band above the client.
  frame.Insert(*bar, TDecoratedFrame::Top);
  EXPECT_EQ(bar->GetWindowRect(), br);
  EXPECT_EQ(client->GetWindowRect().top, br.bottom);
  // At idle the enablers decide.
  EXPECT_FALSE(print->GetEnabled());
  frame.IdleAction(0);
  EXPECT_TRUE(print->GetEnabled());
  EXPECT_FALSE(help->GetEnabled());
  frame.PrintAllowed = false;
  frame.IdleAction(0);
  EXPECT_FALSE(print->GetEnabled());
  frame.PrintAllowed = true;
  frame.IdleAction(0);
  // The pointer over a button shows its hint in the message bar; a click sends its command to the frame.
  TRect pb = print->GetBounds();
  LPARAM at = MAKELPARAM(pb.left + 3, pb.top + 3);
  bar->SendMessage(WM_MOUSEMOVE, 0, at);
  EXPECT_EQ(status->GetShownText(), "Print active proposal");
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  bar->SendMessage(WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(g_printed, 1);
  // A disabled button sends nothing.
  TRect hb = help->GetBounds();
  LPARAM at2 = MAKELPARAM(hb.left + 3, hb.top + 3);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at2);
  bar->SendMessage(WM_LBUTTONUP, 0, at2);
  Pump();
  EXPECT_EQ(g_printed, 1);
  // Menu selection tracking shows the command's help string; closing the menu puts the text back.
  status->SetText("Ready");
  frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(24331, 0), 0);
  EXPECT_EQ(status->GetShownText(), "Create a new proposal or Template");
  frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(status->GetShownText(), "Ready");
  QWidget* w = pln::win::WindowFace(frame.HWindow);
  ASSERT_TRUE(w);
  QDir().mkpath(PLN_SHOTS_DIR);
  w->window()->grab().save(PLN_SHOTS_DIR "/decorated_frame.png");
  frame.Destroy();
}

}  // namespace
