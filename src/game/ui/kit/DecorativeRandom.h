#pragma once

#include <cstdint>
#include <random>

namespace Quellmark {

// The one generator of what only decorates: a roulette's passing frames, a scatter of sparks. Its
// draws change no outcome, and no generator whose draws do is touched by them. The start of the game
// seeds it from the run's seed, so that a seeded run looks the same each time, and from the device's
// entropy otherwise.
namespace DecorativeRandom {
void Seed(std::uint32_t seed);
std::mt19937& Generator();
} // namespace DecorativeRandom

} // namespace Quellmark
