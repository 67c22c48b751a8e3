#pragma once

#include "framework/data/floatP.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tavrik::Services {

// Read-only view of one generator's data: the seed its state grew from, how many advancing calls were
// made on it, and the state itself.
class IRngData
{
public:
    virtual ~IRngData() = default;

    virtual std::int32_t Seed() const = 0;
    virtual std::int32_t Count() const = 0;
    // The record's current array, read-only; it shows later draws until a restore puts a new array in
    // the record, and it stays valid after that. Null for a record that has no state.
    virtual std::shared_ptr<const std::vector<std::int32_t>> State() const = 0;
};

// The shared random generator. Every range is computed in floatP, so one state gives the same results
// on every device. An advancing call counts itself first and then draws once; a peek works on a copy
// and changes nothing, so a peek followed by the same advancing call returns the same value.
class IRngService
{
public:
    static constexpr TypeDeclaration<IRngService> Declared{"Tavrik.Services", "IRngService"};

    virtual ~IRngService() = default;

    virtual const IRngData& Data() const = 0;
    virtual std::int32_t Counter() const = 0;

    // A value in 0..2147483646.
    virtual std::int32_t Peek() const = 0;
    virtual std::int32_t Next() = 0;
    // A value between 0 and floatP::MaxValue(), maximum included.
    virtual Tavrik::DataExtensions::floatP Peekfloat() const = 0;
    virtual Tavrik::DataExtensions::floatP Nextfloat() = 0;

    // An exclusive range gives min <= result < max, so that the result can index a list of max
    // entries; an inclusive one reaches both ends. Throws IndexOutOfRangeError when min > max, or when
    // the two are equal and max is excluded; equal bounds with max included give min without drawing.
    virtual std::int32_t PeekRange(std::int32_t min, std::int32_t max, bool maxInclusive = false) const = 0;
    virtual std::int32_t Range(std::int32_t min, std::int32_t max, bool maxInclusive = false) = 0;
    virtual Tavrik::DataExtensions::floatP PeekRange(Tavrik::DataExtensions::floatP min,
                                                     Tavrik::DataExtensions::floatP max,
                                                     bool maxInclusive = true) const = 0;
    virtual Tavrik::DataExtensions::floatP Range(Tavrik::DataExtensions::floatP min, Tavrik::DataExtensions::floatP max,
                                                 bool maxInclusive = true) = 0;

    // Float bounds go to the floatP range, never to the integer one.
    Tavrik::DataExtensions::floatP PeekRange(float min, float max, bool maxInclusive = true) const
    {
        return PeekRange(Tavrik::DataExtensions::floatP(min), Tavrik::DataExtensions::floatP(max), maxInclusive);
    }
    Tavrik::DataExtensions::floatP Range(float min, float max, bool maxInclusive = true)
    {
        return Range(Tavrik::DataExtensions::floatP(min), Tavrik::DataExtensions::floatP(max), maxInclusive);
    }

    // Sets the count and rebuilds the state from the seed as it was after that many draws.
    virtual void Restore(std::int32_t count) = 0;
};

} // namespace Tavrik::Services
