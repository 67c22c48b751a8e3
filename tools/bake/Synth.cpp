/*
 * Renders layers of synthesized sound into a stereo buffer and turns the finished mix into 16-bit
 * samples. For each frame RenderLayer works out the envelope level and the swept pitch, shifts the
 * phase by the modulation, samples the waveform, filters it and adds it to the buffer, so
 * overlapping layers sum. Limit and FadeEdges then change that sum in place, and ToPcm16 only
 * reads it. Anything added after Limit can exceed the ceiling again. Between calls the buffer is
 * the only state: oscillator phases, filter memories and noise start afresh each time.
 */
#include "bake/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Bake {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// A small deterministic generator for noise and dither.
class NoiseSource final
{
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by a fixed
    // non-zero value.
    explicit NoiseSource(std::uint32_t seed)
        : _state(seed == 0 ? 0x9e3779b9u : seed)
    {}

    // Uniform in [0, 1).
    float Next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The top 24 bits fit a float exactly, so the largest result stays below 1 instead of
        // rounding up to it.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t _state;
};

// The band-limited step correction for a discontinuity at phase 0; `dt` is the phase step.
double PolyBlep(double t, double dt)
{
    if (dt <= 0)
        return 0;
    if (t < dt)
    {
        // Just after the jump the correction runs from -1 up to 0. At phase 0 a plain saw gives
        // -1, and subtracting -1 gives 0, the middle of its jump.
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

double Wrap(double phase)
{
    return phase - std::floor(phase);
}

double Oscillate(const Layer& layer, double phase, double dt, NoiseSource& noise)
{
    switch (layer.Wave)
    {
    case Waveform::Sine: return std::sin(TwoPi * phase);
    case Waveform::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Waveform::Square:
    {
        const double duty = std::clamp(static_cast<double>(layer.Duty), 0.05, 0.95);
        double value = phase < duty ? 1.0 : -1.0;
        value += PolyBlep(phase, dt);
        // The falling edge lies at phase == duty, so the phase is shifted to put that edge at 0:
        // with duty 0.25 and phase 0.25, Wrap(1.0) is 0.
        value -= PolyBlep(Wrap(phase + 1.0 - duty), dt);
        return value;
    }
    // Runs from 1 at phase 0 to -1 at 0.5 and back; it has no jumps, so it takes no step
    // correction.
    case Waveform::Triangle: return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Waveform::Noise: return 2.0 * noise.Next() - 1.0;
    }
    return 0;
}

double EnvelopeLevel(const Envelope& shape, double gate, double t)
{
    auto held = [&shape](double time) {
        // With an attack of 0 this test fails for every time from 0 on, so the division is never
        // reached; the decay test below works the same way.
        if (time < shape.Attack)
            return time / shape.Attack;
        const double afterAttack = time - shape.Attack;
        if (afterAttack < shape.Decay)
        {
            // The squared remainder makes the fall steep at first: with sustain 0.5, halfway
            // through the decay the level is 0.5 + 0.5 * 0.25 = 0.625.
            const double left = 1.0 - afterAttack / shape.Decay;
            return shape.Sustain + (1.0 - shape.Sustain) * left * left;
        }
        return static_cast<double>(shape.Sustain);
    };
    if (t < gate)
        return held(t);
    if (shape.Release <= 0)
        return 0;
    const double released = (t - gate) / shape.Release;
    // The release starts from the level reached when the gate closed, so a note cut off during its
    // attack or decay fades without a jump.
    return released >= 1.0 ? 0.0 : held(gate) * (1.0 - released);
}

double SweepFactor(const PitchSweep& sweep, double gate, double t)
{
    const double span = sweep.Seconds > 0 ? sweep.Seconds : gate;
    const double x = span > 0 ? std::min(t / span, 1.0) : 1.0;
    // Halfway through a sweep with ratio 2 the factor is about 1.41 when exponential, an even
    // glide in pitch, and 1.5 when linear.
    return sweep.Exponential ? std::pow(static_cast<double>(sweep.Ratio), x) : 1.0 + (sweep.Ratio - 1.0) * x;
}

double OnePoleCoefficient(float cutoff)
{
    return 1.0 - std::exp(-TwoPi * std::min(static_cast<double>(cutoff), 0.45 * SampleRate) / SampleRate);
}

} // namespace

StereoBuffer::StereoBuffer(std::int64_t frames, bool cyclic)
    : _frames(std::max<std::int64_t>(frames, 1))
    , _cyclic(cyclic)
    , _samples(static_cast<std::size_t>(_frames) * 2, 0.0f)
{}

void StereoBuffer::Add(std::int64_t frame, float left, float right)
{
    if (_cyclic)
        frame = ((frame % _frames) + _frames) % _frames;
    else if (frame < 0 || frame >= _frames)
        return;
    _samples[static_cast<std::size_t>(frame) * 2] += left;
    _samples[static_cast<std::size_t>(frame) * 2 + 1] += right;
}

double LayerSeconds(const Layer& layer, double gate)
{
    return layer.Start + gate + std::max(0.0f, layer.Shape.Release);
}

void RenderLayer(const Layer& layer, double frequency, double gate, float velocity, std::int64_t startFrame,
                 std::uint32_t seed, StereoBuffer& out)
{
    const auto frames = static_cast<std::int64_t>(std::ceil((gate + std::max(0.0f, layer.Shape.Release)) * SampleRate));
    const std::int64_t first = startFrame + std::llround(layer.Start * SampleRate);
    const double gain = static_cast<double>(layer.Gain) * velocity;
    // Panning only turns down the opposite side: at 0.5 the left gets half the gain and the right
    // all of it, and in the centre both get all.
    const double left = gain * std::min(1.0, 1.0 - layer.Pan);
    const double right = gain * std::min(1.0, 1.0 + layer.Pan);
    const double lowPass = layer.LowPass > 0 ? OnePoleCoefficient(layer.LowPass) : 0.0;
    const double highPass = layer.HighPass > 0 ? OnePoleCoefficient(layer.HighPass) : 0.0;

    NoiseSource noise(seed);
    double phase = 0;
    double modulatorPhase = 0;
    double lowState = 0;
    double highState = 0;
    for (std::int64_t n = 0; n < frames; ++n)
    {
        const double t = static_cast<double>(n) / SampleRate;
        const double level = EnvelopeLevel(layer.Shape, gate, t);
        double hz = frequency * layer.Ratio;
        if (layer.Sweep)
            hz *= SweepFactor(*layer.Sweep, gate, t);
        // Capped at half a cycle per frame, the highest frequency the sample rate can carry; it
        // also keeps PolyBlep's two correction ranges from overlapping.
        const double dt = std::min(hz / SampleRate, 0.5);

        double modulated = phase;
        if (layer.Fm.Index > 0 && layer.Fm.Ratio > 0)
        {
            const double depth = layer.Fm.Decay > 0 ? layer.Fm.Index * std::exp(-t / layer.Fm.Decay) : layer.Fm.Index;
            // The depth is in radians and the phase in cycles, hence the division; wrapping keeps
            // the phase in the [0, 1) that Oscillate relies on.
            modulated = Wrap(phase + depth * std::sin(TwoPi * modulatorPhase) / TwoPi);
            modulatorPhase = Wrap(modulatorPhase + dt * layer.Fm.Ratio);
        }
        double value = Oscillate(layer, modulated, dt, noise);
        // Adding up steps, rather than multiplying time by frequency, keeps the wave continuous
        // while a sweep changes the pitch.
        phase = Wrap(phase + dt);

        if (lowPass > 0)
        {
            lowState += lowPass * (value - lowState);
            value = lowState;
        }
        if (highPass > 0)
        {
            highState += highPass * (value - highState);
            // The high-pass is the signal less its own low-passed copy.
            value -= highState;
        }
        value *= level;
        out.Add(first + n, static_cast<float>(value * left), static_cast<float>(value * right));
    }
}

void Limit(StereoBuffer& buffer, float ceiling)
{
    auto& samples = buffer.Samples();
    const std::int64_t frames = buffer.Frames();
    const bool cyclic = buffer.IsCyclic();
    constexpr std::int64_t Lookahead = SampleRate / 500; // 2 ms
    const double recovery = 1.0 - std::exp(-1.0 / (0.08 * SampleRate));

    // The gain each frame needs, reached along a straight ramp that starts a lookahead earlier.
    std::vector<float> target(static_cast<std::size_t>(frames), 1.0f);
    for (std::int64_t j = 0; j < frames; ++j)
    {
        const float peak = std::max(std::abs(samples[2 * j]), std::abs(samples[2 * j + 1]));
        if (peak <= ceiling)
            continue;
        const double needed = ceiling / peak;
        for (std::int64_t back = 0; back <= Lookahead; ++back)
        {
            std::int64_t i = j - back;
            if (i < 0)
            {
                if (!cyclic)
                    break;
                i += frames;
            }
            // With ceiling 0.5 and peak 1 the gain is 0.5 at the peak, 0.75 at 44 frames before it
            // and 1 at 88.
            const double ramp = needed + (1.0 - needed) * static_cast<double>(back) / Lookahead;
            // Where the ramps of several peaks overlap, the lowest gain wins, so every peak is
            // covered.
            target[i] = std::min(target[i], static_cast<float>(ramp));
        }
    }

    // Slow recovery; a loop runs twice so that the seam starts from the state its end leaves.
    double gain = 1.0;
    if (cyclic)
        for (std::int64_t i = 0; i < frames; ++i)
            gain = std::min<double>(target[i], gain + (1.0 - gain) * recovery);
    for (std::int64_t i = 0; i < frames; ++i)
    {
        // The gain follows a falling target at once, but closes only a small part of its distance
        // to 1 per frame, with a time constant of 80 ms.
        gain = std::min<double>(target[i], gain + (1.0 - gain) * recovery);
        for (int channel = 0; channel < 2; ++channel)
        {
            float& sample = samples[2 * i + channel];
            sample = std::clamp(static_cast<float>(sample * gain), -ceiling, ceiling);
        }
    }
}

void FadeEdges(StereoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds)
{
    auto& samples = buffer.Samples();
    const std::int64_t frames = buffer.Frames();
    auto fade = [&](std::int64_t length, bool atStart) {
        length = std::min(length, frames);
        for (std::int64_t n = 0; n < length; ++n)
        {
            const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(n) / length);
            // The fade-out counts back from the last frame, so both fades are silent at the outer
            // edge and reach half gain midway.
            const std::int64_t frame = atStart ? n : frames - 1 - n;
            samples[2 * frame] = static_cast<float>(samples[2 * frame] * gain);
            samples[2 * frame + 1] = static_cast<float>(samples[2 * frame + 1] * gain);
        }
    };
    fade(std::llround(fadeInSeconds * SampleRate), true);
    fade(std::llround(fadeOutSeconds * SampleRate), false);
}

std::vector<std::int16_t> ToPcm16(const StereoBuffer& buffer, std::uint32_t seed)
{
    NoiseSource dither(seed);
    const auto& samples = buffer.Samples();
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const double noise = static_cast<double>(dither.Next()) - dither.Next();
        const double value = std::round(static_cast<double>(samples[i]) * 32767.0 + noise);
        // Dither can push a full-scale sample past the range, such as 32767.9 rounding to 32768,
        // so the value is clamped before the cast.
        pcm[i] = static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0));
    }
    return pcm;
}

} // namespace Bake
