/*
 * Declares the view between the list presenter and the popup's template. The presenter sets texts,
 * tabs and rows through it and takes the buttons and drag notifier from it to bind. Tabs are set
 * up before one is selected, and the rows are cleared before new ones are created.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class Button;
class ColumnLayout;
class Label;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {

class GachaProbabilitySlot;
class GachaProbabilityTabView;
// Rows returns this by value, which a forward declaration allows; code that calls Rows needs the
// full type from its own header.
class ProbabilityRowColumn;
class ScrollDragSkipNotifier;

// The probability list's popup: a title, tabs when the list has more than one, a guide line, and the
// outcomes' rows in a scrolling column. The rows are made from `slotPrefab`, the tabs from `tabPrefab`.
class GachaProbabilityListPopupView final : public Engine::TemplateBound<GachaProbabilityListPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GachaProbabilityListPopupView> Declared{
        "Quellmark", "GachaProbabilityListPopupView"};

    static constexpr float DefaultGuideReservedHeight = 130;

    static void DescribeReferences(Engine::ReferenceList<GachaProbabilityListPopupView>& list);

    void SetTitle(std::string title);
    // An empty guide hides the line and gives its room back to the list.
    void SetGuideText(std::string guide);
    // Replaces the tabs that are there; each new tab passes its index in `labels` to `onSelected`.
    void SetupTabs(const std::vector<std::string>& labels, Engine::Callback<void(int)> onSelected);
    void ClearTabs();
    void SetSelectedTab(int index);
    Engine::Handle<GachaProbabilitySlot> CreateSlot();
    void SetSlotLayoutEnabled(bool enabled);
    void RebuildSlotLayoutImmediate();
    void ResetScrollToTop();
    void ClearSlots();

    Engine::Handle<Engine::Ui::Button> CloseButton() const;
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    ScrollDragSkipNotifier* ScrollDragNotifier();
    ProbabilityRowColumn Rows() const;
    // The reference shows the live vector, so SetupTabs and ClearTabs change it under a caller
    // that holds on to it.
    const std::vector<Engine::Handle<GachaProbabilityTabView>>& Tabs() const { return _tabs; }
    bool AreTabsShown() const;
    bool IsGuideShown() const;
    bool IsSlotLayoutEnabled() const;

private:
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::ScrollView> _scrollRect;
    // Not among the template's references; ScrollDragNotifier hands it to the row column.
    Engine::Handle<ScrollDragSkipNotifier> _scrollDragNotifier;
    Engine::Handle<GachaProbabilitySlot> _slotPrefab;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _guideText;
    Engine::Handle<Engine::Ui::RectTransform> _contentBackground;
    Engine::Handle<Engine::SceneObject> _tabRoot;
    Engine::Handle<Engine::SceneObject> _tabContent;
    Engine::Handle<GachaProbabilityTabView> _tabPrefab;
    std::vector<Engine::Handle<GachaProbabilityTabView>> _tabs;
    // How much height the background gives up while the guide shows.
    float _guideReservedHeight = DefaultGuideReservedHeight;
    Engine::Vector2 _contentBackgroundBaseSize;
    Engine::Vector2 _contentBackgroundBasePosition;
    // Until this is set, the two base values above hold no measurement and must not be used.
    bool _hasContentBackgroundBase = false;
};

} // namespace Quellmark
