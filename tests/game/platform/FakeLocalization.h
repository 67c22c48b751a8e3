#pragma once

#include "engine/core/Format.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"

#include <map>
#include <string>

namespace Testing {

// Texts by key, formatted as the real service formats them; a key without a text shows its marker.
class FakeLocalization final : public Quellmark::ILocalizationService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FakeLocalization> Declared{"Testing", "FakeLocalization"};

    std::map<std::string, std::string, std::less<>> Texts;

    Tavrik::DataExtensions::ObservableField<Quellmark::Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override
    {
        auto found = Texts.find(key);
        return found == Texts.end() ? "[MISSING:" + std::string(key) + "]" : found->second;
    }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        return Engine::FormatComposite(Get(key), args);
    }
    std::optional<std::string> TryGet(std::string_view key) const override
    {
        auto found = Texts.find(key);
        return found == Texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    Engine::NumberCulture NumberFormat() const override
    {
        return Quellmark::LanguageCode::NumberCultureOf(_language.Value());
    }
    void SetLanguage(Quellmark::Language language) override { _language.SetValue(language); }

private:
    Tavrik::DataExtensions::ObservableField<Quellmark::Language> _language;
};

} // namespace Testing
