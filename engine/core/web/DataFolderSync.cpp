// The page's data folder is an IDBFS mount (the page's script mounts and fills it before main);
// every durable write is copied to IndexedDB. Only the tab that keeps the profile copies: a
// copy makes the store the same as this tab's folder, so a tab that opened it read-only would
// put back what it read and undo the other tab's later saves. Copies do not overlap: a write made
// while one runs asks for one more copy after it, which takes that write and any later ones along.
// The copy is started on the main thread whichever thread wrote, since only it holds the file
// system's store.
#include "engine/core/DataFolderSync.h"

#include <emscripten.h>

namespace wg {

void DataFolderChanged() {
    // clang-format off
    MAIN_THREAD_ASYNC_EM_ASM({
        var page = Module;
        if (page.wgProfileLock !== "held") return;
        if (page.wgCopying) {
            page.wgCopyAgain = true;
            return;
        }
        function copy() {
            page.wgCopying = true;
            page.wgCopyAgain = false;
            FS.syncfs(false, function(error) {
                if (error) console.error("wordgame: the data folder could not be kept in the browser's storage: " + error);
                page.wgCopying = false;
                page.wgCopies = (page.wgCopies || 0) + 1;
                if (page.wgCopyAgain) copy();
            });
        }
        copy();
    });
    // clang-format on
}

}  // namespace wg
