#include <gtest/gtest.h>

#include "support/TestEnv.h"

#ifdef ENG_SANITIZE
#include <dlfcn.h>
#endif

#ifdef ENG_SANITIZE
// The sanitizer build's defaults, carried by every test program so they hold however it is
// started (the environment's *SAN_OPTIONS still win). Every finding fails the test; a
// request the system allocator would refuse answers null, since the engine's own
// allocation-failure paths are under test; the one known leak outside the engine is
// suppressed by name.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:detect_leaks=1";
}
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" ENG_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
#endif

int main(int argc, char** argv)
{
#ifdef ENG_SANITIZE
    // Mesa unloads its driver when the last context goes, before the leak check runs, and
    // the driver's leaks then show without a module name. Held loaded, they carry its name.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
    testenv::installHermeticHooks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
