#pragma once
// The names the scenes are registered, loaded and recognised by. Code that loads a scene or asks
// which one is showing uses these, never a spelled-out name: the names are exact (registered in
// lower case), so no comparison needs to fold case.
inline constexpr const char* kLoaderScene = "loader";
inline constexpr const char* kTitleScene = "title";
inline constexpr const char* kLevelSelectScene = "levelselect";
inline constexpr const char* kGameScene = "game";
inline constexpr const char* kCreatorScene = "chibicreator";
