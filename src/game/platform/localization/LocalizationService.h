#pragma once

#include "framework/FrameworkForward.h"
#include "game/platform/localization/ILocalizationService.h"

#include <memory>

namespace Quellmark {

class IGameSettingsModel;

// Looks texts up in the catalogue and keeps the current language, stored in the game settings. The
// catalogue is fixed for the run: a newer localization table takes effect at the next start.
class LocalizationService final : public ILocalizationService
{
public:
    static constexpr std::string_view MissingFormat = "[MISSING:{0}]";

    LocalizationService(std::shared_ptr<const LocalizationCatalog> catalog, IGameSettingsModel& gameSettings);
    // Grouped numbers go back to the invariant culture's separators.
    ~LocalizationService() override;

    Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() override { return _currentLanguage; }
    std::string Get(std::string_view key) const override;
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override;
    std::optional<std::string> TryGet(std::string_view key) const override;
    void SetLanguage(Language language) override;
    Engine::NumberCulture NumberFormat() const override;

private:
    const std::string* Find(std::string_view key) const;

    std::shared_ptr<const LocalizationCatalog> _catalog;
    IGameSettingsModel& _gameSettings;
    Tavrik::DataExtensions::ObservableField<Language> _currentLanguage;
};

// The catalogue that the config store holds, or an empty one when it holds none.
std::shared_ptr<const LocalizationCatalog>
LocalizationCatalogOf(const Tavrik::DataExtensions::IConfigsProvider& configs);

} // namespace Quellmark
