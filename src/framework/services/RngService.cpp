/*
 * Draws pseudo-random numbers by subtracting one entry of a 56-integer state from another and
 * storing the difference back. The advancing methods count the call and draw on the live array of
 * the shared record, while the peeking ones run the same static code on a copy, so the record
 * stays as it was. Integer ranges go through the floatP range and are then truncated and capped.
 * Changing the arithmetic, the seeding or the number of draws changes the sequence that a given
 * seed yields.
 */
#include "framework/services/RngService.h"

#include "framework/data/MathfloatP.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <climits>

namespace Tavrik::Services {

using Tavrik::DataExtensions::floatP;
using Tavrik::DataExtensions::MathfloatP;

namespace {

constexpr std::int32_t Modulus = INT32_MAX;

// The generator's arithmetic is 32-bit and wraps.
std::int32_t WrappingSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a - b, plus the modulus when negative.
std::int32_t SubtractModular(std::int32_t a, std::int32_t b)
{
    // With a = 5 and b = 9 the difference is -4, and adding the modulus gives 2147483643.
    auto difference = WrappingSub(a, b);
    return difference < 0 ? WrappingAdd(difference, Modulus) : difference;
}

std::int32_t& At(std::span<std::int32_t> state, std::size_t index)
{
    if (index >= state.size())
        throw Engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
    return state[index];
}

// Throws for a reversed range, and for an empty one that excludes max; true for a single point.
bool IsSinglePoint(floatP min, floatP max, bool maxInclusive)
{
    if (min > max)
        throw Engine::IndexOutOfRangeError("The min range value must be less the max range value");
    auto single = MathfloatP::Abs(min - max) < floatP::Epsilon();
    if (single && !maxInclusive)
        throw Engine::IndexOutOfRangeError("The min range value must be less the max range value");
    return single;
}

} // namespace

std::int32_t RngService::NextNumber(std::span<std::int32_t> state)
{
    // The sum is 64-bit, so even a stored index of INT32_MAX can be raised by one. From 55 the
    // walk returns to 1, as entry 0 holds the index.
    auto i = static_cast<std::int64_t>(At(state, _valueIndex)) + 1;
    if (i >= _stateLength)
        i = 1;
    // The second index wraps over the same 55 entries: i = 34 gives j = 55, while i = 35 gives 56
    // and so j = 1.
    auto j = i + _helperInc;
    if (j >= _stateLength)
        j = i - 34;
    if (i < 0 || j < 0)
        throw Engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
    auto& entry = At(state, static_cast<std::size_t>(i));
    auto result = SubtractModular(entry, At(state, static_cast<std::size_t>(j)));
    entry = result;
    // Moved only after both entries were reached, so a draw that throws leaves the state
    // unchanged.
    state[_valueIndex] = static_cast<std::int32_t>(i);
    return result;
}

RngData::RngData(std::int32_t seed, std::int32_t count, std::vector<std::int32_t> state)
    : _seed(seed)
    , _count(count)
    , _state(std::make_shared<std::vector<std::int32_t>>(std::move(state)))
{}

void RngData::SetState(std::vector<std::int32_t> state)
{
    _state = std::make_shared<std::vector<std::int32_t>>(std::move(state));
}

RngService::RngService(std::shared_ptr<RngData> rngData)
    : _rngData(std::move(rngData))
{
    if (!_rngData)
        throw Engine::ArgumentNullError("rngData");
}

std::int32_t RngService::Peek() const
{
    return PeekRange(0, INT32_MAX, false);
}

std::int32_t RngService::Next()
{
    return Range(0, INT32_MAX, false);
}

// One draw scaled onto the whole non-negative span; the quotient comes first so that the product
// cannot overflow.
floatP RngService::Peekfloat() const
{
    auto copy = CopyOfState();
    return floatP::MaxValue() * (floatP(NextNumber(copy)) / floatP(INT32_MAX));
}

floatP RngService::Nextfloat()
{
    CountCall();
    return floatP::MaxValue() * (floatP(NextNumber(LiveState())) / floatP(INT32_MAX));
}

std::int32_t RngService::PeekRange(std::int32_t min, std::int32_t max, bool maxInclusive) const
{
    auto copy = CopyOfState();
    return Range(min, max, copy, maxInclusive);
}

std::int32_t RngService::Range(std::int32_t min, std::int32_t max, bool maxInclusive)
{
    // Counted before the draw, so a call that throws, or one over a single point that draws
    // nothing, raises the count too.
    CountCall();
    return Range(min, max, LiveState(), maxInclusive);
}

floatP RngService::PeekRange(floatP min, floatP max, bool maxInclusive) const
{
    auto copy = CopyOfState();
    return Range(min, max, copy, maxInclusive);
}

floatP RngService::Range(floatP min, floatP max, bool maxInclusive)
{
    CountCall();
    return Range(min, max, LiveState(), maxInclusive);
}

void RngService::Restore(std::int32_t count)
{
    _rngData->SetCount(count);
    _rngData->SetState(Restore(count, _rngData->Seed()));
}

std::shared_ptr<RngData> RngService::CreateRngData(std::int32_t seed)
{
    return std::make_shared<RngData>(seed, 0, GenerateRngState(seed));
}

std::vector<std::int32_t> RngService::GenerateRngState(std::int32_t seed)
{
    // -INT32_MIN does not fit in 32 bits, hence the special case. The sign is dropped, so 5 and -5
    // both start from 161803393.
    auto subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    auto mj = _basicSeed - subtraction;
    std::vector<std::int32_t> state(_stateLength, 0);
    state[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i)
    {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and on reach each entry from 1 to 54
        // once. Entry 0 stays 0, which makes the first draw use entry 1.
        auto ii = (_helperInc * i) % 55;
        state[ii] = mk;
        auto t = SubtractModular(mj, mk);
        mj = mk;
        mk = t;
    }
    // Done in place, so the order counts: from i = 25 on, the partner entry was already changed in
    // the same pass.
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 1; i < 56; ++i)
            state[i] = SubtractModular(state[i], state[1 + (i + 30) % 55]);
    return state;
}

std::vector<std::int32_t> RngService::CopyRngState(const std::vector<std::int32_t>* state)
{
    if (!state || state->size() != _stateLength)
        throw Engine::IndexOutOfRangeError(
            fmt::format("The Random data created has the wrong state date.It should have a lenght of {} but has {}",
                        _stateLength, state ? std::to_string(state->size()) : std::string()));
    return *state;
}

std::vector<std::int32_t> RngService::Restore(std::int32_t count, std::int32_t seed)
{
    auto state = GenerateRngState(seed);
    for (std::int32_t i = 0; i < count; ++i)
        NextNumber(state);
    return state;
}

// The draw is made over [min, max + 1) when max is included: the truncating formula alone would give
// max only for a span that is a power of two and the very top draws, and callers of an inclusive range
// need both its ends. A result that the truncating arithmetic lifts onto the excluded end is held one
// below it, without a second draw, as callers index lists of max entries with it.
std::int32_t RngService::Range(std::int32_t min, std::int32_t max, std::span<std::int32_t> rndState, bool maxInclusive)
{
    floatP low(min);
    floatP high(max);
    if (IsSinglePoint(low, high, maxInclusive))
        return static_cast<std::int32_t>(low);

    // One is added in floatP, where max = INT32_MAX cannot overflow an integer. For 1 to 6
    // inclusive the draw covers [1, 7) and truncates to 1 through 6.
    auto end = maxInclusive ? high + floatP::One() : high;
    auto result = static_cast<std::int32_t>(Range(low, end, rndState, false));
    auto highest = maxInclusive ? max : max - 1;
    return result > highest ? highest : result;
}

floatP RngService::Range(floatP min, floatP max, std::span<std::int32_t> rndState, bool maxInclusive)
{
    // maxInclusive matters only when the ends meet: min is then returned without a draw, or the
    // range is refused.
    if (IsSinglePoint(min, max, maxInclusive))
        return min;
    auto span = max - min;
    auto drawn = NextNumber(rndState);
    return ((span * floatP(drawn)) / floatP(INT32_MAX)) + min;
}

std::span<std::int32_t> RngService::LiveState()
{
    // Without a state the span is empty, and the index check in NextNumber then throws.
    auto* state = _rngData->MutableState();
    return state ? std::span<std::int32_t>(*state) : std::span<std::int32_t>();
}

std::vector<std::int32_t> RngService::CopyOfState() const
{
    // A peek needs exactly 56 entries, whereas a live draw checks only the indices it uses.
    return CopyRngState(_rngData->State().get());
}

void RngService::CountCall()
{
    _rngData->SetCount(WrappingAdd(_rngData->Count(), 1));
}

} // namespace Tavrik::Services
