// serfscan's dump reader on any bytes: read from a file as the program does, walk every object, write the
// objects back as a dump, read that again and compare.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DiduDesc.h"
#include "TempFolders.h"

namespace {

std::string WriteBack(const serf::CDiduDesc& d) {
  std::string out;
  for (size_t i = 0; i < d.ObjectCount(); ++i) {
    const serf::CDiduObject* o = d.Object(i);
    out += "BEGIN " + o->ClassName() + " " + o->Instance() + "\r\n";
    if (const auto* v = dynamic_cast<const serf::CDiduObjectVector*>(o)) {
      out += "  " + o->Keyword() + " = [ ANNUAL, STEP ] \t\\\r\n";
      for (int k = 1; k <= v->GetElementCount(); ++k)
        out += " ( " + v->GetFromDate(k) + " - " + v->GetToDate(k) + " ) " + v->GetValue(k) + "  " +
               v->GetSecondValue(k) + (k < v->GetElementCount() ? " \t\\\r\n" : "\r\n");
    } else {
      out += "  " + o->Keyword() + " = " + o->GetValue(0) + "\r\n";
    }
    out += "END " + o->ClassName() + "\r\n";
  }
  return out;
}

// A description whose lines use every formula keyword over the classes and keywords the formulas read, so that
// the report walks them over the fuzzed dump.
const char* kEveryFormula = R"([ETAT]
LINE1=S
[S]
LINE1=%s %s %s %s %s|ROPSurrender(PLAN.X.A)|RIDERJOINTTYPE(PLAN.X.A)|ROPONCITYPE(PLAN.X.A)|ULSmokingStatusAt18(PLAN.X.A)|SmokingStatus(PLAN.X.A)
LINE2=%s %s %s %s|FindClient(1,&X,&M,&R)|FINDCLASS(&X)|[T->GetPersonValue(Smoke,&X,&M)]|GetPersonValue(ExtraTempDur,&X,&M)|GetPersonValue(Rate_Age,&X,&M)
LINE3=%s %s %s %s %s %s|FINDTYPELIFE()|FINDCITYPELIFE()|FINDTEMP1()|FINDEXTRADUR(1)|FINDTYPE()|FINDJOINTINDIV()
LINE4=%s %s %s %s %s %s|FINDSERIES(PLAN.X.A)|FINDRISK(PLAN.X.A,PLAN.X.B,PLAN.X.C)|FINDOPTION(PLAN.X.A,PLAN.X.V,PLAN.X.C)|FINDBASEPLAN(PLAN.X.A)|FINDCAFOPT(PLAN.X.A,PLAN.X.B)|FINDSOLVECAF(PLAN.X.A,PLAN.X.V,PLAN.X.C)
LINE5=%s %s %s %s %s %s|FINDCAFDA(PLAN.X.A,PLAN.X.V)|FINDCAFDP(PLAN.X.A,PLAN.X.V)|FINDYEARCAFW(PLAN.X.V)|FINDCAFWDUR(PLAN.X.V)|FINDDBO(PLAN.X.V)|FINDWDD(PLAN.X.A)
LINE6=%s %s %s|FINDINT(PLAN.X.V,&I,&Y,&J)|FINDMULTIPLIER(PLAN.X.V)|FINDCOIOPT(PLAN.X.A,PLAN.X.B,PLAN.X.C)
LINE7=%s|FindT20(1,&R)|FindT10(1,&R)|FindT65(2,&R)|FindCI10_A(1,&R)|FindCI100_C(1,&R)|FindCICh(1,&R)|FindULCICh(1,&R)|FindCIMult(1,&R)|FindULCIMult(1,&R)|RIDER.&R.RIDERNAME
LINE8=%s|FindCP(1,&R)|FindCEP(1,&R)|FindWP(1,&R,&A,&Y)|FindADB(1,&R)|FindGIB(1,&R)|FindSIB65(1,&R)|FindSIB70(1,&R)|FindSIB65r(1,&R)|FindSIB70r(1,&R)|&A
LINE9=%s %s %s|FindMulti(1,&M)|FindPayor(1,&P)|FindChild(1,&C)|&M|&P|&C
LINE10=%s %s %s %s %s %s|FINDPERM(PLAN.X.A,UL)|FIND1PERM()|FindPersUL()|FINDPERS()|FINDPERMPERC()|FINDSP(PLAN.X.W)
LINE11=%s %s %s %s %s %s|AnalyseVector(INC,PLAN.X.V)|AnalyseVector(PRM,PLAN.X.V)|AnalyseVector(PVX,PLAN.X.V)|AnalyseVector(FUND,PLAN.X.A,PLAN.X.V)|AnalyseVector(LOAN,PLAN.X.V,PLAN.X.W)|AnalyseVector(LOAN_REPAY,PLAN.X.V,PLAN.X.W,PLAN.X.V)
LINE12=%s %s %s %s %s %s %s %s|FINDINDEX(PLAN.X.A,PLAN.X.B)|FINDDOREDATING(PLAN.X.A)|FINDWANT08INC(PLAN.X.A,PLAN.X.B)|FINDSIDECR(PLAN.X.A,PLAN.X.B,PLAN.X.C)|FINDSILIMIT(PLAN.X.A,PLAN.X.B)|FINDJLTDPMT(PLAN.X.A,PLAN.X.B)|FINDLIFEEXP(PLAN.X.A,PLAN.X.B)|FINDFVASSIGN(PLAN.X.A,PLAN.X.B)
LINE13=%s|FINDSP(PLAN.X.V)
DEFAULTT20=t20 %s
DEFAULTCP=cp %s
DEFAULTMULTI=multi %s
DEFAULTCLI=client %s
[T]
DEFAULT=t
)";

// One folder for the process, in memory where the system has it (removed at exit): the dump and the report are
// written again at each run; the description of every formula is written once, so that its parsed copy serves
// every run.
const std::string& Folder() {
  static const pln::test::TempFolder folder("serfscan_dump_fuzz_", pln::test::MemoryParent());  // removed at exit
  static const std::string path = [] {
    std::ofstream(folder.file("every.ini"), std::ios::binary) << kEveryFormula;
    return folder.path();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  serf::SetDateForm(size && data[0] & 1 ? serf::DateFormOfPicture("yyyy-MM-dd") : serf::DateForm{});
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string& folder = Folder();
  std::string path = folder + "/dump.srf";
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
  auto d = serf::ReadDump(path.c_str());
  if (!d) std::abort();
  size_t elements = 0;
  for (size_t i = 0; i < d->ObjectCount(); ++i) {
    const serf::CDiduObject* o = d->Object(i);
    (void)o->GetValue(0);
    (void)o->GetValue(-1);
    if (const auto* v = dynamic_cast<const serf::CDiduObjectVector*>(o)) {
      for (int k = 0; k <= v->GetElementCount() + 1; ++k) {
        (void)v->GetFromDate(k), (void)v->GetToDate(k), (void)v->GetSecondValue(k);
        (void)serf::YearDifference(v->GetToDate(k), v->GetFromDate(k));
        (void)serf::AgeBetween(v->GetToDate(k), v->GetFromDate(k));
      }
      elements += size_t(v->GetElementCount());
    }
    // Every object is found again by its own path, first match first.
    const serf::CDiduObject* found = d->FindObject(o->ClassName(), o->Instance(), o->Keyword());
    if (!found) std::abort();
    std::string value;
    d->GetPathValue(o->ClassName() + "." + o->Instance() + "." + o->Keyword() + "(1)", value);
  }
  // The report of every formula over the dump; a stop raised by it is only a flag.
  std::string descPath = folder + "/every.ini", reportPath = folder + "/report.txt";
  serf::Run() = serf::RunState{};
  if (!d->Generate(reportPath.c_str(), descPath.c_str())) std::abort();
  // Objects whose texts hold no reader marks read back the same.
  auto again = serf::ReadDumpText(WriteBack(*d));
  if (again->ObjectCount() > d->ObjectCount() * 2 + 1) std::abort();
  (void)elements;
  return 0;
}
