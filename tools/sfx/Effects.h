// Whole-clip effects applied after the voices are mixed.
#pragma once

#include <memory>
#include <vector>

#include "tools/sfx/Voice.h"

namespace sfx {

struct EchoSpec {
    double time = 0.25;     // seconds between repeats
    double feedback = 0.3;  // level of each repeat relative to the previous
    double mix = 0.3;       // wet level added to the dry signal
    double damp = 0.3;      // 0..1, each repeat darker than the last
    bool pingPong = true;   // repeats alternate between the two sides
};

struct ReverbSpec {
    double mix = 0.2;   // wet level
    double room = 0.6;  // 0..1, tail length
    double damp = 0.5;  // 0..1, high-frequency absorption
};

// A processor of one stereo frame at a time.
class Effect {
public:
    virtual ~Effect() = default;
    virtual void Process(float& left, float& right) = 0;
    // Seconds until the effect's response to an impulse falls below -60 dB.
    virtual double Tail() const = 0;
};

std::unique_ptr<Effect> MakeEcho(const EchoSpec& spec);
std::unique_ptr<Effect> MakeReverb(const ReverbSpec& spec);

// Runs the effect over a one-shot buffer, first extending it by the tail.
void ApplyLinear(Effect& effect, Buffer& buffer);

// Runs the effect over a loop as if it had been playing forever: the loop is
// fed through repeatedly until the tail has wrapped round, and the last pass
// is kept, so the end flows into the start without a seam.
void ApplyCyclic(Effect& effect, Buffer& buffer);

}  // namespace sfx
