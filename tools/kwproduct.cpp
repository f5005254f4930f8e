// kwproduct: writes a product help file (a DIDU text file) from its readable description, through the
// keyword store itself, so that the file reads back exactly as the engines will read it.
//
//   kwproduct DESCRIPTION OUTPUT
//
// Run with PLENORA_WINDIR at the installation's Windows folder: dates are written in its short-date form.
// The description (tools/README.md has the whole form; '#' starts a comment outside quotes):
//   bank RAREVED.KWF              keyword files, in the output's folder
//   form named | numbered
//   [ProductHelp 12]              subclass name or number, and the instance's user id
//   MaxIssueAge = 85              keyword name or number = value
//   PlanName = "Term 10"
//   EffectiveDate = 2020-01-01
//   Scale = vector annual 2020-01-01 : 1.0 1.0 1.5
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Dates.h"
#include "Didu.h"
#include "DiduStore.h"
#include "Vector.h"
#include "win32/msgbox.h"

namespace {

std::string g_file;
int g_line = 0;

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << g_file << ":" << g_line << ": " << what << "\n";
  std::exit(1);
}

// Every box the store shows is a fault of the description.
void CheckBoxes() {
  auto& boxes = pln::HeadlessBoxes();
  if (boxes.Shown().empty()) return;
  std::string all;
  for (auto& b : boxes.Shown()) all += (all.empty() ? "" : "; ") + b.text;
  Fail(all);
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The line without a comment ('#' outside quotes).
std::string Uncommented(const std::string& s) {
  bool quoted = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    if (s[i] == '#' && !quoted) return s.substr(0, i);
  }
  return s;
}

bool IsoDate(const std::string& t, LONG* out) {
  int y, m, d;
  char tail;
  if (std::sscanf(t.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3) return false;
  *out = DateToJulian(d, m, y);
  if (*out <= 0) Fail("bad date: " + t);
  return true;
}

int ModeOf(const std::string& word) {
  static const char* kModes[] = {"annual", "semiannual", "quarterly", "monthly", "semimonthly", "biweekly", "weekly", "daily"};
  for (int m = 0; m < 8; ++m)
    if (strcasecmp(word.c_str(), kModes[m]) == 0) return m + 1;
  Fail("unknown payment mode: " + word);
}

KWBank* BankOfName(HDIDU store, const std::string& name, INT* sc) {
  char* end = nullptr;
  long n = std::strtol(name.c_str(), &end, 10);
  if (!name.empty() && !*end) {
    *sc = INT(n);
    return SERFDISK_SubClassToBankRecord(store, *sc);
  }
  for (KWBank* bank : store->banks)
    for (uint16_t j = 1; j <= bank->info->subclassCount; ++j)
      if (strcasecmp(bank->info->subclasses[j - 1].name, name.c_str()) == 0) {
        *sc = bank->info->base + j;
        return bank;
      }
  return nullptr;
}

INT KeywordOf(KWBank* bank, INT sc, const std::string& name) {
  const KW_FileInfo* info = bank->info;
  for (uint16_t i = 1; i <= info->keywordCount; ++i) {
    const KwDescriptor& d = info->keywords[i - 1];
    if (d.subclass == sc && (strcasecmp(d.name, name.c_str()) == 0 || std::to_string(100 + i) == name)) return 100 + i;
  }
  Fail("no keyword " + name + " in subclass " + std::to_string(sc));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kwproduct DESCRIPTION OUTPUT\n";
    return 2;
  }
  g_file = argv[1];
  std::ifstream in(g_file);
  if (!in) Fail("cannot open the description");
  std::string output = argv[2];
  std::string folder = output.substr(0, output.find_last_of('/') + 1);
  HDIDU store = nullptr;
  int mode = 3;
  HSCINSTANCE inst = nullptr;
  KWBank* bank = nullptr;
  INT sc = 0;
  std::vector<HVector> made;
  std::string text;
  while (std::getline(in, text)) {
    ++g_line;
    std::string line = Trim(Uncommented(text));
    if (line.empty()) continue;
    if (line.rfind("bank ", 0) == 0) {
      if (inst) Fail("banks come before the first instance");
      std::string path = folder + Trim(line.substr(5));
      if (!store) {
        store = DIDU_Initialize(nullptr, DateToJulian(1, 1, 2000), path.c_str());
      } else {
        DIDU_LoadKeywordFile(store, path.c_str(), 0);
      }
      // A bank comes with its subclasses' first instances: the file holds the described instances only,
      // whatever the order of the banks.
      SERFIO_DisposeAllInstances(store);
      CheckBoxes();
      continue;
    }
    if (line.rfind("form ", 0) == 0) {
      std::string f = Trim(line.substr(5));
      if (f != "named" && f != "numbered") Fail("form named or numbered");
      mode = f == "named" ? 3 : 1;
      continue;
    }
    if (!store) Fail("the description starts with its bank");
    if (line.front() == '[') {
      if (line.back() != ']') Fail("[SUBCLASS USERID]");
      std::string head = Trim(line.substr(1, line.size() - 2));
      size_t blank = head.find(' ');
      bank = BankOfName(store, head.substr(0, blank), &sc);
      if (!bank) Fail("unknown subclass: " + head.substr(0, blank));
      inst = SERFIO_NewSCInstance(store, sc);
      CheckBoxes();
      if (blank != std::string::npos) {
        char* end = nullptr;
        std::string id = Trim(head.substr(blank));
        long uid = std::strtol(id.c_str(), &end, 10);
        if (*end || id.empty()) Fail("bad user id: " + id);
        DIDU_UserIDSet(inst, LONG(uid));
      }
      continue;
    }
    size_t eq = line.find('=');
    if (!inst || eq == std::string::npos) Fail("KEYWORD = VALUE inside an instance");
    INT kw = KeywordOf(bank, sc, Trim(line.substr(0, eq)));
    std::string value = Trim(line.substr(eq + 1));
    LONG day;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      SERFIO_PutString(inst, kw, value.substr(1, value.size() - 2).c_str());
    } else if (value == "nodate") {
      SERFIO_PutJulian(inst, kw, DIDU_NODATE);
    } else if (IsoDate(value, &day)) {
      SERFIO_PutJulian(inst, kw, day);
    } else if (value.rfind("vector ", 0) == 0) {
      // vector MODE START : v1 v2 ...  (a value holds until the next one; v/CODE gives the value a code)
      char modeWord[32], start[32];
      size_t colon = value.find(':');
      if (colon == std::string::npos || std::sscanf(value.c_str(), "vector %31s %31s", modeWord, start) != 2)
        Fail("vector MODE YYYY-MM-DD : VALUES");
      LONG base;
      if (!IsoDate(start, &base)) Fail("bad vector start: " + std::string(start));
      // The values (and codes) first: a vector keeps codes only when it is made with them.
      std::vector<std::pair<double, long>> values;
      bool codes = false;
      char* cursor = value.data() + colon + 1;
      for (;;) {
        char* end = nullptr;
        double x = std::strtod(cursor, &end);
        if (end == cursor) break;
        long code = 0;
        if (*end == '/') {
          char* codeEnd = nullptr;
          code = std::strtol(end + 1, &codeEnd, 10);
          if (codeEnd == end + 1 || code < -32768 || code > 32767) Fail("bad vector code: " + value);
          end = codeEnd;
          codes = true;
        }
        values.emplace_back(x, code);
        cursor = end;
      }
      const int p = static_cast<int>(values.size());
      HVector v = VecCreate(2, codes ? 1 : 0, 0);
      VecLLSetBaseDate(v, base);  // the start date is the vector's own base date
      VecSetRetrospectionOpt(v, 2);
      VecSetProspectionOpt(v, 2);
      const int m = ModeOf(modeWord);
      for (int i = 0; i < p; ++i) VecSetValP(v, base, m, i, values[i].first, static_cast<INT>(values[i].second));
      if (Trim(cursor) != "" || p == 0) Fail("bad vector values: " + value);
      made.push_back(v);
      SERFIO_PutVector(inst, kw, v);
    } else {
      SERFIO_PutString(inst, kw, value.c_str());
    }
    CheckBoxes();
  }
  if (!store) Fail("no bank");
  DIDU_CreateDIDUFile(store, argv[2], mode);
  CheckBoxes();
  DIDU_Terminate(store);
  for (HVector v : made) VecDestroy(v);
  return 0;
}
