/*
 * Gives the presenter the popup's parts as handles, any of which may be empty. The reference list
 * names the fields that the layout fills, while the title and the background button may also come
 * from the popup frame on the same object.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class SkinSelectionSimpleItemUI;

// The candidates of a skin selection box in a list, under the box's title, with the confirm and the
// close.
class SkinSelectionPopupView final : public Engine::TemplateBound<SkinSelectionPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinSelectionPopupView> Declared{"Quellmark.Ui",
                                                                                        "SkinSelectionPopupView"};

    static void DescribeReferences(Engine::ReferenceList<SkinSelectionPopupView>& list);

    // Takes the text by value, so that it can be moved into whichever label shows it.
    void SetTitle(std::string title);

    const Engine::Handle<Engine::Ui::RectTransform>& ContentRoot() const { return _contentRoot; }
    // The template the presenter clones for each candidate; Awake hides the template itself.
    const Engine::Handle<SkinSelectionSimpleItemUI>& ItemPrefab() const { return _itemPrefab; }
    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Returned by value, unlike the other buttons, because it is looked up on the frame at each
    // call and not stored here.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;

protected:
    void Awake() override;

private:
    // When empty, SetTitle writes to the frame's title instead.
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::RectTransform> _contentRoot;
    Engine::Handle<SkinSelectionSimpleItemUI> _itemPrefab;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
