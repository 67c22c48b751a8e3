#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace Testing {

// Measures of rendered sound, for tests that listen by numbers.

inline float Peak(std::span<const float> samples)
{
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

inline double Rms(std::span<const float> samples)
{
    double sum = 0;
    for (float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Upward zero crossings, taking every `stride`-th sample (2 reads the left channel of a stereo buffer).
inline int Crossings(std::span<const float> samples, std::size_t stride = 1)
{
    int count = 0;
    for (std::size_t i = stride; i < samples.size(); i += stride)
        if (samples[i - stride] < 0 && samples[i] >= 0)
            ++count;
    return count;
}

} // namespace Testing
