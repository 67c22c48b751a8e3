#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark {
class CellListView;
}

namespace Quellmark::Ui {

// The module list's face: three sections, the owned modules, the ones not owned yet and those the
// season bans, each a header over a list of rows.
class ArkModuleListPopupView final : public Engine::TemplateBound<ArkModuleListPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleListPopupView> Declared{"Quellmark.Ui",
                                                                                        "ArkModuleListPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkModuleListPopupView>& list);

    enum class Section
    {
        Owned,
        NotOwned,
        Banned,
    };

    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Empty for a section the layout lacks.
    Engine::Handle<CellListView> List(Section section) const;
    // Shows or hides the section's header and rows together.
    void SetSectionShown(Section section, bool shown);
    // Lays the rows out now, after their texts changed.
    void RebuildLayout();

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<CellListView> _ownedContent;
    Engine::Handle<CellListView> _notOwnedContent;
    Engine::Handle<CellListView> _banContent;
    Engine::Handle<Engine::SceneObject> _ownedHeader;
    Engine::Handle<Engine::SceneObject> _notOwnedHeader;
    Engine::Handle<Engine::SceneObject> _banHeader;
    Engine::Handle<Engine::SceneObject> _scrollContent;
};

} // namespace Quellmark::Ui
