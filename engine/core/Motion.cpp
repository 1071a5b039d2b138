/*
 * Keeps one process-wide flag, off at start, accessed without locking.
 */
#include "engine/core/Motion.h"

namespace wg::Motion {
namespace {
bool REDUCED = false;
}  // namespace

bool Reduced() {
    return REDUCED;
}

void SetReduced(bool reduced) {
    REDUCED = reduced;
}

}  // namespace wg::Motion
