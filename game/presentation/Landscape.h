#pragma once
// The generated landscape every screen stands on: the main camera (fitted to a supported screen
// shape) and the sky, ground, mountains and clouds that BackgroundController builds and colours.
#include "engine/core/GameObject.h"

// Creates "Main Camera" and "Background" as roots of the active scene; returns the background.
wg::GameObject& BuildLandscape();
