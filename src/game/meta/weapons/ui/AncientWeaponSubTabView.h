#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <array>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class ScrollView;
}

namespace Quellmark::Ui {

class AncientWeaponSlotView;

// The ancient weapon sub-tab's layout: the three battle slots over the scrolled grid of weapon cards,
// which are cloned from the hidden card.
class AncientWeaponSubTabView final : public Engine::TemplateBound<AncientWeaponSubTabView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponSubTabView> Declared{"Quellmark.Ui",
                                                                                         "AncientWeaponSubTabView"};
    using SlotViews = std::array<Engine::Handle<AncientWeaponSlotView>, 3>;

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponSubTabView>& list);

    // In slot order; each knows its index.
    const SlotViews& Slots();
    const Engine::Handle<Engine::SceneObject>& GridContent() const { return _gridContent; }
    const Engine::Handle<Engine::SceneObject>& CardPrefab() const { return _cardPrefab; }
    void ForceRebuildLayout();

private:
    Engine::Handle<AncientWeaponSlotView> _slot0;
    Engine::Handle<AncientWeaponSlotView> _slot1;
    Engine::Handle<AncientWeaponSlotView> _slot2;
    SlotViews _slots;
    bool _slotsNumbered = false;
    Engine::Handle<Engine::SceneObject> _gridContent;
    Engine::Handle<Engine::SceneObject> _cardPrefab;
    // Its content is laid out again once the cards are made.
    Engine::Handle<Engine::Ui::ScrollView> _scroll;
};

} // namespace Quellmark::Ui
