/*
 * Polls the list each frame, switching the sign only on a change.
 */
#include "game/presentation/MoreBelowSign.h"

#include "engine/core/GameObject.h"

void MoreBelowSign::OnFrame() {
    if (!sign) return;
    const bool more = list && list->HasMoreAfter();
    if (sign->ActiveSelf() != more) sign->SetActive(more);
}
