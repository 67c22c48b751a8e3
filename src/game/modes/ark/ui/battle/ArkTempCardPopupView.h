#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class CanvasGroup;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class LocalizedTextView;
}

namespace Quellmark::Ui {

class ArkGachaSlotView;

// The face of the temporary card choice: the candidate cells, where three or four of them stand, the
// description line, the overlay that holds taps while a pick flies, and the spot the picked card flies to.
class ArkTempCardPopupView final : public Engine::TemplateBound<ArkTempCardPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkTempCardPopupView> Declared{"Quellmark.Ui",
                                                                                      "ArkTempCardPopupView"};

    static void DescribeReferences(Engine::ReferenceList<ArkTempCardPopupView>& list);

    std::int32_t SlotCapacity() const { return static_cast<std::int32_t>(_slots.size()); }
    const Engine::Handle<Engine::Ui::RectTransform>& SelectFlyTarget() const { return _selectFlyTarget; }
    // Shows as many cells as there are candidates, at most every cell, and returns that count; three or
    // four take their places from the layout, any other count leaves the cells where they stand.
    std::int32_t PrepareSlots(std::int32_t candidateCount);
    Engine::Handle<ArkGachaSlotView> GetSlot(std::int32_t index) const;
    void SetSlotsInteractable(bool interactable);
    void SetSelectionOverlayVisible(bool visible);
    void SetDescriptionLabel(std::string key, std::vector<Engine::FormatArg> args);
    // None unless the layout holds places for that many cells.
    const std::vector<Engine::Vector2>* ResolvePositions(std::int32_t usable) const;

    bool IsSelectionOverlayVisible() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<Engine::Vector2> PlacesUnder(const Engine::Handle<Engine::SceneObject>& markers);

    // The cells the layout holds, in order.
    std::vector<Engine::Handle<ArkGachaSlotView>> _slots;
    Engine::Handle<ArkGachaSlotView> _card0;
    Engine::Handle<ArkGachaSlotView> _card1;
    Engine::Handle<ArkGachaSlotView> _card2;
    Engine::Handle<ArkGachaSlotView> _card3;
    std::vector<Engine::Vector2> _positionsFor3Slots;
    std::vector<Engine::Vector2> _positionsFor4Slots;
    // Hidden markers whose anchored positions are the places of three and of four cells.
    Engine::Handle<Engine::SceneObject> _places3;
    Engine::Handle<Engine::SceneObject> _places4;
    Engine::Handle<LocalizedTextView> _descriptionLabel;
    Engine::Handle<Engine::Ui::CanvasGroup> _selectionOverlay;
    Engine::Handle<Engine::Ui::RectTransform> _selectFlyTarget;
};

} // namespace Quellmark::Ui
