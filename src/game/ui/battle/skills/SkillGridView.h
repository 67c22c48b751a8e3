#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine::Ui {
class Image;
}

namespace Quellmark::Ui {

class SkillCellView;

// The 3 x 6 grid of skill cells, one row per element and one column per grade: a cell's place among
// the grid's children is its grid index. It also lays the board-lock overlay over the grid while
// skill cooldowns are frozen. The template gives each grade's background and each element's icon
// through hidden images, which every cell of that grade and element starts with.
class SkillGridView final : public Engine::TemplateBound<SkillGridView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillGridView> Declared{"Quellmark.Ui", "SkillGridView"};

    static void DescribeReferences(Engine::ReferenceList<SkillGridView>& list);

    Engine::Handle<SkillCellView> GetCell(std::int32_t gridIndex) const;
    std::int32_t CellCount() const { return static_cast<std::int32_t>(_cells.size()); }
    const std::vector<Engine::Handle<SkillCellView>>& Cells() const { return _cells; }
    void SetBoardLockOverlay(bool active);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::SceneObject> _cellContainer;
    Engine::Handle<Engine::SceneObject> _boardLockOverlay;
    Engine::Handle<Engine::Ui::Image> _gradeBackground1;
    Engine::Handle<Engine::Ui::Image> _gradeBackground2;
    Engine::Handle<Engine::Ui::Image> _gradeBackground3;
    Engine::Handle<Engine::Ui::Image> _gradeBackground4;
    Engine::Handle<Engine::Ui::Image> _gradeBackground5;
    Engine::Handle<Engine::Ui::Image> _gradeBackground6;
    Engine::Handle<Engine::Ui::Image> _fireIcon;
    Engine::Handle<Engine::Ui::Image> _iceIcon;
    Engine::Handle<Engine::Ui::Image> _thunderIcon;
    std::vector<Engine::Handle<SkillCellView>> _cells;
};

} // namespace Quellmark::Ui
