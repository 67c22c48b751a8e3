#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// Makes the random nickname that a new player starts with: a localized adjective and noun and a number
// from 1000 to 9999, joined by the localized "nickname.format". The draws come from a generator of
// its own, so that they leave the seeded battle random untouched.
class NicknameGenerator final
{
public:
    // The localized text of a key, formatted with the arguments when there are any: the localization
    // service's Get(key) and Get(key, args).
    using Localize = std::function<std::string(std::string_view key, const std::vector<std::string>& args)>;

    static const std::array<std::string_view, 10> AdjectiveKeys;
    static const std::array<std::string_view, 10> NounKeys;

    NicknameGenerator() = delete;

    static std::string Generate(const Localize& localization);
};

} // namespace Quellmark
