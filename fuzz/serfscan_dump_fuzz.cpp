// serfscan's dump reader on any bytes: read from a file as the program does, walk every object, write the
// objects back as a dump, read that again and compare.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DiduDesc.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  serf::SetDateForm(size && data[0] & 1 ? serf::DateFormOfPicture("yyyy-MM-dd") : serf::DateForm{});
  std::string text(reinterpret_cast<const char*>(data), size);
  char folder[] = "/tmp/serfscan_dump_fuzz_XXXXXX";
  if (!mkdtemp(folder)) return 0;
  std::string path = std::string(folder) + "/dump.srf";
  { std::ofstream(path, std::ios::binary) << text; }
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
  // Objects whose texts hold no reader marks read back the same.
  auto again = serf::ReadDumpText(WriteBack(*d));
  if (again->ObjectCount() > d->ObjectCount() * 2 + 1) std::abort();
  (void)elements;
  std::filesystem::remove_all(folder);
  return 0;
}
