// A temporary sample installation for the product documents' benchmarks: a folder of its own (removed at the
// end) with BASIC.TYP, the shared and the product's dictionaries loaded, the sample session tables, a VOSK.INI
// naming the sample rates and run folders, the log, and a session with its control document.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include <unistd.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Log.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"

namespace bench {

namespace fs = std::filesystem;

struct Installation {
  // The product's code sets and symbol tables, as files of the sample source folder (e.g. "src/ULTCC.TCC").
  Installation(std::initializer_list<const char*> codeSets, std::initializer_list<const char*> tables) {
    path = temp.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    if (::chdir(path.c_str()) != 0) std::abort();
    fs::copy_file(sample + "/run/BASIC.TYP", path + "/BASIC.TYP");
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    for (const char* file : codeSets) LoadTypeDataBase((sample + "/" + file).c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    for (const char* file : tables) LoadSymDataBase((sample + "/" + file).c_str());
    pln::test::CopySampleData(path, build);
    pln::test::WriteSampleVosk(path, build, build + "/rates/", "");
    setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path + "/log.txt").c_str());
    control = std::make_unique<GControlDocument>((path + "/data/").c_str(), nullptr, nullptr,
                                                 CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
    info.m_pControlDocument = control.get();
    session = std::make_unique<GSession>((path + "/data/").c_str(), &info, new DFlatFileFactory2);
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  ~Installation() {
    session.reset();
    control.reset();
    CLog::Init("");
  }

  pln::test::TempFolder temp{"plnbench"};
  std::string path;
  GSessionInfo info;
  std::unique_ptr<GControlDocument> control;
  std::unique_ptr<GSession> session;
};

}  // namespace bench
