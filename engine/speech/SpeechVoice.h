// Where the spoken mode's words go: a synthesiser that plays them, or a recorder for tests and
// for builds without one. One utterance at a time: saying something new cuts off whatever is
// still being said, so the player always hears the latest state rather than a backlog.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wg {

class Engine;

class SpeechVoice {
public:
    virtual ~SpeechVoice() = default;
    // Starts saying `text`, interrupting the utterance before it.
    virtual void Say(const std::string& text) = 0;
    // Stops what is being said, and drops what was about to be.
    virtual void Silence() = 0;
    // Once a frame on the main thread: hands finished synthesis to the audio output.
    virtual void Frame(Engine& engine) {}
    // Before the engine's audio goes away.
    virtual void Shutdown(Engine& engine) {}
};

// Keeps the utterances it is asked for, in order; says nothing aloud. A long run keeps the
// latest kKept of them.
class RecordingVoice final : public SpeechVoice {
public:
    static constexpr std::size_t kKept = 1024;
    void Say(const std::string& text) override {
        if (said.size() >= 2 * kKept) {
            said.erase(said.begin(), said.end() - kKept);
        }
        said.push_back(text);
    }
    void Silence() override { ++silences; }

    std::vector<std::string> said;
    int silences = 0;
};

}  // namespace wg
