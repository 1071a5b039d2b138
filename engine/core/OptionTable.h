#pragma once
// A program's command line as one table: each row names an option, the word shown for its value
// (none for a switch), its help text and what it does to the options being filled. The game and
// the services server read their command lines through it; each writes its own --help layout
// from the same rows.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

template <class Target>
struct OptionRow {
    const char* name;   // "--listen"
    const char* value;  // shown for the value ("HOST:PORT"); nullptr: a switch that takes none
    const char* help;
    // False on a bad value; `error` may say why, else "bad NAME VALUE" is reported.
    std::function<bool(Target& target, const std::string& value, std::string& error)> apply;
    // A variable that sets the option where the command line does not (nullptr: none). Read by
    // the program that has them, which also names it in its --help.
    const char* environment = nullptr;
};

template <class Target>
const OptionRow<Target>* FindOption(std::span<const OptionRow<Target>> rows,
                                    std::string_view name) {
    for (const auto& row : rows)
        if (name == row.name) return &row;
    return nullptr;
}

// Applies `args` in order. A row's value is the next argument, or, where `inlineValues`, what
// follows '=' in the same one ("--listen=127.0.0.1:0"). Returns false at the first unknown
// option, missing or bad value, with `error` saying which. `given` gets each applied row's name.
template <class Target>
bool ApplyOptions(std::span<const OptionRow<Target>> rows, const std::vector<std::string>& args,
                  Target& target, std::string& error, std::vector<std::string>* given = nullptr,
                  bool inlineValues = false) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const size_t equals = inlineValues ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionRow<Target>* row = FindOption(rows, name);
        if (!row) {
            error = "unknown option " + name;
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (row->value) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value (" + row->value + ")";
                return false;
            }
            value = args[++i];
        }
        if (!row->apply(target, value, error)) {
            if (error.empty()) error = "bad " + name + " " + value;
            return false;
        }
        if (given) given->push_back(row->name);
    }
    return true;
}

}  // namespace wg
