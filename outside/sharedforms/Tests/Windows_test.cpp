// The producer and client windows, the client sheet, the printer and the splash window offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "ReportOutput.h"
#include "ScreensFixture.h"
#include "TPropertyDialog.h"
#include "sharedforms/GWindows.h"
#include "DDialogContext.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "owl/win/faces.h"

namespace {

// The helpers check with EXPECT because ASSERT needs a function that returns void, so a failed
// step is reported and the helper still hands back its value.
class Windows : public Screens {
 protected:
  // The id is read from the record after the store, so tests can use it to open or reread the
  // producer.
  long StoreAgent(const char* first, const char* last, const char* number) {
    GAgentRec agent(nullptr);
    agent.PokeString(1029, first);
    agent.PokeString(1032, last);
    agent.PokeString(1018, number);
    agent.PokeString(1022, "210");
    agent.PokeString(1027, "514-555-0142");
    EXPECT_TRUE(session->StoreAgent(&agent));
    return agent.GetId();
  }
  // The order matters: the document is loaded first, the size and resource module are set before
  // Create, and the report view is attached once the window exists. Each test closes the window
  // with Destroy.
  GAgentWindow* OpenProducer(long id) {
    auto* doc = new GAgentDocument(session.get());
    EXPECT_TRUE(doc->LoadAgentRec(id));
    auto* window = new GAgentWindow(doc, session.get());
    window->Attr.W = 760;
    window->Attr.H = 560;
    window->SetModule(module.get());
    EXPECT_TRUE(window->Create());
    doc->CreateReportView(window);
    return window;
  }
  // The new row's index is taken before Flush and serves as the client id that the tests later
  // compare with the chosen client.
  long StoreClient(const char* first, const char* last) {
    DRecSet* clients = session->GetClients();
    EXPECT_TRUE(clients->Append());
    clients->PokeString(29001, first);
    clients->PokeString(29002, last);
    clients->PokeInt(29003, 1);
    const long id = clients->GetIndex();
    EXPECT_TRUE(clients->Flush());
    return id;
  }
};

TEST_F(Windows, AProducerWindowShowsItsProducerAndAnswers3580ForItOnly) {
  const long sophie = StoreAgent("Sophie", "Gagnon", "100245");
  const long other = StoreAgent("Luc", "Roy", "100300");
  GAgentWindow* window = OpenProducer(sophie);
  // The id travels in lParam: a nonzero answer means this window already shows that producer,
  // while another stored id and -1 both get zero.
  EXPECT_NE(window->SendMessage(3580, 0, sophie), 0);
  EXPECT_EQ(window->SendMessage(3580, 0, other), 0);
  EXPECT_EQ(window->SendMessage(3580, 0, -1), 0);
  EXPECT_EQ(window->GetTitle(), "Producer - Sophie Gagnon");
  const std::string text = ReportLayoutText(*window->GetReport());
  // The escaped quotes are part of the search, so a longer text that merely contains the name,
  // such as the window title, does not match.
  EXPECT_NE(text.find("\"Sophie\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"100245\""), std::string::npos);
  EXPECT_NE(text.find("\"514-555-0142\""), std::string::npos);
  // The window as the user sees it: white paper on the grey client, the bold title dark at the top centre.
  ::SendMessageA(client->HWindow, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window->HWindow), 0);
  // Lets messages queued by the maximise be handled before the page is grabbed.
  app.PumpWaitingMessages();
  DReportWindow* page = window->GetReportWindow();
  QImage shot = pln::win::GrabWindow(page->HWindow);
  std::filesystem::create_directories(PLN_SHOTS_DIR);
  pln::win::WindowFace(window->HWindow)->grab().save(PLN_SHOTS_DIR "/sharedforms_producer.png");
  // The pixel reads below count from the middle and the right edge. At 401 pixels wide, the title
  // search would still start at x = 140.
  ASSERT_GT(shot.width(), 400);
  EXPECT_EQ(shot.pixel(shot.width() - 30, shot.height() - 30), qRgb(255, 255, 255));
  int dark = 0;
  // The title "Producer" centred 0.75 inch (72 pixels) from the top at 100 %.
  for (int y = 60; y < 110; ++y)
    for (int x = shot.width() / 2 - 60; x < shot.width() / 2 + 60; ++x) dark += qGray(shot.pixel(x, y)) < 80;
  // The area searched is 50 rows by 120 columns, 6000 pixels, and more than 100 of them must be
  // darker than grey level 80.
  EXPECT_GT(dark, 100);
  // Starts 3 pixels in to skip the border itself, then covers the strip up to x = 59.
  int leftMargin = 0;
  for (int y = 3; y < shot.height() - 3; ++y)
    for (int x = 3; x < 60; ++x) leftMargin += qGray(shot.pixel(x, y)) < 80;
  EXPECT_EQ(leftMargin, 0);  // nothing in the margin inside the page border
  window->Destroy();
}

TEST_F(Windows, EditingAProducerStoresItAndShowsItAgain) {
  const long id = StoreAgent("Sophie", "Gagnon", "100245");
  GAgentWindow* window = OpenProducer(id);
  // Registered before command 303 is sent, since the stored record is read as soon as that call
  // returns: the edit and OK must happen while the sheet is up.
  WhenShown([] {
    HWND sheet = GetActiveWindow();
    // The page is the sheet's child dialog holding the name field.
    HWND name = nullptr;
    // EnumChildWindows also visits nested children, which GetDlgItem on the sheet would not. The
    // callback cannot capture, so the handle found goes out through the LPARAM pointer.
    EnumChildWindows(sheet, [](HWND h, LPARAM out) {
      if (GetDlgCtrlID(h) == 1400) *reinterpret_cast<HWND*>(out) = h;
      return TRUE;
    }, reinterpret_cast<LPARAM>(&name));
    // One field holds the whole name. It must come back split as "Sophie" and "Gagnon-Roy", with
    // the hyphenated part kept together.
    if (name) SetWindowTextA(name, "Sophie Gagnon-Roy");
    SendMessageA(sheet, WM_COMMAND, IDOK, 0);
  });
  window->SendMessage(WM_COMMAND, 303, 0);
  // Read into a fresh record through the session, so this proves the edit was stored; the report
  // check below proves that the open window was refreshed too.
  GAgentRec stored(nullptr);
  ASSERT_TRUE(session->ReadAgent(id, &stored));
  EXPECT_EQ(stored.PeekString(1032), "Gagnon-Roy");
  EXPECT_EQ(stored.PeekString(1029), "Sophie");
  EXPECT_NE(ReportLayoutText(*window->GetReport()).find("\"Gagnon-Roy\""), std::string::npos);
  window->Destroy();
}

TEST_F(Windows, TheClientSheetAnswers30050Or30051AndTheClientWindowShowsTheChoice) {
  StoreClient("Marc", "Tremblay");
  const long julie = StoreClient("Julie", "Tremblay");
  // The subset pass depends on this: the group chosen at the end carries Julie's own id.
  ASSERT_TRUE(session->AddClientsToGroup(julie, -1));
  struct Case {
    int button;
    const char* caption;
  };
  for (Case c : {Case{30050, "Client Information"}, Case{30051, "Subset Information"}}) {
    // The pages need the sheet's address, so they are built after it, but their pointers are
    // declared before it. Destruction runs in reverse, so the sheet goes first and does not
    // outlive the pages added to it.
    std::unique_ptr<ClientDialog> clientPage;
    std::unique_ptr<SubSetDialog> subsetPage;
    DPropertyDialog sheet(main, TResId("ClientProperty"), 180, module.get());
    clientPage = std::make_unique<ClientDialog>("clientinfo", session.get(), &sheet, nullptr, module.get());
    subsetPage = std::make_unique<SubSetDialog>("clientSets", session.get(), &sheet, module.get());
    sheet.Add("Client", clientPage.get());
    sheet.Add("Subset", subsetPage.get());
    int listed = 0;
    WhenShown([&] {
      listed = static_cast<int>(SendDlgItemMessageA(clientPage->HWindow, 30040, LB_GETCOUNT, 0, 0));
      SendDlgItemMessageA(clientPage->HWindow, 30040, LB_SETCURSEL, 1, 0);
      // LB_SETCURSEL sends no selection-change notification to the parent, so the handler is
      // called by hand. Row 1 is Julie, the second client stored.
      clientPage->SelChange();
      if (c.button == 30050) {
        SendMessageA(clientPage->HWindow, WM_COMMAND, 30050, 0);
      } else {
        // Tabs count from 0 in the order of the Add calls, so 1 is the subset page.
        sheet.SelectTab(1);
        SendMessageA(subsetPage->HWindow, WM_COMMAND, 30051, 0);
      }
    });
    // Execute returns the id of the button that ended the sheet. The same number then tells
    // LoadClient and the window which choice to show, and so which caption to expect.
    ASSERT_EQ(sheet.Execute(), c.button);
    EXPECT_EQ(listed, 2);
    auto* doc = new GClientsDocument(session.get());
    ASSERT_TRUE(doc->LoadClient(c.button));
    EXPECT_EQ(doc->GetClientRec()->GetId(), julie);
    auto* window = new GClientWindow(doc, c.button, session.get());
    window->SetModule(module.get());
    ASSERT_TRUE(window->Create());
    doc->CreateReportView(window);
    EXPECT_EQ(window->GetTitle(), c.caption);
    EXPECT_NE(ReportLayoutText(*window->GetReport()).find("\"Julie\""), std::string::npos);
    window->Destroy();
  }
  EXPECT_EQ(session->m_lChosenClient, julie);
  EXPECT_EQ(session->m_lChosenGroup, julie);
}

TEST_F(Windows, TheClientPageRefusesABlankName) {
  StoreClient("Marc", "Tremblay");
  std::unique_ptr<ClientDialog> page;
  DPropertyDialog sheet(main, TResId("ClientProperty"), 180, module.get());
  page = std::make_unique<ClientDialog>("clientinfo", session.get(), &sheet, nullptr, module.get());
  sheet.Add("Client", page.get());
  bool refused = false;
  WhenShown([&] {
    SetDlgItemTextA(page->HWindow, 30042, " ");
    SendMessageA(page->HWindow, WM_COMMAND, 30050, 0);
    // A refusal leaves the sheet open and visible after the button. The cancel that follows ends
    // it, so that Execute can return.
    refused = IsWindow(sheet.HWindow) && IsWindowVisible(sheet.HWindow);
    SendMessageA(sheet.HWindow, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(sheet.Execute(), IDCANCEL);
  EXPECT_TRUE(refused);
  DRecSet* clients = session->GetClients();
  // The first record must still be Marc, so the blank was not written over an existing client.
  ASSERT_TRUE(clients->GoTop());
  EXPECT_EQ(clients->PeekString(29001), "Marc");
}

TEST_F(Windows, ThePrinterKnowsTheDefaultAndPrintsToThePdfPrinter) {
  EXPECT_TRUE(GPrinter::DefaultPrinterExists());  // the headless list has one
  GPrinter printer(&app);
  // An empty folder is turned down; a real one is accepted and must appear unchanged in the
  // profile entry read below.
  EXPECT_FALSE(printer.UsePdfPrinter(""));
  ASSERT_TRUE(printer.UsePdfPrinter(path_));
  char folder[512] = "";
  GetProfileStringA("Plenora PDF", "Folder", "", folder, sizeof folder);
  EXPECT_EQ(std::string(folder), path_);
}

TEST_F(Windows, TheSplashWindowShowsItsTemplateUntilItGoes) {
  // Declared outside the block so the handle can still be tested after the splash object's
  // destructor has run.
  HWND h;
  {
    GSplashWindow splash("StartDlg", module.get(), main);
    h = splash.GetHandle();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IsWindowVisible(h));
  }
  EXPECT_FALSE(IsWindow(h));
  // A template that does not exist leaves a null handle, and construction still completes.
  GSplashWindow missing("NoSuchTemplate", module.get(), main);
  EXPECT_EQ(missing.GetHandle(), nullptr);
}

}  // namespace

namespace {

TEST_F(Windows, TheClientListFillsTheSetAndTheComboBox) {
  StoreClient("Marc", "Tremblay");
  const long julie = StoreClient("Julie", "Roy");
  // The test loads this library itself and frees it at the end, after the inner block has
  // destroyed the dialog and the module object that use it.
  HMODULE res = LoadLibraryA("sharedformstestres.DLL");
  ASSERT_NE(res, nullptr);
  {
    TModule testModule("sharedformstestres", res, false);
    TDialog box(main, TResId("SF_CLIENTS"), &testModule);
    ASSERT_TRUE(box.Create());
    HWND combo = GetDlgItem(box.HWindow, 4314);
    ScreenDocument doc(session.get());
    DContext bound(&doc, 4313);
    DDialogContext context(nullptr, combo, bound, 0);
    DMemRecSet clients(LoadSymTable("SHCLIENT"), nullptr);
    ASSERT_TRUE(session->SetupClientList(context, &clients));
    EXPECT_EQ(clients.GetRecordCount(), 2);
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    char text[64] = "";
    SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    // Entries read "last, first" and follow storage order: Roy is at index 1 although it sorts
    // before Tremblay.
    EXPECT_STREQ(text, "Roy, Julie");
    // The item data carries the client id, which ties a chosen row back to its record.
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), julie);
    box.Destroy();
  }
  FreeLibrary(res);
}

TEST_F(Windows, AProposalOnOlderRatesIsOfferedTheRatesOfTheDay) {
  control->GetSettings()->PokeJulian(GControlDocument::symRateDate, TSystemJulian());
  EXPECT_EQ(control->DisplayPorposalRateUpdateMsg(TSystemJulian()), 0);  // the same rates: nothing asked
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
  // The answers are used in order: Yes makes the first call below return 1, No makes the second
  // return 0. Both pass a date 30 days before the current rates.
  pln::HeadlessBoxes().Script({IDYES, IDNO});
  EXPECT_EQ(control->DisplayPorposalRateUpdateMsg(TJulian(static_cast<LONG>(TSystemJulian()) - 30)), 1);
  EXPECT_EQ(control->DisplayPorposalRateUpdateMsg(TJulian(static_cast<LONG>(TSystemJulian()) - 30)), 0);
  EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), 2u);
}

}  // namespace

namespace {

TEST_F(Windows, TheRateMessagesRunOnTheirTemplates) {
  // With a module set, the messages run as dialogs from its templates, where the previous test got
  // message boxes.
  control->SetDialogModule(module.get(), main);
  // Arms one click for the next dialog, so it must come before each message call. The id is
  // captured by copy because press has returned by the time the click runs.
  auto press = [](int id) {
    WhenShown([id] {
      HWND box = GetActiveWindow();
      SendMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
    });
  };
  press(IDCANCEL);
  EXPECT_EQ(control->DisplayRateExpiredMsg(), 1);  // not updated now: the proposal keeps its rates
  press(IDOK);
  EXPECT_EQ(control->DisplayRateExpiredMsg(), 0);
  press(IDOK);
  EXPECT_EQ(control->DisplayErfFilesExpiredMsg(), IDOK);
  press(3590);
  EXPECT_EQ(control->DisplayRateUpdateMsg(TSystemJulian()), 3590);  // the report of the changes asked for
  control->GetSettings()->PokeJulian(GControlDocument::symRateDate, TSystemJulian());
  press(IDOK);
  // OK gives 1 and Cancel 0 here, the reverse of DisplayRateExpiredMsg above.
  EXPECT_EQ(control->DisplayPorposalRateUpdateMsg(TJulian(static_cast<LONG>(TSystemJulian()) - 30)), 1);
  press(IDCANCEL);
  EXPECT_EQ(control->DisplayPorposalRateUpdateMsg(TJulian(static_cast<LONG>(TSystemJulian()) - 30)), 0);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());  // every message on its template
}

}  // namespace
