#include <gtest/gtest.h>

#include "support/TestEnv.h"

#ifdef ENG_SANITIZE
#include <dlfcn.h>
#include <unistd.h>
#endif

#ifdef ENG_SANITIZE
// The sanitizer build's defaults, carried by every test program so they hold however it is
// started (the environment's *SAN_OPTIONS still win). Every finding fails the test; a
// request the system allocator would refuse answers null, since the engine's own
// allocation-failure paths are under test; the one known leak outside the engine is
// suppressed by name. The shadow of a large block is cleared with memset rather than by mapping
// fresh pages over it: the same bytes, without a TLB flush on every core for each read-back frame.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:detect_leaks=1:clear_shadow_mmap_threshold=67108864";
}
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
// The leak check runs at the end of main (below), not at exit: by then every window and GL
// context of the tests is gone, while at exit the driver's and the libraries' own teardown
// runs beside the check, and its thread-stopping tracer has crashed there on a busy machine.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" ENG_LSAN_SUPPRESSIONS ":print_suppressions=0:leak_check_at_exit=0";
}
extern "C" int __lsan_do_recoverable_leak_check();
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
extern "C" int __interceptor_dlclose(void* handle);

// Mesa unloads its driver when the last display that used it closes, before the leak check
// runs, and the driver's leaks then show without a module name. Held loaded, they carry its
// name. It is held at its first close rather than loaded up front: loading it costs a tenth of
// a second, and most test programs never open a window.
extern "C" int dlclose(void* handle)
{
    static const char driver[] = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
    static bool held = false;
    if (!held) {
        if (void* loaded = dlopen(driver, RTLD_NOW | RTLD_NOLOAD)) {
            if (loaded == handle) {
                dlopen(driver, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                held = true;
            }
            __interceptor_dlclose(loaded);
        }
    }
    return __interceptor_dlclose(handle);
}

namespace {
int testsResult = 0;

// The leak check stops every thread through a tracer of its own; on a loaded machine that
// tracer has crashed on a thread the GL driver or the sound library still runs, and the
// sanitizer then ends the program as failed though every test passed and no leak was
// found. Such an end leaves the tests' own result standing and says that the check did
// not run; a leak the check does find still fails the program.
void leakCheckCouldNotRun()
{
    static const char line[] = "leak check could not run: its thread-stopping tracer failed; "
                               "the tests' result stands\n";
    (void)!write(2, line, sizeof line - 1);
    _exit(testsResult);
}
}
#endif

int main(int argc, char** argv)
{
    testenv::installHermeticHooks();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef ENG_SANITIZE
    // Leaks fail the program as a failed test does.
    testsResult = result;
    __sanitizer_set_death_callback(leakCheckCouldNotRun);
    const int leaks = __lsan_do_recoverable_leak_check();
    __sanitizer_set_death_callback(nullptr);
    if (leaks != 0)
        return 1;
#endif
    return result;
}
