#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/cards/EnhanceArrowBob.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {

class RedDotView;

// One unit's card: its figure over a shadow, its name, and either its level with the bar of
// reinforcement stones towards the next level (an arrow bobs while the level-up is affordable) or,
// for a locked unit, the gem price that unlocks it. A card for show only takes no taps.
class UnitPoolCardView final : public Engine::TemplateBound<UnitPoolCardView>
{
public:
    static constexpr std::string_view LevelFormat = "Lv.{0}";
    static constexpr std::string_view StoneCountFormat = "{0}/{1}";
    static constexpr std::string_view MaxLabel = "MAX";
    static constexpr float EnhanceArrowBobOffsetY = EnhanceArrowBob::OffsetY;
    static constexpr float EnhanceArrowBobDuration = EnhanceArrowBob::Duration;
    static const Engine::Color LockedIconTint;

    static void DescribeReferences(Engine::ReferenceList<UnitPoolCardView>& list);

    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetShadowOffsetY(float offset);
    void SetUnlocked(std::int32_t unitId, std::string name, std::int32_t level);
    void SetLocked(std::int32_t unitId, std::string name, std::int32_t gemCost);
    void SetEnhanceProgress(std::int32_t stonesOwned, std::int32_t stonesNeeded, bool canEnhance, bool isMax);
    // An empty path shows no badge.
    void SetCardRedDotPath(std::string path);
    void SetNewRedDotPath(std::string path);
    // Both the card and its unlock button call back with the unit shown.
    void SetClickListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();
    void ConfigureForDisplay(std::int32_t unitId, std::string name, std::int32_t level, std::int32_t stonesOwned,
                             std::int32_t stonesNeeded, bool canEnhance, bool isMax);

    std::int32_t UnitId() const { return _unitId; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void ShowEnhanceArrow(bool shown);

    Engine::Handle<Engine::Ui::Image> _unitImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Button> _cardButton;
    Engine::Handle<Engine::Ui::RectTransform> _shadowTransform;
    Engine::Handle<Engine::SceneObject> _levelSliderRoot;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Slider> _stoneSlider;
    Engine::Handle<Engine::Ui::Label> _stoneCountText;
    Engine::Handle<Engine::Ui::RectTransform> _enhanceArrowIcon;
    Engine::Handle<Engine::SceneObject> _unlockButtonRoot;
    Engine::Handle<Engine::Ui::Button> _unlockButton;
    Engine::Handle<Engine::Ui::Label> _lockCostText;
    Engine::Handle<RedDotView> _enhanceRedDot;
    Engine::Handle<RedDotView> _newRedDot;

    std::int32_t _unitId = 0;
    Engine::Callback<void(std::int32_t)> _clicked;
    bool _clickWired = false;
    float _shadowBaseY = 0;
    EnhanceArrowBob _arrowBob;
};

} // namespace Quellmark
