/*
 * Runs the shared table of wrong and valid inputs as one test.
 */
#include "tests/server/InputErrors.h"

namespace wg::server::test {
namespace {

TEST(InputErrors, EveryWrongInputIsAClientErrorAndEveryValidOneIsKept) {
    ExpectWrongInputsAnsweredRightly("");
}

}  // namespace
}  // namespace wg::server::test
