#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/ISkinCatalogService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
struct Sprite;
namespace Ui {
class Image;
}
} // namespace Engine

namespace Quellmark::Ui {

// A bunker body skin as a moving figure with a weapon's picture on it. Each body skin is a state of the
// figure's animator, named by the skin, and wears the skin's picture; a skin without a state plays the
// plain idle, one without a picture the figure's own. A weapon without a picture shows the figure's own
// gun, and the newest body or weapon asked for wins over slower loads.
class SkinPreviewView final : public Engine::TemplateBound<SkinPreviewView>
{
public:
    static constexpr std::string_view DefaultBodyState = "UI_Center_Normal_Idle";

    static void DescribeReferences(Engine::ReferenceList<SkinPreviewView>& list);

    void ShowBody(const Contracts::SkinDefinition* definition);
    void ShowWeapon(std::int32_t weaponSkinId);
    void SetWeaponVisible(bool visible);
    Engine::Task<> LoadWeaponAsync(std::int32_t weaponSkinId);
    Engine::Task<> LoadBodyAsync(std::string address);

    const Engine::Handle<Engine::Ui::Image>& WeaponImage() const { return _weaponImage; }
    const Engine::Handle<Engine::Animator>& BodyAnimator() const { return _bodyAnimator; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Animator> _bodyAnimator;
    Engine::Handle<Engine::Ui::Image> _weaponImage;
    Engine::Handle<Engine::Ui::Image> _bodyImage;
    std::shared_ptr<Engine::Sprite> _defaultBodySprite;
    std::int32_t _bodyGeneration = 0;
    Engine::Handle<Engine::Ui::Image> _defaultWeapon;
    std::shared_ptr<Engine::Sprite> _defaultWeaponSprite;
    Contracts::ISkinCatalogService* _catalog = nullptr;
    std::int32_t _weaponGeneration = 0;
};

} // namespace Quellmark::Ui
