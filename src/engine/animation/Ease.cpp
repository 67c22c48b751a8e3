/*
 * Turns a tween's progress into its eased value: EaseValue holds the progress to 0..1, answers
 * both ends exactly and picks a formula by ease, with the quad, cubic and back Out curves made by
 * flipping the In ones through `1 - t`.
 */
#include "engine/animation/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float BackOvershoot = 1.70158f;
constexpr float HalfPi = std::numbers::pi_v<float> / 2;

// Dips below 0 until t is about 0.63: at 0.5 it gives 0.25 * (1.351 - 1.702), about -0.088.
float InBack(float t)
{
    return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
}

float InOutBack(float t)
{
    const float s = BackOvershoot * 1.525f;
    if (t < 0.5f)
    {
        const float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
    }
    // Here u runs from -1 to 0; both halves give 0.5 where they meet.
    const float u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

} // namespace

float EaseValue(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    const float u = 1 - t;
    switch (ease)
    {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InSine: return 1 - std::cos(t * HalfPi);
    case Ease::OutSine: return std::sin(t * HalfPi);
    case Ease::InOutSine: return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return 1 - InBack(u);
    case Ease::InOutBack: return InOutBack(t);
    }
    return t;
}

} // namespace Engine
