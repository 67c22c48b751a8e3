/*
 * Hands out one function-local generator, seeded from the device on first use and reseeded in
 * place by Seed.
 */
#include "game/ui/kit/DecorativeRandom.h"

namespace Quellmark::DecorativeRandom {

namespace {

std::mt19937& Shared()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

void Seed(std::uint32_t seed)
{
    Shared().seed(seed);
}

std::mt19937& Generator()
{
    return Shared();
}

} // namespace Quellmark::DecorativeRandom
