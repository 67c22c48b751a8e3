#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Bake {

// The sample rate of every baked sound.
inline constexpr int SampleRate = 44100;

enum class Waveform
{
    Sine,
    Square,
    Saw,
    Triangle,
    Noise,
};

// Attack and release are linear, so that a release overlapping an attack of the same length sums to a
// steady level; decay bends towards the sustain level like a plucked string. Times in seconds.
struct Envelope
{
    float Attack = 0.002f;
    float Decay = 0.0f;
    float Sustain = 1.0f;
    float Release = 0.05f;
};

// The frequency moves from its start to start × Ratio over Seconds (0: over the whole gate), then stays.
struct PitchSweep
{
    float Ratio = 1.0f;
    float Seconds = 0.0f;
    bool Exponential = true;
};

// Phase modulation by a sine at Ratio times the carrier; Index is the peak deviation in radians and
// falls away with the time constant Decay (0: it stays).
struct FrequencyModulation
{
    float Ratio = 0.0f;
    float Index = 0.0f;
    float Decay = 0.0f;
};

// One oscillator with its envelope, sweep, modulation, filters, level and place in the stereo field.
struct Layer
{
    Waveform Wave = Waveform::Sine;
    // Multiplies the note's frequency (an effect layer's note is its own pitch).
    float Ratio = 1.0f;
    // Pulse width of the square wave.
    float Duty = 0.5f;
    Envelope Shape;
    std::optional<PitchSweep> Sweep;
    FrequencyModulation Fm;
    // Linear gain.
    float Gain = 1.0f;
    // -1 is left, 1 is right.
    float Pan = 0.0f;
    // One-pole cut-offs in Hz; 0 leaves the filter out.
    float LowPass = 0.0f;
    float HighPass = 0.0f;
    // Seconds after the note's start at which this layer begins.
    float Start = 0.0f;
};

// Interleaved stereo samples. A cyclic buffer is a loop: whatever is written past its end wraps to its
// start, so a note that rings over the loop's end continues at its beginning.
class StereoBuffer final
{
public:
    StereoBuffer(std::int64_t frames, bool cyclic);

    std::int64_t Frames() const { return _frames; }
    bool IsCyclic() const { return _cyclic; }
    std::vector<float>& Samples() { return _samples; }
    const std::vector<float>& Samples() const { return _samples; }

    // Frames outside a non-cyclic buffer are dropped.
    void Add(std::int64_t frame, float left, float right);

private:
    std::int64_t _frames;
    bool _cyclic;
    std::vector<float> _samples;
};

// Seconds that a layer sounds for when its gate stays open for `gate` seconds.
double LayerSeconds(const Layer& layer, double gate);

// Adds one layer, played at `frequency` with its gate open for `gate` seconds, from `startFrame` on.
// `seed` drives the noise, so that the same input always gives the same samples.
void RenderLayer(const Layer& layer, double frequency, double gate, float velocity, std::int64_t startFrame,
                 std::uint32_t seed, StereoBuffer& out);

// Keeps every sample within ±ceiling: the gain falls along a short ramp ahead of each peak and recovers
// slowly after it, so loud passages are turned down smoothly instead of clipped. A cyclic buffer is
// limited as the loop it is, across its seam.
void Limit(StereoBuffer& buffer, float ceiling);

// Raised-cosine fades at the start and end of a one-shot, so that neither edge clicks.
void FadeEdges(StereoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);

// 16-bit samples with triangular dither, interleaved as the buffer is.
std::vector<std::int16_t> ToPcm16(const StereoBuffer& buffer, std::uint32_t seed);

} // namespace Bake
