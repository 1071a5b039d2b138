/*
 * Turns a save value into text according to the type it holds; the integer 5 and the text "5" come
 * out alike.
 */
#include "game/core/SaveValue.h"

#include "engine/core/compat/FloatText.h"

std::string SaveValueToText(const SaveValue& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(float number) const { return wg::FloatToText(number); }
    };
    return std::visit(Visitor{}, value);
}
