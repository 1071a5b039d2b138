#pragma once
// A scene that shows the presentation pieces working together: a generated landscape, a warped
// title, a scrolling word list, buttons with press feedback, a slider and the version label.
// Registered as "showcase" after the game's own scenes (`wordgame --scene showcase`).
namespace wg {
class Scene;
}

void BuildShowcaseScene(wg::Scene& scene);
