#pragma once

#include <cstdint>
#include <string_view>

namespace Tavrik::Services {

// The seeds of the generators that a system keeps to itself, so that its draws leave the shared one as
// they were. Each is the game's one seed mixed with the name of the generator's owner: a run from a
// given seed draws the same way in every generator each time, and two owners draw apart. The start of
// the game sets the seed before it makes any service; until then it is 0. An owner seeds its generator
// once, when it is made, and draws on from there for as long as it lives.
namespace PrivateSeeds {
void SetGameSeed(std::int32_t seed);
std::int32_t GameSeed();
// The seed of owner's generator under the game's seed.
std::uint32_t For(std::string_view owner);
// The seed of owner's generator under gameSeed.
std::uint32_t Derive(std::int32_t gameSeed, std::string_view owner);
} // namespace PrivateSeeds

} // namespace Tavrik::Services
