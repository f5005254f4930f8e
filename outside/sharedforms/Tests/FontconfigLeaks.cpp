// fontconfig keeps its pattern cache to the end of the process (outside our code); the windows' fonts load it,
// so the leak check of this test program leaves it out.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
