#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class ScrollView;
}

namespace Quellmark::Ui {

// The relic tab's layout: a scrolled column with the owned relics' header and grid over the others'.
class RelicListView final : public Engine::TemplateBound<RelicListView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RelicListView> Declared{"Quellmark.Ui", "RelicListView"};

    static void DescribeReferences(Engine::ReferenceList<RelicListView>& list);

    const Engine::Handle<Engine::SceneObject>& OwnedGrid() const { return _ownedGrid; }
    const Engine::Handle<Engine::SceneObject>& UnownedGrid() const { return _unownedGrid; }
    const Engine::Handle<Engine::SceneObject>& OwnedHeader() const { return _ownedHeader; }
    const Engine::Handle<Engine::SceneObject>& UnownedHeader() const { return _unownedHeader; }
    // An inactive relic cell that every cell is cloned from.
    const Engine::Handle<Engine::SceneObject>& CellTemplate() const { return _cellTemplate; }

    // Lays out the two grids, then the scroll's content, at once.
    void ForceRebuildLayout();
    void ResetScrollToTop();

private:
    Engine::Handle<Engine::SceneObject> _ownedGrid;
    Engine::Handle<Engine::SceneObject> _unownedGrid;
    Engine::Handle<Engine::SceneObject> _ownedHeader;
    Engine::Handle<Engine::SceneObject> _unownedHeader;
    Engine::Handle<Engine::SceneObject> _cellTemplate;
    Engine::Handle<Engine::Ui::ScrollView> _scroll;
};

} // namespace Quellmark::Ui
