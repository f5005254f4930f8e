// The sample installation's session for the harnesses of the product documents, made once per process: the
// dictionaries (from the installation's run folder, which becomes the current folder), a data folder of the
// run's own with copies of the sample's shared tables, the configuration naming it, and one session over it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "FuzzKit.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace fuzzkit {

struct SampleSession {
  std::unique_ptr<pln::test::TempFolder> temp;
  std::string folder;  // of the run's input and output files
  std::string data;
  std::unique_ptr<GControlDocument> control;
  GSessionInfo info;
  std::unique_ptr<GSession> session;

  SampleSession(const char* pattern, std::initializer_list<const char*> types,
                std::initializer_list<const char*> tables) {
    const std::string build = PLN_FUZZ_BUILD;
    WindowsFolder();
    const std::string run = build + "/sample/run/";
    if (chdir(run.c_str()) != 0) Fail("no sample run folder");
    for (const char* file : types) LoadTypeDataBase(file);
    for (const char* file : tables) LoadSymDataBase(file);
    std::string prefix = pattern;  // the folder's name before its XXXXXX
    if (const size_t x = prefix.rfind("XXXXXX"); x != std::string::npos) prefix.erase(x);
    temp = std::make_unique<pln::test::TempFolder>(prefix, pln::test::MemoryParent());
    folder = temp->path();
    data = folder + "/data/";
    fs::create_directories(data);
    for (const char* table : {"SHAGENT.db", "SHCLGRP.db", "SHCLIENT.db", "SHCOLSET.db", "SHCOLUMN.db", "SHREPORT.db",
                              "SHCONFIG.PS3"}) {
      std::error_code ec;
      fs::copy_file(build + "/sample/data/" + table, data + table, ec);
    }
    std::ofstream(WindowsFolder() / "vosk.ini") << "[V34.00]\nRUNPATH=" << build << "/sample/run/\nRATES=" << build
                                                << "/sample/rates/\nDATAPATH=" << data << "\nLanguage=0\n";
    CAppConfig::Init("");
    control = std::make_unique<GControlDocument>(data.c_str(), nullptr, nullptr, (build + "/sample/rates/").c_str());
    info.m_pControlDocument = control.get();
    session = std::make_unique<GSession>(data.c_str(), &info, new DFlatFileFactory2);
  }
};

// The process's one session, made by its first call (the arguments of later calls are not read); its folder is
// removed when the process ends.
inline SampleSession& SampleSessionOnce(const char* pattern, std::initializer_list<const char*> types,
                                        std::initializer_list<const char*> tables) {
  static SampleSession* shared = [&] {
    auto* s = new SampleSession(pattern, types, tables);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(shared->folder, ec);
    });
    return s;
  }();
  return *shared;
}

}  // namespace fuzzkit
