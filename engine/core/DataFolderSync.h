#pragma once
// Where a finished durable write has still to go before it counts as kept. On the desktop the
// write's own flushes are the end of it; in a page the data folder lives in memory and is
// copied to the browser's lasting store (IndexedDB) after every durable write, so a closed tab
// or a reload loses nothing saved.
namespace wg {

// Called after every file written whole (WriteFileAtomically) has replaced the old one.
void DataFolderChanged();

}  // namespace wg
