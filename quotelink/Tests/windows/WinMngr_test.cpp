// The quotation window manager and its dialogs offscreen: the bus table and its results, the dialogs' texts by id
// (the resource library's, else the template's) in each language, the lists' titles and lines, the open, save,
// replies and system-error dialogs' requests and results, the communication box's pictures and timer, and a grab
// of each dialog in English and French (size and ink).
#include <QImage>
#include <QTimer>
#include <functional>
#include <map>

#include "Mi_xov.h"
#include "QLFixture.h"
#include "QuoteModule.h"
#include "QuoteRoad.h"
#include "QuotationReply.h"
#include "QuotationSubmit.h"
#include "StepMngr.h"
#include "SplashDlg.h"
#include "WinMngr.h"
#include "WindowShots.h"
#include "owl/applicat.h"
#include "owl/framewin.h"
#include "owl/win/dlgtemplate.h"
#include "owl/win/faces.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
Offscreen g_offscreen;

// The desktop and the other managers as the dialogs meet them: the resource library (600), the session (607),
// the parent window (611), the step manager's answers (39 a number of times, 41, 43, 44) and the data manager's
// quotation number (351); every id and its sub-id seen.
class Peer : public CVoskModel {
 public:
  Peer() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    const int id = m->getMessageId();
    seen.push_back({id, m->getMessageSubId()});
    if (m->getData() && (id == 41 || id == 43 || id == 44)) numbers.push_back(static_cast<const char*>(m->getData()));
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    auto answer = [&](int result, void* data = nullptr) {
      reply.setAt(m->getMessageFrom(), this, result, 0, data);
      continueFlag = 0;
    };
    if (id == 600 && resources) answer(1, resources);
    else if (id == 607 && session) answer(1, session);
    else if (id == 611 && parent) answer(1, parent);
    else if (id == 39) answer(replies > 0 ? (--replies, 1) : 0);
    else if (id == 41 || id == 43 || id == 44) answer(request);
    else if (id == 351 && !number.empty()) answer(1, number.data());
    else if (id == 608) answer(1);
    return reply;
  }
  int count(int id) const {
    int n = 0;
    for (const auto& [i, sub] : seen) n += i == id;
    return n;
  }
  std::vector<int> ids() const {
    std::vector<int> out;
    for (const auto& [i, sub] : seen)
      if (i != 600 && i != 607 && i != 611) out.push_back(i);
    return out;
  }
  HINSTANCE resources = nullptr;
  GSession* session = nullptr;
  TWindow* parent = nullptr;
  int replies = 0, request = 1;
  std::string number;
  std::vector<std::pair<int, int>> seen;
  std::vector<std::string> numbers;
};

class Windows : public qltest::QLFolder {
 protected:
  explicit Windows(int language = 0) : app_("quotation windows test"), language_(language) {
    info_.m_iLanguage = language;
    peer_.session = Session();
    ui_ = LoadLibraryA(language ? "uitextfr.DLL" : "uitext.DLL");
    peer_.resources = ui_;
    frame_ = new TFrameWindow(nullptr, "Plenora");
    frame_->Attr.W = 1200;
    frame_->Attr.H = 800;
    app_.SetMainWindow(frame_);
    EXPECT_TRUE(frame_->Create());
    peer_.parent = frame_;
  }
  ~Windows() override {
    windows_.reset();
    app_.PumpWaitingMessages();
    frame_->Destroy();
    if (ui_) FreeLibrary(ui_);
  }
  EventMessage Send(int id, int sub = 0, void* data = nullptr) {
    return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, sub, data));
  }
  // The manager after the peer: the peer sees every broadcast first.
  CWinMngr& Manager() {
    if (!windows_) windows_ = std::make_unique<CWinMngr>();
    return *windows_;
  }
  // Runs what a modal dialog's person does once its loop has started.
  static void Then(const std::function<void()>& act) {
    QTimer::singleShot(0, [act] {
      HWND active = GetActiveWindow();
      (void)active;
      act();
    });
  }
  static std::string Text(HWND window, int id = 0) {
    char text[512] = {};
    if (id) GetDlgItemTextA(window, id, text, sizeof text);
    else GetWindowTextA(window, text, sizeof text);
    return text;
  }
  static std::vector<std::string> List(HWND dialog) {
    std::vector<std::string> lines;
    const LRESULT n = SendDlgItemMessageA(dialog, kQuoteListControl, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char line[512] = {};
      SendDlgItemMessageA(dialog, kQuoteListControl, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
      lines.emplace_back(line);
    }
    return lines;
  }
  // The topmost dialog a modal loop runs.
  static HWND Running() { return GetActiveWindow(); }

  TApplication app_;
  int language_;
  HINSTANCE ui_ = nullptr;
  TFrameWindow* frame_ = nullptr;
  Peer peer_;
  std::unique_ptr<CWinMngr> windows_;
};

TEST_F(Windows, OnlyTheListedDialogsAreMade) {
  CWinMngr& m = Manager();
  peer_.seen.clear();
  EXPECT_EQ(m.CreateDlgWindow(15400), nullptr);
  ASSERT_EQ(peer_.seen.size(), 1u);
  EXPECT_EQ(peer_.seen[0].first, 611);
  EXPECT_EQ(m.CreateDlgWindow(15328), nullptr);
  const std::map<int, std::string> made = {{15301, "(15200+101)"}, {15316, "(15200+116)"}, {15337, "(15200+137)"},
                                           {15338, "(15200+138)"}, {15311, "(15200+111)"}, {15420, "(15200+220)"}};
  for (const auto& [id, name] : made) {
    CQuoteDialogs* d = m.CreateDlgWindow(id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_EQ(d->DialogId(), id);
    EXPECT_EQ(d->TemplateName(), name);
    EXPECT_EQ(d->GetParentO(), frame_);
    EXPECT_EQ(d->IsModalDialog(), id == 15337 || id == 15338 || id == 15311) << id;
    EXPECT_EQ(m.Dialog(id), d);
  }
  EXPECT_EQ(m.ShowDlgWindow(nullptr, SW_SHOW), kNoDialog);
  // 50 takes every dialog away and answers 0; 501 answers 1; an id not in the table is left to others.
  EXPECT_EQ(Send(50).getMessageId(), 0);
  for (const auto& [id, name] : made) EXPECT_EQ(m.Dialog(id), nullptr) << id;
  EXPECT_EQ(Send(501).getMessageId(), 1);
  EventMessage other(nullptr, nullptr, 511, 0, nullptr);
  int flag = 1;
  EXPECT_EQ(m.execNotification(&other, flag).getMessageId(), 0);
  EXPECT_EQ(flag, 1);
}

TEST_F(Windows, TheBoxDrawsItsPicturesInTurnUntilTakenAway) {
  Manager();
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(Send(528, 1).getMessageId(), 0);
  // The wait cursor while the box is up, the arrow again once it has gone.
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  auto* box = dynamic_cast<CSplashDlg*>(Manager().Dialog(kSplashDialog));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->stayOnTop);
  EXPECT_EQ(CurrentSplash(), box);
  EXPECT_EQ(Text(box->HWindow), "Communication in progress");
  EXPECT_EQ(Text(box->HWindow, 15421), "Please wait...");
  // A second request while it is up does nothing.
  EXPECT_EQ(Send(528).getMessageId(), 0);
  EXPECT_EQ(Manager().Dialog(kSplashDialog), box);
  std::vector<int> drawn;
  for (int tick = 0; tick < 6; ++tick) {
    MyTimerProc(box->HWindow, WM_TIMER, CWinMngr::kSplashTimer, 0);
    drawn.push_back(box->LastDrawn());
  }
  EXPECT_EQ(drawn, (std::vector<int>{1521, 1522, 1523, 1524, 1525, 1521}));
  // The picture is on the box at (10, 10): 49 x 38 pixels of the message's colours.
  const QImage shot = pln::win::GrabWindow(box->HWindow);
  EXPECT_GT(pln::test::DarkInk(shot.copy(10, 10, 49, 38)), 5);
  // Closing it from its system menu is 529: the box, its timer and the current box go.
  SendMessageA(box->HWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(Manager().Dialog(kSplashDialog), nullptr);
  EXPECT_EQ(CurrentSplash(), nullptr);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
  MyTimerProc(nullptr, WM_TIMER, CWinMngr::kSplashTimer, 0);
  EXPECT_EQ(Send(529).getMessageId(), 1);
}

TEST_F(Windows, TheOpenDialogAsksForANumberAndRequestsItsOpenOrView) {
  const struct {
    const char* typed;
    bool viewOnly;
    int request;  // the step manager's answer
    int result;
    std::vector<int> sent;
  } cases[] = {{"", false, 1, kNoQuotationNumber, {509}},
               {"000000001-01-ABCDEFGH", false, 1, 0, {509, 528, 41, 529}},
               {"000000001", true, 1, 0, {509, 528, 43, 529}},
               {"000000002", false, 0, kOpenFailed, {509, 528, 41, 529}}};
  Manager();
  for (const auto& c : cases) {
    peer_.seen.clear();
    peer_.numbers.clear();
    peer_.request = c.request;
    std::string caption;
    Then([&] {
      HWND d = Running();
      caption = Text(d);
      SetDlgItemTextA(d, kQuoteNumberControl, c.typed);
      SendMessageA(d, WM_COMMAND, IDOK, 0);
    });
    const int result = Send(509, 0, c.viewOnly ? reinterpret_cast<void*>(1) : nullptr).getMessageId();
    EXPECT_EQ(result, c.result) << c.typed;
    EXPECT_EQ(caption, c.viewOnly ? "Admin - View Quotation" : "Admin - Open Quotation");
    EXPECT_EQ(peer_.ids(), c.sent) << c.typed;
    if (c.sent.size() > 2) {
      ASSERT_EQ(peer_.numbers.size(), 1u);
      EXPECT_EQ(peer_.numbers[0], std::string(c.typed).substr(0, 14));
    }
    EXPECT_EQ(Manager().Dialog(kOpenDialog), nullptr);
  }
  // From a file the dialog is not shown: the request goes at once, with the file flag.
  peer_.seen.clear();
  peer_.request = 1;
  EXPECT_EQ(Send(509, 1).getMessageId(), 0);
  EXPECT_EQ(peer_.ids(), (std::vector<int>{509, 528, 41, 529}));
  for (const auto& [id, sub] : peer_.seen)
    if (id == 41) {
      EXPECT_EQ(sub, 1);
    }
}

TEST_F(Windows, TheSaveDialogShowsItsNumberAndAnswersItsResult) {
  Manager();
  // No quotation number: the dialog cancels itself, nothing is saved.
  peer_.number.clear();
  EXPECT_EQ(Send(510).getMessageId(), kSaveFailed);
  EXPECT_EQ(peer_.count(44), 0);
  const struct {
    int request;
    int result;
  } cases[] = {{1, 0}, {0, kSaveFailed}};
  for (const auto& c : cases) {
    peer_.number = "000000001-02";
    peer_.request = c.request;
    peer_.numbers.clear();
    std::string shown;
    Then([&] {
      shown = Text(Running(), kQuoteNumberControl);
      SendMessageA(Running(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Send(510).getMessageId(), c.result);
    EXPECT_EQ(shown, "000000001");
    ASSERT_EQ(peer_.numbers.size(), 1u);
    EXPECT_EQ(peer_.numbers[0], "000000001");
  }
  // Cancelled: the save's error result.
  Then([&] { SendMessageA(Running(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(Send(510).getMessageId(), kSaveFailed);
}

TEST_F(Windows, TheRepliesDialogReceivesOnceAndALaterOkOnlyClosesIt) {
  Manager();
  peer_.replies = 2;
  EXPECT_EQ(Send(520).getMessageId(), 0);
  auto* dialog = Manager().Dialog(kRepliesDialog);
  ASSERT_NE(dialog, nullptr);
  app_.PumpWaitingMessages();  // the OK the dialog posted itself: the reception
  EXPECT_EQ(peer_.count(39), 3);
  EXPECT_EQ(peer_.count(528), 1);
  EXPECT_EQ(peer_.count(529), 1);
  char line[] = "0310      123456-ABCDEF     000000001-01    001";
  Send(522, 0, line);
  ASSERT_TRUE(dialog->HWindow);
  const std::vector<std::string> lines = List(dialog->HWindow);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 25), "Submit date Reference No.");
  EXPECT_EQ(lines[1], std::string(109, '\x97'));
  EXPECT_EQ(lines[2], line);
  EXPECT_EQ(SendDlgItemMessageA(dialog->HWindow, kQuoteListControl, LB_GETHORIZONTALEXTENT, 0, 0), 750);
  // Enter later: the dialog closes, and no reply is looked for again.
  peer_.replies = 1;
  SendMessageA(dialog->HWindow, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(peer_.count(39), 3);
  EXPECT_FALSE(dialog->HWindow && IsWindowVisible(dialog->HWindow));
  EXPECT_EQ(Manager().getError(), 0);
  // None waiting: the error result, the dialog closed.
  peer_.replies = 0;
  Send(520);
  app_.PumpWaitingMessages();
  EXPECT_EQ(Manager().getError(), kNoReplyReceived);
  // On the INT platform the reception shows no communication box.
  const int platform = getXOVPlateforme();
  setXOVPlateforme(3);
  peer_.seen.clear();
  peer_.replies = 1;
  Send(520);
  app_.PumpWaitingMessages();
  setXOVPlateforme(platform);
  EXPECT_EQ(peer_.count(39), 2);
  EXPECT_EQ(peer_.count(528), 0);
  EXPECT_EQ(peer_.count(529), 0);
}

TEST_F(Windows, TheSubmitDialogListsItsLines) {
  Manager();
  EXPECT_EQ(Send(523).getMessageId(), 1);
  EXPECT_EQ(peer_.count(608), 1);
  auto* submit = dynamic_cast<CSubmitProposalDlg*>(Manager().Dialog(kSubmitDialog));
  ASSERT_NE(submit, nullptr);
  EXPECT_FALSE(submit->Shown());
  char status[] = "123456-ABCDEF     Jeanne Roy", result[] = "123456-ABCDEF     sent successfully";
  Send(525, 0, status);
  ASSERT_TRUE(submit->Shown());
  Send(526, 0, result);
  const std::vector<std::string> lines = List(submit->HWindow);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 28), "  Reference No.   Status    ");
  EXPECT_EQ(lines[2], result);
  EXPECT_EQ(SendDlgItemMessageA(submit->HWindow, kQuoteListControl, LB_GETHORIZONTALEXTENT, 0, 0), 700);
  // The end of the submit takes the box away; another sub-id takes every window away.
  peer_.seen.clear();
  Send(524, 1);
  EXPECT_EQ(peer_.count(529), 1);
  EXPECT_EQ(Manager().Dialog(kSubmitDialog), submit);
  Send(524, 0);
  EXPECT_EQ(Manager().Dialog(kSubmitDialog), nullptr);
}

TEST_F(Windows, TheSystemErrorDialogShowsOrHidesItsNumbers) {
  Manager();
  for (bool numbers : {false, true}) {
    SysErrorBox box{};
    std::snprintf(box.title, sizeof box.title, "Submission step");
    std::snprintf(box.message, sizeof box.message, "Communication error");
    std::snprintf(box.detail, sizeof box.detail, "No reply");
    box.gravity = 3;
    box.xovCode = 62;
    box.commCode = 2033;
    box.showNumbers = numbers;
    std::vector<int> visible;
    std::string title, code;
    Then([&] {
      HWND d = Running();
      for (int id : {1513, 1514, 1515, 15406, 1517, 15404, 15403, 15405, 15312})
        visible.push_back(IsWindowVisible(GetDlgItem(d, id)) ? 1 : 0);
      title = Text(d, 1516);
      code = Text(d, 1514);
      SendMessageA(d, WM_COMMAND, numbers ? IDOK : IDCANCEL, 0);
    });
    const EventMessage reply = Send(508, 0, &box);
    EXPECT_EQ(reply.getMessageId(), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(reply.getData()), numbers ? IDOK : IDCANCEL);
    EXPECT_EQ(visible, std::vector<int>(9, numbers ? 1 : 0));
    EXPECT_EQ(title, "Submission step");
    EXPECT_EQ(code, numbers ? "62" : "Text");
  }
  EXPECT_EQ(Send(508).getMessageId(), 0);
}

// A question box (the replies waiting at start-up) stays until it is answered: the clean-up every quotation command
// starts with, run while it asks, leaves it, and its answer is the one given.
TEST_F(Windows, ASystemErrorBoxStaysUntilAnsweredWhenACommandStartsMeanwhile) {
  Manager();
  SysErrorBox box{};
  std::snprintf(box.title, sizeof box.title, "Reception step,");
  std::snprintf(box.message, sizeof box.message, "You have received proposal replies");
  bool stayed = false, shown = false;
  Then([&] {
    HWND d = Running();
    Send(50);
    app_.PumpWaitingMessages();
    stayed = IsWindow(d) != 0;
    shown = stayed && IsWindowVisible(d);
    if (stayed) SendMessageA(d, WM_COMMAND, IDOK, 0);
  });
  const EventMessage reply = Send(508, 0, &box);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(shown);
  EXPECT_EQ(reply.getMessageId(), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(reply.getData()), IDOK);
}

// Each template of the library, in English and in French: every control inside the dialog and none over another,
// but a group box, which holds the controls drawn inside its frame.
TEST(QuoteTemplates, NoControlLiesOverAnotherInEitherLanguage) {
  struct Box {
    int l, t, r, b;
    bool Overlaps(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
  };
  HINSTANCE module = getQuoteHinstance();
  ASSERT_NE(module, nullptr);
  for (const char* name : {"(15200+101)", "(15200+116)", "(15200+137)", "(15200+138)", "(15200+111)", "(15200+220)"})
    for (WORD language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN)}) {
      HRSRC found = FindResourceExA(module, RT_DIALOG, name, language);
      ASSERT_NE(found, nullptr) << name << " " << language;
      pln::win::DialogTemplate d;
      std::string error;
      ASSERT_TRUE(pln::win::ParseDialogTemplate(LockResource(LoadResource(module, found)), SizeofResource(module, found),
                                                d, error))
          << name << ": " << error;
      auto group = [](const pln::win::DialogItemTemplate& c) {
        return (c.windowClass == "BUTTON" || c.windowClass == "Button") && (c.style & 0xF) == BS_GROUPBOX;
      };
      for (size_t i = 0; i < d.items.size(); ++i) {
        const auto& a = d.items[i];
        const Box ba{a.x, a.y, a.x + a.cx, a.y + a.cy};
        EXPECT_TRUE(ba.l >= 0 && ba.t >= 0 && ba.r <= d.cx && ba.b <= d.cy) << name << " " << language << ": " << a.id;
        for (size_t j = i + 1; j < d.items.size(); ++j) {
          const auto& b = d.items[j];
          if (group(a) != group(b)) continue;
          EXPECT_FALSE(ba.Overlaps(Box{b.x, b.y, b.x + b.cx, b.y + b.cy}))
              << name << " " << language << ": " << a.id << " and " << b.id;
        }
      }
    }
}

// The lists' columns in French: no title or status cut, the lines where their titles are, an accepted quotation
// said in French; in English the same lines.
class ListColumns : public Windows, public ::testing::WithParamInterface<int> {
 protected:
  ListColumns() : Windows(GetParam()) {}
};

TEST_P(ListColumns, NoTitleOrStatusIsCutAndTheLinesStandUnderTheirTitles) {
  const bool french = GetParam() == 1;
  Manager();
  ASSERT_EQ(Send(523).getMessageId(), 1);
  auto* submit = dynamic_cast<CSubmitProposalDlg*>(Manager().Dialog(kSubmitDialog));
  ASSERT_NE(submit, nullptr);
  CQuotationSubmit sent;
  std::strcpy(sent.submittedDate, "20261229 10:20:30");
  std::strcpy(sent.refNumExternal, "123456-ABCDEF");
  std::strcpy(sent.producerId, "000001");
  sent.fullName = "Jeanne Roy";
  std::string status = sent.statusLine(), failed = sent.resultLine(QuoteText(15341)),
              done = sent.resultLine(QuoteText(15340));
  Send(525, 0, status.data());
  Send(526, 0, failed.data());
  const std::vector<std::string> lines = List(submit->HWindow);
  ASSERT_GE(lines.size(), 3u);
  const std::string& title = lines[0];
  for (const char* word : french ? std::vector<const char*>{"Statut", "Nom du client", "Producteur", "Date       Heure"}
                                 : std::vector<const char*>{"Status", "Client Name", "Producer", "Date       Time"})
    EXPECT_NE(title.find(std::string(word) + " "), std::string::npos) << word << "|" << title;
  const std::string no = french ? "\xE9" "chec de l'envoi " : "sent failed ";
  const std::string yes = french ? "envoi r\xE9ussi " : "sent successfully ";
  EXPECT_EQ(failed.find(no), title.find(french ? "Statut" : "Status")) << failed;
  EXPECT_EQ(done.find(yes), title.find(french ? "Statut" : "Status")) << done;
  EXPECT_EQ(failed.find("Jeanne Roy"), title.find(french ? "Nom du client" : "Client Name")) << failed;
  EXPECT_EQ(failed.find("000001"), title.find(french ? "Producteur" : "Producer")) << failed;
  EXPECT_EQ(failed.find("2026/12/29"), title.find("Date       ")) << failed;

  // The replies' list: the date's title whole, the reference under its title, the accepted reply in words.
  peer_.replies = 0;
  Send(520);
  auto* replies = Manager().Dialog(kRepliesDialog);
  ASSERT_NE(replies, nullptr);
  CQuotationSubmitedReply got;
  std::strcpy(got.submittedDate, "20261229");
  std::strcpy(got.refNumExternal, "123456-ABCDEF");
  std::strcpy(got.quotenum, "000000001-01");
  std::strcpy(got.replyCode, "001");
  std::strcpy(got.replyText, "Quotation accepted");
  got.fullName = "Jeanne Roy";
  const std::string line = got.replyLine();
  const std::string head = QuoteText(15318), reference = QuoteText(15320);
  char title2[256];
  const int date = QuoteReplyDateWidth();
  std::snprintf(title2, sizeof title2, "%-*s %s", date, head.c_str(), reference.c_str());
  EXPECT_EQ(head, french ? "Date de soumission" : "Submit date");
  EXPECT_EQ(date, static_cast<int>(head.size()));
  // The reference stands two to the left of its title, in French as it always has in English.
  EXPECT_EQ(std::string(title2).find(reference) - line.find("123456-ABCDEF"), 2u) << line;
  EXPECT_NE(line.find(french ? "001   Cotation accept\xE9" "e" : "001   Quotation accepted"), std::string::npos) << line;
  // Another code keeps the back office's words.
  std::strcpy(got.replyCode, "009");
  std::strcpy(got.replyText, "Quotation MAC refused");
  EXPECT_NE(got.replyLine().find("009   Quotation MAC refuse"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, ListColumns, ::testing::Values(0, 1));

// A grab of each dialog, its texts in the session's language.
class WindowShots : public Windows, public ::testing::WithParamInterface<int> {
 protected:
  WindowShots() : Windows(GetParam()) {}
};

TEST_P(WindowShots, EachDialogInItsLanguage) {
  const std::string tag = GetParam() ? "fr" : "en";
  const struct {
    int id;
    const char* caption[2];
    int width, height, ink;
  } cases[] = {{15301, {"Submit proposals", "Soumettre des propositions"}, 580, 180, 60},
               {15316, {"Receive Proposal Replies", "Recevoir les r\xE9ponses aux propositions"}, 580, 150, 60},
               {15337, {"Admin - Open Quotation", "Admin - Ouvrir une cotation"}, 560, 90, 40},
               {15338, {"Admin - Save Quotation", "Admin - Enregistrer une cotation"}, 535, 100, 20},
               {15311, {"System information messages", "Messages d'information du syst\xE8me"}, 555, 260, 80},
               {15420, {"Communication in progress", "Communication en cours"}, 290, 70, 10}};
  CWinMngr& m = Manager();
  peer_.number = "000000001";
  for (const auto& c : cases) {
    CQuoteDialogs* d = m.CreateDlgWindow(c.id);
    ASSERT_NE(d, nullptr);
    d->SetWindowManager(&m);
    if (c.id == 15316) peer_.replies = 0;
    if (c.id == 15311) {
      // A communication failure as the link reports it: its three lines and its numbers.
      SysErrorBox& box = static_cast<CSystemErrorDlg*>(d)->record;
      std::snprintf(box.title, sizeof box.title, "Submission step, ");
      std::snprintf(box.message, sizeof box.message, "Communication error");
      std::snprintf(box.detail, sizeof box.detail, "Communication setting error: QueueMgr invalid");
      box.gravity = 3, box.xovCode = 4, box.commCode = 0, box.showNumbers = true;
    }
    ASSERT_TRUE(d->Create()) << c.id;
    if (c.id == 15301) {
      static_cast<CSubmitProposalDlg*>(d)->AddLine("123456-ABCDEF     Jeanne Roy                  100245     20260310");
    }
    d->ShowWindow(SW_SHOW);
    if (c.id == 15420) static_cast<CSplashDlg*>(d)->DrawNextPicture();
    if (c.id == 15311) static_cast<CSystemErrorDlg*>(d)->ShowNumbers(true);
    const QImage shot = pln::win::GrabWindow(d->HWindow);
    RECT r{};
    GetClientRect(d->HWindow, &r);
    EXPECT_EQ(Text(d->HWindow).substr(0, std::string(c.caption[GetParam()]).size()), c.caption[GetParam()]) << c.id;
    EXPECT_EQ(shot.width(), r.right - r.left) << c.id;
    EXPECT_GE(shot.width(), c.width) << c.id;
    EXPECT_GE(shot.height(), c.height) << c.id;
    EXPECT_GT(pln::test::DarkInk(shot), c.ink) << c.id;
    EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, "quote" + std::to_string(c.id) + "_" + tag));
    d->Destroy(IDCANCEL);
  }
  m.CleanUpWindows();
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowShots, ::testing::Values(0, 1));

}  // namespace

namespace {

// The exported road: each function's messages in order and its answer, over models that answer as the managers
// would (the step manager's last error text, a waiting reply, the window manager's dialog results).
class RoadPeer : public CVoskModel {
 public:
  RoadPeer() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    const int id = m->getMessageId();
    sent.push_back({id, m->getMessageSubId(), m->getData()});
    if (id == 36 && m->getData()) pair = *static_cast<const SubmitRequest*>(m->getData());
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    const auto it = answers.find(id);
    if (it != answers.end()) {
      reply.setAt(m->getMessageFrom(), this, it->second, 0, id == 32 ? lastError : nullptr);
      continueFlag = 0;
    }
    return reply;
  }
  struct Sent {
    int id, sub;
    void* data;
  };
  std::vector<Sent> sent;
  std::map<int, int> answers;
  char* lastError = nullptr;
  SubmitRequest pair{};
};

TEST(QuoteRoad, EachFunctionSendsItsMessagesAndAnswersFromTheReply) {
  char reference[] = "123456-ABCDEF", error[] = "no such quotation";
  auto* document = reinterpret_cast<GANDocument*>(0x1000);
  const struct {
    const char* name;
    std::function<long()> call;
    std::map<int, int> answers;
    std::vector<std::pair<int, int>> sent;  // id, sub-id
    long result;
  } cases[] = {
      {"Logon", [] { return Logon(); }, {{47, 0}}, {{47, 0}}, 0},
      {"Submit", [&] { return RegisterAndSubmitProposal(reference, document); }, {{36, 1}}, {{36, 0}}, 1},
      {"SubmitToFile", [&] { return RegisterAndSubmitProposalToFile(reference, document); }, {{36, 1}}, {{36, 1}}, 1},
      {"Waiting", [] { return isReceiveSubmitQuotationReply(); }, {{76, 1}}, {{528, 0}, {76, 0}, {529, 0}}, 1},
      {"Receive", [] { return ReceiveSubmitQuotationReply(); }, {{520, kNoReplyReceived}}, {{520, 0}}, kNoReplyReceived},
      {"Open", [] { return OpenQuotation(0); }, {{509, 0}}, {{509, 0}}, 0},
      {"OpenToFile", [] { return OpenQuotationToFile(1); }, {{509, 0}}, {{509, 1}}, 0},
      {"Save", [&] { return SaveQuotation(document); }, {{510, kSaveFailed}, {411, 1}}, {{410, 0}, {510, 0}, {411, 0}}, kSaveFailed},
      {"SaveToFile", [&] { return SaveQuotationToFile(document); }, {{510, 0}}, {{410, 0}, {510, 1}, {411, 0}}, 0},
      {"NoModel", [] { return OpenQuotation(1); }, {}, {{509, 0}}, 0},
  };
  for (const auto& c : cases) {
    RoadPeer peer;
    peer.answers = c.answers;
    EXPECT_EQ(c.call(), c.result) << c.name;
    std::vector<std::pair<int, int>> sent;
    for (const auto& s : peer.sent) sent.push_back({s.id, s.sub});
    EXPECT_EQ(sent, c.sent) << c.name;
  }
  {
    // The submit's pair: the reference and the document, in that order.
    RoadPeer peer;
    peer.answers = {{36, 1}};
    RegisterAndSubmitProposal(reference, document);
    EXPECT_EQ(peer.pair.reference, reference);
    EXPECT_EQ(peer.pair.document, static_cast<void*>(static_cast<GDocument*>(document)));
  }
  // The last reply error: the step manager's text, or the empty text.
  RoadPeer peer;
  peer.lastError = error;
  EXPECT_STREQ(getLastReplyError(), "");
  peer.answers = {{32, 1}};
  EXPECT_STREQ(getLastReplyError(), "no such quotation");
  peer.lastError = nullptr;
  EXPECT_STREQ(getLastReplyError(), "");
}

TEST(QuoteRoad, TheTestSubmitSendsTheFileOfTheCurrentFolder) {
  // No message manager: nothing more is sent after the creation is refused.
  RoadPeer peer;
  EXPECT_FALSE(SubmitProposalTest());
  ASSERT_EQ(peer.sent.size(), 1u);
  EXPECT_EQ(peer.sent[0].id, 75);
  EXPECT_STREQ(static_cast<const char*>(peer.sent[0].data), "Q001");
  // Created, then the file read and sent (104, to the model that created it), then released (89).
  peer.sent.clear();
  peer.answers = {{75, 1}, {104, 1}};
  EXPECT_TRUE(SubmitProposalTest());
  ASSERT_EQ(peer.sent.size(), 3u);
  EXPECT_EQ(peer.sent[1].id, 104);
  EXPECT_STREQ(static_cast<const char*>(peer.sent[1].data), "Regis01.Anp");
  EXPECT_EQ(peer.sent[2].id, 89);
}

}  // namespace
