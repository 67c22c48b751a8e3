#pragma once

#include "framework/services/RngService.h"

#include <cstdint>

namespace Testing {

// A generator whose integer ranges answer a set value (clamped into the range) and whose float ranges
// answer a set fraction of the range, so that a test fixes the variance and critical rolls.
class FixedRng final : public Tavrik::Services::IRngService
{
public:
    using floatP = Tavrik::DataExtensions::floatP;

    std::int32_t IntValue = 100;
    float Fraction = 0.5f;
    std::int32_t Draws = 0;

    using IRngService::PeekRange;
    using IRngService::Range;

    const Tavrik::Services::IRngData& Data() const override { return _inner.Data(); }
    std::int32_t Counter() const override { return Draws; }
    std::int32_t Peek() const override { return IntValue; }
    std::int32_t Next() override { return ++Draws, IntValue; }
    floatP Peekfloat() const override { return floatP(Fraction); }
    floatP Nextfloat() override { return ++Draws, floatP(Fraction); }
    std::int32_t PeekRange(std::int32_t min, std::int32_t max, bool maxInclusive) const override
    {
        const std::int32_t top = maxInclusive ? max : max - 1;
        return IntValue < min ? min : IntValue > top ? top : IntValue;
    }
    std::int32_t Range(std::int32_t min, std::int32_t max, bool maxInclusive) override
    {
        ++Draws;
        return PeekRange(min, max, maxInclusive);
    }
    floatP PeekRange(floatP min, floatP max, bool) const override
    {
        const float low = static_cast<float>(min);
        return floatP(low + (static_cast<float>(max) - low) * Fraction);
    }
    floatP Range(floatP min, floatP max, bool maxInclusive) override
    {
        ++Draws;
        return PeekRange(min, max, maxInclusive);
    }
    void Restore(std::int32_t count) override { Draws = count; }

private:
    Tavrik::Services::RngService _inner{Tavrik::Services::RngService::CreateRngData(1)};
};

} // namespace Testing
