// The window layer: a sent message, a posted message through the queue, and a 250-control dialog from its
// template created and destroyed offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"

namespace {

// Set during static initialization, so the platform is chosen before main runs and before a window
// exists. The zero overwrite argument keeps a platform already given in the environment.
struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

LRESULT CALLBACK Count(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) return static_cast<LRESULT>(w + 1);
  return DefWindowProcA(h, m, w, l);
}

// The static initializer registers the class and creates the window on the first call only; later
// calls return the same handle, which the benchmarks share and none destroys.
HWND Window() {
  static HWND h = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Count;
    wc.lpszClassName = "BenchWindow";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "BenchWindow", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
  }();
  return h;
}

void BM_SendMessage(benchmark::State& state) {
  HWND h = Window();
  WPARAM i = 0;
  // Each reply becomes the next wParam (0 gives 1, 1 gives 2), so every send depends on the one
  // before it.
  for (auto _ : state) benchmark::DoNotOptimize(i = static_cast<WPARAM>(SendMessageA(h, WM_USER, i, 0)));
}
BENCHMARK(BM_SendMessage);

void BM_PostAndDispatch(benchmark::State& state) {
  HWND h = Window();
  MSG m;
  for (auto _ : state) {
    // One post is matched by one removal, so the queue does not grow over the iterations.
    PostMessageA(h, WM_USER, 1, 0);
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    benchmark::DoNotOptimize(DispatchMessageA(&m));
  }
}
BENCHMARK(BM_PostAndDispatch);

// Low byte first, as templates store words: 0x1234 becomes 34 12.
void Word(std::vector<uint8_t>& b, int v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Dword(std::vector<uint8_t>& b, DWORD v) {
  Word(b, static_cast<int>(v & 0xFFFF));
  Word(b, static_cast<int>(v >> 16));
}
void Text(std::vector<uint8_t>& b, const char* s) {
  for (; *s; ++s) Word(b, static_cast<unsigned char>(*s));
  Word(b, 0);
}

std::vector<uint8_t> BigTemplate() {
  std::vector<uint8_t> b;
  // DS_SETFONT obliges the header to end with a point size and a typeface after the title.
  Dword(b, WS_POPUP | WS_CAPTION | DS_SETFONT);
  Dword(b, 0);
  // The item count must equal the number of turns of the loop below.
  Word(b, 250);
  Word(b, 0), Word(b, 0), Word(b, 500), Word(b, 400);
  Word(b, 0), Word(b, 0);
  Text(b, "Big");
  Word(b, 8);
  Text(b, "MS Sans Serif");
  // Labels, edits, check boxes, combo boxes and list boxes, as a proposal page holds them.
  const uint16_t atoms[] = {0x82, 0x81, 0x80, 0x85, 0x81};
  const DWORD styles[] = {SS_LEFT, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, BS_AUTOCHECKBOX | WS_TABSTOP,
                          CBS_DROPDOWNLIST | WS_TABSTOP, WS_BORDER | WS_TABSTOP};
  for (int i = 0; i < 250; ++i) {
    while (b.size() % 4) b.push_back(0);
    int k = i % 5;
    Dword(b, styles[k] | WS_CHILD | WS_VISIBLE);
    Dword(b, 0);
    // Five columns 95 units apart, a new row every five items: item 7 lands at x 195, y 12.
    Word(b, 5 + (i % 5) * 95), Word(b, 5 + (i / 5) * 7), Word(b, 90), Word(b, 10);
    Word(b, 1000 + i);
    // 0xFFFF marks the next word as a class atom instead of the start of a class name.
    Word(b, 0xFFFF);
    Word(b, atoms[k]);
    Text(b, "Item");
    Word(b, 0);
  }
  return b;
}

void BM_Dialog250(benchmark::State& state) {
  std::vector<uint8_t> t = BigTemplate();
  // Gets the process's first window creation done before timing starts, even when this benchmark
  // runs alone.
  Window();
  for (auto _ : state) {
    HWND d = pln::win::CreateDialogFromTemplate(nullptr, t.data(), t.size(), nullptr, nullptr, 0);
    benchmark::DoNotOptimize(d);
    DestroyWindow(d);
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);  // lets Qt delete the faces
  }
}
BENCHMARK(BM_Dialog250)->Unit(benchmark::kMillisecond);

}  // namespace
