/*
 * Runs a report into a text buffer instead of drawing it. The constructor compiles the source,
 * Build clears the buffer and runs the kernel, and Text and NewLine append to it. Plug builds and
 * returns the finished text, which DPluggedString stores at construction.
 */
#include "DTextReport.h"

#include <cstring>

#include "DKERNEL.h"

DTextReport::DTextReport(const char* source, unsigned length, DDataManager* dm) : DReport(dm), output(1, 1) {
  if (!source) source = "";
  // A length of 0 means the source ends at its NUL.
  if (length == 0) length = static_cast<unsigned>(std::strlen(source));
  compiled = PlugCompile(source, length);
}

int DTextReport::Compile(const char* name) {
  compiled = DReport::Compile(name);
  return compiled;
}

DTextReport::~DTextReport() = default;

int DTextReport::Build(HDC, int) {
  output.Clear();
  output.SetTabularMode(false);
  ran = kernel ? kernel->Run(*this) : 0;
  return ran;
}

int DTextReport::Text(const char* text, int, long) { return output.Put(text) ? 1 : 0; }

int DTextReport::NewLine() { return output.PutRowSeparator() ? 1 : 0; }

const char* DTextReport::Plug() {
  Build(nullptr, 0);
  output.Finish();
  // The text belongs to output, so use it before the next Build clears it.
  const char* data = static_cast<const char*>(output.SeeData());
  return data ? data : "";
}

DPluggedString::DPluggedString(const char* source, unsigned length, DDataManager* dm)
    : DTextReport(source, length, dm) {
  const char* built = DTextReport::Plug();
  text = built ? built : "";
}
