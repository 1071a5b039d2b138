/*
 * Reads recipe text into a Recipe one line at a time and throws RecipeError, with file name and
 * line number, at the first thing it cannot accept. Parse cuts the text into lines, Tokenise turns
 * a line into a command and key=value fields, and Apply hands it to the handler for its command.
 * Handlers write straight into the shared recipe_ and instruments_, so line order matters: the
 * header comes first, since seq works out its times from the tempo, and an instrument has to be
 * defined above the lines that use it. Effects are kept in the order they appear.
 */
#include "tools/sfx/Recipe.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "tools/sfx/Notes.h"

namespace sfx {
namespace {

struct Field {
    std::string key;
    std::string value;
};

struct Line {
    int number = 0;
    std::string command;
    std::vector<Field> fields;
};

// Serves for one recipe: Parse moves recipe_ out at the end, and sawHeader_ and instruments_ are
// not reset, so a second text needs a new Parser.
class Parser {
public:
    explicit Parser(std::string_view fileName) : fileName_(fileName) {}

    Recipe Parse(std::string_view text) {
        std::size_t start = 0;
        int number = 0;
        // The test is <= so that empty text still counts as one line and text ending in a newline
        // gets a last empty one; number is therefore at least 1 when the checks below report it.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            ++number;
            if (auto line = Tokenise(text.substr(start, end - start), number)) {
                Apply(*line);
            }
            start = end + 1;
        }
        if (!sawHeader_) {
            Fail(number, "a recipe starts with a `sound` or `loop` line");
        }
        // One-shots may leave the length at 0 and last as long as their voices, but a loop is
        // folded by its length when rendered and cannot do without it.
        if (recipe_.loop && recipe_.length <= 0.0) {
            Fail(number, "a loop needs `bars` or `length`");
        }
        if (recipe_.voices.empty()) {
            Fail(number, "the recipe has no voices");
        }
        return std::move(recipe_);
    }

private:
    [[noreturn]] void Fail(int line, const std::string& message) const {
        std::ostringstream out;
        out << fileName_ << ':' << line << ": " << message;
        throw RecipeError(out.str());
    }

    // Walks i through the line once: the first word becomes the command and the rest must be
    // key=value. Gives nullopt for a blank or comment line, which Parse then skips though it still
    // counts in the numbering.
    std::optional<Line> Tokenise(std::string_view raw, int number) const {
        Line line;
        line.number = number;
        std::size_t i = 0;
        auto skipSpace = [&] {
            // Counting the carriage return as space lets files with CRLF line ends parse the same
            // way.
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\r')) {
                ++i;
            }
        };
        skipSpace();
        while (i < raw.size() && raw[i] != '#') {
            std::size_t begin = i;
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r' &&
                   raw[i] != '=' && raw[i] != '#') {
                ++i;
            }
            std::string word(raw.substr(begin, i - begin));
            if (line.command.empty()) {
                if (i < raw.size() && raw[i] == '=') {
                    Fail(number, "a line starts with a command, not `" + word + "=`");
                }
                line.command = word;
            } else {
                // The "=" must touch the key: "freq = 440" stops at the space after freq and is
                // refused here, while "freq= 440" fails below for want of a value.
                if (i >= raw.size() || raw[i] != '=') {
                    Fail(number, "expected key=value, found `" + word + "`");
                }
                ++i;
                std::string value;
                if (i < raw.size() && raw[i] == '"') {
                    std::size_t close = raw.find('"', i + 1);
                    if (close == std::string_view::npos) {
                        Fail(number, "unterminated quote after `" + word + "=`");
                    }
                    value = std::string(raw.substr(i + 1, close - i - 1));
                    i = close + 1;
                } else {
                    std::size_t vbegin = i;
                    // Unquoted values stop at a space or "#", so gain=1#soft is the value 1 and a
                    // comment; text with spaces or a "#" needs quotes.
                    while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r' &&
                           raw[i] != '#') {
                        ++i;
                    }
                    value = std::string(raw.substr(vbegin, i - vbegin));
                }
                // Covers both key= and key="", so handlers can take an empty string to mean that
                // the key was not given.
                if (value.empty()) {
                    Fail(number, "`" + word + "` has no value");
                }
                line.fields.push_back({word, value});
            }
            skipSpace();
        }
        if (line.command.empty()) {
            return std::nullopt;
        }
        return line;
    }

    // from_chars ignores the locale, so a recipe reads the same everywhere. Comparing ptr with the
    // end refuses trailing characters as in "12ms", and isfinite refuses "inf" and "nan", which
    // from_chars accepts.
    double Number(const Line& line, const Field& field) const {
        double value = 0.0;
        const char* begin = field.value.data();
        const char* end = begin + field.value.size();
        auto [ptr, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || ptr != end || !std::isfinite(value)) {
            Fail(line.number, "`" + field.key + "` wants a number, not `" + field.value + "`");
        }
        return value;
    }

    double Positive(const Line& line, const Field& field) const {
        double value = Number(line, field);
        if (value <= 0.0) {
            Fail(line.number, "`" + field.key + "` must be above 0");
        }
        return value;
    }

    // Note names are tried first and the rest is read as hertz, so freq=E5 and freq=440 both work.
    double Frequency(const Line& line, const Field& field) const {
        if (auto note = NoteFrequency(field.value)) {
            return *note;
        }
        return Positive(line, field);
    }

    // Reads through Number, so "4.0" passes and "4.5" does not. The range check comes before the
    // cast, which keeps the cast within int.
    int Count(const Line& line, const Field& field, int max) const {
        double value = Number(line, field);
        if (value < 1.0 || value > max || value != std::floor(value)) {
            Fail(line.number,
                 "`" + field.key + "` must be a whole number from 1 to " + std::to_string(max));
        }
        return static_cast<int>(value);
    }

    template <typename Enum>
    Enum Choice(const Line& line, const Field& field,
                const std::map<std::string, Enum, std::less<>>& choices) const {
        auto found = choices.find(field.value);
        if (found == choices.end()) {
            Fail(line.number, "`" + field.key + "` cannot be `" + field.value + "`");
        }
        return found->second;
    }

    // Reads ratio:amplitude pairs split by whitespace: "1:1 2.5:0.4" gives two partials. Ratios
    // must be above 0, while an amplitude may be negative, which flips that partial's phase.
    std::vector<Partial> Partials(const Line& line, const Field& field) const {
        std::vector<Partial> partials;
        std::istringstream in(field.value);
        std::string item;
        while (in >> item) {
            std::size_t colon = item.find(':');
            if (colon == std::string::npos) {
                Fail(line.number, "a partial is ratio:amplitude, not `" + item + "`");
            }
            Partial p;
            p.ratio = Positive(line, {field.key, item.substr(0, colon)});
            p.amp = Number(line, {field.key, item.substr(colon + 1)});
            partials.push_back(p);
        }
        return partials;
    }

    // Applies one voice key; false when the key is not a voice key.
    bool ApplyVoiceField(const Line& line, const Field& f, Voice& v) const {
        // The numeric keys: where each goes and what it accepts.
        enum class Accepts { Any, AboveZero, NoteOrHertz };
        // One row ties a key to the double in Voice it sets, through a pointer to member, and to
        // the check its value goes through. A new numeric key needs just a row; int and enum
        // members are handled further down.
        struct NumberKey {
            std::string_view key;
            double Voice::*member;
            Accepts accepts;
        };
        static constexpr NumberKey kNumberKeys[] = {
            {"at", &Voice::at, Accepts::Any},
            {"dur", &Voice::dur, Accepts::AboveZero},
            {"freq", &Voice::freq, Accepts::NoteOrHertz},
            {"to", &Voice::freqTo, Accepts::NoteOrHertz},
            {"glide", &Voice::glide, Accepts::AboveZero},
            {"attack", &Voice::attack, Accepts::AboveZero},
            {"decay", &Voice::decay, Accepts::AboveZero},
            {"sustain", &Voice::sustain, Accepts::Any},
            {"release", &Voice::release, Accepts::AboveZero},
            {"gain", &Voice::gain, Accepts::Any},
            {"pan", &Voice::pan, Accepts::Any},
            {"fm", &Voice::fmRatio, Accepts::AboveZero},
            {"index", &Voice::fmIndex, Accepts::Any},
            {"idecay", &Voice::indexDecay, Accepts::AboveZero},
            {"vib", &Voice::vibDepth, Accepts::Any},
            {"vibrate", &Voice::vibRate, Accepts::AboveZero},
            {"trem", &Voice::tremDepth, Accepts::Any},
            {"tremrate", &Voice::tremRate, Accepts::AboveZero},
            {"detune", &Voice::detuneCents, Accepts::Any},
            {"pdamp", &Voice::partialDamp, Accepts::Any},
            {"cutoff", &Voice::cutoff, Accepts::AboveZero},
            {"cutoff_to", &Voice::cutoffTo, Accepts::AboveZero},
            {"fglide", &Voice::filterGlide, Accepts::AboveZero},
            {"q", &Voice::q, Accepts::AboveZero},
            {"spread", &Voice::spread, Accepts::Any},
            {"fjitter", &Voice::freqJitter, Accepts::Any},
            {"gjitter", &Voice::gainJitter, Accepts::Any},
            {"pjitter", &Voice::panJitter, Accepts::Any},
        };
        static const std::map<std::string, Wave, std::less<>> kWaves = {
            {"sine", Wave::Sine},
            {"triangle", Wave::Triangle},
            {"square", Wave::Square},
            {"saw", Wave::Saw},
            {"noise", Wave::Noise}};
        static const std::map<std::string, FilterKind, std::less<>> kFilters = {
            {"none", FilterKind::None},
            {"lowpass", FilterKind::Lowpass},
            {"highpass", FilterKind::Highpass},
            {"bandpass", FilterKind::Bandpass}};
        for (const NumberKey& n : kNumberKeys) {
            if (n.key != f.key) continue;
            v.*n.member = n.accepts == Accepts::Any         ? Number(line, f)
                          : n.accepts == Accepts::AboveZero ? Positive(line, f)
                                                            : Frequency(line, f);
            return true;
        }
        const std::string& k = f.key;
        if (k == "wave") {
            v.wave = Choice(line, f, kWaves);
        } else if (k == "filter") {
            v.filter = Choice(line, f, kFilters);
        } else if (k == "unison") {
            v.unison = Count(line, f, 16);
        } else if (k == "count") {
            v.count = Count(line, f, 4096);
        } else if (k == "seed") {
            v.seed = static_cast<std::uint64_t>(Count(line, f, 1 << 30));
        } else if (k == "partials") {
            v.partials = Partials(line, f);
        } else {
            return false;
        }
        return true;
    }

    // Builds a voice in two passes. The first copies the instrument, overwriting the whole voice;
    // the second applies the line's own keys on top, so "gain=0.5 inst=bell" means the same as
    // "inst=bell gain=0.5". Keys that are no voice keys go to rest, which the caller must either
    // handle or refuse.
    Voice VoiceFrom(const Line& line, std::vector<Field>& rest) const {
        Voice v;
        v.seed = static_cast<std::uint64_t>(line.number);
        for (const Field& f : line.fields) {
            if (f.key == "inst") {
                auto found = instruments_.find(f.value);
                if (found == instruments_.end()) {
                    Fail(line.number, "no instrument named `" + f.value + "`");
                }
                v = found->second;
                // The line number replaces the seed copied from the instrument, so two tones with
                // the same instrument vary differently. A seed key on this line is applied later
                // and replaces it; without one, moving a tone to another line changes its
                // randomness.
                v.seed = static_cast<std::uint64_t>(line.number);
            }
        }
        for (const Field& f : line.fields) {
            if (f.key != "inst" && !ApplyVoiceField(line, f, v)) {
                rest.push_back(f);
            }
        }
        return v;
    }

    void RejectUnknown(const Line& line, const std::vector<Field>& rest) const {
        if (!rest.empty()) {
            Fail(line.number, "`" + line.command + "` has no key `" + rest.front().key + "`");
        }
    }

    void Apply(const Line& line) {
        if (line.command == "sound" || line.command == "loop") {
            Header(line);
            return;
        }
        if (!sawHeader_) {
            Fail(line.number, "a recipe starts with a `sound` or `loop` line");
        }
        if (line.command == "inst") {
            Instrument(line);
        } else if (line.command == "tone") {
            std::vector<Field> rest;
            Voice v = VoiceFrom(line, rest);
            RejectUnknown(line, rest);
            recipe_.voices.push_back(v);
        } else if (line.command == "seq") {
            Sequence(line);
        } else if (line.command == "echo") {
            Echo(line);
        } else if (line.command == "reverb") {
            Reverb(line);
        } else {
            Fail(line.number, "unknown command `" + line.command + "`");
        }
    }

    void Header(const Line& line) {
        if (sawHeader_) {
            Fail(line.number, "only one `sound` or `loop` line per recipe");
        }
        sawHeader_ = true;
        recipe_.loop = line.command == "loop";
        int bars = 0;
        for (const Field& f : line.fields) {
            if (f.key == "peak") {
                recipe_.peakDb = Number(line, f);
                if (recipe_.peakDb > -0.1) {
                    Fail(line.number, "`peak` must leave headroom: -0.1 dB or lower");
                }
            } else if (f.key == "channels") {
                recipe_.channels = Count(line, f, 2);
            } else if (f.key == "bpm") {
                recipe_.bpm = Positive(line, f);
            } else if (f.key == "beats") {
                recipe_.beatsPerBar = Count(line, f, 16);
            } else if (f.key == "bars") {
                bars = Count(line, f, 256);
            } else if (f.key == "length") {
                recipe_.length = Positive(line, f);
            } else {
                Fail(line.number, "`" + line.command + "` has no key `" + f.key + "`");
            }
        }
        // Worked out after the loop so that bpm and beats count wherever they stand on the line. 8
        // bars of 4 beats at 120 bpm give 8 * 4 * 60 / 120 = 16 seconds. When bars and length are
        // both given, bars wins.
        if (bars > 0) {
            recipe_.length = bars * recipe_.beatsPerBar * 60.0 / recipe_.bpm;
        }
    }

    // Stores a finished voice under a name. It may itself start from an earlier instrument through
    // inst. A repeated name replaces the old entry for the lines that follow, while voices already
    // made keep their copy.
    void Instrument(const Line& line) {
        std::string name;
        std::vector<Field> rest;
        Voice v = VoiceFrom(line, rest);
        for (const Field& f : rest) {
            if (f.key == "name") {
                name = f.value;
            } else {
                Fail(line.number, "`inst` has no key `" + f.key + "`");
            }
        }
        if (name.empty()) {
            Fail(line.number, "`inst` needs a name");
        }
        instruments_[name] = v;
    }

    // A `seq` line, read: the voice every step plays, where and how fast the steps go, and the
    // steps themselves. Each whitespace-separated token is one step: a note ("E5"), a chord
    // ("A3:m7"), notes joined by "+", "x" for the instrument's own pitch, "-" to hold the
    // previous step's notes, "." for silence; "|" marks bars for the reader and takes no time.
    // A token may end in "@0.6" to scale its loudness.
    struct Pattern {
        Voice base;
        // bar and beat count from 0, so bar=1 starts at the second bar. step is a note value, 8
        // meaning eighths; transpose is in semitones; legato is the share of its steps a note is
        // held; gain comes from the velocity key.
        double bar = 0.0, beat = 0.0, step = 8.0, transpose = 0.0, legato = 0.9, gain = 1.0;
        int repeat = 1;
        std::vector<std::string> tokens;  // the steps, bar marks left out
    };

    void Sequence(const Line& line) { Expand(line, ReadPattern(line)); }

    Pattern ReadPattern(const Line& line) const {
        std::vector<Field> rest;
        Pattern p;
        p.base = VoiceFrom(line, rest);
        std::string pattern;
        for (const Field& f : rest) {
            if (f.key == "bar") {
                p.bar = Number(line, f);
            } else if (f.key == "beat") {
                p.beat = Number(line, f);
            } else if (f.key == "step") {
                p.step = Positive(line, f);
            } else if (f.key == "repeat") {
                p.repeat = Count(line, f, 256);
            } else if (f.key == "transpose") {
                p.transpose = Number(line, f);
            } else if (f.key == "legato") {
                p.legato = Positive(line, f);
            } else if (f.key == "velocity") {
                p.gain = Number(line, f);
            } else if (f.key == "pattern") {
                pattern = f.value;
            } else {
                Fail(line.number, "`seq` has no key `" + f.key + "`");
            }
        }
        if (pattern.empty()) {
            Fail(line.number, "`seq` needs a pattern");
        }
        std::istringstream in(pattern);
        for (std::string token; in >> token;) {
            // Bar marks are dropped here so that Expand can advance the time by one step for each
            // token. A mark must stand alone between spaces to be recognised; a pattern of nothing
            // but marks yields no voices.
            if (token != "|") {
                p.tokens.push_back(token);
            }
        }
        return p;
    }

    // Turns the steps into voices, `repeat` times over; a held note's length is set once the
    // step that ends it comes.
    void Expand(const Line& line, const Pattern& p) {
        const Voice& base = p.base;
        const double beatSeconds = 60.0 / recipe_.bpm;
        // step is relative to a whole note of four beats: at 120 bpm a beat lasts 0.5 s, so step=8
        // gives 4 / 8 * 0.5 = 0.25 s.
        const double stepSeconds = 4.0 / p.step * beatSeconds;
        // With four beats to the bar at 120 bpm, bar=2 beat=1 starts at (2 * 4 + 1) * 0.5 = 4.5 s.
        // The time then runs on through the repeats.
        double time = (p.bar * recipe_.beatsPerBar + p.beat) * beatSeconds;
        const double pitchScale = std::exp2(p.transpose / 12.0);
        std::uint64_t noteIndex = 0;
        for (int r = 0; r < p.repeat; ++r) {
            // Indices, not pointers, because adding voices can reallocate the vector. Both lists
            // keep the same length, and starting afresh with each repeat means that a "-" opening
            // the pattern does not extend the last note of the pass before.
            std::vector<std::size_t> held;  // voices the next "-" extends
            std::vector<int> heldSteps;
            auto finish = [&] {
                for (std::size_t i = 0; i < held.size(); ++i) {
                    // Replaces the length the voice was given on the line. "E5 - -" at 0.25 s a
                    // step and legato 0.9 comes to 3 * 0.25 * 0.9 = 0.675 s.
                    recipe_.voices[held[i]].dur = heldSteps[i] * stepSeconds * p.legato;
                }
                held.clear();
                heldSteps.clear();
            };
            for (const std::string& token : p.tokens) {
                if (token == "-") {
                    // With nothing held, after a "." or at the start, this loop does nothing and
                    // the step passes in silence.
                    for (int& steps : heldSteps) {
                        ++steps;
                    }
                } else if (token == ".") {
                    finish();
                } else {
                    finish();
                    for (double f : TokenFrequencies(line, token, base.freq)) {
                        Voice v = base;
                        v.at = time;
                        v.freq = f * pitchScale;
                        // The glide's end moves by the same ratio as its start, which keeps the
                        // interval: a voice going from 440 to 880 Hz played at 220 Hz ends at 440.
                        // A freqTo of 0 means no glide and stays 0.
                        if (v.freqTo > 0.0) {
                            v.freqTo *= f / base.freq * pitchScale;
                        }
                        v.gain *= p.gain * TokenVelocity(line, token);
                        v.seed = static_cast<std::uint64_t>(line.number) * 10007 + ++noteIndex;
                        held.push_back(recipe_.voices.size());
                        heldSteps.push_back(1);
                        recipe_.voices.push_back(v);
                    }
                }
                time += stepSeconds;
            }
            finish();
        }
    }

    double TokenVelocity(const Line& line, const std::string& token) const {
        std::size_t at = token.find('@');
        if (at == std::string::npos) {
            return 1.0;
        }
        return Number(line, {"velocity", token.substr(at + 1)});
    }

    // Splits the part before "@" at each "+" and joins the results, so "A3:m7+E5" gives the
    // chord's notes followed by E5. Repeated notes are kept and sound twice. The value for "x" is
    // own; Expand applies the transposition afterwards.
    std::vector<double> TokenFrequencies(const Line& line, const std::string& token,
                                         double own) const {
        std::string notes = token.substr(0, token.find('@'));
        std::vector<double> result;
        std::size_t start = 0;
        while (start <= notes.size()) {
            std::size_t plus = notes.find('+', start);
            if (plus == std::string::npos) {
                plus = notes.size();
            }
            std::string part = notes.substr(start, plus - start);
            if (part == "x") {
                result.push_back(own);
            } else if (auto note = NoteFrequency(part)) {
                result.push_back(*note);
            } else if (auto chord = ChordFrequencies(part)) {
                result.insert(result.end(), chord->begin(), chord->end());
            } else {
                Fail(line.number, "`" + part + "` is not a note, chord, x, - or .");
            }
            start = plus + 1;
        }
        return result;
    }

    void Echo(const Line& line) {
        EchoSpec spec;
        for (const Field& f : line.fields) {
            if (f.key == "time") {
                spec.time = Positive(line, f);
            } else if (f.key == "feedback") {
                spec.feedback = Number(line, f);
            } else if (f.key == "mix") {
                spec.mix = Number(line, f);
            } else if (f.key == "damp") {
                spec.damp = Number(line, f);
            } else if (f.key == "pingpong") {
                spec.pingPong = Number(line, f) != 0.0;
            } else {
                Fail(line.number, "`echo` has no key `" + f.key + "`");
            }
        }
        // Checked after the loop so that it holds for the default too. Feedback below 1 makes each
        // repeat quieter than the last, and the limit keeps some distance from that point.
        if (spec.feedback < 0.0 || spec.feedback >= 0.95) {
            Fail(line.number, "`feedback` must be from 0 to below 0.95");
        }
        // Echo and reverb lines share one list, and the renderer runs the effects in this order.
        recipe_.effects.emplace_back(spec);
    }

    void Reverb(const Line& line) {
        ReverbSpec spec;
        for (const Field& f : line.fields) {
            if (f.key == "mix") {
                spec.mix = Number(line, f);
            } else if (f.key == "room") {
                spec.room = Number(line, f);
            } else if (f.key == "damp") {
                spec.damp = Number(line, f);
            } else {
                Fail(line.number, "`reverb` has no key `" + f.key + "`");
            }
        }
        recipe_.effects.emplace_back(spec);
    }

    std::string fileName_;
    Recipe recipe_;
    // Set by Header and tested by Apply, which refuses other commands before it, and by Parse,
    // which catches a text without commands.
    bool sawHeader_ = false;
    std::map<std::string, Voice, std::less<>> instruments_;
};

}  // namespace

Recipe ParseRecipe(std::string_view text, std::string_view fileName) {
    return Parser(fileName).Parse(text);
}

}  // namespace sfx
