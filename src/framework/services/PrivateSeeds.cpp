/*
 * Turns one process-wide seed and an owner's name into a 32-bit seed, with no state beyond that
 * seed, so the order in which owners ask changes nothing.
 */
#include "framework/services/PrivateSeeds.h"

namespace Tavrik::Services::PrivateSeeds {

namespace {

std::int32_t gameSeed = 0;

// FNV-1a over the owner's name.
std::uint64_t HashName(std::string_view owner)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : owner)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The finish of splitmix64, so that seeds one apart give seeds far apart.
std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

} // namespace

void SetGameSeed(std::int32_t seed)
{
    gameSeed = seed;
}

std::int32_t GameSeed()
{
    return gameSeed;
}

std::uint32_t For(std::string_view owner)
{
    return Derive(gameSeed, owner);
}

std::uint32_t Derive(std::int32_t seed, std::string_view owner)
{
    // The seed is widened through its unsigned form, so -1 enters as 0xFFFFFFFF without sign
    // extension. It is mixed before the XOR and again after it, and the upper half is kept.
    const auto mixed = Mix(HashName(owner) ^ Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))));
    return static_cast<std::uint32_t>(mixed >> 32);
}

} // namespace Tavrik::Services::PrivateSeeds
