// Reports that render only text: DTextReport runs a text with embedded macros and collects what it prints and
// its line breaks as one string; DPluggedString is evaluated once, when it is made.
#pragma once

#include <string>

#include "DReport.h"
#include "TextClipBuffer.h"

class PLN_EXPORT DTextReport : public DReport {
 public:
  // length 0: the source up to its terminating zero.
  DTextReport(const char* source, unsigned length, DDataManager* dm);
  ~DTextReport() override;

  int Build(HDC dc, int printing) override;
  int Text(const char* text, int id, long data) override;
  int NewLine() override;
  // Builds, then gives the collected text (valid until the next build or the report's end).
  const char* Plug() override;
  int Compile(const char* name) override;

  // The result of the last compile (1: the whole text compiled) and of the last build (1: the run reached its
  // end word).
  int GetCompileResult() const { return compiled; }
  int GetRunResult() const { return ran; }

 protected:
  DTextClipBuffer output;
  int compiled = 0;
  int ran = 0;
};

class PLN_EXPORT DPluggedString : public DTextReport {
 public:
  DPluggedString(const char* source, unsigned length, DDataManager* dm);
  // The text of the build made at construction.
  operator const char*() const { return text.c_str(); }
  const std::string& GetText() const { return text; }

 private:
  std::string text;
};
