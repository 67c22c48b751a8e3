/*
 * Draws an adjective, a noun and a number independently, then has the localization callback turn
 * them into one name. Nothing remembers earlier results, so the same name can come up twice.
 */
#include "game/data/models/NicknameGenerator.h"

#include "game/platform/localization/LocalizationKeys.h"

#include <random>

namespace Quellmark {
namespace {

std::mt19937& Generator()
{
    // Seeded once, on the first draw, and shared by all later ones. Each draw changes its state,
    // so draws must not run at the same time on several threads.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

template <typename T>
T Draw(T low, T high)
{
    // Both ends are included and low must not exceed high, which is why callers pass size() - 1:
    // ten keys give indexes 0 to 9.
    return std::uniform_int_distribution<T>(low, high)(Generator());
}

} // namespace

const std::array<std::string_view, 10> NicknameGenerator::AdjectiveKeys{
    LocalizationKeys::NicknameAdjective1,  LocalizationKeys::NicknameAdjective2, LocalizationKeys::NicknameAdjective3,
    LocalizationKeys::NicknameAdjective4,  LocalizationKeys::NicknameAdjective5, LocalizationKeys::NicknameAdjective6,
    LocalizationKeys::NicknameAdjective7,  LocalizationKeys::NicknameAdjective8, LocalizationKeys::NicknameAdjective9,
    LocalizationKeys::NicknameAdjective10,
};

const std::array<std::string_view, 10> NicknameGenerator::NounKeys{
    LocalizationKeys::NicknameNoun1,  LocalizationKeys::NicknameNoun2, LocalizationKeys::NicknameNoun3,
    LocalizationKeys::NicknameNoun4,  LocalizationKeys::NicknameNoun5, LocalizationKeys::NicknameNoun6,
    LocalizationKeys::NicknameNoun7,  LocalizationKeys::NicknameNoun8, LocalizationKeys::NicknameNoun9,
    LocalizationKeys::NicknameNoun10,
};

std::string NicknameGenerator::Generate(const Localize& localization)
{
    const auto adjective = AdjectiveKeys[Draw<std::size_t>(0, AdjectiveKeys.size() - 1)];
    const auto noun = NounKeys[Draw<std::size_t>(0, NounKeys.size() - 1)];
    const int number = Draw(1000, 9999);
    // The two words are localized first, without arguments, because the format takes finished
    // texts rather than keys.
    return localization(LocalizationKeys::NicknameFormat,
                        {localization(adjective, {}), localization(noun, {}), std::to_string(number)});
}

} // namespace Quellmark
