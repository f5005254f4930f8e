/*
 * Turns the argument list into options and carries out one run with them. The run resets the
 * shared run state and sets the date form before the dump is read, because date texts are split by
 * that form. A report is generated only when dump, report and description are all given; otherwise
 * just the progress texts appear.
 */
#include "ProgramRun.h"

#include "DiduDesc.h"
#include "win32/files.h"

namespace serf {

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::optional<std::string>* current = nullptr;
  std::string ignored;
  bool duplicate = false;
  for (const std::string& a : args) {
    std::optional<std::string>* option = nullptr;
    if (a.size() >= 2 && a[0] == '-') {
      switch (a[1]) {
        case 'i': option = &o.dump; break;
        case 'o': option = &o.report; break;
        case 'd': option = &o.description; break;
        case 'c': option = &o.caseText; break;
        case 't': option = &o.t; break;
        default: break;
      }
    }
    if (option) {
      duplicate = option->has_value();
      current = option;
      if (duplicate) ignored = a.substr(2);
      else *option = a.substr(2);
      continue;
    }
    if (!current) continue;  // words before the first option
    // Words after a repeated option go to a throwaway text, so the first value is not lengthened
    // by them. "-iMy" followed by "File" gives the dump "My File".
    std::string& value = duplicate ? ignored : **current;
    value += ' ';
    value += a;
  }
  return o;
}

int RunProgram(const Options& o, std::FILE* out) {
  Run() = RunState{};
  Run().caseText = o.caseText.value_or("");
  SetDateForm(DateFormOfWinIni());
  std::fputs("\nserfscan Launching.....\n", out);
  std::fputs("Start Analyzing.....\n", out);
  if (o.dump && o.report && o.description) {
    std::unique_ptr<CDiduDesc> desc = ReadDump(o.dump->c_str());
    std::fprintf(out, "File %s generation.....\n", o.report->c_str());
    // The flags are cleared again after the dump is read, since Generate's section loop ends as
    // soon as stop is set.
    Run().stop = false;
    Run().deleteReport = false;
    if (!desc) {
      std::fprintf(out, "Error %s or %s unknown .....\n", o.dump->c_str(), o.description->c_str());
    } else {
      // Only a report this generation created is deleted, and only once it is finished.
      bool created = desc->Generate(o.report->c_str(), o.description->c_str());
      desc.reset();
      if (created && Run().deleteReport) std::remove(pln::HostPath(o.report->c_str()).c_str());
    }
  }
  std::fputs("End Processing.....\n", out);
  std::fflush(out);
  return 1;
}

}  // namespace serf
