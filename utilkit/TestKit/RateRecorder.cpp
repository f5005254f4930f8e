/*
 * Gives the engines' tests a rate reader whose calls can be checked afterwards. Open, Read and
 * Close are handed out as plain function pointers, so they reach their state through the one
 * shared recorder and append a text line per call to its log. The query functions split those
 * lines at blanks again, so the line format and the parsing must change together.
 */
#include "RateRecorder.h"

#include <sstream>

namespace pln::test {

RateRecorder& RateRecorder::Get() {
  static RateRecorder r;
  return r;
}

// The line form and the opened handles survive a reset: an engine may still hold a handle, and a
// form set by one test stays for the next.
void RateRecorder::Reset() {
  log.clear();
  values.clear();
  missing.clear();
  real = false;
}

std::vector<std::string> RateRecorder::Reads(const std::string& table) const {
  std::vector<std::string> out;
  for (const std::string& line : log) {
    std::istringstream in(line);
    std::string verb, file, name;
    in >> verb >> file >> name;
    if (verb == "read" && name == table) {
      std::string rest;
      std::getline(in, rest);
      // The rest begins with the blank after the table name, which is dropped: "read F T 40 1 0
      // x3" gives "40 1 0 x3".
      out.push_back(rest.substr(1));
    }
  }
  return out;
}

std::set<std::string> RateRecorder::Tables() const {
  std::set<std::string> out;
  for (const std::string& line : log) {
    std::istringstream in(line);
    std::string verb, file, name;
    in >> verb >> file >> name;
    if (verb == "read") out.insert(name);
  }
  return out;
}

int RateRecorder::Count(const std::string& prefix) const {
  int n = 0;
  // Searching from position 0 only makes this a starts-with test; each match adds 1.
  for (const std::string& line : log) n += line.rfind(prefix, 0) == 0;
  return n;
}

const RateReader& RateRecorder::Reader() {
  static const RateReader reader = {&Open, &Read, &Close};
  return reader;
}

const RateReader& RateRecorder::KeepingReader() {
  static const RateReader reader = {&Open, &Read, &Close, true};
  return reader;
}

HRATEFILE RateRecorder::Open(LPCSTR folder, LPCSTR name, LPCSTR password, INT mode) {
  RateRecorder& r = Get();
  std::string line = std::string("open ") + name;
  if (r.form_.openDetails)
    line += std::string(" [") + (password ? password : "null") + "] " + std::to_string(mode) + " " + (folder ? folder : "");
  // Logged before the check for missing files, so a failed open is recorded too.
  r.log.push_back(line);
  if (r.missing.count(name)) return nullptr;
  // The handle is the address of the deque element, which later push_back calls do not move; a
  // vector could move it.
  r.handles_.push_back({name, r.real ? RATEIO_Initialize(folder, name, password, mode) : nullptr});
  return reinterpret_cast<HRATEFILE>(&r.handles_.back());
}

INT RateRecorder::Read(HRATEFILE f, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT g1, INT g2, INT g3,
                       INT g4, INT g5, INT g6, INT count, LPVOID out) {
  RateRecorder& r = Get();
  const Handle* h = reinterpret_cast<const Handle*>(f);
  const INT groups[] = {g1, g2, g3, g4, g5, g6};
  std::ostringstream line;
  line << "read " << (h ? h->name : "?") << " " << table << " " << age << " " << sex << " " << risk;
  // Marks what the line would otherwise hide: with two keys shown, a third key of 5 ends the line
  // with " !".
  bool later = kind != RATEIO_OUT_DOUBLE;
  for (int k = 0; k < 6; ++k) {
    if (k < r.form_.keysShown)
      line << " " << groups[k];
    else
      later = later || groups[k] != 1;
  }
  line << " x" << count;
  if (later) line << " !";
  INT answer = 0;
  if (r.real && h) {
    answer = RATEIO_Read_Table(h->file, kind, table, age, sex, risk, g1, g2, g3, g4, g5, g6, count, out);
    line << " = " << answer;
  } else {
    auto own = r.values.find(table);
    double* d = static_cast<double*>(out);
    // Age 40 and risk 2 give 40.2001 at the first position, so a wrong age, risk or offset shows
    // in the result.
    for (INT i = 0; i < count; ++i) d[i] = own != r.values.end() ? own->second : age + risk / 10.0 + (i + 1) / 10000.0;
  }
  r.log.push_back(line.str());
  return answer;
}

void RateRecorder::Close(HRATEFILE f) {
  Handle* h = reinterpret_cast<Handle*>(f);
  Get().log.push_back("close " + (h ? h->name : std::string("?")));
  if (h && h->file) RATEIO_Terminate(h->file);
  // The entry stays in the deque for its name; clearing the file keeps a second close from
  // terminating it twice.
  if (h) h->file = nullptr;
}

}  // namespace pln::test
