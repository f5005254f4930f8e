#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DRec.h"
#include "FileImage.h"
#include "Log.h"
#include "win32/files.h"

namespace {

constexpr const char* kSource = "corekit\\Source\\DPersistantRec.cpp";

// A path split the Windows way: drive ("D:"), folder (up to its last separator), file name, extension (from
// the last '.' of the last part).
struct SplitPath {
  std::string drive, dir, name, ext;
};

SplitPath Split(const std::string& path) {
  SplitPath s;
  std::string rest = path;
  if (rest.size() >= 2 && rest[1] == ':') {
    s.drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  const size_t sep = rest.find_last_of("\\/");
  if (sep != std::string::npos) {
    s.dir = rest.substr(0, sep + 1);
    rest.erase(0, sep + 1);
  }
  const size_t dot = rest.find_last_of('.');
  if (dot != std::string::npos) {
    s.ext = rest.substr(dot);
    rest.erase(dot);
  }
  s.name = rest;
  return s;
}

void LogLine(int line, const std::string& text) {
  CLog::PrintHeader(kSource, line);
  CLog::Printf("%s\n", text.c_str());
}

}  // namespace

DPersistantRec::DPersistantRec(DSymTable* t, DDataManager* owner, long id) : DRec(t, owner, id) {
  Bind(nullptr);
  Read();
}

DPersistantRec::DPersistantRec(const char* path, DSymTable* t, DDataManager* owner, long id)
    : DRec(t, owner, id) {
  Bind(path);
  Read();
}

DPersistantRec::~DPersistantRec() {
  // A damaged file stays as it was found, for repair; Save writes over it on request.
  if (!refused) Save();
}

void DPersistantRec::Bind(const char* path) {
  const std::string tableName = table && table->GetSymTableName() ? table->GetSymTableName() : "";
  if (!pln::IsPlainTableName(tableName) || Split(tableName).name.empty()) {
    LogLine(__LINE__, "Persistent record not kept: the table name \"" + tableName + "\" is not a plain file name");
    return;
  }
  SplitPath where;
  if (path && *path) where = Split(path);
  fileName = where.drive + where.dir + Split(tableName).name + ".PS3";
}

void DPersistantRec::Read() {
  if (fileName.empty()) return;
  std::vector<uint8_t> bytes;
  if (!pln::ReadWholeFile(pln::HostPath(fileName.c_str()), bytes)) {
    // No file yet: the record keeps its default values. One that is there but cannot be read is kept.
    if (errno == ENOENT) return;
    refused = true;
    LogLine(__LINE__, "Can't read persistent rec file: " + fileName);
    return;
  }
  if (bytes.size() > 0xFFFFFFFFu) {
    refused = true;
    LogLine(__LINE__, "Damaged persistent rec file not read: " + fileName);
    return;
  }
  DBinaryClipBuffer image(bytes.data(), static_cast<unsigned>(bytes.size()));
  // An image that ends between two fields comes from a shorter table: the fields it holds are read. One that
  // ends inside a field, or goes on after the last one, is not an image of this table.
  if (!ReadImageOrKeep(image, true, true)) {
    refused = true;
    LogLine(__LINE__, "Damaged persistent rec file not read: " + fileName);
  }
}

bool DPersistantRec::Save() {
  if (fileName.empty()) return false;
  DBinaryClipBuffer image;
  if (!PutInClipBuffer(image)) {
    LogLine(__LINE__, "Can't write into persistnt rec file: " + fileName);
    return false;
  }
  // An empty image would only empty the file.
  if (image.GetBytesUsed() == 0) return true;
  image.Finish();
  const std::string contents(reinterpret_cast<const char*>(image.DataPtr()), image.GetBytesUsed());
  if (!pln::ReplaceTableFile(pln::HostPath(fileName.c_str()), contents)) {
    LogLine(__LINE__, "Can't write into persistnt rec file: " + fileName);
    return false;
  }
  refused = false;
  SetModifiedFlag(false);
  return true;
}
