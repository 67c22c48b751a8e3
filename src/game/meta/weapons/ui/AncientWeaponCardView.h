#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RedDotView;
}

namespace Quellmark::Ui {

// One ancient weapon on sale in the sub-tab's grid: its icon, dark grey until it is owned, its name,
// its price while it is not owned or its frame once it is, and the dot of a weapon that can be equipped.
class AncientWeaponCardView final : public Engine::TemplateBound<AncientWeaponCardView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponCardView> Declared{"Quellmark.Ui",
                                                                                       "AncientWeaponCardView"};
    static const Engine::Color UnownedIconColor;

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponCardView>& list);

    std::int32_t WeaponId() const { return _weaponId; }
    void SetIcon(std::shared_ptr<Engine::Sprite> icon);
    void SetName(std::string name);
    void SetOwned(std::int32_t weaponId, std::string name, bool owned, std::int32_t unlockCost);
    void SetClickListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();
    void HandleClick();

protected:
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Button> _cardButton;
    Engine::Handle<Engine::Ui::Button> _unlockButton;
    Engine::Handle<Engine::Ui::Label> _unlockCostText;
    Engine::Handle<Engine::SceneObject> _frameObject;
    Engine::Handle<RedDotView> _redDot;
    Engine::Callback<void(std::int32_t)> _clickCallback;
    std::int32_t _weaponId = 0;
    bool _wired = false;
};

} // namespace Quellmark::Ui
