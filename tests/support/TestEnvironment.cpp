// What every test binary starts with, however it is started (ctest, a debugger, by hand): no
// display or sound device, a scratch folder of this build's own, and the sanitizers stopping at
// the first fault. Compiled in because ctest's per-test environment list does not survive the
// discovery of the tests. Settings already in the environment win.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Per build tree, so that two checkouts running the same tests never share a folder;
        // under the system's temporary folder, which the database tests' server user can reach.
        std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                        ("wordgame-tests-" + std::string(WG_TEST_BUILD_ID));
        std::error_code error;
        std::filesystem::create_directories(scratch, error);
        ::chmod(scratch.c_str(), 0755);
        setenv("WG_TEST_TMP", scratch.c_str(), 0);
    }
} environment;

}  // namespace

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
