/*
 * Adds echo or reverb to a finished stereo buffer, one frame at a time. Both effects are built on
 * DelayLine and feed part of its output back in, so they carry state from frame to frame.
 * ApplyLinear and ApplyCyclic drive them through the Effect interface and use Tail to decide how
 * long to run. Because the state is not reset, an effect that has already run brings its remaining
 * sound into the next buffer.
 */
#include "tools/sfx/Effects.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

// A ring buffer with one position for reading and writing. Read returns the value written `length`
// writes ago, so it must come before the Write of the same step. The length is at least 1, which
// keeps the modulo valid.
class DelayLine {
public:
    explicit DelayLine(std::size_t length) : data_(std::max<std::size_t>(length, 1), 0.0f) {}
    float Read() const { return data_[pos_]; }
    void Write(float value) {
        data_[pos_] = value;
        pos_ = (pos_ + 1) % data_.size();
    }

private:
    std::vector<float> data_;
    std::size_t pos_ = 0;
};

class Echo final : public Effect {
public:
    explicit Echo(const EchoSpec& spec)
        : spec_(spec),
          left_(static_cast<std::size_t>(spec.time * kSampleRate)),
          right_(static_cast<std::size_t>(spec.time * kSampleRate)) {}

    void Process(float& left, float& right) override {
        // Both lines are read before either is written, since with ping-pong each side feeds the
        // other.
        float dl = left_.Read();
        float dr = right_.Read();
        // One-pole low-pass in the loop darkens every repeat a little more.
        lowL_ += (1.0f - damp()) * (dl - lowL_);
        lowR_ += (1.0f - damp()) * (dr - lowR_);
        const float fb = static_cast<float>(spec_.feedback);
        if (spec_.pingPong) {
            // The input enters the left line only, as mono, and crosses over on each trip. With
            // feedback 0.3 and no damping, an impulse of 1 on the left repeats as 0.5 left, 0.15
            // right, 0.045 left.
            left_.Write(0.5f * (left + right) + fb * lowR_);
            right_.Write(fb * lowL_);
        } else {
            left_.Write(left + fb * lowL_);
            right_.Write(right + fb * lowR_);
        }
        left += static_cast<float>(spec_.mix) * dl;
        right += static_cast<float>(spec_.mix) * dr;
    }

    double Tail() const override {
        // The first repeat comes at full level, and each later one is multiplied by the feedback
        // until 0.001 is reached. For 0.25 s and 0.3 that is 0.25 * (1 + 5.74), about 1.68 s,
        // doubled for ping-pong. The clamp keeps log(fb) finite and away from zero.
        double fb = std::clamp(spec_.feedback, 0.01, 0.95);
        return spec_.time * (1.0 + std::log(0.001) / std::log(fb)) * (spec_.pingPong ? 2.0 : 1.0);
    }

private:
    float damp() const { return static_cast<float>(std::clamp(spec_.damp, 0.0, 0.95)); }

    EchoSpec spec_;
    DelayLine left_, right_;
    float lowL_ = 0.0f, lowR_ = 0.0f;
};

// A small Schroeder-Moorer reverberator: parallel damped combs into series
// all-passes, with the right channel's delays slightly longer for width.
class Reverb final : public Effect {
public:
    explicit Reverb(const ReverbSpec& spec) : spec_(spec) {
        static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr int kAllPasses[] = {556, 441, 341, 225};
        static constexpr int kStereoSpread = 23;
        // Stays between 0.7 and 0.98, below 1, so the combs die away at any room size. A room of
        // 0.6 gives 0.868.
        feedback_ = static_cast<float>(0.7 + 0.28 * std::clamp(spec.room, 0.0, 1.0));
        damp_ = static_cast<float>(0.4 * std::clamp(spec.damp, 0.0, 1.0));
        for (int length : kCombs) {
            combs_[0].emplace_back(length);
            combs_[1].emplace_back(length + kStereoSpread);
        }
        for (int length : kAllPasses) {
            allPasses_[0].emplace_back(length);
            allPasses_[1].emplace_back(length + kStereoSpread);
        }
    }

    void Process(float& left, float& right) override {
        // Taken before `left` is changed, so both channels get the same mono input. The factor is
        // small because eight combs are summed.
        const float input = 0.015f * (left + right);
        left += static_cast<float>(spec_.mix) * 3.0f * Channel(0, input);
        right += static_cast<float>(spec_.mix) * 3.0f * Channel(1, input);
    }

    double Tail() const override {
        // The slowest comb loses 60 dB after log(0.001)/log(feedback) trips.
        return 1617.0 / kSampleRate * std::log(0.001) / std::log(feedback_) + 0.1;
    }

private:
    struct Comb {
        explicit Comb(int length) : line(static_cast<std::size_t>(length)) {}
        DelayLine line;
        float store = 0.0f;
    };

    float Channel(int side, float input) {
        float out = 0.0f;
        for (Comb& comb : combs_[side]) {
            float y = comb.line.Read();
            // The low-pass sits inside the loop, so high frequencies fade faster with every trip.
            // The output takes the unfiltered value.
            comb.store = y * (1.0f - damp_) + comb.store * damp_;
            comb.line.Write(input + comb.store * feedback_);
            out += y;
        }
        for (DelayLine& ap : allPasses_[side]) {
            float buffered = ap.Read();
            // The write needs the incoming value, so it has to come before `out` is replaced.
            ap.Write(out + buffered * 0.5f);
            out = buffered - out;
        }
        return out;
    }

    ReverbSpec spec_;
    float feedback_ = 0.84f;
    float damp_ = 0.2f;
    std::vector<Comb> combs_[2];
    std::vector<DelayLine> allPasses_[2];
};

}  // namespace

std::unique_ptr<Effect> MakeEcho(const EchoSpec& spec) {
    return std::make_unique<Echo>(spec);
}

std::unique_ptr<Effect> MakeReverb(const ReverbSpec& spec) {
    return std::make_unique<Reverb>(spec);
}

void ApplyLinear(Effect& effect, Buffer& buffer) {
    // The loop reads Frames() after the resize and so runs through the added tail as well.
    buffer.Resize(buffer.Frames() + static_cast<std::size_t>(effect.Tail() * kSampleRate));
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        effect.Process(buffer.left[i], buffer.right[i]);
    }
}

void ApplyCyclic(Effect& effect, Buffer& buffer) {
    const std::size_t frames = buffer.Frames();
    if (frames == 0) {
        return;
    }
    // Each pass starts from the untouched input, because the buffer is overwritten with the
    // result.
    const Buffer dry = buffer;
    // A tail of 1.68 s over a 1 s loop gives two warm-up passes. The loop below runs once more,
    // and that third pass is what stays in the buffer.
    const std::size_t warmPasses = static_cast<std::size_t>(
        std::ceil(effect.Tail() * kSampleRate / static_cast<double>(frames)));
    for (std::size_t pass = 0; pass <= warmPasses; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            float l = dry.left[i];
            float r = dry.right[i];
            effect.Process(l, r);
            buffer.left[i] = l;
            buffer.right[i] = r;
        }
    }
}

}  // namespace sfx
