/*
 * Lends out scratch text buffers from a fixed ring, so a returned pointer holds its text only
 * until sixteen more calls have been made; also trims blanks in place.
 */
#include "Helpers.h"

#include <cstring>

namespace {
constexpr int kRingBuffers = 16;
constexpr int kRingBufferSize = 256;
char g_ring[kRingBuffers][kRingBufferSize];
int g_ringPos = 0;
}  // namespace

extern "C" {

LPSTR vsGetOne() {
  char* b = g_ring[g_ringPos];
  g_ringPos = (g_ringPos + 1) % kRingBuffers;
  b[0] = '\0';
  return b;
}

LPSTR Strip(LPSTR text) {
  if (!text) return text;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  size_t b = 0;
  while (text[b] == ' ') ++b;
  // The extra byte moves the terminator too.
  if (b) std::memmove(text, text + b, n - b + 1);
  return text;
}

}  // extern "C"
