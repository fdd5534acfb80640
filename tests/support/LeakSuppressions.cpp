// Leaks the sanitizer build's tests must not be failed for: memory that a system library, not the
// program, loses. Qt 6.4 keeps fontconfig's patterns of fallback fonts and can drop one without
// freeing it (a window with a character its first font lacks); the program never calls fontconfig
// itself, so every leak allocated inside it is Qt's or fontconfig's own.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
