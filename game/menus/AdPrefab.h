#pragma once
// The advert controller's object, built by every scene with menus: the first one registers and
// survives scene loads, later copies destroy themselves. The first build also installs the
// screen the desktop networks show their interstitials on.
void BuildAdController();
