#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/platform/localization/LocalizationFontConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

// A label whose face follows the language, as the font config assigns faces to languages; a language
// that the config leaves out gets back the face the label had when it woke. The faces are built into
// the text system, so a switch takes effect at once.
class LocalizedFontView final : public Engine::Component
{
public:
    LocalizedFontView() = default;
    LocalizedFontView(const LocalizedFontView& other);

    void SetLabel(Engine::Handle<Engine::Ui::Label> label) { _text = std::move(label); }
    void SetFontConfig(LocalizationFontConfig config) { _fontConfig = std::move(config); }
    // The face that a language without an entry returns to, as a language tag ("" follows the UI).
    void SetDefaultFont(std::string languageTag) { _defaultFont = std::move(languageTag); }

    static std::string LanguageTagOf(Engine::FontFace face);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnLanguageChanged(const Language& previous, const Language& current);

    Engine::Handle<Engine::Ui::Label> _text;
    std::optional<LocalizationFontConfig> _fontConfig;
    std::shared_ptr<ILocalizationService> _service;
    std::string _defaultFont;
};

} // namespace Quellmark
