/*
 * Looks up word definitions in a resource made of an index followed through offsets to
 * zlib-compressed blocks of text lines. The first query loads the resource and parses the index,
 * and the outcome is kept in one static object shared by all functions here. A lookup picks a
 * block by binary search, inflates it unless it is the cached one, scans it for the word's line
 * and splits that line into senses. Damage found at any stage turns the whole resource
 * unavailable, and lookups then return nothing.
 */
#include "game/round/WordDefinitions.h"

#include <zlib.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/round/DefinitionsFormat.h"

namespace {

using namespace definitions;

// The offset counts from the start of the whole resource, not from the end of the index. The first
// word is the key for the binary search.
struct BlockEntry {
    uint32_t offset = 0, packedSize = 0, rawSize = 0;
    std::string firstWord;
};

struct OpenResource {
    WordDefinitions::Availability availability = WordDefinitions::Availability::Unopened;
    std::vector<uint8_t> bytes;
    std::vector<BlockEntry> blocks;
    // The block inflated last: lookups of one end panel fall in few blocks.
    std::size_t cachedBlock = SIZE_MAX;
    std::string cachedText;
};

OpenResource& Resource() {
    static OpenResource resource;
    return resource;
}

// Reads little-endian fields, refusing to run past the end.
class Reader {
public:
    // Keeps a reference, so the byte vector must outlive the reader and stay unchanged.
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool U32(uint32_t& value) {
        // pos_ never passes the size, so the subtraction cannot wrap, and comparing what remains
        // avoids an overflowing sum. Bytes 10 02 00 00 (hex) read as 0x210, which is 528.
        if (bytes_.size() - pos_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool Text(std::size_t length, std::string& text) {
        if (bytes_.size() - pos_ < length) return false;
        text.assign(reinterpret_cast<const char*>(bytes_.data()) + pos_, length);
        pos_ += length;
        return true;
    }
    bool U16(uint16_t& value) {
        if (bytes_.size() - pos_ < 2) return false;
        value = uint16_t(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

// A failure can leave some blocks already added, so the caller has to discard the resource.
bool ParseIndex(OpenResource& resource) {
    Reader reader(resource.bytes);
    std::string magic;
    uint32_t count = 0;
    if (!reader.Text(MAGIC.size(), magic) || magic != MAGIC || !reader.U32(count)) return false;
    // Each index entry takes at least 14 bytes: a larger count is a lie.
    if (count > resource.bytes.size() / 14) return false;
    for (uint32_t i = 0; i < count; ++i) {
        BlockEntry block;
        uint16_t length = 0;
        if (!reader.U32(block.offset) || !reader.U32(block.packedSize) ||
            !reader.U32(block.rawSize) || !reader.U16(length) ||
            !reader.Text(length, block.firstWord)) {
            return false;
        }
        // The offset is tested first so that the subtraction after it cannot wrap. First words
        // must strictly ascend, since FindLine searches them by bisection; a duplicate is refused
        // too.
        if (block.offset > resource.bytes.size() ||
            block.packedSize > resource.bytes.size() - block.offset ||
            block.rawSize > MAX_RAW_BLOCK ||
            (!resource.blocks.empty() && block.firstWord <= resource.blocks.back().firstWord)) {
            return false;
        }
        resource.blocks.push_back(std::move(block));
    }
    return true;
}

void MarkUnavailable(OpenResource& resource, std::string_view why) {
    wg::Log::Error(std::string("Word definitions unavailable: ") + std::string(why));
    // Replacing the object frees the bytes and blocks, so references into them end here. It also
    // resets the state to Unopened, which is why Unavailable is set afterwards.
    resource = OpenResource{};
    resource.availability = WordDefinitions::Availability::Unavailable;
}

// Loading is tried once: success and failure both leave Unopened, and only Reset brings it back.
// OpenFromBytes fills the same static object, so the reference held here sees the result.
OpenResource& Opened() {
    OpenResource& resource = Resource();
    if (resource.availability != WordDefinitions::Availability::Unopened) return resource;
    auto bytes = wg::Resources::LoadBytes("Text/definitions", {".bin"});
    if (!bytes) {
        MarkUnavailable(resource, "\"Text/definitions\" is missing");
    } else if (!WordDefinitions::OpenFromBytes(std::move(*bytes))) {
        MarkUnavailable(resource, "\"Text/definitions\" is damaged");
    }
    return resource;
}

// The inflated text of block `index`, or nothing when the block does not inflate as promised.
const std::string* BlockText(OpenResource& resource, std::size_t index) {
    // The pointer refers to the single cache entry, so its text changes as soon as another block
    // is inflated.
    if (resource.cachedBlock == index) return &resource.cachedText;
    const BlockEntry& block = resource.blocks[index];
    std::string text(block.rawSize, '\0');
    // uncompress takes the buffer's capacity in size and writes back the length produced, so a
    // block that inflates to less than its index entry promised is refused as well.
    uLongf size = block.rawSize;
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                   resource.bytes.data() + block.offset, block.packedSize) != Z_OK ||
        size != block.rawSize) {
        return nullptr;
    }
    // The cache is touched only after success; index and text have to change together.
    resource.cachedBlock = index;
    resource.cachedText = std::move(text);
    return &resource.cachedText;
}

// The entry line of `word` without its trailing newline, or empty.
std::string FindLine(OpenResource& resource, std::string_view word) {
    // Finds the first block starting after the word; the one before it is the only block that can
    // hold it. With blocks starting at "apple", "mango" and "zebra", "melon" lands on "zebra" and
    // steps back to "mango". A word sorting before "apple" is in no block.
    auto after = std::upper_bound(
        resource.blocks.begin(), resource.blocks.end(), word,
        [](std::string_view w, const BlockEntry& block) { return w < block.firstWord; });
    if (after == resource.blocks.begin()) return {};
    std::size_t index = std::size_t(after - resource.blocks.begin()) - 1;
    const std::string* text = BlockText(resource, index);
    if (!text) {
        MarkUnavailable(resource, "a block of \"Text/definitions\" does not inflate");
        return {};
    }
    std::string_view rest(*text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The mark must follow the word directly, otherwise "cat" would match the line of "cats".
        if (line.size() > word.size() && line.starts_with(word) &&
            line[word.size()] == SECTION_MARK) {
            // Copied out because the next block inflated replaces the cached text.
            return std::string(line);
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {};
}

// Empty parts are kept, so n marks give n + 1 parts and the result has at least one element. The
// parts are views into the text passed in.
std::vector<std::string_view> Split(std::string_view text, char mark) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(mark, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::vector<WordSense> ParseSenses(std::string_view line) {
    std::vector<WordSense> senses;
    std::vector<std::string_view> sections = Split(line, SECTION_MARK);
    // Section 0 is the word itself. An empty line has only that section and so yields no senses.
    for (std::size_t i = 1; i < sections.size(); ++i) {
        std::vector<std::string_view> units = Split(sections[i], UNIT_MARK);
        // The first unit is a one-character part-of-speech code followed by the lemma. The length
        // test comes first so that an empty unit is never indexed; a section with no lemma or an
        // unknown code is skipped.
        if (units[0].size() < 2 || PartOfSpeechName(units[0][0]).empty()) continue;
        WordSense sense{
            std::string(PartOfSpeechName(units[0][0])), std::string(units[0].substr(1)), {}};
        for (std::size_t u = 1; u < units.size(); ++u)
            sense.glosses.emplace_back(units[u]);
        senses.push_back(std::move(sense));
    }
    return senses;
}

}  // namespace

bool WordDefinitions::OpenFromBytes(std::vector<uint8_t> bytes) {
    OpenResource& resource = Resource();
    resource = OpenResource{};
    // The bytes move in before parsing because the block offsets are checked against them and
    // later read from them.
    resource.bytes = std::move(bytes);
    if (!ParseIndex(resource)) {
        resource = OpenResource{};
        resource.availability = Availability::Unavailable;
        return false;
    }
    resource.availability = Availability::Available;
    return true;
}

bool WordDefinitions::IsAvailable() {
    return Opened().availability == Availability::Available;
}

void WordDefinitions::Reset() {
    Resource() = OpenResource{};
}

std::vector<WordSense> WordDefinitions::Lookup(std::string_view word) {
    OpenResource& resource = Opened();
    if (resource.availability != Availability::Available || word.empty()) return {};
    std::vector<WordSense> senses = ParseSenses(FindLine(resource, word));
    // A section without glosses borrows them from its lemma's own entry of the same part of
    // speech ("cats" → the noun "cat").
    for (WordSense& sense : senses) {
        // A word that is its own lemma would only find the same line again.
        if (!sense.glosses.empty() || sense.lemma == word) continue;
        // Goes one step only: if the lemma's entry has no glosses either, the sense stays empty
        // and is dropped below.
        for (WordSense& own : ParseSenses(FindLine(resource, sense.lemma))) {
            if (own.partOfSpeech == sense.partOfSpeech && own.lemma == sense.lemma) {
                sense.glosses = std::move(own.glosses);
                break;
            }
        }
    }
    std::erase_if(senses, [](const WordSense& sense) { return sense.glosses.empty(); });
    return senses;
}
