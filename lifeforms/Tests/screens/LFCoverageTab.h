// The coverage tab offscreen over a proposal in its view: persons added with their birth dates at the proposal's
// effective date, the page made over them, the stored fields of a participant read back, and a joint equal age
// fixed by the test.
#pragma once

#include "GLFCoverage.h"
#include "LFScreens.h"
#include "lfsym.h"

class LFCoverageTab : public LFScreens {
 protected:
  explicit LFCoverageTab(int language = 0) : LFScreens(language) { GLFDocument::SetEqaCalls(&kFixedAge); }

  // A proposal of the product line, its coverage kind and plan, without the page.
  void Proposal(int line = 7, int coverageKind = 21, int plan = 109) {
    MakeView(line);
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(kEffective));
    doc->PokeInt(lfsym::CoverageKind, coverageKind);
    doc->PokeInt(lfsym::ProductLine, line);
    doc->PokeInt(lfsym::Plan, plan);
    doc->PokeDouble(lfsym::BasicSumInsured, 250000);
  }
  std::unique_ptr<GLFCoverageDialogEx> Page() {
    auto d = MakeDialog<GLFCoverageDialogEx>("LF_TAB_COVERAGE");
    pln::HeadlessBoxes().Clear();
    return d;
  }
  // A person aged at the effective date; its id.
  long Person(Person p) {
    const long id = AddPerson(p);
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(p.age, kEffective)));
    set->Flush();
    return id;
  }
  void SetStored(long id, int field, double value) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(set->Goto(id));
    set->PokeDouble(field, value);
    set->Flush();
  }
  int Stored(long id, int field) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    const long at = set->GetIndex();
    set->Rewind();
    const int v = set->Goto(id) ? set->PeekInt(field) : -99;
    set->Rewind();
    if (at >= 0) set->Goto(at);
    return v;
  }
  static int& JointAge() {
    static int age = 60;
    return age;
  }

  const LONG kEffective = DateToJulian(15, 6, 2014);

 private:
  static void* Open(const char*, int, int) { return &JointAge(); }
  static int Init(void*, int) { return 1; }
  static int Add(void*, int, int, int, int, int) { return 1; }
  static int Calc(void*, int, int, const void*) { return JointAge(); }
  static void Close(void*) {}
  static constexpr GLFEqaCalls kFixedAge = {Open, Init, Add, Calc, Close};
};

class LFCoverageTabFrench : public LFCoverageTab {
 protected:
  LFCoverageTabFrench() : LFCoverageTab(1) {}
};
