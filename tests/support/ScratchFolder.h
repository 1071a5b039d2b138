#pragma once
// Where tests write files: below the folder of this build's own that every test binary sets in
// WG_TEST_TMP (TestEnvironment.cpp), so that two checkouts never share one.
//
//   ScratchFolder folder("profile");   // <root>/profile-Suite.Test-Ab12Cd, gone when it goes
//   ui.Screenshot(OutputFolder("screens") / "title.png");   // kept for a look after the run
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace wg::test {

// The build's folder for test files; the system's temporary folder when a program runs
// without the test environment (a benchmark).
inline std::filesystem::path TestRoot() {
    const char* root = std::getenv("WG_TEST_TMP");
    return root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

// The running test as a file name ("Suite.Test", a parameter's '/' as '_'); "run" outside a
// test.
inline std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "run";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// A new, empty folder below the root whose name begins with `prefix`: unique however many test
// processes run at once. Nothing removes it.
inline std::filesystem::path MakeUniqueFolder(std::string_view prefix) {
    const std::filesystem::path root = TestRoot();
    std::filesystem::create_directories(root);
    std::string pattern = (root / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder " + pattern);
    return pattern;
}

// A folder of the running test's own: unique and empty at the start, removed with everything
// in it when the object goes. A failed test's folder is kept for a look, named on standard
// error. Declare it before whatever writes into it, so that it goes last.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view purpose = {})
        : path_(MakeUniqueFolder(purpose.empty()
                                     ? CurrentTestName()
                                     : std::string(purpose) + "-" + CurrentTestName())) {}
    ~ScratchFolder() {
        if (::testing::Test::HasFailure()) {
            std::fprintf(stderr, "kept the failed test's scratch folder %s\n", path_.c_str());
            return;
        }
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

// A folder of the build that outlives the run, shared by every test: the pictures a developer
// opens afterwards ("screens", "baseline-diff"). Made when asked for.
inline std::filesystem::path OutputFolder(std::string_view name) {
    const std::filesystem::path folder = TestRoot() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace wg::test
