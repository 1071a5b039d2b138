/*
 * Writes the label's text once at creation, then again only in a frame where the selected mode
 * differs from `shown`.
 */
#include "game/round/ModeBanner.h"

#include "engine/ui/Label.h"
#include "game/round/RoundTexts.h"

void ModeBanner::OnCreate() {
    shown = StaticData::GAMETYPE_SELECTED;
    if (label) label->SetText(RoundTexts::ModeTitle(shown));
}

void ModeBanner::OnFrame() {
    if (shown == StaticData::GAMETYPE_SELECTED) return;
    shown = StaticData::GAMETYPE_SELECTED;
    if (label) label->SetText(RoundTexts::ModeTitle(shown));
}
