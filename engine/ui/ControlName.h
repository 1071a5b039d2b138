#pragma once
// What a control is called, for everyone who names it to the player: the focus ring's owner and
// the spoken mode alike. A button's name is its `spokenName` when set, else the text it shows,
// else its object's name in words ("AdClose" is "ad close"); a slider adds its value ("Sound,
// 3 of 5").
#include <string>

namespace wg {
class Component;
class GameObject;
}  // namespace wg

namespace wg::ui {

std::string ControlName(const Component& control);
// The visible texts of the labels under `root`, in tree order, joined by ". ".
std::string TextsUnder(const GameObject& root);
// "AdClose" → "ad close", "QuitRound" → "quit round".
std::string ObjectNameInWords(const std::string& name);

}  // namespace wg::ui
