/*
 * Turns a profile value into text by dispatching on the type it currently holds.
 */
#include "game/persistence/SaveValue.h"

#include <charconv>

std::string SaveValueToText(const SaveValue& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(float number) const {
            char buffer[32];
            // No terminator is written, so the length comes from result.ptr; 32 characters hold
            // any float's shortest form.
            auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
            return std::string(buffer, result.ptr);
        }
    };
    return std::visit(Visitor{}, value);
}
