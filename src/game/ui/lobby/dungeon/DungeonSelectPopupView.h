#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

class DungeonSlotView;

// The dungeon selection's two slots, one a side mode, and its close button; the dim is the frame's own.
class DungeonSelectPopupView final : public Engine::TemplateBound<DungeonSelectPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<DungeonSelectPopupView> Declared{"Quellmark.Ui",
                                                                                        "DungeonSelectPopupView"};
    static void DescribeReferences(Engine::ReferenceList<DungeonSelectPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    const Engine::Handle<DungeonSlotView>& ArkSlot() const { return _arkSlot; }
    const Engine::Handle<DungeonSlotView>& HordeSlot() const { return _hordeSlot; }
    // The slot that opens at the lower level comes first; on equal levels the Horde's.
    void OrderSlots(bool arkFirst);

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<DungeonSlotView> _arkSlot;
    Engine::Handle<DungeonSlotView> _hordeSlot;
};

} // namespace Quellmark::Ui
