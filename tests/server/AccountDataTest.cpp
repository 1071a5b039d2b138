/*
 * Runs the shared account scenario from the header as one test.
 */
#include "tests/server/AccountData.h"

namespace wg::server::test {
namespace {

TEST(AccountData, PlayersExportDeleteAndSignOutEverywhere) {
    ExpectPlayersControlTheirAccounts("");
}

}  // namespace
}  // namespace wg::server::test
