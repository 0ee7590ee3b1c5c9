// Linked into the test programs of the sanitizer build: the leak reports LeakSanitizer leaves out.
// Only memory that a third-party library holds for the whole life of the process belongs here,
// never the program's own.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
  // fontconfig builds its configuration and pattern caches once, when Qt's font database first
  // asks for the fonts, and frees them only in FcFini, which Qt does not call at exit.
  return "leak:libfontconfig.so\n";
}
