#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <memory>
#include <optional>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Image;
}

namespace Quellmark {

// An image that shows one of four pictures by language, for art with words drawn into it: Korean,
// Japanese and Traditional Chinese have their own, every other language and a missing one the English
// picture. It waits a frame at a time for the localization service when there is none yet, hidden
// meanwhile if asked.
class LocalizedSpriteView final : public Engine::Component
{
public:
    LocalizedSpriteView() = default;
    LocalizedSpriteView(const LocalizedSpriteView& other);

    struct Sprites
    {
        std::shared_ptr<Engine::Sprite> En;
        std::shared_ptr<Engine::Sprite> Ko;
        std::shared_ptr<Engine::Sprite> Ja;
        std::shared_ptr<Engine::Sprite> ZhTw;
    };
    void Configure(Engine::Handle<Engine::Ui::Image> image, Sprites sprites, bool hideUntilResolved);

    // The picture for a language: its own, else the English one.
    const std::shared_ptr<Engine::Sprite>& SpriteFor(Language language) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool Bind();
    Engine::Task<> RetryBindAsync();
    void OnLanguageChanged(const Language& previous, const Language& current);
    void Render(Language language);

    Engine::Handle<Engine::Ui::Image> _image;
    std::shared_ptr<Engine::Sprite> _spriteEn;
    std::shared_ptr<Engine::Sprite> _spriteKo;
    std::shared_ptr<Engine::Sprite> _spriteJa;
    std::shared_ptr<Engine::Sprite> _spriteZhTw;
    bool _hideUntilResolved = false;
    std::shared_ptr<ILocalizationService> _service;
    // Raised on every enable and disable; a retry that no longer matches gives up.
    std::int32_t _waitRoutine = 0;
};

} // namespace Quellmark
