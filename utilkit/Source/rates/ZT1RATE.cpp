// Rate-table files: opening, the table definitions, reads of one cell, and the error box.
#include "ZT1RATE.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AppConfig.h"
#include "Log.h"
#include "RateFileFormat.h"
#include "PositionalRead.h"
#include "win32/files.h"

namespace {

using namespace pln::erf;
using pln::ReadAt;

// The path buffer in tagRateFile is one byte longer, for the terminator.
constexpr size_t kMaxPath = 254;

// Indexed by error code, so the order must follow the codes. Sex, risk and groups 1 to 6 must stay
// consecutive: the checks form their codes as RATEIO_ERR_SEX + i.
const char* const kErrorTexts[RATEIO_ERROR_COUNT] = {
    "NO ERROR",      "DATAFILE OPEN",     "DATAFILE CLOSE",     "ACCESS DENIED",  "MEMORY",        "MEMFREE",
    "TAG INVALID",   "NODE INDEX",        "DATA SEEK",          "DATA READ",      "DATA WRITE",    "INVALID AGE",
    "INVALID SEX",   "INVALID RISK",      "GROUP1",             "GROUP2",         "GROUP3",        "GROUP4",
    "GROUP5",        "GROUP6",            "BAD OFFSET",         "BAD PASSWORD",   "FILE EXISTS",   "MASK TOO BIG",
    "MAXAGE",        "MAXYEAR",           "STARTAGE",           "ENDAGE",         "DECIMAL",       "INVALID DATA TYPE",
    "INVALID PACK BYTES", "MASK WRITE ERR", "MASK READ ERR",    "SEEK ERROR",     "NUM OF RATES",  "DELETE FILE",
    "COPY FILE",     "NO CAT DEF",        "TAG EXISTS",         "SEG OVERFLOW"};

// The one error routine: with a text, "ZODOVIZ FILE ERROR : <text> - <error>", else "ZODOVIZ ERROR : <error>".
void Report(int code, const char* text) {
  const char* error = code >= 0 && code < RATEIO_ERROR_COUNT ? kErrorTexts[code] : "";
  // Building the text can itself run out of memory; the fixed text then needs no allocation here
  // and no exception reaches the callers.
  try {
    std::string message = text ? std::string("ZODOVIZ FILE ERROR : ") + text + " - " + error
                               : std::string("ZODOVIZ ERROR : ") + error;
    Debug(message.c_str());
  } catch (const std::bad_alloc&) {
    Debug("Out of memory");
  }
}

struct TableDef {
  std::string name;
  int type = 0;
  int width = 0;
  // The order matches the key order in RATEIO_Read_Table, where the last dimension varies fastest.
  int dims[8] = {};  // sexes, risks, groups 1-6
  int decimals = 0;
  int endAge = 0;
  int perAge = 1;
  int minAge = 0;
  int maxAge = 0;
  double base = 0.0;
  double scale = 1.0;
  uint32_t dataOffset = 0;
  // The number of rates in one cell, that is, for one choice of sex, risk and groups over all
  // ages.
  uint64_t cellRates = 0;              // R
  std::vector<uint32_t> ratesBefore;  // rates of the ages before minAge + i, i = 0 ... maxAge - minAge
};

// Words are stored low byte first and put together bytewise, so p needs no alignment.
unsigned Word(const uint8_t* p) { return p[0] | (unsigned{p[1]} << 8); }

uint32_t Long(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The password a caller passes, or the configured one when it passes none.
std::string PasswordFor(LPCSTR password) {
  // An empty password counts as none and also falls back to the configured one.
  if (password && *password) return password;
  char buffer[64] = "";
  GetPrivateProfileStringA(RATEIO_PASSWORD_SECTION, RATEIO_PASSWORD_KEY, "", buffer, sizeof buffer,
                           CAppConfig::voskIni.c_str());
  return buffer;
}

// Opens a path in one of the four modes; -1 when it cannot be opened (an invalid mode is also shown).
int RATEIO_Open_File(const std::string& path, int mode) {
  const std::string host = pln::HostPath(path.c_str());
  int fd = -1;
  switch (mode) {
    case 0: fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC); break;
    case 1:
      fd = ::open(host.c_str(), O_WRONLY | O_CLOEXEC);
      // The lock does not wait: a file locked elsewhere fails at once. Writing then starts at the
      // end of the file.
      if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::lseek(fd, 0, SEEK_END) < 0)) {
        ::close(fd);
        fd = -1;
      }
      break;
    case 2: fd = ::open(host.c_str(), O_WRONLY | O_CLOEXEC); break;
    case 3:
      // Existing content is cut to nothing, and the descriptor handed back is a fresh read-only
      // one.
      fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) {
        ::close(fd);
        fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
      }
      break;
    default: Debug("RATEIO_Open_File - invalid I/O mode."); return -1;
  }
  return fd;
}

// Reads one definition record of `length` bytes (at least the fixed part). 0, or the code that refuses it.
int ParseDefinition(const uint8_t* r, unsigned length, uint64_t headerLength, uint64_t fileSize, TableDef& t) {
  t.type = r[4];
  t.width = r[6];
  for (int i = 0; i < 8; ++i) t.dims[i] = r[8 + 2 * i];
  t.decimals = r[24];
  t.endAge = r[26];
  t.perAge = r[28];
  t.minAge = r[30];
  t.maxAge = r[32];
  // A stored divisor of 0 is taken as 1.
  const int divisor = r[34] ? r[34] : 1;
  t.base = DecodeRate(kUnsigned, 7, divisor, 0.0, r + 35);
  t.dataOffset = Long(r + 42);
  // The name fills what follows the fixed part, up to kMaxNameChars. It may lack a terminator, so
  // its length is bounded by the slot.
  const size_t slot = std::min<size_t>(length - kDefinitionFixedBytes, kMaxNameChars);
  const char* name = reinterpret_cast<const char*>(r + kDefinitionFixedBytes);
  t.name.assign(name, strnlen(name, slot));
  t.scale = std::pow(10.0, t.decimals);
  // Such a table keeps an empty ratesBefore, and RATEIO_Read_Table answers its base value for each
  // rate.
  if (t.type > kDouble) return 0;  // no stored rates: nothing in the file to check

  if (t.width < MinWidth(t.type) || t.width > MaxWidth(t.type)) return RATEIO_ERR_PACKBYTES;
  for (int i = 0; i < 8; ++i)
    if (t.dims[i] < 1) return RATEIO_ERR_SEX + i;
  if (t.perAge < 1) return RATEIO_ERR_NUMRATES;
  if (t.minAge > t.maxAge) return RATEIO_ERR_STARTAGE;
  // With endAge at or above maxAge, each age has at least one rate, so the counts below stay
  // positive.
  if (t.endAge < t.maxAge) return RATEIO_ERR_ENDAGE;
  t.ratesBefore.resize(static_cast<size_t>(t.maxAge - t.minAge + 1));
  uint64_t r64 = 0;
  // An age has perAge rates, or fewer when endAge comes first. Ages 60 to 62 with endAge 63 and
  // perAge 3 have 3, 3 and 2 rates: ratesBefore is 0, 3, 6 and cellRates 8.
  for (int a = t.minAge; a <= t.maxAge; ++a) {
    t.ratesBefore[static_cast<size_t>(a - t.minAge)] = static_cast<uint32_t>(r64);
    r64 += static_cast<uint64_t>(std::min(t.endAge - a + 1, t.perAge));
  }
  t.cellRates = r64;
  // Every rate of the table must lie in the file after the header.
  uint64_t bytes = r64 * static_cast<uint64_t>(t.width);
  for (int d : t.dims) {
    bytes *= static_cast<uint64_t>(d);
    // Testing after each factor keeps the product small; multiplied out first, eight dimensions
    // could overflow 64 bits and pass.
    if (bytes > fileSize) return RATEIO_ERR_OFFSET;
  }
  // The offset is compared with the file size before the subtraction, which would wrap around if
  // the offset were larger.
  if (t.dataOffset < headerLength || t.dataOffset > fileSize || bytes > fileSize - t.dataOffset)
    return RATEIO_ERR_OFFSET;
  return 0;
}

}  // namespace

struct tagRateFile {
  std::vector<TableDef> tables;
  // The keys point into the names held by tables, so tables must not grow or change once this is
  // filled.
  std::unordered_map<std::string_view, size_t> byName;  // the first table of each name
  int fd = -1;
  LONG headerLength = 0;
  char path[kMaxPath + 1] = "";
  uint8_t key = 0;
  // Shared by the reads on a handle, so two threads must not read through the same handle at once.
  std::vector<uint8_t> scratch;  // the bytes of the last read

  ~tagRateFile() {
    if (fd >= 0) ::close(fd);
  }
};

extern "C" {

HRATEFILE RATEIO_Initialize(LPCSTR folder, LPCSTR fileName, LPCSTR password, INT mode) {
  HRATEFILE h = new (std::nothrow) tagRateFile;
  if (!h) {
    Report(RATEIO_ERR_MEMORY, fileName ? fileName : "");
    return nullptr;
  }
  const std::string path = std::string(folder ? folder : "") + (fileName ? fileName : "");
  // Frees the half-built handle too; its destructor closes the file if it was opened.
  auto fail = [&](int code) {
    Report(code, path.c_str());
    delete h;
    return nullptr;
  };
  if (path.size() > kMaxPath) return fail(RATEIO_ERR_OPEN);
  std::memcpy(h->path, path.c_str(), path.size() + 1);
  h->fd = RATEIO_Open_File(path, mode);
  if (h->fd < 0) return fail(RATEIO_ERR_OPEN);

  uint8_t word[4];
  if (!ReadAt(h->fd, 0, word, 4)) return fail(RATEIO_ERR_READ);
  // The length is signed, so a word with its top bit set is negative and refused below as too
  // short.
  const int32_t length = static_cast<int32_t>(Long(word));
  if (length > kMaxHeaderBytes) return fail(RATEIO_ERR_MASK);
  if (length < kEmptyHeaderBytes) return fail(RATEIO_ERR_READ);  // shorter than its own password field
  h->headerLength = length;
  std::vector<uint8_t> header;
  try {
    header.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return fail(RATEIO_ERR_MEMORY);
  }
  std::memcpy(header.data(), word, 4);
  if (!ReadAt(h->fd, 4, header.data() + 4, header.size() - 4)) return fail(RATEIO_ERR_READ);
  struct stat st;
  if (::fstat(h->fd, &st) != 0) return fail(RATEIO_ERR_READ);
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);

  const uint8_t* field = header.data() + length - kPasswordFieldBytes;
  // The password field ends the header and is checked before any definition is unscrambled; the
  // key for that comes from the same field.
  if (PasswordOfField(field) != PasswordFor(password)) return fail(RATEIO_ERR_PASSWORD);
  h->key = KeyOfField(field);

  const size_t region = static_cast<size_t>(length - kEmptyHeaderBytes);
  uint8_t* defs = header.data() + 4;
  // The 4 is the file position of the first definition byte, just as cell reads pass their own
  // offset.
  ScrambleBytes(h->key, 4, defs, region);
  try {
    for (size_t at = 0; at + 2 <= region;) {
      const unsigned recordLength = Word(defs + at);
      // This ends the list without an error, and the tables read so far are kept.
      if (recordLength > region - at) break;  // the next record would not fit
      // A record shorter than its fixed part is corrupt (a length of 0 would never move on).
      if (recordLength < static_cast<unsigned>(kDefinitionFixedBytes)) return fail(RATEIO_ERR_READ);
      h->tables.emplace_back();
      const int code = ParseDefinition(defs + at, recordLength, static_cast<uint64_t>(length), fileSize,
                                       h->tables.back());
      if (code) return fail(code);
      at += recordLength;
    }
    // Done after the last table is in, because growing the vector could move the names the keys
    // point to. emplace keeps the first entry of a repeated name.
    for (size_t i = 0; i < h->tables.size(); ++i) h->byName.emplace(h->tables[i].name, i);
  } catch (const std::bad_alloc&) {
    Report(RATEIO_ERR_MEMORY, nullptr);
    delete h;
    return nullptr;
  }
  return h;
}

INT RATEIO_Read_Table(HRATEFILE h, INT kind, LPCSTR name, INT age, INT sex, INT risk, INT group1, INT group2,
                      INT group3, INT group4, INT group5, INT group6, INT count, LPVOID out) {
  if (!h) return RATEIO_ERR_OPEN;  // the failed open was shown already
  auto fail = [&](int code) {
    Report(code, name);
    return code;
  };
  if (!name) return fail(RATEIO_ERR_TAG);
  const auto found = h->byName.find(std::string_view(name));
  if (found == h->byName.end()) return fail(RATEIO_ERR_TAG);
  const TableDef& t = h->tables[found->second];

  const INT keys[8] = {sex, risk, group1, group2, group3, group4, group5, group6};
  for (int i = 0; i < 8; ++i)
    if (keys[i] < 1 || keys[i] > t.dims[i]) return fail(RATEIO_ERR_SEX + i);
  if (age < t.minAge || age > t.maxAge) return fail(RATEIO_ERR_AGE);
  // With one rate per age, a read runs on over the following ages: age 95 with maxAge 99 allows 5.
  // Otherwise it stays within the given age: perAge 3, endAge 63 and age 62 allow 2.
  const int limit = t.perAge == 1 ? t.maxAge - age + 1 : std::min(t.perAge, t.endAge - age + 1);
  if (count < 0 || count > limit) return fail(RATEIO_ERR_NUMRATES);
  if (count > 0 && !out) return fail(RATEIO_ERR_WRITE);
  // Unlike the other refusals of a request, this one is returned without being shown.
  if (kind < RATEIO_OUT_FLOAT || kind > RATEIO_OUT_BYTE) return RATEIO_ERR_DATATYPE;
  // A count of 0 succeeds once the name, keys and age have passed, even with a null out.
  if (count == 0) return RATEIO_NO_ERROR;

  const uint8_t* bytes = nullptr;
  if (t.type <= kDouble) {
    uint64_t cell = 0;
    // Keys start at 1 and are combined like digits. With 2 sexes, 3 risks and single groups, sex 2
    // and risk 1 give cell 3.
    for (int i = 0; i < 8; ++i) cell = cell * static_cast<uint64_t>(t.dims[i]) + static_cast<uint64_t>(keys[i] - 1);
    const uint64_t first = t.ratesBefore[static_cast<size_t>(age - t.minAge)];
    const uint64_t width = static_cast<uint64_t>(t.width);
    // Cells follow one another, each holding cellRates rates in age order. Width 4, 8 rates per
    // cell, first = 3 and cell = 3 give 12 + 96 = 108 bytes past dataOffset. ParseDefinition has
    // checked that the whole table lies in the file.
    const uint64_t offset = t.dataOffset + width * first + width * t.cellRates * cell;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(count);
    try {
      // The buffer only grows, so repeated reads seldom allocate.
      if (h->scratch.size() < n) h->scratch.resize(n);
    } catch (const std::bad_alloc&) {
      return fail(RATEIO_ERR_MEMORY);
    }
    if (!ReadAt(h->fd, static_cast<int64_t>(offset), h->scratch.data(), n)) return fail(RATEIO_ERR_READ);
    // Unscrambling depends on the file position, so it must get the same offset as the read.
    ScrambleBytes(h->key, offset, h->scratch.data(), n);
    bytes = h->scratch.data();
  }

  const size_t w = static_cast<size_t>(t.width);
  switch (kind) {
    case RATEIO_OUT_FLOAT: {
      float* f = static_cast<float*>(out);
      for (INT i = 0; i < count; ++i)
        f[i] = static_cast<float>(bytes ? DecodeRate(t.type, t.width, t.scale, t.base, bytes + w * i) : t.base);
      break;
    }
    case RATEIO_OUT_DOUBLE: {
      double* d = static_cast<double*>(out);
      for (INT i = 0; i < count; ++i)
        d[i] = bytes ? DecodeRate(t.type, t.width, t.scale, t.base, bytes + w * i) : t.base;
      break;
    }
    default: {
      BYTE* b = static_cast<BYTE*>(out);
      for (INT i = 0; i < count; ++i) {
        const double v = bytes ? DecodeRate(t.type, t.width, t.scale, t.base, bytes + w * i) : t.base;
        // Keeps the low byte of the whole part: 300.7 gives 44 and -1 gives 255. Infinities and
        // NaN give 0. Reducing first matters because converting an out-of-range double to an
        // integer is undefined.
        double low = std::isfinite(v) ? std::fmod(std::trunc(v), 256.0) : 0.0;
        if (low < 0) low += 256.0;
        b[i] = static_cast<BYTE>(low);
      }
      break;
    }
  }
  return RATEIO_NO_ERROR;
}

// The destructor closes the file; a null handle does nothing.
void RATEIO_Terminate(HRATEFILE h) { delete h; }

}  // extern "C"
