// Linked into every program of the sanitize preset, so that tools run by the build and the tests' child
// processes are judged like the tests themselves.

/// Libraries that keep their caches until the process ends: fonts, the engine, and D-Bus on a real display.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfbclient\nleak:libEngine12\nleak:libdbus-1\n";
}

/// Clang 14 guesses the bounds of a loaded library's thread-local storage, now and then wrongly, and its leak
/// check then crashes.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
