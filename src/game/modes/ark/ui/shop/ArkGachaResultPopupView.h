#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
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

namespace Quellmark::Ui {

class ArkGachaSlotView;

// The reveal-and-pick popup's face: the candidate cells that its author placed with their layouts for
// three, four and five candidates, the overlay that takes every tap while a pick or a refresh runs, the
// ad refresh button with its ad or ad-removed picture, and the deck button, where a picked cell flies.
class ArkGachaResultPopupView final : public Engine::TemplateBound<ArkGachaResultPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaResultPopupView> Declared{"Quellmark.Ui",
                                                                                         "ArkGachaResultPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkGachaResultPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& RefreshButton() const { return _refreshButton; }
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

protected:
    void Awake() override;

private:
    void ReadSlots();
    static std::vector<Engine::Vector2> ReadPositions(const Engine::Handle<Engine::SceneObject>& layout);

    Engine::Handle<ArkGachaSlotView> _slot0;
    Engine::Handle<ArkGachaSlotView> _slot1;
    Engine::Handle<ArkGachaSlotView> _slot2;
    Engine::Handle<ArkGachaSlotView> _slot3;
    Engine::Handle<ArkGachaSlotView> _slot4;
    Engine::Handle<Engine::SceneObject> _positionsFor3Slots;
    Engine::Handle<Engine::SceneObject> _positionsFor4Slots;
    Engine::Handle<Engine::SceneObject> _positionsFor5Slots;
    Engine::Handle<Engine::Ui::CanvasGroup> _selectionOverlay;
    Engine::Handle<Engine::Ui::Button> _refreshButton;
    Engine::Handle<Engine::Ui::Image> _refreshAdIcon;
    Engine::Handle<Engine::Ui::Image> _adActiveSprite;
    Engine::Handle<Engine::Ui::Image> _adRemovedSprite;
    Engine::Handle<Engine::Ui::RectTransform> _unitsButtonRect;
    std::vector<Engine::Handle<ArkGachaSlotView>> _slots;
    bool _slotsRead = false;
};

} // namespace Quellmark::Ui
