/*
 * Keeps the global settings record and the rates of the day, and asks the user what to do when
 * rates have expired or changed. The constructor loads the settings and resets the rate dates;
 * LoadGlobalRates then reads ratedist.df, checks it and copies its values, dates and stamp into
 * the record. The validity and date queries answer from that record, so they mean little before a
 * load. The messages show a dialog template when a runner and the template exist, else a plain
 * message box.
 */
#include "sharedforms/GControlDocument.h"

#include <filesystem>
#include <system_error>

#include "DDllLoader.h"
#include "DSymTable.h"
#include "Log.h"
#include "Vector.h"
#include "sharedcore/DataFileReader.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GRates.h"
#include "owl/module.h"
#include "win32.h"


namespace {

constexpr const char* kSource = "Source\\GControlDocument";

std::string WithSeparator(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  // An empty path stays empty, so file names remain relative instead of pointing at the root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

GControlDocument::GControlDocument(const char* dataPath, DDllLoader* resources, GProfileInfo* profile,
                                   const char* ratesPath)
    : m_dataPath(WithSeparator(dataPath ? dataPath : "")),
      m_ratesPath(WithSeparator(ratesPath ? ratesPath : "")),
      m_pResources(resources),
      m_pProfile(profile) {
  const std::string file = m_dataPath + "SHCONFIG.PS3";
  m_pConfig = std::make_unique<DPersistantRec>(m_dataPath.c_str(), LoadSymTable("SHCONFIG"), this, 0);
  if (m_pConfig->WasRefused()) {
    // The damaged file is kept for whoever looks into it; the settings start from their defaults.
    m_bRefused = true;
    std::error_code ec;
    // An earlier .bad file is overwritten. Passing ec keeps a failed copy from throwing out of the
    // constructor.
    std::filesystem::copy_file(file, file + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
    CLog::PrintHeader(kSource, __LINE__);
    CLog::Printf("%s is damaged; kept as %s.bad\n", file.c_str(), file.c_str());
    MessageBoxA(nullptr, Text(1259, "The global settings were damaged: the defaults are used.").c_str(), "",
                MB_OK | MB_ICONEXCLAMATION);
  }
  m_pRates = std::make_unique<GRatesTableList>(profile ? profile->GetRatesBase() : 0.0,
                                               profile ? profile->GetRatesAdjustment() : 0.0);
  // The stored rate date and expiry are reset at each start, after the record is loaded, so dates
  // saved by an earlier session do not vouch for its rates.
  m_pConfig->PokeJulian(symRateDate, TJulian());
  m_pConfig->PokeJulian(symRateExpiry, TJulian());
}

GControlDocument::~GControlDocument() { m_pConfig.reset(); }

bool GControlDocument::Save() { return m_pConfig->Save(); }

// Falls back when there is no resource library or the string is missing or empty. The fallback
// must not be null, since it becomes a std::string; resource texts are cut to the buffer.
std::string GControlDocument::Text(int id, const char* fallback) const {
  char text[1024] = "";
  if (m_pResources && m_pResources->GetHandle() &&
      LoadStringA(m_pResources->GetHandle(), static_cast<UINT>(id), text, sizeof text) > 0)
    return text;
  return fallback;
}

std::string GControlDocument::PeekString(int id) const {
  // A field of the record takes precedence over a resource text with the same id.
  if (m_pConfig->Lookup(id)) return m_pConfig->PeekString(id);
  return Text(id, "");
}

GControlDocument::Stamp GControlDocument::ReadFileStamp() const {
  Stamp stamp;
  CDataFileReader file(m_ratesPath + "ratedist.df");
  if (!file.IsValid()) return stamp;
  const std::string date = file.GetParamValue("RATESOFDAY", "DATE");
  stamp.date = GRateTools::FromYmd(std::strtol(date.c_str(), nullptr, 10));
  stamp.text = file.GetParamValue("RATESOFDAY", "STAMP");
  const std::string expiry = file.GetParamValue("RATESOFDAY", "EXPIRES");
  stamp.expiry = GRateTools::FromYmd(std::strtol(expiry.c_str(), nullptr, 10));
  // Usable only with both dates and a stamp text; LoadGlobalRates and IsRateNewer take nothing
  // from a file that lacks one of them.
  stamp.ok = stamp.date != TJulian::NoDate && stamp.expiry != TJulian::NoDate && !stamp.text.empty();
  return stamp;
}

// Returns 1 when the rates in use have not expired, else 0. Without a usable file, or with one
// that is not newer, the answer concerns the rates already held; force skips only the newer test.
// A refused value also returns 0, with the record still unchanged, so 0 does not tell expired from
// refused.
int GControlDocument::LoadGlobalRates(int force, GSession* /*session*/) {
  CDataFileReader file(m_ratesPath + "ratedist.df");
  const Stamp stamp = ReadFileStamp();
  if (!stamp.ok) {
    CLog::PrintHeader(kSource, __LINE__);
    CLog::Printf("No rates of the day in %sratedist.df %s\n", m_ratesPath.c_str(), file.GetError().c_str());
    return IsRateValid();
  }
  if (!force && m_pConfig->PeekJulian(symRateDate) != TJulian::NoDate && !IsRateNewer()) return IsRateValid();

  // Every value is read before any is kept: a file with one bad value changes nothing.
  struct Value {
    DSym* sym;
    std::string text;
  };
  std::vector<Value> values;
  DSymTable* table = m_pConfig->GetSymTable();
  for (int i = 0; table && i < table->GetCount(); ++i) {
    DSym* sym = table->GetAt(i);
    const int id = sym->GetId();
    const bool rateField = (id >= 1390 && id <= 1391) || (id >= 1460 && id <= 1466) || id == 1783 ||
                           id == 1785 || (id >= 1877 && id <= 1889);
    if (!rateField) continue;
    const std::string text = file.GetParamValue("RATESOFDAY", std::to_string(id));
    // A rate the file does not give keeps its present value in the record.
    if (text.empty()) continue;
    if (sym->GetCode() == 1) {
      // A series (the CPI rates by year): numbers separated by commas.
      std::vector<double> numbers;
      // A series must hold 1 to 200 numbers.
      if (!CDataFileReader::ParseVectorDouble(numbers, text) || numbers.empty() || numbers.size() > 200) {
        CLog::PrintHeader(kSource, __LINE__);
        CLog::Printf("Rate %d = %s is refused\n", id, text.c_str());
        return 0;
      }
      values.push_back({sym, text});
      continue;
    }
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // The whole text must be a number: "3.25" ends at the terminator and passes, "3.25%" stops at
    // the percent sign and the load is refused.
    if (*end != '\0') {
      CLog::PrintHeader(kSource, __LINE__);
      CLog::Printf("Rate %d = %s is refused\n", id, text.c_str());
      return 0;
    }
    values.push_back({sym, text});
  }
  for (const Value& v : values) {
    if (v.sym->GetCode() != 1) {
      m_pConfig->PokeDouble(v.sym, std::strtod(v.text.c_str(), nullptr));
      continue;
    }
    std::vector<double> numbers;
    // The result needs no test, as the same text was parsed successfully in the first pass.
    CDataFileReader::ParseVectorDouble(numbers, v.text);
    HVector series = VecCreate(2, 0, 0);
    VecLLSetBaseDate(series, stamp.date);
    // The first number gets index 0 of a series based on the date of the rates.
    for (size_t k = 0; k < numbers.size(); ++k) VecLLSetValI(series, static_cast<int>(k), numbers[k]);
    m_pConfig->PokeVector(v.sym, series);
    VecDestroy(series);
  }
  m_pConfig->PokeJulian(symRateDate, stamp.date);
  std::string text = stamp.text;
  m_pConfig->PokeString(symRateStamp, text);
  m_pConfig->PokeJulian(symRateExpiry, stamp.expiry);
  m_pConfig->PokeJulian(symRateReceived, TSystemJulian());
  // The expiry day itself still counts as valid, as in IsRateValid.
  const bool current = static_cast<LONG>(TSystemJulian()) <= static_cast<LONG>(stamp.expiry);
  m_pConfig->PokeInt(symRatesValid, current ? 1 : 0);
  // The rate files of the day.
  std::vector<std::string> erf;
  const std::string list = file.GetParamValue("RATESOFDAY", "FILES");
  for (size_t start = 0; start < list.size();) {
    size_t end = list.find_first_of(", ", start);
    if (end == std::string::npos) end = list.size();
    // Commas and blanks both separate, and empty pieces are dropped: in "A, B" the comma ends A,
    // the blank after it gives an empty piece, then B is added.
    if (end > start) erf.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  m_pConfig->PokeInt(symErfValid, GErfRateFileList(m_ratesPath, erf).IsValid());
  m_pRates->ReadRateFile(m_ratesPath + "ratetables.df");
  return current ? 1 : 0;
}

TJulian GControlDocument::GetTypedRateDate(char kind) const {
  switch (kind) {
    case 'T': case 't': return m_pConfig->PeekJulian(symRateDate);
    case 'R': case 'r': return m_pConfig->PeekJulian(symRateExpiry);
    default: return TJulian();
  }
}

int GControlDocument::IsRateValid() const {
  const TJulian expiry = m_pConfig->PeekJulian(symRateExpiry);
  if (m_pConfig->PeekJulian(symRateDate) == TJulian::NoDate || expiry == TJulian::NoDate) return 0;
  return static_cast<LONG>(TSystemJulian()) <= static_cast<LONG>(expiry) ? 1 : 0;
}

int GControlDocument::IsRateNewer() {
  const Stamp stamp = ReadFileStamp();
  if (!stamp.ok) return 0;
  const int64_t held = GRateTools::FillDateStruct(m_pConfig->PeekJulian(symRateDate), m_pConfig->PeekString(symRateStamp), 0.0);
  const int64_t file = GRateTools::FillDateStruct(stamp.date, stamp.text, 0.0);
  // Without a held date any usable file counts as newer. Otherwise date and stamp text, packed
  // into one number on each side, must be strictly greater, so the same file is not loaded again.
  return m_pConfig->PeekJulian(symRateDate) == TJulian::NoDate || file > held ? 1 : 0;
}

void GControlDocument::GoTopOfRateFile() {}

namespace {
// One runner serves all documents. While it is null, RunTemplate returns -1 and the messages use
// plain boxes.
GControlDocument::TemplateRunner g_templateRunner = nullptr;
}  // namespace

void GControlDocument::SetTemplateRunner(TemplateRunner runner) { g_templateRunner = runner; }

// Returns the dialog's answer, or -1 when none was shown. Callers take any answer of 0 or more as
// the user's, so a runner must not return a negative one for a dialog it has shown.
int GControlDocument::RunTemplate(const char* name) const {
  if (!m_pDialogModule || !g_templateRunner || !FindResourceA(m_pDialogModule->GetHandle(), name, RT_DIALOG))
    return -1;
  return g_templateRunner(m_pDialogParent, m_pDialogModule, name);
}

int GControlDocument::DisplayRateExpiredMsg() {
  // Updating the rates now (OK) takes the new ones; otherwise the proposal keeps its own.
  if (const int answer = RunTemplate("Desktop_Rate_Exp"); answer >= 0) return answer == IDOK ? 0 : 1;
  const std::string text = Text(1738, "The rates of this proposal have expired. Keep the proposal's rates?");
  return MessageBoxA(nullptr, text.c_str(), "", MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

int GControlDocument::DisplayErfFilesExpiredMsg() {
  if (const int answer = RunTemplate("Expired_Erf_Msg"); answer >= 0) return answer;
  const std::string text = Text(1739, "The rate files have expired. Please update the rates.");
  return MessageBoxA(nullptr, text.c_str(), "", MB_OK | MB_ICONEXCLAMATION);
}

int GControlDocument::DisplayRateUpdateMsg(TJulian /*date*/) {
  if (const int answer = RunTemplate("RateChangeNotification"); answer >= 0) return answer;
  const std::string text = Text(1740, "New rates of the day were loaded.");
  return MessageBoxA(nullptr, text.c_str(), "", MB_OK | MB_ICONINFORMATION);
}

// Returns 1 to update the proposal's rates, the reverse of DisplayRateExpiredMsg. A proposal
// without a rate date is always asked about.
int GControlDocument::DisplayPorposalRateUpdateMsg(TJulian proposalRates) {
  std::string text = Text(0, "The rates of this proposal are not the rates of the day. Update them now?");
  // Rates as new as those of the day leave nothing to ask.
  if (proposalRates != TJulian::NoDate && m_pConfig && static_cast<LONG>(proposalRates) >= static_cast<LONG>(m_pConfig->PeekJulian(symRateDate)))
    return 0;
  if (const int answer = RunTemplate("Rate_Update_Confirm"); answer >= 0) return answer == IDOK ? 1 : 0;
  return MessageBoxA(nullptr, text.c_str(), "", MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}
