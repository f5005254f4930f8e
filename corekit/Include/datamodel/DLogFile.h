// A timing log of its own: a timer in seconds, a log file of timed lines and a scope log that writes a line
// when a scope is entered and another when it is left.
#pragma once

#include <fstream>
#include <string>

#include "memobj.h"

// Seconds since the timer was started (the tick count in milliseconds times 0.001).
class PLN_EXPORT DElapsedTimer : public DTrackedMemoryObject {
 public:
  DElapsedTimer();
  ~DElapsedTimer() override;
  virtual void Reset();
  // Seconds since the start; right across the tick count's wrap after 49.7 days.
  virtual double ElapsedTime() const;

 protected:
  double start;
};

// Lines of "%9.3f %s": the seconds since the log was opened and the text. Opening empties the file.
class PLN_EXPORT DLogFile : public DElapsedTimer, public std::ofstream {
 public:
  // Opens the file anew and logs "Start"; a file that cannot be opened takes no lines.
  explicit DLogFile(const char* fileName);
  // Logs "Stop".
  ~DLogFile() override;

  void Log(const char* text);
  // The format filled with the three values (at most 255 characters).
  void Log(const char* format, const char* a, const char* b, const char* c);
  void Log(const char* format, int a, int b, int c);
  void Log(const char* format, double a, double b, double c);
};

// Logs "--> text" when made and "<-- text" when it goes, holding one use of the log file meanwhile.
class PLN_EXPORT DScopeLog : public DElapsedTimer {
 public:
  DScopeLog(DLogFile& log, const char* text);
  // The copy holds its own use of the log file; it logs only when it goes.
  DScopeLog(const DScopeLog& other);
  DScopeLog& operator=(const DScopeLog&) = delete;
  ~DScopeLog() override;

 protected:
  std::string text;
  DLogFile* log;
};
