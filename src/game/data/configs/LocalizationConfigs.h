#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark {

// The languages the game is written in. Korean comes first; English is the fallback everywhere.
enum class Language : std::int32_t
{
    Ko = 0,
    En = 1,
    Ja = 2,
    ZhTW = 3,
    De = 4,
};
ENGINE_ENUM_NAMES(Language, Ko, En, Ja, ZhTW, De)

// One localized text: its key and the text in each of the five languages.
struct LocalizationConfig
{
    static constexpr std::string_view TypeName = "LocalizationConfig";
    std::string Key;
    std::string Ko;
    std::string En;
    std::string Ja;
    std::string ZhTW;
    std::string De;
    std::string Note;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Key", Key);
        v("Ko", Ko);
        v("En", En);
        v("Ja", Ja);
        v("ZhTW", ZhTW);
        v("De", De);
        v("Note", Note);
    }
};

// The text of a row in a language: its column, or the English one for a value outside the enumeration
// and for an empty cell.
const std::string& TextIn(const LocalizationConfig& row, Language language);

// Every localized text by key. Rows whose key is empty or starts with "#" are comments; the first row
// of a key wins.
class LocalizationCatalog final
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LocalizationCatalog> Declared{"Quellmark",
                                                                                     "LocalizationCatalog"};

    explicit LocalizationCatalog(std::span<const LocalizationConfig> rows);

    std::size_t Count() const { return _byKey.size(); }
    // Nothing for an empty or unknown key.
    std::optional<LocalizationConfig> TryGet(std::string_view key) const;
    // The row itself, without copying it; null for an empty or unknown key.
    const LocalizationConfig* Find(std::string_view key) const;
    // The keys in table order.
    const std::vector<std::string>& Keys() const { return _keys; }

private:
    // Looks a key up as it is given, without copying it into a string first.
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, LocalizationConfig, KeyHash, std::equal_to<>> _byKey;
    std::vector<std::string> _keys;
};

} // namespace Quellmark
