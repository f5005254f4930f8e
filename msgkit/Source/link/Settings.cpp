// The settings of mi_xov.ini (the Windows folder's), each checked against its field and rule with its own error
// code, the user id and the folders of the link.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppConfig.h"
#include "Mi_xov.h"

namespace xov {

namespace {

// The name has no folder, so the profile call looks for the file in the Windows folder.
const char* const kIni = "mi_xov.ini";

// The value of a key: false when missing ("Not Found" reads as missing) or longer than its field.
bool Read(const char* section, const char* key, size_t field, std::string& out) {
  // The buffer is larger than the longest field asked for here (244), so a value cut to 299
  // characters still measures as too long and is refused.
  char buf[300];
  GetPrivateProfileStringA(section, key, "Not Found", buf, sizeof buf, kIni);
  // The text is handed over even when the answer is false: callers tell a missing key from an
  // overlong one by finding "Not Found" in it.
  out = buf;
  if (out == "Not Found") return false;
  return out.size() <= field;
}

bool IsYesNo(const std::string& v) { return v == "Y" || v == "N"; }

bool IsDigits(const std::string& v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// A one-character setting that must hold Y or N.
bool ReadFlag(const char* section, const char* key, char& out) {
  std::string v;
  if (!Read(section, key, 1, v) || !IsYesNo(v)) return false;
  out = v[0];
  return true;
}

}  // namespace

// Returns 0, or the code of the first setting that fails; the settings read before it stay filled
// in.
int ReadGeneralSettings(GeneralSettings& out) {
  if (!Read("General", "XOVPATH", 244, out.xovPath)) return kXovPath;
  if (!Read("General", "TempFileDir", 244, out.tempFileDir)) return kTempFileDir;
  // A folder ends with its separator (either one).
  if (!out.tempFileDir.empty() && out.tempFileDir.back() != '\\' && out.tempFileDir.back() != '/')
    return kTempFileDir;
  if (!Read("General", "TokenValidTime", 2, out.tokenValidTime))
    return out.tokenValidTime == "Not Found" ? kTokenMissing : kTokenInvalid;
  // At most two characters get this far: "U" or a number from 1 to 99. "00" is all digits but
  // counts as zero and is refused.
  if (out.tokenValidTime != "U" && (!IsDigits(out.tokenValidTime) || std::atoi(out.tokenValidTime.c_str()) == 0))
    return kTokenInvalid;
  return 0;
}

int ReadQueueManagerSettings(QueueManagerSettings& out) {
  out = QueueManagerSettings{};
  if (!Read("MQSeries32", "MQMANAGER", 48, out.manager)) return out.manager == "Not Found" ? kQueueManager : kMqManager;
  if (!Read("MQSeries32", "MQSETENV", 1, out.setEnv) || !IsYesNo(out.setEnv)) return kMqSetEnv;
  // The five environment values are demanded only under Y; under N they stay empty from the reset
  // above and their absence is no error.
  if (out.setEnv == "Y") {
    if (!Read("MQSeries32", "MQCCSID", 24, out.ccsid)) return kMqCcsid;
    if (!Read("MQSeries32", "MQDATA", 244, out.data)) return kMqData;
    if (!Read("MQSeries32", "MQCHLLIB", 244, out.chlLib)) return kMqChlLib;
    if (!Read("MQSeries32", "MQCHLTAB", 244, out.chlTab)) return kMqChlTab;
    if (!Read("MQSeries32", "MQPATH", 244, out.path)) return kMqPath;
  }
  // From here on a missing or overlong value is no error. Read leaves "Not Found" or the long text
  // behind when it fails, so the field is cleared lest that pass for a setting.
  if (!Read("MQSeries32", "MQSERVER", 48, out.server)) out.server.clear();
  if (!Read("MQSeries32", "MQTRACE", 24, out.trace)) out.trace.clear();
  if (!Read("MQSeries32", "MQSSLCAFILE", 244, out.sslCaFile)) out.sslCaFile.clear();
  if (!Read("MQSeries32", "MQPLAINREMOTE", 48, out.plainRemote)) out.plainRemote.clear();
  return 0;
}

int ReadTypeSettings(const char* type, TypeSettings& out) {
  out = TypeSettings{};
  // A null section name would make the profile call list the sections instead of reading a key, so
  // it is turned away first.
  if (!type || !*type) return kMsgType;
  std::string v;
  if (!Read(type, "MsgType", 1, v) || (v != "D" && v != "Q" && v != "R")) return kMsgType;
  out.msgType = v[0];
  if (!Read(type, "CompressData", 1, v) || v.empty()) return kCompress;
  out.compress = v[0];
  if (!Read(type, "Queue", 48, out.queue) || out.queue.empty()) return kQueue;
  if (out.msgType == 'Q' && (!Read(type, "ReplyQueue", 48, out.replyQueue) || out.replyQueue.empty()))
    return kReplyQueue;
  if (!Read(type, "Sync", 1, v) || (v != "S" && v != "A")) return kSync;
  out.sync = v[0];
  // The type decides which keys are required: R needs a wait interval, D and Q an expiry time and
  // two flags. Both times hold "U" or one to seven digits.
  if (out.msgType == 'R') {
    if (!Read(type, "GetWaitInterval", 7, out.waitInterval) || (out.waitInterval != "U" && !IsDigits(out.waitInterval)))
      return kWaitInterval;
  } else {
    if (!Read(type, "PutExpiryTime", 7, out.expiry) || (out.expiry != "U" && !IsDigits(out.expiry))) return kExpiry;
    if (!ReadFlag(type, "AuthInd", out.authInd)) return kAuthInd;
    if (!ReadFlag(type, "PersistentInd", out.persistent)) return kPersistent;
  }
  if (!ReadFlag(type, "ConvInd", out.convInd)) return kConvInd;
  if (out.msgType == 'D' && !ReadFlag(type, "UseDatagramRecId", out.datagramRecId)) return kDatagramRecId;
  return 0;
}

// Exactly eight lower-case characters, the width WireHeader gives the user: "AB12" becomes "ab12"
// and four blanks. An unset or empty S_USER gives an empty string.
std::string UserId() {
  const char* v = std::getenv("S_USER");
  if (!v || !*v) return "";
  std::string id(v, std::min<size_t>(std::strlen(v), 8));
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  id.resize(8, ' ');
  return id;
}

std::string DataFolder() {
  if (!CAppConfig::psingleton) {
    if (!CAppConfig::isAPPConfigValid()) return "";
    CAppConfig::Init("");
  }
  std::string folder = CAppConfig::GetInstance()->GetAppPath(CAppConfig::DATAPATH);
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string TempFolder() {
  GeneralSettings g;
  std::string folder;
  // Any failing general setting, the token time included, leads to the data folder, as does an
  // empty TempFileDir.
  if (ReadGeneralSettings(g) == 0) folder = g.tempFileDir;
  for (char& c : folder)
    if (c == '\\') c = '/';
  return folder.empty() ? DataFolder() : folder;
}

bool InsideFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  char full[PATH_MAX], base[PATH_MAX];
  // Resolving both paths removes ".." and symbolic links before they are compared; a path that
  // does not exist cannot be resolved and gives false.
  if (!::realpath(path.c_str(), full) || !::realpath(folder.c_str(), base)) return false;
  const size_t n = std::strlen(base);
  // The prefix must end at a separator: with the folder /data/tmp, /data/tmp/a passes but
  // /data/tmpx/a fails, because an "x" stands where the "/" must be.
  return std::strncmp(full, base, n) == 0 && (full[n] == '/' || (n == 1 && base[0] == '/')) && full[n + 1] != '\0';
}

}  // namespace xov
