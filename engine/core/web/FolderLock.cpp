// One tab at a time keeps the profile. flock always succeeds in a page, so the lock is the
// browser's (the Web Locks API): the page's script asks for it before main, without waiting,
// and a tab that got it holds it until the tab closes. Here a folder is locked for this tab
// when that lock was granted and no other open of the folder in this tab holds it already.
#include "engine/core/FolderLock.h"

#include <emscripten.h>

namespace wg {
namespace {

int OPEN_LOCKS = 0;

bool PageHoldsProfileLock() {
    // clang-format off
    return MAIN_THREAD_EM_ASM_INT({ return Module["wgProfileLock"] === "held" ? 1 : 0; }) != 0;
    // clang-format on
}

}  // namespace

FolderLock::Attempt FolderLock::TryAcquire(const std::filesystem::path&) {
    if (OPEN_LOCKS > 0 || !PageHoldsProfileLock()) return {nullptr, true};
    ++OPEN_LOCKS;
    return {std::unique_ptr<FolderLock>(new FolderLock(-1, {})), false};
}

FolderLock::~FolderLock() {
    --OPEN_LOCKS;
}

}  // namespace wg
