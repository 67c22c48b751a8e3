#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstddef>

namespace Engine::Ui {
class Button;
class CanvasGroup;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
}

namespace Quellmark::Ui {

class SkillCellView;

// The battle skills a unit needs before it can be summoned: the skill grid's 18 cells, fire, ice and
// thunder by grade, with the count on each needed skill and the rest locked.
class UnitSummonConditionPopupView final : public Engine::TemplateBound<UnitSummonConditionPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitSummonConditionPopupView> Declared{
        "Quellmark.Ui", "UnitSummonConditionPopupView"};
    static constexpr std::size_t GridCells = 18;

    static void DescribeReferences(Engine::ReferenceList<UnitSummonConditionPopupView>& list);

    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }

    std::size_t CellCount() const;
    Engine::Handle<SkillCellView> GetCell(std::size_t index) const;
    void SetContentAlpha(float alpha);
    float ContentAlpha() const;
    void SetCellsActive(bool active);
    bool AreCellsActive() const;

protected:
    void Awake() override;

private:
    void MakeCells();

    Engine::Handle<CellListView> _cells;
    Engine::Handle<Engine::Ui::CanvasGroup> _cellsGroup;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    bool _made = false;
};

} // namespace Quellmark::Ui
