#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class SkillCollectionCellView;
class SkillSubTabBarView;

// The skill tab's widgets: the skill power, then the board's layout: one grid per element section (fire, ice, thunder),
// the inactive cell that the board clones into them, the scrolled content around them and the sub-tab bar above.
class SkillCollectionTabView final : public Engine::TemplateBound<SkillCollectionTabView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionTabView> Declared{"Quellmark.Ui",
                                                                                        "SkillCollectionTabView"};
    static void DescribeReferences(Engine::ReferenceList<SkillCollectionTabView>& list);

    // The grids present, in section order.
    std::vector<Engine::Handle<Engine::SceneObject>> SectionGrids() const;
    // The inactive cell that the board clones.
    const Engine::Handle<Engine::SceneObject>& CellPrefab() const { return _cellPrefab; }
    const Engine::Handle<SkillSubTabBarView>& SubTabBar() const { return _subTabBar; }
    // The skin collection's button, which opens it by itself.
    const Engine::Handle<Engine::SceneObject>& SkillBuildButton() const { return _skillBuildButton; }

    // The skill power, already formatted.
    void SetScore(std::string text);
    // Lays out every section grid at once, then the scrolled content.
    void ForceRebuildLayout();

private:
    Engine::Handle<Engine::Ui::Label> _scoreText;
    Engine::Handle<Engine::SceneObject> _fireGrid;
    Engine::Handle<Engine::SceneObject> _skillBuildButton;
    Engine::Handle<Engine::SceneObject> _iceGrid;
    Engine::Handle<Engine::SceneObject> _thunderGrid;
    Engine::Handle<Engine::SceneObject> _cellPrefab;
    Engine::Handle<Engine::Ui::ScrollView> _scroll;
    Engine::Handle<SkillSubTabBarView> _subTabBar;
};

} // namespace Quellmark::Ui
