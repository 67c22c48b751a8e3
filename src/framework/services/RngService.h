#pragma once

#include "framework/services/IRngService.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Tavrik::Services {

// One generator's whole state: the seed, the count of advancing calls, and 56 integers, of which entry
// 0 is the index of the entry the latest draw replaced (0 before the first) and entries 1 to 55 the
// generator's values. A service changes its record in place, so whoever holds it sees every draw.
class RngData final : public IRngData
{
public:
    // Seed 0, count 0 and no state; RngService::CreateRngData fills all three.
    RngData() = default;
    RngData(std::int32_t seed, std::int32_t count, std::vector<std::int32_t> state);

    std::int32_t Seed() const override { return _seed; }
    void SetSeed(std::int32_t seed) { _seed = seed; }
    std::int32_t Count() const override { return _count; }
    void SetCount(std::int32_t count) { _count = count; }
    std::shared_ptr<const std::vector<std::int32_t>> State() const override { return _state; }
    // Puts a new array in the record; views of the old one keep showing it.
    void SetState(std::vector<std::int32_t> state);
    // The array that draws change in place, or null.
    std::vector<std::int32_t>* MutableState() { return _state.get(); }

private:
    std::int32_t _seed = 0;
    std::int32_t _count = 0;
    std::shared_ptr<std::vector<std::int32_t>> _state;
};

// The seeded random generator: a subtractive generator whose ranges are computed in floatP. The game
// makes one at start-up from a random seed and binds it under IRngService; any other generator is made
// the same way with its own seed.
class RngService final : public IRngService
{
public:
    static constexpr TypeDeclaration<RngService> Declared{"Tavrik.Services", "RngService"};

    // Keeps the record and changes it in place; it never replaces it.
    explicit RngService(std::shared_ptr<RngData> rngData);

    const IRngData& Data() const override { return *_rngData; }
    std::int32_t Counter() const override { return _rngData->Count(); }
    std::int32_t Peek() const override;
    std::int32_t Next() override;
    Tavrik::DataExtensions::floatP Peekfloat() const override;
    Tavrik::DataExtensions::floatP Nextfloat() override;

    using IRngService::PeekRange;
    using IRngService::Range;
    std::int32_t PeekRange(std::int32_t min, std::int32_t max, bool maxInclusive = false) const override;
    std::int32_t Range(std::int32_t min, std::int32_t max, bool maxInclusive = false) override;
    Tavrik::DataExtensions::floatP PeekRange(Tavrik::DataExtensions::floatP min, Tavrik::DataExtensions::floatP max,
                                             bool maxInclusive = true) const override;
    Tavrik::DataExtensions::floatP Range(Tavrik::DataExtensions::floatP min, Tavrik::DataExtensions::floatP max,
                                         bool maxInclusive = true) override;
    void Restore(std::int32_t count) override;

    static std::shared_ptr<RngData> CreateRngData(std::int32_t seed);
    static std::vector<std::int32_t> GenerateRngState(std::int32_t seed);
    // Throws IndexOutOfRangeError unless the state has exactly 56 entries; null counts as missing.
    static std::vector<std::int32_t> CopyRngState(const std::vector<std::int32_t>* state);
    // The state generated from seed, advanced by count draws.
    static std::vector<std::int32_t> Restore(std::int32_t count, std::int32_t seed);

    // The ranges on any state, drawing from it when they draw. An index that falls outside the state
    // throws IndexOutOfRangeError.
    static std::int32_t Range(std::int32_t min, std::int32_t max, std::span<std::int32_t> rndState, bool maxInclusive);
    static Tavrik::DataExtensions::floatP Range(Tavrik::DataExtensions::floatP min, Tavrik::DataExtensions::floatP max,
                                                std::span<std::int32_t> rndState, bool maxInclusive);

private:
    static constexpr std::int32_t _basicSeed = 161803398;
    static constexpr std::int32_t _stateLength = 56;
    // How far the second index runs ahead of the first.
    static constexpr std::int32_t _helperInc = 21;
    // The state entry that holds the index of the latest draw.
    static constexpr std::size_t _valueIndex = 0;

    // One draw; it replaces one entry and moves the index.
    static std::int32_t NextNumber(std::span<std::int32_t> rndState);

    std::span<std::int32_t> LiveState();
    std::vector<std::int32_t> CopyOfState() const;
    void CountCall();

    std::shared_ptr<RngData> _rngData;
};

} // namespace Tavrik::Services
