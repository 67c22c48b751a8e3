#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/configs/HordeConfigs.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The season tier's badge: one sprite per tier, Bronze to Challenger, listed in order under the hidden
// samples of its template. No tier, or one beyond the sprites, shows no badge. With a button a tap
// raises Clicked.
class HordeTierIconView final : public Engine::TemplateBound<HordeTierIconView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<HordeTierIconView>& list);

    void SetTier(HordeTier tier);
    HordeTier Tier() const { return _tier; }

    Engine::CallbackList<void()>& Clicked() { return _clicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TakeSprites();
    void OnButtonClicked();

    Engine::Handle<Engine::Ui::Image> _tierImage;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _tierSpriteSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _tierSprites;
    HordeTier _tier = HordeTier::None;
    bool _spritesTaken = false;
    Engine::CallbackList<void()> _clicked;
};

} // namespace Quellmark::Ui
