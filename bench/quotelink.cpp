// The AQI segment of a structured settlement of five lives, ten incomes and twenty lump sums each: built within
// 1 ms; its MAC within 50 us; its USER segment built and read back into a new document within 5 ms. A data-manager
// bus request within 2 us. Quotation round trips through the back-office simulator in its own process (a submit
// of a sample proposal, its Q101 received and the stored proposal updated): at least 50 a second on the embedded
// queue manager, 25 on the broker.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "CANPropMngr.h"
#include "DataMngr.h"
#include "DSymTable.h"
#include "BrokerProcess.h"
#include "DDllLoader.h"
#include "DFlatFileFactory.h"
#include "MessageMngr.h"
#include "MqiKit.h"
#include "SegmentAqi.h"
#include "SegmentUser.h"
#include "StepMngr.h"
#include "TempFolders.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "win32/testsupport.h"
#include "allsym.h"
#include "ansym.h"

namespace {

namespace fs = std::filesystem;

struct Installation {
  Installation() {
    path = temp.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    if (::chdir(path.c_str()) != 0) std::abort();
    fs::copy_file(sample + "/run/BASIC.TYP", path + "/BASIC.TYP");
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ANTCC.TCC").c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((sample + "/src/ANCTL.CTL").c_str());
    fs::create_directories(path + "/windows");
    std::ofstream(path + "/windows/vosk.ini") << "[V34.00]\nRATES=" << build << "/rates/\nDATAPATH=" << path << "/\n";
    setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
    CAppConfig::Init("");
  }
  pln::test::TempFolder temp{"plnbenchql"};
  std::string path;
};

// The settlement, packed into its blobs.
struct Settlement {
  Settlement() {
    doc.CreateProposalRec(11);
    GANRec* rec = doc.GetAN();
    rec->PokeInt(allsym::ProductType, 11);
    rec->PokeInt(ansym::MultiplePremiums, 1);
    DMemRecSet* premiums = rec->GetPremiums();
    for (int k = 0; k < 5; ++k) {
      premiums->Append();
      premiums->PokeDouble(ansym::PremiumAmt, 10000.0 * (k + 1));
      premiums->Flush();
    }
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
    for (int k = 0; k < GANRec::kMaxIncomes; ++k) {
      incomes.Append();
      incomes.PokeDouble(ansym::AnnuityAmt, 100.0 * (k + 1));
      incomes.PokeInt(ansym::Frequency, 1 + k % 4);
      incomes.Flush();
    }
    for (int k = 0; k < GANRec::kMaxLumpSums; ++k) {
      lumps.Append();
      lumps.PokeDouble(ansym::LumpSumAmt, 1000.0 * (k + 1));
      lumps.Flush();
    }
    DMemRecSet* lives = rec->GetLives();
    for (int k = 0; k < GANRec::kMaxLives; ++k) {
      lives->Append();
      lives->PokeString(ansym::PrimeLastName, "Annuitant");
      GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
      GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
      lives->Flush();
    }
    rec->SaveStructures(11);
    std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
  }
  static Installation& Setup() {
    static Installation installation;
    return installation;
  }
  Installation& installation = Setup();  // before the document, which reads the dictionaries
  GANDocument doc{nullptr, nullptr};
};

void BuildSegment(benchmark::State& state) {
  Settlement s;
  CANPropMngr access(&s.doc);
  CSegmentAqi segment(&access);
  for (auto _ : state) benchmark::DoNotOptimize(segment.BuildSegment());
}
BENCHMARK(BuildSegment)->Unit(benchmark::kMicrosecond);

void ComputeMac(benchmark::State& state) {
  Settlement s;
  CANPropMngr access(&s.doc);
  CSegmentAqi segment(&access);
  segment.BuildSegment();
  for (auto _ : state) benchmark::DoNotOptimize(segment.ComputeMac("Q001", "123456-ABCDEF"));
}
BENCHMARK(ComputeMac)->Unit(benchmark::kMicrosecond);

void UserSegment(benchmark::State& state) {
  Settlement s;
  CANPropMngr access(&s.doc);
  CSegmentUser user(&access);
  GANDocument opened(nullptr, nullptr);
  opened.CreateProposalRec(11);
  CANPropMngr into(&opened);
  CSegmentUser reader(&into);
  bool read = true;
  for (auto _ : state) {
    const char* text = user.buildUserSegment();
    read = reader.readUserSegment(text) && read;
  }
  if (!read) state.SkipWithError("the segment does not read back");
  state.counters["characters"] = static_cast<double>(std::strlen(user.getText() ? user.getText() : ""));
}
BENCHMARK(UserSegment)->Unit(benchmark::kMicrosecond);

void DataRequest(benchmark::State& state) {
  Settlement s;
  CDataMngr manager;
  CVoskModel::sendNotification(EventMessage(&manager, nullptr, 410, 0, static_cast<GDocument*>(&s.doc)));
  for (auto _ : state)
    benchmark::DoNotOptimize(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 319, 0, nullptr)).getData());
  CVoskModel::sendNotification(EventMessage(&manager, nullptr, 411, 0, nullptr));
}
BENCHMARK(DataRequest);

// The desktop's answers a round trip needs: the session (607) and the replies dialog (501).
class Desktop : public CVoskModel {
 public:
  explicit Desktop(GSession* session) : session_(session) { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    if (m->getMessageId() == 607 || m->getMessageId() == 501) {
      reply.setAt(m->getMessageFrom(), this, 1, 0, m->getMessageId() == 607 ? session_ : nullptr);
      continueFlag = 0;
    }
    return reply;
  }

 private:
  GSession* session_;
};

// Whether a Q101 waits, asked as the step manager asks; looked for again until it does, for a few seconds.
bool ReplyArrives() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 76, 0, nullptr)).getMessageId() != 1) {
    if (std::chrono::steady_clock::now() > until) return false;
    ::usleep(100);
  }
  return true;
}

// A sample installation of its own with the simulator serving it, a proposal stored as submitted, the managers
// on the bus and the session open; each round trip submits the proposal and takes its reply.
void QuotationRoundTrips(benchmark::State& state, const std::string& server, const std::string& table) {
  Settlement::Setup();  // the dictionaries, read once (its installation's variables set first, then ours)
  pln::test::TempFolder folder("plnbenchroad");
  const std::string root = folder.path(), build = PLN_SAMPLE_BUILD, sample = PLN_SAMPLE_SOURCE;
  pln::test::CopySampleData(root, build);
  pln::test::WriteSampleVosk(root, build, build + "/rates/", sample + "/profile/");
  fs::copy_file(PLN_ROAD_SETTINGS, root + "/windows/mi_xov.ini");
  std::ofstream(root + "/script") << "";
  pln::test::ScopedEnv windows("PLENORA_WINDIR", root + "/windows"), spool("MQDATA", root + "/data/mqspool"),
      user("S_USER", "advisor1"), mqServer("MQSERVER", server.empty() ? nullptr : server.c_str()),
      mqTable("MQCHLTAB", table.empty() ? nullptr : table.c_str()), trace("MQTRACE", nullptr);
  CAppConfig::Init("");
  const pid_t simulator = pln::mqtest::Spawn({PLN_BACKOFFICE, "--script", root + "/script", "--log",
                                              root + "/backoffice.log", "--store", root + "/store"},
                                             "/dev/null", root + "/backoffice.err");
  {
    DDllLoader resources("uitext");
    const std::string data = root + "/data/";
    GControlDocument control(data.c_str(), &resources, nullptr, CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
    GSessionInfo info;
    info.m_pControlDocument = &control;
    GSession session(data.c_str(), &info, new DFlatFileFactory2);
    Desktop desktop(&session);
    CStepMngr steps;
    CMessageMngr messages;
    CDataMngr manager;
    std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
    GANDocument doc(nullptr, &session);
    doc.CreateProposalRec(9);
    doc.PokeInt(allsym::ProductType, 9);
    std::string client = "Round Trip";
    doc.PokeString(allsym::ClientName, client);
    doc.CreateReferenceNumber();
    const std::string reference = doc.PeekString(ansym::ReferenceNumber);
    doc.Save();
    CANPropMngr stored(&session);
    stored.findProposal(reference);
    stored.pokeInt(allsym::Submitted, CANPropMngr::kStored, 1);
    stored.getRecordSet(CANPropMngr::kStored)->Flush();
    doc.GetAN()->SaveStructures(9);
    showOffXovError();
    OpenSessionXOV();
    long trips = 0;
    for (auto _ : state) {
      if (!steps.submitProposal(reference.c_str(), static_cast<GDocument*>(&doc), false)) {
        state.SkipWithError("not submitted");
        break;
      }
      // The reply taken once the back office has answered: the trip ends when its Q101 is read.
      if (!ReplyArrives() || !steps.receiveQuotationReply()) {
        state.SkipWithError("no reply");
        break;
      }
      ++trips;
    }
    CloseSessionXOV();
    CANPropMngr check(&session);
    if (trips && (!check.findProposal(reference) || peekRefInt(check.getFieldRef(allsym::Submitted)) != 2))
      state.SkipWithError("the stored proposal was not updated");
    state.SetItemsProcessed(trips);
  }
  ::kill(simulator, SIGTERM);
  pln::mqtest::Wait(simulator);
}

void QuotationRoundTripEmbedded(benchmark::State& state) { QuotationRoundTrips(state, "", ""); }
BENCHMARK(QuotationRoundTripEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

void QuotationRoundTripBroker(benchmark::State& state) {
  pln::mqtest::BrokerProcess broker;
  QuotationRoundTrips(state, broker.Server(), broker.PasswordFile());
}
BENCHMARK(QuotationRoundTripBroker)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
