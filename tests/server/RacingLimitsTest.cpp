/*
 * Runs the shared race check, which starts and stops its own server.
 */
#include "tests/server/RacingLimits.h"

namespace wg::server::test {
namespace {

TEST(RacingLimits, RacingWritesOfOnePlayerKeepTheQuotaAndTheDayCount) {
    ExpectRacingWritesKeepTheirLimits("");
}

}  // namespace
}  // namespace wg::server::test
