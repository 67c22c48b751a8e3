#pragma once

#include "framework/data/floatP.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

// Expected results are bit patterns; these build values from them and print them as hex.
namespace Testing::FloatBits {

constexpr std::uint32_t CanonicalNaN = 0xFFC00000u;
constexpr std::uint32_t PayloadNaN = 0x7FC00001u;
constexpr std::uint32_t PlusInfinity = 0x7F800000u;
constexpr std::uint32_t MinusInfinity = 0xFF800000u;
constexpr std::uint32_t MinusZero = 0x80000000u;

inline Tavrik::DataExtensions::floatP R(std::uint32_t raw)
{
    return Tavrik::DataExtensions::floatP::FromRaw(raw);
}

inline std::string Hex(std::uint32_t raw)
{
    return fmt::format("0x{:08X}", raw);
}

inline std::string Hex(Tavrik::DataExtensions::floatP value)
{
    return Hex(value.RawValue());
}

} // namespace Testing::FloatBits
