/*
 * Declares a view that is driven from outside and keeps little state of its own. The caller
 * chooses how many cells to show and passes a function that fills each one, while the player's
 * requests go out through public callback lists. The selection box is a single shared part, placed
 * by handing it the cell to anchor to. Edit mode is a flag held here, so other code can ask the
 * view for it.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Engine::Ui {
// Forward declarations are enough, since the header names these types just inside handles. Code
// that calls into a part must include that part's own header.
class Button;
class CanvasGroup;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkLobbyModuleView;
class ArkUnitSlotView;

// The Ark lobby's deck: the five positions, the row of owned modules above them, and in edit mode the
// list of units to choose below them, with one selection box that moves onto the chosen cell.
class ArkLobbyDeckView final : public Engine::TemplateBound<ArkLobbyDeckView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkLobbyDeckView> Declared{"Quellmark.Ui", "ArkLobbyDeckView"};
    static void DescribeReferences(Engine::ReferenceList<ArkLobbyDeckView>& list);

    // The cells of the positions, filled in order; those past `count` are hidden.
    void ShowEquippedSlots(std::size_t count, const std::function<void(ArkUnitSlotView&, std::size_t)>& fill);
    // The function gets the cell and its index, so the caller maps the index to its own data; the
    // view's interface takes no unit data.
    void ShowListSlots(std::size_t count, const std::function<void(ArkUnitSlotView&, std::size_t)>& fill);
    Engine::Handle<ArkUnitSlotView> EquippedSlotAt(std::size_t index) const;
    Engine::Handle<ArkUnitSlotView> ListSlotAt(std::size_t index) const;
    std::size_t EquippedSlotCount() const;
    std::size_t ListSlotCount() const;

    // There is a flag for select and one for deselect, but none for edit, although the view holds
    // three such buttons.
    void ShowSelectionBox(const Engine::Handle<ArkUnitSlotView>& anchor, bool canSelect, bool canDeselect);
    void HideSelectionBox();
    void ResetSelectionBoxParent();
    bool IsSelectionBoxShown() const;
    void SetEditMode(bool editing);
    bool IsEditMode() const { return _isEditMode; }
    void ScrollListToTop();
    void SetUnitEditRedDotPath(std::string nodePath);

    // These getters return references to the view's own handles. The references end with the view,
    // so copy the handle to keep it longer, and test it first, as a handle can be empty.
    const Engine::Handle<ArkLobbyModuleView>& ModuleView() const { return _moduleView; }
    const Engine::Handle<Engine::Ui::Button>& ModuleListButton() const { return _moduleListButton; }
    const Engine::Handle<Engine::Ui::Button>& UnitButton() const { return _unitButton; }
    const Engine::Handle<Engine::Ui::Button>& SelectButton() const { return _unitSelectButton; }
    const Engine::Handle<Engine::Ui::Button>& EditButton() const { return _unitEditButton; }
    const Engine::Handle<Engine::Ui::Button>& DeselectButton() const { return _unitDeselectButton; }

    // The callbacks carry no arguments. A listener has to know from its own state which unit or
    // slot is meant.
    Engine::CallbackList<void()> EditModeRequested;
    Engine::CallbackList<void()> EditModeExitRequested;
    Engine::CallbackList<void()> SelectClicked;
    Engine::CallbackList<void()> EditClicked;
    Engine::CallbackList<void()> DeselectClicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RememberHome();
    void OnUnitButtonClicked();
    void OnScrollDownClicked();
    void OnSelectClicked();
    void OnEditClicked();
    void OnDeselectClicked();

    Engine::Handle<CellListView> _equippedSlotList;
    Engine::Handle<CellListView> _unitList;
    Engine::Handle<Engine::SceneObject> _unitListBox;
    Engine::Handle<Engine::Ui::CanvasGroup> _unitListCanvasGroup;
    Engine::Handle<Engine::Ui::ScrollView> _unitListScrollRect;
    Engine::Handle<Engine::Ui::Button> _unitListScrollDownButton;
    Engine::Handle<Engine::Ui::Button> _unitButton;
    Engine::Handle<Engine::SceneObject> _topRow;
    Engine::Handle<Engine::Ui::RectTransform> _unitSelectionBox;
    Engine::Handle<Engine::Ui::Button> _unitSelectButton;
    Engine::Handle<Engine::Ui::Button> _unitEditButton;
    Engine::Handle<RedDotView> _unitEditButtonRedDot;
    Engine::Handle<Engine::Ui::Button> _unitDeselectButton;
    Engine::Handle<ArkLobbyModuleView> _moduleView;
    Engine::Handle<Engine::Ui::Button> _moduleListButton;
    Engine::Handle<Engine::SceneObject> _selectionBoxHome;
    // Starts false, so IsEditMode answers false on a new view.
    bool _isEditMode = false;
};

} // namespace Quellmark::Ui
