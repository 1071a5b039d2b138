#pragma once
// Small helpers the start-up loader and the profile share: the line splitter every word-list
// reader uses, the white-space trim applied to each line, and a map update that ignores nothing.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The lines of a text, produced one at a time as the range is walked. A line ends at a line
// feed, a carriage return, or a carriage return followed by a line feed; the terminators are
// removed and nothing is trimmed. A final line without terminator counts, a terminator at the
// very end adds no empty line, and an empty text has no lines. A range made from a view needs
// its text to outlive it; one made from a string owns the text.
class LineRange {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = const std::string_view&;

        Iterator() = default;
        const std::string_view& operator*() const { return line; }
        const std::string_view* operator->() const { return &line; }
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const {
            return atEnd == other.atEnd && (atEnd || line.data() == other.line.data());
        }

    private:
        friend class LineRange;
        explicit Iterator(std::string_view text);
        void ReadLine();

        std::string_view rest;  // the text after the current line and its terminator
        std::string_view line;
        bool atEnd = true;
    };

    explicit LineRange(std::optional<std::string_view> text) : view(text) {}
    explicit LineRange(std::string&& text) : owned(std::move(text)) {}

    Iterator begin() const {
        if (owned) return Iterator(*owned);
        return view ? Iterator(*view) : Iterator();
    }
    Iterator end() const { return Iterator(); }

private:
    std::optional<std::string_view> view;
    std::optional<std::string> owned;
};

// Reading text resources, such as the word lists, a line at a time.
class TextReading {
public:
    // A missing text (nothing) yields no lines.
    static LineRange SplitToLines(std::optional<std::string_view> text) { return LineRange(text); }
    static LineRange SplitToLines(const std::optional<std::string>& text) {
        return text ? LineRange(std::string_view(*text)) : LineRange(std::nullopt);
    }
    // A temporary text is kept by the range, so that `for (auto line : SplitToLines(Load()))`
    // does not read a text destroyed before the loop begins.
    static LineRange SplitToLines(std::optional<std::string>&& text) {
        return text ? LineRange(std::move(*text)) : LineRange(std::nullopt);
    }

    // `text` without the white space at either end: every character Unicode counts as white
    // space (space, tab, line breaks, no-break space, the typographic spaces, the ideographic
    // space...), read as UTF-8. Bytes that are not valid UTF-8 are kept.
    static std::string_view Trim(std::string_view text);

    // Sets `key` to the value inside `value`; leaves the map unchanged when there is none.
    template <class Map, class Value>
    static void AddOrReplaceKeyValuePair(Map& dictionary, const typename Map::key_type& key,
                                         const std::optional<Value>& value) {
        if (value) {
            dictionary.insert_or_assign(key, *value);
        }
    }

    TextReading() = delete;
};
