// The tests' hold on a probe engine library (plugins/ChainProbe.h): a reference of its own, which keeps the
// script alive while chains load and free the library, and the script functions bound by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ModChain.h"
#include "plugins/ChainProbe.h"
#include "win32.h"

class ProbeLibrary {
 public:
  explicit ProbeLibrary(const char* name = "plnchainprobe") : library_(LoadLibraryA(name)) {
    EXPECT_NE(library_, nullptr) << name;
    Bind(reset_, "ProbeReset");
    Bind(parent_, "ProbeSetParent");
    Bind(answer_, "ProbeSetAnswer");
    Bind(text_, "ProbeSetText");
    Bind(initHelp_, "ProbeSetInitHelp");
    Bind(log_, "ProbeLog");
    Bind(live_, "ProbeLive");
    if (reset_) reset_();
  }
  ~ProbeLibrary() {
    if (library_) FreeLibrary(library_);
  }
  ProbeLibrary(const ProbeLibrary&) = delete;
  ProbeLibrary& operator=(const ProbeLibrary&) = delete;

  void Parent(INT code, const char* parent, INT parentCode) { parent_(code, parent, parentCode); }
  void Answer(INT code, INT ordinal, double value) { answer_(code, ordinal, value); }
  void Text(INT code, INT ordinal, const char* text) { text_(code, ordinal, text); }
  void InitHelp(INT code, INT keyword) { initHelp_(code, keyword); }
  std::string Log() const { return log_(); }
  INT Live() const { return live_(); }
  void Reset() { reset_(); }

 private:
  template <class F> void Bind(F& f, const char* name) {
    f = library_ ? reinterpret_cast<F>(GetProcAddress(library_, name)) : nullptr;
    EXPECT_NE(f, nullptr) << name;
  }

  HMODULE library_;
  ProbeResetFn reset_ = nullptr;
  ProbeSetParentFn parent_ = nullptr;
  ProbeSetAnswerFn answer_ = nullptr;
  ProbeSetTextFn text_ = nullptr;
  ProbeSetInitHelpFn initHelp_ = nullptr;
  ProbeLogFn log_ = nullptr;
  ProbeLiveFn live_ = nullptr;
};

// Whether the process holds the library (by its bare name) at all.
inline bool LibraryLoaded(const char* name) { return GetModuleHandleA(name) != nullptr; }
