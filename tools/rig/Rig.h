#pragma once
// The chibi rig's proportions, shared by the art (picture frames) and the skeleton writer.
// Skeleton units are 100 picture pixels; y points up; the root stands between the feet.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/rig/Picture.h"

namespace rig {

constexpr double kPixelsPerUnit = 100;

// Picture frames in pixels, and where their top-left corner sits in their bone's space.
struct Frame {
    int width, height;
    double left, top;  // units
};
constexpr Frame kTorsoFrame{130, 120, -0.65, 1.08};
constexpr Frame kArmFrame{40, 84, -0.20, 0.08};
constexpr Frame kLegFrame{44, 62, -0.22, 0.06};
constexpr int kFootWidth = 62, kFootHeight = 36;
constexpr int kHeadWidth = 290, kHeadHeight = 250;
constexpr double kHeadCentreY = 1.1;  // head picture centre above the head bone

const std::vector<std::string>& AnimalNames();

// The skeleton data in our JSON format; `animations` is the committed animation source.
nlohmann::json BuildSkeleton(const std::vector<Picture>& characterPictures,
                             const nlohmann::json& animations);

}  // namespace rig
