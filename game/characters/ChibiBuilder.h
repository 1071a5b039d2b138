#pragma once
// Makes a character object: an audio source for its event sounds, the skeleton component with
// the chibi skeleton and the three palette materials, and the Chibi component in its role.
// Scene builders place it (its transform: skeleton units are world units, 4.5 tall, feet at
// the origin). When the skeleton fails to load, the error has been logged and the object
// draws nothing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Chibi;

enum class ChibiRole { Player, Opponent, Logo, Preview };
// ByCameras: drawn in the world. ByUi: drawn by a UiChibi element of a canvas (UiChibi.h).
enum class ChibiDrawing { ByCameras, ByUi };

constexpr const char* kChibiSkeletonPath = "Characters/Chibi";

wg::GameObject& BuildChibi(std::string name, ChibiRole role, wg::GameObject* parent = nullptr,
                           ChibiDrawing drawing = ChibiDrawing::ByCameras);

// A character drawn by the canvas: a UiChibi on `view` (the feet at its pivot, `unitsPerUnit`
// canvas units per skeleton unit) drawing a character object built under it.
wg::Ref<Chibi> BuildUiChibi(wg::GameObject& view, std::string name, ChibiRole role,
                            float unitsPerUnit);
