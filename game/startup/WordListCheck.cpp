/*
 * Judges word lists by their share of word-like lines and keeps the verdicts in
 * StaticData::DAMAGED_WORD_LISTS. Tally counts lines as they are read, Judge turns the counts into
 * at most one report, and RefuseRound later reads the same verdicts to stop a round and tell the
 * player.
 */
#include "game/startup/WordListCheck.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/core/PlayerNotices.h"
#include "game/core/StaticData.h"

namespace {

// The length of the UTF-8 sequence at `at` when it encodes a code point of the letter ranges
// (from U+00C0, without the signs and symbol blocks), or 0.
std::size_t LetterSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        // Each following byte adds six bits: for C3 A9 the lead gives 3, then 3 << 6 | 0x29 is
        // 0xE9, a letter, and the result is 2.
        point = point << 6 | (byte(at + i) & 0x3f);
    }
    // Refuses a code point spelled with more bytes than it needs: C1 81 decodes to 0x41, which is
    // below 0x80 and belongs in one byte.
    const bool shortest = (length == 2 && point >= 0x80) || (length == 3 && point >= 0x800) ||
                          (length == 4 && point >= 0x10000);
    const bool letterRange = point >= 0xc0 && point != 0xd7 && point != 0xf7 &&
                             !(point >= 0x2000 && point <= 0x2bff) &&
                             !(point >= 0xd800 && point <= 0xdfff) && point <= 0x10ffff;
    return shortest && letterRange ? length : 0;
}

}  // namespace

void WordListCheck::Report(std::string_view resource, std::string reason, bool log) {
    // The bracket ends the name, so a resource whose name merely begins with this one does not
    // count as already reported.
    const std::string prefix = std::string(resource) + " (";
    for (const std::string& known : StaticData::DAMAGED_WORD_LISTS) {
        if (known.starts_with(prefix)) return;  // the first reason is the one to tell
    }
    if (log) {
        wg::Log::Error("Word list " + std::string(resource) + " is damaged: " + reason);
    }
    StaticData::DAMAGED_WORD_LISTS.push_back(std::string(resource) + " (" + reason + ")");
}

bool WordListCheck::IsWordLike(std::string_view line) {
    // The limit counts bytes, not letters: 33 two-byte letters make 66 bytes and are refused.
    if (line.empty() || line.size() > kMaxWordBytes) return false;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '-') {
            ++i;
        } else if (std::size_t length = LetterSequence(line, i)) {
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

void WordListCheck::Tally::Add(std::string_view trimmedLine) {
    if (trimmedLine.empty()) return;
    ++words;
    if (!IsWordLike(trimmedLine)) ++notWords;
}

void WordListCheck::Judge(std::string_view resource, const Tally& tally, bool needsWords) {
    if (needsWords && tally.words == 0) {
        Report(resource, "it has no words");
    } else if (tally.notWords * 20 > tally.words) {
        Report(resource, std::to_string(tally.notWords) + " of its " + std::to_string(tally.words) +
                             " lines are not words");
    }
}

std::string WordListCheck::NoticeText() {
    const std::vector<std::string>& damaged = StaticData::DAMAGED_WORD_LISTS;
    std::string names;
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        // Three names read as "a, b and c": the last one is joined with "and", those between with
        // a comma.
        if (i > 0) names += i + 1 == damaged.size() ? " and " : ", ";
        names += damaged[i];
    }
    return "The game's word lists are damaged, so no round can be dealt: " + names +
           ". Reinstalling the game brings them back.";
}

bool WordListCheck::RefuseRound() {
    if (StaticData::DAMAGED_WORD_LISTS.empty()) return false;
    wg::Log::Error("No round dealt: " + NoticeText());
    Installed<PlayerNotices>::Get().Notify(kNoticeTitle, NoticeText());
    return true;
}
