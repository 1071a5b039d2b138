#pragma once
// The player's comfort settings, kept in the profile and so carried by cloud save like the other
// choices (their merge rules stand in PlayerData's key table): the text size and reduced motion.
// Screens read them where they are built and every frame where something moves; a change takes
// effect at once (PlayerComfort::Changed() counts the changes, so a screen can re-fit).
#include <cstdint>

namespace PlayerComfort {

// The text sizes offered, in percent of the layout's own.
inline constexpr int kTextSizes[] = {100, 125, 150};

// 100, 125 or 150; any other stored value reads as 100.
int TextSizePercent();
void SetTextSizePercent(int percent);
// The text size as a factor (1, 1.25, 1.5).
float TextScale();

// Idle loops, particles, popup zooms and blinking stop. Until the player chooses, it follows
// what the desktop asks for (SetDesktopPrefersReducedMotion).
bool ReducedMotion();
void SetReducedMotion(bool reduced);
// Told once by the platform layer when the desktop's own setting could be read.
void SetDesktopPrefersReducedMotion(bool reduced);

// Grows by one at every change of either setting and whenever the profile was opened or
// reloaded: screens compare it with the value they were fitted for.
std::uint64_t Changed();
// Forgets what was read from the profile (a profile opened or merged from the cloud).
void Reload();

}  // namespace PlayerComfort
