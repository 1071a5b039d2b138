#include "engine/core/DataFolderSync.h"

namespace wg {

// The write was flushed to disk, its folder too: nothing is left to do.
void DataFolderChanged() {}

}  // namespace wg
