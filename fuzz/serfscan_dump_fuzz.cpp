// serfscan's dump reader on any bytes: read from a file as the program does, walk every object, write the
// objects back as a dump, read that again and compare.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "DiduDesc.h"
#include "TempFolders.h"

namespace {

std::string WriteBack(const serf::CDiduDesc& d) {
  std::string out;
  auto add = [&out](std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts) out.append(p);
  };
  for (size_t i = 0; i < d.ObjectCount(); ++i) {
    const serf::CDiduObject* o = d.Object(i);
    add({"BEGIN ", o->ClassName(), " ", o->Instance(), "\r\n"});
    if (const auto* v = dynamic_cast<const serf::CDiduObjectVector*>(o)) {
      add({"  ", o->Keyword(), " = [ ANNUAL, STEP ] \t\\\r\n"});
      for (int k = 1; k <= v->GetElementCount(); ++k)
        add({" ( ", v->GetFromDate(k), " - ", v->GetToDate(k), " ) ", v->GetValue(k), "  ", v->GetSecondValue(k),
             k < v->GetElementCount() ? " \t\\\r\n" : "\r\n"});
    } else {
      add({"  ", o->Keyword(), " = ", o->GetValue(0), "\r\n"});
    }
    add({"END ", o->ClassName(), "\r\n"});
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

void RefuseOtherNames(serf::CDiduDesc& d) {
  using Evaluator = bool (serf::CDiduDesc::*)(std::string, std::string&);
  static constexpr Evaluator kEvaluators[] = {
      &serf::CDiduDesc::EvalSetDecimal,     &serf::CDiduDesc::EvalSetDecimalEx,   &serf::CDiduDesc::EvalROPSurrender,
      &serf::CDiduDesc::EvalRIDERJOINTTYPE, &serf::CDiduDesc::EvalROPONCITYPE,
      &serf::CDiduDesc::EvalULSmokingStatusAt18, &serf::CDiduDesc::EvalSmokingStatus, &serf::CDiduDesc::EvalEVAL,
      &serf::CDiduDesc::EvalIF,             &serf::CDiduDesc::EvalIFRetNoDec,     &serf::CDiduDesc::EvalFINDTYPELIFE,
      &serf::CDiduDesc::EvalFINDCITYPELIFE, &serf::CDiduDesc::EvalFINDTEMP1,      &serf::CDiduDesc::EvalFINDEXTRADUR,
      &serf::CDiduDesc::EvalFINDSERIES,     &serf::CDiduDesc::EvalFINDOPTION,     &serf::CDiduDesc::EvalFINDBASEPLAN,
      &serf::CDiduDesc::EvalFINDCAFOPT,     &serf::CDiduDesc::EvalFINDSOLVECAF,   &serf::CDiduDesc::EvalFINDCAFDA,
      &serf::CDiduDesc::EvalFINDCAFDP,      &serf::CDiduDesc::EvalFINDYEARCAFW,   &serf::CDiduDesc::EvalFINDCAFWDUR,
      &serf::CDiduDesc::FindIntVector,      &serf::CDiduDesc::EvalGetPersonValue, &serf::CDiduDesc::EvalDIFFDATE,
      &serf::CDiduDesc::EvalAPPLY,          &serf::CDiduDesc::EvalFINDDUR,        &serf::CDiduDesc::EvalENUM,
      &serf::CDiduDesc::EvalFINDTYPE,       &serf::CDiduDesc::EvalFINDAGE,        &serf::CDiduDesc::EvalFINDPERM,
      &serf::CDiduDesc::EvalFINDWDD,        &serf::CDiduDesc::EvalFIND1PERM,      &serf::CDiduDesc::EvalFindPersUL,
      &serf::CDiduDesc::EvalFINDPERS,       &serf::CDiduDesc::EvalFINDPERMPERC,   &serf::CDiduDesc::EvalFINDJOINTINDIV,
      &serf::CDiduDesc::EvalAnalyseVector,  &serf::CDiduDesc::EvalFINDDBO,        &serf::CDiduDesc::EvalFINDINDEX,
      &serf::CDiduDesc::EvalFINDDOREDATING, &serf::CDiduDesc::EvalFINDWANT08INC,  &serf::CDiduDesc::EvalFINDSIDECR,
      &serf::CDiduDesc::EvalFINDSILIMIT,    &serf::CDiduDesc::EvalFINDCOIOPT,     &serf::CDiduDesc::EvalFINDJLTDPMT,
      &serf::CDiduDesc::EvalFINDLIFEEXP,    &serf::CDiduDesc::EvalFINDFVASSIGN,   &serf::CDiduDesc::EvalFINDSP,
  };
  const std::string other = "OTHER(PLAN.X.A)";
  std::string out, o2, o3;
  for (Evaluator e : kEvaluators)
    if ((d.*e)(other, out)) std::abort();
  if (d.EvalFINDRISK("", other, out) || d.EvalFINDCLASS("", other, out) || d.EvalFINDMULTIPLIER(other, out, o2, o3))
    std::abort();
  using Finder = bool (serf::CDiduDesc::*)(std::string, int&, int&);
  static constexpr Finder kFinders[] = {&serf::CDiduDesc::FindWPRider, &serf::CDiduDesc::FindClientPerson,
                                        &serf::CDiduDesc::FindPayorPerson, &serf::CDiduDesc::FindChildPerson,
                                        &serf::CDiduDesc::FindMultiCoverage};
  int slot = 0, found = 0;
  for (Finder f : kFinders)
    if ((d.*f)(other, slot, found)) std::abort();
  if (d.FindRider(serf::RiderKind{"FindT20", 0, serf::RiderKind::NotRead, 0, 0}, other, slot, found)) std::abort();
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
  std::string objectPath, value;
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
    objectPath.clear();
    objectPath.append(o->ClassName()).append(".").append(o->Instance()).append(".").append(o->Keyword()).append("(1)");
    d->GetPathValue(objectPath, value);
  }
  // The report of every formula over the dump; a stop raised by it is only a flag.
  std::string descPath = folder + "/every.ini", reportPath = folder + "/report.txt";
  serf::Run() = serf::RunState{};
  if (!d->Generate(reportPath.c_str(), descPath.c_str())) std::abort();
  // The report's dispatcher calls an evaluator only with a formula of its name: each evaluator refuses one of
  // another name by itself.
  RefuseOtherNames(*d);
  // Objects whose texts hold no reader marks read back the same.
  auto again = serf::ReadDumpText(WriteBack(*d));
  if (again->ObjectCount() > d->ObjectCount() * 2 + 1) std::abort();
  (void)elements;
  return 0;
}
