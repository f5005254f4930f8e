// The test engine behind a chain of its own whose module 0 answers the help keywords and candidate lists a test
// scripts and passes every other call to the engine; an observer may look at each trial block before the engine
// projects it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "ModChain.h"
#include "TrialBlock.h"
#include "plugins/TestEngine.h"

class ScriptedEngine {
 public:
  ScriptedEngine() : engine_(Mod_Initialize(0, TE_LIBRARY, TE_PRODUCT_BASE, MOD_NO_PARENTS, 0, 0)) {
    EXPECT_NE(engine_, nullptr);
    if (engine_ == nullptr) return;
    chain_ = *engine_;
    FARPROC* e = chain_.modules[0].entries;
    e[ModSlotOf(29)] = reinterpret_cast<FARPROC>(&HelpBoolean);
    e[ModSlotOf(31)] = reinterpret_cast<FARPROC>(&HelpInteger);
    e[ModSlotOf(32)] = reinterpret_cast<FARPROC>(&HelpReal);
    e[ModSlotOf(36)] = reinterpret_cast<FARPROC>(&EnumReals);
    e[ModSlotOf(24)] = reinterpret_cast<FARPROC>(&CalcTrial);
    e[ModSlotOf(25)] = reinterpret_cast<FARPROC>(&DestroyResults);
    Active() = this;
  }
  ~ScriptedEngine() {
    Active() = nullptr;
    if (engine_ != nullptr) {
      Mod_DestroyResults(engine_, nullptr);
      EXPECT_EQ(Mod_Deinitialize(engine_), 0);
    }
  }
  ScriptedEngine(const ScriptedEngine&) = delete;
  ScriptedEngine& operator=(const ScriptedEngine&) = delete;

  ModChain* chain() { return engine_ != nullptr ? &chain_ : nullptr; }
  void Boolean(INT keyword, INT answer) { booleans_[keyword] = answer; }
  void Integer(INT keyword, INT answer) { integers_[keyword] = answer; }
  void Real(INT keyword, double answer) { reals_[keyword] = answer; }
  // Candidate list n answers these values (an empty list answers none).
  void Candidates(INT list, std::vector<double> values) { lists_[list] = std::move(values); }
  // Called with every trial block before the engine projects it.
  std::function<void(const TrialBlock*)> observer;
  // When set, trials run here instead of in the engine, and destroying results calls destroyed.
  std::function<void(TrialBlock*)> trial;
  std::function<void()> destroyed;
  // Trials the engine ran.
  INT Trials() { return ModEntry<31>(engine_->modules[0])(engine_->modules[0].handle, TE_HELP_TRIALS); }

 private:
  static ScriptedEngine*& Active() {
    static ScriptedEngine* active = nullptr;
    return active;
  }

  static INT HelpBoolean(MODHANDLE h, INT keyword) {
    ScriptedEngine* s = Active();
    auto it = s->booleans_.find(keyword);
    return it != s->booleans_.end() ? it->second : ModEntry<29>(s->engine_->modules[0])(h, keyword);
  }
  static INT HelpInteger(MODHANDLE h, INT keyword) {
    ScriptedEngine* s = Active();
    auto it = s->integers_.find(keyword);
    return it != s->integers_.end() ? it->second : ModEntry<31>(s->engine_->modules[0])(h, keyword);
  }
  static double HelpReal(MODHANDLE h, INT keyword) {
    ScriptedEngine* s = Active();
    auto it = s->reals_.find(keyword);
    return it != s->reals_.end() ? it->second : ModEntry<32>(s->engine_->modules[0])(h, keyword);
  }
  static INT EnumReals(MODHANDLE h, INT list, INT index, double* value) {
    ScriptedEngine* s = Active();
    auto it = s->lists_.find(list);
    if (it == s->lists_.end()) return ModEntry<36>(s->engine_->modules[0])(h, list, index, value);
    if (index < 1 || index > static_cast<INT>(it->second.size()) || value == nullptr) return 0;
    *value = it->second[static_cast<size_t>(index - 1)];
    return 1;
  }
  static INT CalcTrial(MODHANDLE h, TrialBlock* block) {
    ScriptedEngine* s = Active();
    if (s->observer) s->observer(block);
    if (s->trial) {
      s->trial(block);
      return 1;
    }
    return ModEntry<24>(s->engine_->modules[0])(h, block);
  }
  static INT DestroyResults(MODHANDLE h, HDIDU store) {
    ScriptedEngine* s = Active();
    if (!s->trial) return ModEntry<25>(s->engine_->modules[0])(h, store);
    if (s->destroyed) s->destroyed();
    return 1;
  }

  ModChain* engine_;
  ModChain chain_{};
  std::map<INT, INT> booleans_, integers_;
  std::map<INT, double> reals_;
  std::map<INT, std::vector<double>> lists_;
};
