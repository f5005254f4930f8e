// The desktop's back-office steps: with the message-queue link (XOVCONNECT exactly "MQS") the program opens the
// session at start-up and closes it at the end, both traced; the application answers the bus after the managers.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "AppConfig.h"
#include "GApplication.h"
#include "Installation.h"
#include "StartupChecks.h"
#include "VoskModel.h"
#include "sharedforms/GSession.h"
#include "owl/framewin.h"
#include "win32/msgbox.h"

namespace {

std::string LinkSettings(const char* link) {
  std::ifstream in(PLN_MSGKIT_FIXTURES "/windows/mi_xov.ini");
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  text.replace(text.find("XOVCONNECT=MQS"), 14, std::string("XOVCONNECT=") + link);
  return text;
}

TEST(BackOffice, TheSessionIsOpenedAtStartUpAndClosedAtTheEndForMQSOnly) {
  struct Case {
    const char* link;
    const char* user;
    std::string trace;  // what the trace holds after the run
  } cases[] = {
      {"MQS", "advisor1", std::string("Successfully") + "\x0B\x08"},
      {"INT", "advisor1", ""},
      {"MQS", nullptr, "Error  Gravity     3    XOV    24   Communication     0"},
  };
  for (const Case& c : cases) {
    Installation inst;
    inst.Set("XOVTRACE", "1");
    inst.Write("windows/mi_xov.ini", LinkSettings(c.link));
    pln::test::ScopedEnv user("S_USER", c.user), data("MQDATA", inst.root + "/mqspool"), server("MQSERVER", nullptr);
    auto r = inst.Run();
    EXPECT_EQ(r.code, 0) << c.link;
    const std::string trace = inst.Read("data/cxovcom.log");
    if (c.trace.empty()) {
      EXPECT_FALSE(inst.Exists("data/cxovcom.log")) << c.link << trace;
      continue;
    }
    EXPECT_NE(trace.find(c.trace), std::string::npos) << c.link << ": " << trace;
    if (c.user) {
      // Opened, then closed: the close step's record ends the trace.
      const std::string closed = "Close session" + std::string(1 + 5 + 2 + 15, ' ') + "  Successfully";
      ASSERT_GE(trace.size(), closed.size());
      EXPECT_EQ(trace.substr(trace.size() - closed.size()), closed) << trace;
    }
  }
}

// The application, registered after the managers, answers the resource library, its main window's MDI client
// (602 its handle, 611 the window) and its session, and lets everything else go on.
TEST(BackOffice, TheApplicationAnswersTheBusLast) {
  Installation inst;
  SetIllusdeskCommandLine("");
  CAppConfig::Init("");
  SetupEnvironment();
  LoadDatabases();
  const int before = CVoskModel::vectIntervenant.getCount();
  CreateBusManagers();
  const int managers = CVoskModel::vectIntervenant.getCount();
  // The step manager, the message manager, the data manager and the window manager, in that order.
  ASSERT_EQ(managers, before + 4);
  std::vector<std::string> order;
  for (int i = before; i < managers; ++i)
    order.push_back(static_cast<CVoskModel*>(CVoskModel::vectIntervenant.getAt(i))->getClassName());
  EXPECT_EQ(order, (std::vector<std::string>{"CStepMngr", "CMessageMngr", "CDataMngr", "CWinMngr"}));
  {
    auto app = std::make_unique<GApplication>();
    app->InitInstance();
    ASSERT_EQ(CVoskModel::vectIntervenant.getCount(), managers + 1);
    ASSERT_NE(MdiClientOf(app->GetMainWindow()), nullptr);
    EXPECT_EQ(CVoskModel::vectIntervenant.getTailAt(), static_cast<CVoskModel*>(app.get()));
    struct Case {
      int id;
      int answer;
      void* data;
    } cases[] = {{600, 1, app->GetResourceModule()->GetHandle()},
                 {602, 1, MdiClientOf(app->GetMainWindow())->GetHandle()},
                 {607, 1, app->GetSession()},
                 {611, 1, MdiClientOf(app->GetMainWindow())},
                 {999, 0, nullptr}};
    for (const Case& c : cases) {
      EventMessage m(nullptr, nullptr, c.id, 0, nullptr);
      int flag = 1;
      EventMessage r = app->execNotification(&m, flag);
      EXPECT_EQ(r.getMessageId(), c.answer) << c.id;
      EXPECT_EQ(r.getData(), c.data) << c.id;
      EXPECT_EQ(flag, c.answer == 1 ? 0 : 1) << c.id;
    }
    // Over the bus: the managers let it go on, the application answers.
    EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 600, 0, nullptr)).getData(),
              app->GetResourceModule()->GetHandle());
  }
  EXPECT_EQ(CVoskModel::vectIntervenant.getCount(), managers);
  // Deleted in the order they were made.
  static std::vector<std::string> deleted;
  deleted.clear();
  DeleteBusManagers([](CGenericObject* manager) { deleted.push_back(manager->getClassName()); });
  EXPECT_EQ(deleted, order);
  EXPECT_EQ(CVoskModel::vectIntervenant.getCount(), before);
}

}  // namespace
