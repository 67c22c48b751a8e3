/*
 * Holds a base ceiling and a list of exceptions by language, from which the component works out
 * the size to give its label.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <memory>
#include <vector>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

struct LanguageSizeOverride
{
    Language Language = Language::Ko;
    float MaxSize = 36;
};

// A label whose largest automatic text size follows the language, so that the long languages get a
// smaller ceiling.
class LocalizedTextSizeView final : public Engine::Component
{
public:
    LocalizedTextSizeView() = default;
    LocalizedTextSizeView(const LocalizedTextSizeView& other);

    float BaseMaxSize() const { return _baseMaxSize; }
    void Configure(Engine::Handle<Engine::Ui::Label> label, float baseMaxSize,
                   std::vector<LanguageSizeOverride> overrides, bool forceEnableAutoSizing = true);

    // Applies the size again for the current language, or the base size while no service is held,
    // as after a disable.
    void Refresh();
    // Gives the size from the overrides, or the base size for a language that isn't listed.
    float ResolveMaxSize(Language language) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnLanguageChanged(const Language& previous, const Language& current);
    void Apply(float size);

    Engine::Handle<Engine::Ui::Label> _text;
    float _baseMaxSize = 36;
    std::vector<LanguageSizeOverride> _overrides;
    // When false, a label without automatic sizing is left untouched.
    bool _forceEnableAutoSizing = true;
    std::shared_ptr<ILocalizationService> _service;
};

} // namespace Quellmark
