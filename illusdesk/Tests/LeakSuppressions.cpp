// Under the leak checker: fontconfig keeps its pattern cache to the end of the process (outside our code).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
