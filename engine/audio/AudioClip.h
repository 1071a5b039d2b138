// A sound decoded once at load and uploaded to the backend; plays share it.
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

namespace wg {

class AudioClip {
public:
    AudioClip(std::string name, const PcmData& pcm, BufferId buffer)
        : name_(std::move(name)),
          length_(pcm.Seconds()),
          channels_(pcm.channels),
          frequency_(pcm.sampleRate),
          buffer_(buffer) {}

    // The asset name: the file name without folder and extension ("COIN ADD").
    const std::string& Name() const { return name_; }
    double Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    BufferId Buffer() const { return buffer_; }

private:
    std::string name_;
    double length_;
    int channels_;
    int frequency_;
    BufferId buffer_;
};

}  // namespace wg
