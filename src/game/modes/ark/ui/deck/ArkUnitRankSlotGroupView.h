#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class ArkCardSlotView;

// One card rank row of a deck target: three normal slots and the promotion slot, and over a locked
// row the offer to buy it with its price.
class ArkUnitRankSlotGroupView final : public Engine::TemplateBound<ArkUnitRankSlotGroupView>
{
public:
    static constexpr std::size_t ExpectedSlotCount = 4;

    static void DescribeReferences(Engine::ReferenceList<ArkUnitRankSlotGroupView>& list);

    void Bind(std::int32_t rankLevel, bool unlocked, bool showUnlock, std::int32_t cost,
              Engine::Callback<void(std::int32_t)> onUnlock);

    // Normal slots 0 to 2, then the promotion slot; those the layout has.
    const std::vector<Engine::Handle<ArkCardSlotView>>& Slots();
    std::int32_t RankLevel() const { return _rankLevel; }
    const Engine::Handle<Engine::Ui::Button>& UnlockButton() const { return _unlockButton; }
    bool IsUnlockShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUnlockClicked();

    Engine::Handle<ArkCardSlotView> _slot0;
    Engine::Handle<ArkCardSlotView> _slot1;
    Engine::Handle<ArkCardSlotView> _slot2;
    Engine::Handle<ArkCardSlotView> _promotionSlot;
    Engine::Handle<Engine::SceneObject> _unlockOverlayRoot;
    Engine::Handle<Engine::Ui::Button> _unlockButton;
    Engine::Handle<Engine::Ui::Label> _unlockCostText;
    Engine::Handle<Engine::Ui::Label> _rankText;
    std::vector<Engine::Handle<ArkCardSlotView>> _slots;
    bool _slotsGathered = false;
    Engine::Callback<void(std::int32_t)> _onUnlock;
    std::int32_t _rankLevel = 0;
};

} // namespace Quellmark::Ui
