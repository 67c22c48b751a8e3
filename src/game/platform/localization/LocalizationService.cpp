/*
 * Serves game texts by key in the current language and keeps UI label layout and number grouping
 * in step with that language. Lookups go through Find, which treats a missing row and an empty
 * text alike; the callers then choose between a visible marker and an empty optional. The language
 * starts from the game settings, and SetLanguage writes later changes back to them.
 */
#include "game/platform/localization/LocalizationService.h"

#include "engine/core/Error.h"
#include "engine/core/GroupedNumberCulture.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "game/data/models/IGameSettingsModel.h"
#include "game/platform/localization/KoreanParticles.h"
#include "game/platform/localization/LanguageCode.h"

namespace Quellmark {

namespace {

std::string MissingMarker(std::string_view key)
{
    std::string marker = "[MISSING:";
    marker += key;
    marker += ']';
    return marker;
}

// Labels break lines and pick their face by the language they are laid out for, so the UI lays its
// labels out in the language that their texts are in.
void LayOutLabelsIn(Language language)
{
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent())
        ui->SetLanguage(LanguageCode::ToServerCode(language));
}

// Every amount written with digit grouping, wherever it is formatted, reads as the language writes it.
void GroupNumbersAs(Language language)
{
    Engine::SetGroupedNumberCulture(LanguageCode::NumberCultureOf(language));
}

} // namespace

// A null catalog is replaced by an empty one, so lookups can dereference _catalog unchecked and
// simply find nothing.
LocalizationService::LocalizationService(std::shared_ptr<const LocalizationCatalog> catalog,
                                         IGameSettingsModel& gameSettings)
    : _catalog(catalog ? std::move(catalog)
                       : std::make_shared<const LocalizationCatalog>(std::span<const LocalizationConfig>{}))
    , _gameSettings(gameSettings)
    , _currentLanguage(gameSettings.Language().Value())
{
    LayOutLabelsIn(_currentLanguage.Value());
    GroupNumbersAs(_currentLanguage.Value());
}

LocalizationService::~LocalizationService()
{
    // The grouping culture is shared state that outlives this object, so it goes back to invariant
    // here.
    Engine::SetGroupedNumberCulture(Engine::InvariantCulture);
}

// The result points at the stored text instead of owning a copy; Get and TryGet copy it before
// returning.
const std::string* LocalizationService::Find(std::string_view key) const
{
    const auto* row = _catalog->Find(key);
    if (!row)
        return nullptr;
    const std::string& text = TextIn(*row, _currentLanguage.Value());
    return text.empty() ? nullptr : &text;
}

std::string LocalizationService::Get(std::string_view key) const
{
    if (key.empty())
        return {};
    if (const auto* text = Find(key))
        return *text;
    return MissingMarker(key);
}

std::string LocalizationService::Get(std::string_view key, std::span<const Engine::FormatArg> args) const
{
    // A missing key's marker also passes through formatting. With no arguments the text is
    // returned unformatted, placeholders included.
    std::string text = Get(key);
    if (args.empty())
        return text;
    try
    {
        // A Korean particle's form depends on the sound ending the word before it, so particles
        // are resolved against the argument values, using the same number format as the final
        // text.
        if (_currentLanguage.Value() == Language::Ko)
            return Engine::FormatComposite(KoreanParticles::ResolveAfterValues(text, args, NumberFormat()), args,
                                           NumberFormat());
        return Engine::FormatComposite(text, args, NumberFormat());
    }
    catch (const Engine::FormatError&)
    {
        // A malformed pattern shows up as raw text instead of an exception.
        return text;
    }
}

std::optional<std::string> LocalizationService::TryGet(std::string_view key) const
{
    if (const auto* text = Find(key))
        return *text;
    return std::nullopt;
}

Engine::NumberCulture LocalizationService::NumberFormat() const
{
    return LanguageCode::NumberCultureOf(_currentLanguage.Value());
}

void LocalizationService::SetLanguage(Language language)
{
    if (language == _currentLanguage.Value())
        return;
    // Layout and grouping switch before the value changes, so code reacting to the new language
    // finds both ready. Save comes last to include both settings.
    LayOutLabelsIn(language);
    GroupNumbersAs(language);
    _currentLanguage.SetValue(language);
    _gameSettings.Language().SetValue(language);
    _gameSettings.LanguageInitialized().SetValue(true);
    _gameSettings.Save();
}

std::shared_ptr<const LocalizationCatalog>
LocalizationCatalogOf(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    // An absent config and a null pointer inside one both yield an empty catalog, so the result is
    // never null.
    if (auto catalog = configs.TryGetConfig<std::shared_ptr<LocalizationCatalog>>(); catalog && *catalog)
        return *catalog;
    return std::make_shared<const LocalizationCatalog>(std::span<const LocalizationConfig>{});
}

namespace LocalizationServiceExtensions {

std::string GetOrRaw(const ILocalizationService& service, std::string_view key, std::string_view rawFallback)
{
    // The fallback covers only an empty key; an unknown key still gets whatever Get returns, such
    // as "[MISSING:title]" for "title".
    if (key.empty())
        return std::string(rawFallback);
    return service.Get(key);
}

} // namespace LocalizationServiceExtensions

} // namespace Quellmark
