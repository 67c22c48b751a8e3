#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark::Ui {

class AncientWeaponHudCellView;

// The row of the equipped weapons' cells on the battle HUD: the rect the cells go under and the hidden
// cell that each is copied from. An open action bar panel lifts the row above itself.
class AncientWeaponHudView final : public Engine::TemplateBound<AncientWeaponHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponHudView> Declared{"Quellmark.Ui",
                                                                                      "AncientWeaponHudView"};

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponHudView>& list);

    const Engine::Handle<Engine::Ui::RectTransform>& CellsRoot() const { return _cellsRoot; }
    const Engine::Handle<AncientWeaponHudCellView>& CellPrefab() const { return _cellPrefab; }
    void SetPanelOffset(float height);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::RectTransform> _cellsRoot;
    Engine::Handle<AncientWeaponHudCellView> _cellPrefab;
    Engine::Vector2 _restPosition;
};

} // namespace Quellmark::Ui
