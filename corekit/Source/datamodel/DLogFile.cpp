#include "DLogFile.h"

#include <cstdio>

#include "win32.h"
#include "win32/files.h"

namespace {

double nowSeconds() { return GetTickCount() * 0.001; }

const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// ---- DElapsedTimer

DElapsedTimer::DElapsedTimer() : start(nowSeconds()) {}
DElapsedTimer::~DElapsedTimer() = default;

void DElapsedTimer::Reset() { start = nowSeconds(); }

double DElapsedTimer::ElapsedTime() const {
  double elapsed = nowSeconds() - start;
  if (elapsed < 0) elapsed += 4294967296.0 * 0.001;  // the tick count wrapped since the start
  return elapsed;
}

// ---- DLogFile

DLogFile::DLogFile(const char* fileName) {
  if (fileName && *fileName) open(pln::HostPath(fileName), std::ios::out | std::ios::trunc);
  Reset();
  Log("Start");
}

DLogFile::~DLogFile() {
  Log("Stop");
  close();
}

void DLogFile::Log(const char* text) {
  if (!is_open()) return;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%9.3f ", ElapsedTime());
  *this << stamp << orEmpty(text) << '\n';
  flush();
}

void DLogFile::Log(const char* format, const char* a, const char* b, const char* c) {
  char text[256];
  std::snprintf(text, sizeof text, orEmpty(format), orEmpty(a), orEmpty(b), orEmpty(c));
  Log(text);
}

void DLogFile::Log(const char* format, int a, int b, int c) {
  char text[256];
  std::snprintf(text, sizeof text, orEmpty(format), a, b, c);
  Log(text);
}

void DLogFile::Log(const char* format, double a, double b, double c) {
  char text[256];
  std::snprintf(text, sizeof text, orEmpty(format), a, b, c);
  Log(text);
}

// ---- DScopeLog

DScopeLog::DScopeLog(DLogFile& logFile, const char* scope) : text(orEmpty(scope)), log(&logFile) {
  log->Use();
  log->Log("--> %s", text.c_str(), "", "");
}

DScopeLog::DScopeLog(const DScopeLog& other) : DElapsedTimer(other), text(other.text), log(other.log) {
  log->Use();
}

DScopeLog::~DScopeLog() {
  log->Log("<-- %s", text.c_str(), "", "");
  log->UnUse();
}
