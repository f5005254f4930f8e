// A module 0 made by the test: a chain of one module whose entry points answer what the test scripted, with a
// trial function that plays the engine's projection.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "ModChain.h"

struct ScriptedModule {
  std::map<INT, INT> booleans, integers;  // help answers by keyword (ordinals 29, 31); 0 when not scripted
  std::map<INT, std::vector<INT>> integerSequence;  // successive answers of ordinal 31 for a keyword
  std::map<INT, double> reals;            // ordinal 32; -1e32 when not scripted
  std::map<INT, std::vector<double>> lists;  // ordinal 36: candidate list by number
  std::function<void(TrialBlock*)> trial;    // ordinal 24
  std::function<void()> destroy;             // ordinal 25
  // The result record set (ordinals 56 to 59, 18 and 63) by item.
  std::map<INT, double> realItems;
  std::map<INT, HVector> vectorItems;
  std::map<INT, LONG> dateItems;
  std::map<INT, INT> booleanItems;
  LONG recordCount = 0;

  int trials = 0, destroys = 0, opened = 0, closed = 0;
  LONG openedKind = -1;
  PMCURSOR closedCursor = nullptr;
  std::vector<INT> asked;  // keywords of ordinals 29 and 31, in order

  ModChain chain{};

  ScriptedModule() {
    chain.count = 1;
    chain.modules[0].handle = this;
    Set<24>(&CalcTrial);
    Set<25>(&DestroyResults);
    Set<29>(&HelpBoolean);
    Set<31>(&HelpInteger);
    Set<32>(&HelpReal);
    Set<36>(&EnumReals);
    Set<61>(&Open);
    Set<62>(&Close);
    Set<63>(&Count);
    Set<56>(&RenderDate);
    Set<57>(&RenderReal);
    Set<59>(&RenderVector);
    Set<18>(&RenderBoolean);
  }
  ScriptedModule(const ScriptedModule&) = delete;
  ScriptedModule& operator=(const ScriptedModule&) = delete;

  template <int Ordinal>
  void Set(typename ModEntryOf<Ordinal>::type f) {
    chain.modules[0].entries[ModSlotOf(Ordinal)] = reinterpret_cast<FARPROC>(f);
  }
  template <int Ordinal>
  void Remove() {
    chain.modules[0].entries[ModSlotOf(Ordinal)] = nullptr;
  }

  // The cursor handed out by ordinal 61.
  PMCURSOR cursor() { return &recordCount; }

 private:
  static ScriptedModule* Of(MODHANDLE h) { return static_cast<ScriptedModule*>(h); }
  template <class M, class K, class V>
  static V Find(const M& m, K k, V none) {
    auto it = m.find(k);
    return it == m.end() ? none : it->second;
  }
  static INT CalcTrial(MODHANDLE h, TrialBlock* block) {
    ++Of(h)->trials;
    if (Of(h)->trial) Of(h)->trial(block);
    return 0;
  }
  static INT DestroyResults(MODHANDLE h, HDIDU) {
    ++Of(h)->destroys;
    if (Of(h)->destroy) Of(h)->destroy();
    return 0;
  }
  static INT HelpBoolean(MODHANDLE h, INT kw) {
    Of(h)->asked.push_back(kw);
    return Find(Of(h)->booleans, kw, 0);
  }
  static INT HelpInteger(MODHANDLE h, INT kw) {
    Of(h)->asked.push_back(kw);
    auto& seq = Of(h)->integerSequence[kw];
    if (!seq.empty()) {
      const INT a = seq.front();
      seq.erase(seq.begin());
      return a;
    }
    return Find(Of(h)->integers, kw, 0);
  }
  static double HelpReal(MODHANDLE h, INT kw) { return Find(Of(h)->reals, kw, -1e32); }
  static INT EnumReals(MODHANDLE h, INT list, INT index, double* value) {
    const std::vector<double>& l = Of(h)->lists[list];
    if (index < 1 || index > static_cast<INT>(l.size())) return 0;
    *value = l[index - 1];
    return 1;
  }
  static PMCURSOR Open(MODHANDLE h, LONG kind) {
    ++Of(h)->opened;
    Of(h)->openedKind = kind;
    return Of(h)->cursor();
  }
  static INT Close(MODHANDLE h, PMCURSOR c) {
    ++Of(h)->closed;
    Of(h)->closedCursor = c;
    return 1;
  }
  static LONG Count(MODHANDLE h, PMCURSOR c) { return c == Of(h)->cursor() ? Of(h)->recordCount : -1; }
  static LONG RenderDate(MODHANDLE h, PMCURSOR c, INT item) {
    return c == Of(h)->cursor() ? Find(Of(h)->dateItems, item, MOD_NO_DATE) : MOD_NO_DATE;
  }
  static double RenderReal(MODHANDLE h, PMCURSOR c, INT item) {
    return c == Of(h)->cursor() ? Find(Of(h)->realItems, item, -1e32) : -1e32;
  }
  static HVector RenderVector(MODHANDLE h, PMCURSOR c, INT item) {
    return c == Of(h)->cursor() ? Find(Of(h)->vectorItems, item, HVector{}) : nullptr;
  }
  static INT RenderBoolean(MODHANDLE h, PMCURSOR c, INT item) {
    return c == Of(h)->cursor() ? Find(Of(h)->booleanItems, item, 2) : 2;
  }
};
