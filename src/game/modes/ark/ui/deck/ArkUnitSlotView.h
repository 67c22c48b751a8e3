#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RedDotView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// One cell of the Ark deck or of its list of units: an equipped unit, the bunker's fixed position, an
// empty position, a locked one (with its price and dot when it is the one to buy next), or a unit to
// choose. Its caller decides the state; a tap reports the position, or the unit of a list entry.
class ArkUnitSlotView final : public Engine::TemplateBound<ArkUnitSlotView>
{
public:
    static constexpr std::int32_t ListEntrySlotIndex = -1;
    static constexpr std::int32_t BunkerTargetId = 0;

    static void DescribeReferences(Engine::ReferenceList<ArkUnitSlotView>& list);

    // A unit id below 1 shows the empty position.
    void BindEquipped(std::int32_t slotIndex, std::int32_t unitId, std::int32_t displayRank, std::int32_t starCount,
                      Engine::Callback<void(std::int32_t)> onClick);
    void BindEmpty(std::int32_t slotIndex, Engine::Callback<void(std::int32_t)> onClick);
    void BindBunker(std::int32_t slotIndex, std::int32_t displayRank, std::int32_t starCount,
                    Engine::Callback<void(std::int32_t)> onClick);
    void BindLocked(std::int32_t slotIndex, bool unlockable, std::int32_t cost,
                    Engine::Callback<void(std::int32_t)> onClick);
    void BindListEntry(std::int32_t unitId, std::int32_t displayRank, std::int32_t starCount,
                       Engine::Callback<void(std::int32_t)> onClick);

    std::int32_t SlotIndex() const { return _slotIndex; }
    std::int32_t UnitId() const { return _unitId; }
    const std::string& LoadedIconAddress() const { return _loadedIconAddress; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Store(std::int32_t slotIndex, std::int32_t unitId, std::int32_t clickArgument,
               Engine::Callback<void(std::int32_t)> onClick);
    void SetFlags(bool locked, bool unlockable, bool empty);
    void ShowUnit(std::int32_t unitId, bool shown, std::int32_t displayRank, std::int32_t starCount);
    void SetDots(std::string unitPath, std::string unlockPath);
    void LoadIcon(std::string address);
    Engine::Task<> LoadIconAsync(std::string address);
    void OnClicked();

    Engine::Handle<Engine::Ui::Image> _unitIcon;
    Engine::Handle<Engine::Ui::Label> _rankText;
    Engine::Handle<Engine::SceneObject> _lockObject;
    Engine::Handle<Engine::SceneObject> _unlockableOverlay;
    Engine::Handle<Engine::SceneObject> _lockedNotUnlockableOverlay;
    Engine::Handle<Engine::Ui::Label> _unlockCostText;
    Engine::Handle<Engine::SceneObject> _emptyObject;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _starsEmpty;
    Engine::Handle<Engine::SceneObject> _starsFull;
    Engine::Handle<RedDotView> _redDot;
    Engine::Handle<RedDotView> _unlockRedDot;

    std::shared_ptr<SpriteHandleScope> _sprites;
    Engine::Callback<void(std::int32_t)> _onClicked;
    std::int32_t _clickArgument = 0;
    std::string _loadedIconAddress;
    std::int32_t _slotIndex = ListEntrySlotIndex;
    std::int32_t _unitId = 0;
};

} // namespace Quellmark::Ui
