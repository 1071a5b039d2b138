/*
 * Builds the daily puzzle's word lists and picks the word of a day. Load reads the four lists,
 * pairs start words with their counts by position, keeps the ones StartWordDeal calls dealable and
 * hands them to the constructor. WordForDay then uses a keyed hash as an index into that list, so
 * its order and length matter: servers that should agree on a day's word need the same lists and
 * the same secret.
 */
#include "server/puzzle/PuzzleWords.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "game/core/TextReading.h"
#include "game/round/StartWordDeal.h"
#include "server/puzzle/PuzzleCalendar.h"

namespace wg::server {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    // An installed copy keeps its lists compressed (".txt.gz"), read here as the game reads them.
    std::optional<std::string> read = Resources::LoadTextFile(file);
    if (!read) throw std::runtime_error("cannot read the word list " + file.string());
    std::string text = std::move(*read);
    // Left in place, the byte-order mark would become part of the first word.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<std::string> lines;
    for (std::string_view line : TextReading::SplitToLines(std::optional<std::string>(text)))
        lines.emplace_back(TextReading::Trim(line));
    return lines;
}

// A count line as the game's loader takes it: a decimal 32-bit integer, a sign allowed.
std::optional<int32_t> ParseCount(std::string_view text) {
    // std::from_chars takes a minus but no plus, so the plus is cut off here: "+12" gives 12,
    // while "+-5" keeps its plus and is refused.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An `end` short of the text's end means trailing characters, as in "12x".
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

PuzzleWords PuzzleWords::Load(const std::filesystem::path& folder) {
    std::vector<std::string> dictionary = ReadLines(folder / "endWords.txt");
    std::vector<std::string> blocked = ReadLines(folder / "blockedWords.txt");
    std::vector<std::string> starts = ReadLines(folder / "startWords.txt");
    std::vector<int32_t> combos;
    // A line that is no count is skipped, as the game's loader skips it, so that both pair
    // the same words with the same counts.
    for (const std::string& line : ReadLines(folder / "combinations.txt")) {
        if (auto count = ParseCount(line)) combos.push_back(*count);
    }
    const StartWordDeal deal(starts, combos, WordSet(blocked.begin(), blocked.end()), kBoardSlots);
    std::vector<DealableWord> dealable;
    for (size_t i = 0; i < starts.size(); ++i) {
        if (deal.IsDealable(i)) dealable.push_back({starts[i], combos[i]});
    }
    if (dealable.empty())
        throw std::runtime_error("no start word of " + (folder / "startWords.txt").string() +
                                 " can be dealt");
    return PuzzleWords(WordSet(dictionary.begin(), dictionary.end()), std::move(dealable));
}

std::optional<std::filesystem::path> PuzzleWords::DefaultFolder() {
    // One list stands for the folder; Load expects the other three beside it.
    auto file = Resources::FindFile("Text/endWords", {".txt", ".txt.gz"});
    if (!file) return std::nullopt;
    return file->parent_path();
}

PuzzleWords::PuzzleWords(WordSet dictionary, std::vector<DealableWord> dealable)
    : dictionary_(std::move(dictionary)), dealable_(std::move(dealable)) {
    // WordForDay takes a remainder by the list's size, which must not be 0.
    if (dealable_.empty()) throw std::invalid_argument("a puzzle needs a dealable start word");
}

const DealableWord& PuzzleWords::WordForDay(std::string_view secret, int64_t utcDay) const {
    const std::string day = DayText(utcDay);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(day.data()), day.size(), digest, &length) ||
        length < 8)
        throw std::runtime_error("HMAC-SHA256 failed");
    uint64_t number = 0;
    // The first byte ends up highest: bytes 1 and 2 alone would give 258. Shifting gives the same
    // number whatever the machine's byte order.
    for (int i = 0; i < 8; ++i)
        number = number << 8 | digest[i];
    return dealable_[number % dealable_.size()];
}

}  // namespace wg::server
