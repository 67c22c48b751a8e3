#pragma once

#include "engine/core/Format.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

// A label that shows the text of a key in the current language, formatted with arguments when it has
// them, and shows it again whenever the language changes. Without the localization service it keeps
// whatever the label shows.
class LocalizedTextView final : public Engine::Component
{
public:
    LocalizedTextView() = default;
    LocalizedTextView(const LocalizedTextView& other);

    const std::string& Key() const { return _key; }
    void SetKey(std::string key);
    void SetFormatArgs(std::vector<Engine::FormatArg> values);
    void SetLabel(Engine::Handle<Engine::Ui::Label> label) { _text = std::move(label); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnLanguageChanged(const Language& previous, const Language& current);
    void Render();

    std::string _key;
    Engine::Handle<Engine::Ui::Label> _text;
    std::shared_ptr<ILocalizationService> _service;
    std::vector<Engine::FormatArg> _formatArgs;
};

} // namespace Quellmark
