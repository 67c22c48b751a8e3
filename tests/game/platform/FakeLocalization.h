/*
 * Stands in for the localization service with a map of texts that a test fills directly. Lookups
 * go to that map, formatting and number culture go to the game's own helpers, and the current
 * language is one observable field. No text depends on the language: switching it changes the
 * number format alone.
 */
#pragma once

#include "engine/core/Format.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Testing {

// Texts by key, whose keys a test gives as the key list's constants (string views) or as texts.
class FakeTextTable final : public std::map<std::string, std::string, std::less<>>
{
public:
    using Entries = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    FakeTextTable() = default;
    FakeTextTable(Entries entries) { insert(entries); }
    // Replaces the whole table; use insert to add to the texts already there.
    FakeTextTable& operator=(Entries entries)
    {
        clear();
        insert(entries);
        return *this;
    }

    using map::insert;
    // Overwrites the text of a key already present, and the later of two equal keys in the list
    // wins, unlike std::map's own insert.
    void insert(Entries entries)
    {
        for (const auto& [key, text] : entries)
            insert_or_assign(std::string(key), std::string(text));
    }
    // A new key gets an empty text, and from then on Get returns that empty text instead of the
    // marker.
    std::string& operator[](std::string_view key) { return try_emplace(std::string(key)).first->second; }
};

// Texts by key, formatted as the real service formats them; a key without a text shows its marker.
class FakeLocalization final : public Quellmark::ILocalizationService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FakeLocalization> Declared{"Testing", "FakeLocalization"};

    FakeTextTable Texts;

    Tavrik::DataExtensions::ObservableField<Quellmark::Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override
    {
        auto found = Texts.find(key);
        return found == Texts.end() ? "[MISSING:" + std::string(key) + "]" : found->second;
    }
    // A key without a text has its marker formatted, so the missing key stays visible in the
    // result.
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        return Engine::FormatComposite(Get(key), args);
    }
    std::optional<std::string> TryGet(std::string_view key) const override
    {
        auto found = Texts.find(key);
        return found == Texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // Worked out from the language at each call, so it follows SetLanguage at once.
    Engine::NumberCulture NumberFormat() const override
    {
        return Quellmark::LanguageCode::NumberCultureOf(_language.Value());
    }
    void SetLanguage(Quellmark::Language language) override { _language.SetValue(language); }

private:
    Tavrik::DataExtensions::ObservableField<Quellmark::Language> _language;
};

} // namespace Testing
