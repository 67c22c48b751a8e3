#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
class TabBarView;
class TabButtonView;
} // namespace Quellmark

namespace Quellmark::Ui {

// Picks the profile icon and frame: an icon tab and a frame tab, each a grid of cells, and below them
// the chosen item's name, how to get it or what its frame does, how long a timed frame's effect
// lasts, and the equip button.
class ProfileEditPopupView final : public Engine::TemplateBound<ProfileEditPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfileEditPopupView> Declared{"Quellmark.Ui",
                                                                                      "ProfileEditPopupView"};
    static constexpr Engine::Color EffectActiveColor{254 / 255.0f, 170 / 255.0f, 0, 1};
    static constexpr Engine::Color EffectInactiveColor{190 / 255.0f, 190 / 255.0f, 190 / 255.0f, 1};

    static void DescribeReferences(Engine::ReferenceList<ProfileEditPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& EquipButton() const { return _equipButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    // The icon tab then the frame tab, each over its grid.
    TabBarView& Tabs() { return *_tabs; }
    CellListView& IconGrid() { return *_iconGrid; }
    CellListView& FrameGrid() { return *_frameGrid; }

    void SetTab(bool isIconTab);
    void SetSelectedInfo(std::string name, std::string description, bool effectActive);
    void SetDescriptionEffectActive(bool active);
    void SetEffectPeriod(std::string text);
    void SetEquipButton(bool interactable, std::string label, bool showDim);

protected:
    void Awake() override;

private:
    Engine::Handle<TabButtonView> _iconTab;
    Engine::Handle<TabButtonView> _frameTab;
    Engine::Handle<Engine::SceneObject> _iconPanel;
    Engine::Handle<Engine::SceneObject> _framePanel;
    Engine::Handle<CellListView> _iconGrid;
    Engine::Handle<CellListView> _frameGrid;
    Engine::Handle<Engine::Ui::Label> _selectedNameText;
    Engine::Handle<Engine::Ui::Label> _unlockDescriptionText;
    Engine::Handle<Engine::Ui::Label> _effectPeriodText;
    Engine::Handle<Engine::Ui::Button> _equipButton;
    Engine::Handle<Engine::Ui::Label> _equipButtonText;
    Engine::Handle<Engine::SceneObject> _equipButtonDim;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<TabBarView> _tabs;
};

} // namespace Quellmark::Ui
