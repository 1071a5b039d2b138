#pragma once
// The schema, as numbered steps applied in order at start-up. Several processes may start at
// once on one database: the steps run under a lock, so each is applied exactly once.
#include "server/storage/SqlConnection.h"

namespace wg::server {

// Brings the database up to the newest schema version and returns that version.
int Migrate(SqlConnection& connection);

}  // namespace wg::server
