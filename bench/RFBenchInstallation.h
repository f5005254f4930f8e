// The retirement-income-fund benchmarks' installation: a temporary folder with the sample dictionaries, rates and
// session tables, a control document and a session.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Log.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "TempFolders.h"

namespace rfbench {

struct Installation {
  Installation() {
    path = temp.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    if (::chdir((sample + "/run").c_str()) != 0) std::abort();
    LoadTypeDataBase("ALLTCC.TCC");
    LoadTypeDataBase((sample + "/src/RFTCC.TCC").c_str());
    LoadSymDataBase("ALLCTL.CTL");
    LoadSymDataBase((sample + "/src/RFCTL.CTL").c_str());
    if (::chdir(path.c_str()) != 0) std::abort();
    pln::test::CopySampleData(path, build);
    pln::test::WriteSampleVosk(path, build, build + "/rates/", "");
    setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path + "/log.txt").c_str());
    control = std::make_unique<GControlDocument>((path + "/data/").c_str(), nullptr, nullptr,
                                                 CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
    control->LoadGlobalRates(1, nullptr);
    info.m_pControlDocument = control.get();
    session = std::make_unique<GSession>((path + "/data/").c_str(), &info, new DFlatFileFactory2);
  }
  ~Installation() {
    session.reset();
    control.reset();
    CLog::Init("");
  }
  pln::test::TempFolder temp{"plnbenchrf"};
  std::string path;
  GSessionInfo info;
  std::unique_ptr<GControlDocument> control;
  std::unique_ptr<GSession> session;
};

}  // namespace rfbench
