#pragma once
// Session state shared by the scenes for the life of the process: the mode of the next round,
// the word collections read at start-up, the coordination flags between components that do not
// know each other, and the rules constants of the timed modes. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Hashes std::string and std::string_view alike, so a set of words is searched without copying
// the word looked up.
struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const {
        return std::hash<std::string_view>{}(word);
    }
};

// Lower-case words with exact, case-sensitive membership.
using WordSet = std::unordered_set<std::string, WordHash, std::equal_to<>>;

class StaticData {
public:
    // The game mode; each timed mode's value is its round's length in seconds. Practice has no
    // clock, hence 0.
    enum class GAMETYPE : int32_t {
        Normal = 75,
        Combos = 45,
        RapidFire = 18,
        DailyWord = 90,
        Practice = 0
    };

    // The mode whose member name is `name` ("DailyWord"); nothing for any other text.
    static std::optional<GAMETYPE> GameTypeFromName(std::string_view name);

    // The dictionary of "Text/endWords"; empty (no set at all) until the start-up loader has
    // built it.
    static inline std::optional<WordSet> WORD_HASH;

    // Filled by the start-up loader through these getters; entry i of the counts belongs to
    // start word i.
    static std::vector<std::string>& START_WORDS() { return startWords; }
    static std::vector<int32_t>& START_WORDS_COMBOS() { return startWordsCombos; }

    // Words never dealt as a start word, and whether they have been read this process.
    static const WordSet& BLOCKED_WORDS() { return blockedWords; }
    static bool BLOCKED_WORDS_ESTABLISHED() { return blockedWordsEstablished; }

    // Replaces BLOCKED_WORDS with exactly the entries of `words` (no trimming, no case change;
    // duplicates collapse) and marks the blocked words established.
    static void CreateBlockedWordsDict(const std::vector<std::string>& words);

    static inline GAMETYPE GAMETYPE_SELECTED = GAMETYPE::Normal;

    // While true the round clock stands and the HUD's time label holds still.
    static inline bool IS_PAUSED = false;
    // Start-up loading has finished.
    static inline bool IS_HASH_SETUP = false;
    // The word lists the loader found damaged, each as "resource (why)"; no round is dealt
    // while there is one.
    static inline std::vector<std::string> DAMAGED_WORD_LISTS;
    // The locked-clothing lists are built; a scene change waits for it.
    static inline bool IS_LISTS_DONE = false;

    // Seconds added to the clock for each accepted word in RapidFire.
    static constexpr int32_t TIMER_ADD = 3;
    // Score factor added per combo level above one.
    static constexpr float COMBO_ADD = 0.25f;
    // Seconds of combo window after an accepted word; a level is lost after half of it.
    static constexpr float COMBO_DECAY = 5.0f;

    // Puts every member back to its value at the start of a process. A real session never
    // calls it; tests and repeated headless runs do, so that each starts from a fresh launch.
    static void ResetSession();

    StaticData() = delete;

private:
    static inline std::vector<std::string> startWords;
    static inline std::vector<int32_t> startWordsCombos;
    static inline WordSet blockedWords;
    static inline bool blockedWordsEstablished = false;
};
