#include "game/data/models/NicknameGenerator.h"

#include <random>

namespace Quellmark {
namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

template <typename T>
T Draw(T low, T high)
{
    return std::uniform_int_distribution<T>(low, high)(Generator());
}

} // namespace

const std::array<std::string_view, 10> NicknameGenerator::AdjectiveKeys{
    "nickname.adjective.1", "nickname.adjective.2",  "nickname.adjective.3", "nickname.adjective.4",
    "nickname.adjective.5", "nickname.adjective.6",  "nickname.adjective.7", "nickname.adjective.8",
    "nickname.adjective.9", "nickname.adjective.10",
};

const std::array<std::string_view, 10> NicknameGenerator::NounKeys{
    "nickname.noun.1", "nickname.noun.2", "nickname.noun.3", "nickname.noun.4", "nickname.noun.5",
    "nickname.noun.6", "nickname.noun.7", "nickname.noun.8", "nickname.noun.9", "nickname.noun.10",
};

std::string NicknameGenerator::Generate(const Localize& localization)
{
    const auto adjective = AdjectiveKeys[Draw<std::size_t>(0, AdjectiveKeys.size() - 1)];
    const auto noun = NounKeys[Draw<std::size_t>(0, NounKeys.size() - 1)];
    const int number = Draw(1000, 9999);
    return localization("nickname.format",
                        {localization(adjective, {}), localization(noun, {}), std::to_string(number)});
}

} // namespace Quellmark
