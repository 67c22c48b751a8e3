#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
}

namespace Quellmark::Ui {

class ArkGachaSlotView;
class ArkUnitSlotView;

// The reveal-and-pick popup's face: the candidate cells that its author placed with their layouts for
// three, four and five candidates, the overlay that takes every tap while a pick or a refresh runs, the
// ad refresh button with its ad or ad-removed picture, the deck row, and the deck button, where a
// picked cell flies and which slides up the list of the units outside the deck.
class ArkGachaResultPopupView final : public Engine::TemplateBound<ArkGachaResultPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaResultPopupView> Declared{"Quellmark.Ui",
                                                                                         "ArkGachaResultPopupView"};
    static constexpr float UnitListShownY = 0.0f;
    static constexpr float UnitListHiddenY = -476.0f;
    static constexpr float UnitListSlideDuration = 0.35f;
    static constexpr float UnitListFadeDuration = 0.175f;
    static constexpr float UnitListOpenThresholdY = -238.0f;

    static void DescribeReferences(Engine::ReferenceList<ArkGachaResultPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& RefreshButton() const { return _refreshButton; }
    const Engine::Handle<Engine::Ui::Button>& UnitsButton() const { return _unitsButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseUnitsButton() const { return _closeUnitsButton; }
    const Engine::Handle<Engine::Ui::RectTransform>& UnitsButtonRect() const { return _unitsButtonRect; }

    std::int32_t SlotCapacity() const;
    // Clamps the count to the cells there are, shows those and hides the rest, and lays them out by the
    // authored positions for three, four or five; any other count leaves them where they stand.
    std::int32_t PrepareSlots(std::int32_t candidateCount);
    ArkGachaSlotView* GetSlot(std::int32_t index) const;
    void SetSlotsInteractable(bool interactable);
    void SetSelectionOverlayVisible(bool visible);
    bool IsSelectionOverlayVisible() const;
    // Shown while the opener allows a refresh that has not been used, taking taps when none runs.
    void ApplyRefreshButtonState(bool hasRefreshContext, bool refreshUsed, bool inProgress);
    void ApplyRefreshAdIcon(bool adRequired);

    // The deck row's cells and those of the unit list, made from their template on demand and reused.
    void ShowEquippedSlots(std::size_t count, const std::function<void(ArkUnitSlotView&, std::size_t)>& fill);
    void ShowListSlots(std::size_t count, const std::function<void(ArkUnitSlotView&, std::size_t)>& fill);
    Engine::Handle<ArkUnitSlotView> EquippedSlotAt(std::size_t index) const;
    Engine::Handle<ArkUnitSlotView> ListSlotAt(std::size_t index) const;
    std::size_t EquippedSlotCount() const;
    std::size_t ListSlotCount() const;

    // Stops a running slide and puts the list closed at once.
    void ResetUnitList();
    void ApplyUnitListState(bool open);
    bool IsUnitListOpen() const;
    // Slides the list up and fades it in, or the other way; a later slide overtakes it. The deck row and
    // the buttons that the open list lies over fade the other way.
    Engine::Task<> SetUnitListOpenAsync(bool open);
    Engine::Task<> ToggleUnitListAsync();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReadSlots();
    static std::vector<Engine::Vector2> ReadPositions(const Engine::Handle<Engine::SceneObject>& layout);
    void FitCardAreaTo(const Engine::Handle<Engine::SceneObject>& layout);

    Engine::Handle<ArkGachaSlotView> _slot0;
    Engine::Handle<ArkGachaSlotView> _slot1;
    Engine::Handle<ArkGachaSlotView> _slot2;
    Engine::Handle<ArkGachaSlotView> _slot3;
    Engine::Handle<ArkGachaSlotView> _slot4;
    Engine::Handle<Engine::SceneObject> _positionsFor3Slots;
    Engine::Handle<Engine::SceneObject> _positionsFor4Slots;
    Engine::Handle<Engine::SceneObject> _positionsFor5Slots;
    Engine::Handle<Engine::SceneObject> _cardArea;
    Engine::Handle<Engine::Ui::CanvasGroup> _selectionOverlay;
    Engine::Handle<Engine::Ui::Button> _refreshButton;
    Engine::Handle<Engine::Ui::Image> _refreshAdIcon;
    Engine::Handle<Engine::Ui::Image> _adActiveSprite;
    Engine::Handle<Engine::Ui::Image> _adRemovedSprite;
    Engine::Handle<CellListView> _equippedSlotList;
    Engine::Handle<CellListView> _unitList;
    Engine::Handle<Engine::Ui::Button> _unitsButton;
    Engine::Handle<Engine::Ui::Button> _closeUnitsButton;
    Engine::Handle<Engine::Ui::RectTransform> _unitListPanel;
    Engine::Handle<Engine::Ui::CanvasGroup> _unitListCanvasGroup;
    Engine::Handle<Engine::Ui::CanvasGroup> _unitListCoveredGroup;
    Engine::Handle<Engine::Ui::RectTransform> _unitsButtonRect;
    std::uint32_t _unitListGeneration = 0;
    std::vector<Engine::Handle<ArkGachaSlotView>> _slots;
    bool _slotsRead = false;
};

} // namespace Quellmark::Ui
