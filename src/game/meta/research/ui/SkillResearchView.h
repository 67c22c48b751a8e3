#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <map>
#include <string>
#include <utility>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class SkillResearchBranchIconView;
class SkillResearchNodeCellView;
class SkillSubTabBarView;

// The research tree's face: one column per branch over the tree area, each growing upward from its
// branch icon, in a vertical scroll; the glowing pipes from the hub under the columns (the hub's
// border, the drop into the centre column and the elbows out to the side ones); the bottom bar with
// the points and the reset; and the skill tab's sub-tab bar. A glow fills by its size along its long
// side (a glow anchored at an edge grows from it); an elbow fills its run outward from the hub, then
// its rise upward to the column.
class SkillResearchView final : public Engine::TemplateBound<SkillResearchView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillResearchView> Declared{"Quellmark.Ui", "SkillResearchView"};
    static constexpr float ColumnCellSpacing = 70;
    // The tree area's row lays the columns side by side at this width and as tall as itself.
    static constexpr float ColumnWidth = 360;
    static constexpr float ColumnGap = 120;
    static constexpr float DefaultElbowRunThickness = 46;

    static void DescribeReferences(Engine::ReferenceList<SkillResearchView>& list);

    // A new column for the branch with its icon at its foot (none without the icon's template); the
    // cells added to the column afterwards stack upward from the icon.
    std::pair<Engine::Handle<Engine::SceneObject>, Engine::Handle<SkillResearchBranchIconView>>
    CreateBranchColumn(ElementType element);
    // A new cell at the top of the column.
    Engine::Handle<SkillResearchNodeCellView> CreateCell(const Engine::Handle<Engine::SceneObject>& column);
    void SetBranchIconUnlocked(const Engine::Handle<SkillResearchBranchIconView>& icon, ElementType element,
                               bool unlocked);
    void SetPointsText(std::string text);

    void SetGlowFill(const Engine::Handle<Engine::Ui::Image>& image, float fill);
    Engine::Task<> AnimateGlowFillAsync(Engine::Handle<Engine::Ui::Image> image, float fullDuration,
                                        Engine::CancellationToken token);
    void SetElbowGlowFill(const Engine::Handle<Engine::Ui::RectTransform>& mask, bool openLeftward, float fill);
    Engine::Task<> AnimateElbowGlowAsync(Engine::Handle<Engine::Ui::RectTransform> mask, bool openLeftward,
                                         float stageDuration, Engine::CancellationToken token);
    // Every glow back at its full size, both elbows open.
    void ResetGlowState();
    void ForceRebuildLayout();
    void ScrollToBottom();

    const Engine::Handle<Engine::Ui::Image>& CenterBorderGlow() const { return _centerBorderGlow; }
    const Engine::Handle<Engine::Ui::Image>& CenterDropGlow() const { return _centerDropGlow; }
    const Engine::Handle<Engine::Ui::RectTransform>& ElbowLeftGlowMask() const { return _elbowLeftGlowMask; }
    const Engine::Handle<Engine::Ui::RectTransform>& ElbowRightGlowMask() const { return _elbowRightGlowMask; }
    const Engine::Handle<SkillResearchNodeCellView>& CellPrefab() const { return _cellPrefab; }
    const Engine::Handle<Engine::Ui::Button>& ResetButton() const { return _resetButton; }
    const Engine::Handle<SkillSubTabBarView>& SubTabBar() const { return _subTabBar; }
    float ElbowProgress(const Engine::Handle<Engine::Ui::RectTransform>& mask) const;
    // The glow's fill as its size shows it, 0 to 1.
    float GlowFill(const Engine::Handle<Engine::Ui::Image>& image);

protected:
    void Awake() override;

private:
    Engine::Task<> AnimateElbowStageAsync(Engine::Handle<Engine::Ui::RectTransform> mask, bool openLeftward, float from,
                                          float to, float duration, Engine::CancellationToken token);
    void ApplyElbowProgress(const Engine::Handle<Engine::Ui::RectTransform>& mask, bool openLeftward, float progress);
    Engine::Vector2 FullSize(const Engine::Handle<Engine::Ui::Image>& image);
    static bool IsHorizontal(const Engine::Ui::RectTransform& rect, Engine::Vector2 fullSize);

    Engine::Handle<Engine::Ui::ScrollView> _scrollRect;
    Engine::Handle<Engine::Ui::RectTransform> _scrollContent;
    Engine::Handle<Engine::Ui::RectTransform> _treeArea;
    Engine::Handle<SkillResearchNodeCellView> _cellPrefab;
    Engine::Handle<SkillResearchBranchIconView> _branchIconTemplate;
    // Hidden images of the template, read for their sprites.
    Engine::Handle<Engine::Ui::Image> _fireBranchIcon;
    Engine::Handle<Engine::Ui::Image> _iceBranchIcon;
    Engine::Handle<Engine::Ui::Image> _thunderBranchIcon;
    Engine::Handle<Engine::Ui::Image> _fireBranchIconLocked;
    Engine::Handle<Engine::Ui::Image> _iceBranchIconLocked;
    Engine::Handle<Engine::Ui::Image> _thunderBranchIconLocked;
    Engine::Handle<Engine::Ui::Label> _pointsText;
    Engine::Handle<Engine::Ui::Button> _resetButton;
    Engine::Handle<SkillSubTabBarView> _subTabBar;
    Engine::Handle<Engine::Ui::Image> _centerBorderGlow;
    Engine::Handle<Engine::Ui::Image> _centerDropGlow;
    // Each holds its run (the first child) and its rise (the second).
    Engine::Handle<Engine::Ui::RectTransform> _elbowLeftGlowMask;
    Engine::Handle<Engine::Ui::RectTransform> _elbowRightGlowMask;
    float _elbowRunThickness = DefaultElbowRunThickness;
    std::map<const Engine::Ui::Image*, Engine::Vector2> _glowFullSizes;
    std::map<const Engine::Ui::RectTransform*, float> _elbowProgress;
};

} // namespace Quellmark::Ui
