#pragma once
// Makes a character object: an audio source for its event sounds, the skeleton component with
// the chibi skeleton and the three palette materials, and the Chibi component in its role.
// Scene builders place it (its transform: skeleton units are world units, 4.5 tall, feet at
// the origin). When the skeleton fails to load, the error has been logged and the object
// draws nothing.
#include <string>

#include "engine/core/GameObject.h"

enum class ChibiRole { Player, Opponent, Logo, Preview };

constexpr const char* kChibiSkeletonPath = "Characters/Chibi";

wg::GameObject& BuildChibi(std::string name, ChibiRole role, wg::GameObject* parent = nullptr);
