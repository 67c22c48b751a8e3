/*
 * Passes the presenter's finished strings to the popup's labels and finds its two close buttons.
 * One button is a described reference, the other belongs to the PopupFrame on the same object.
 */
#include "game/modes/horde/ui/HordeUpgradeDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

// The string keys are separate from the C++ member names, so renaming a handle leaves its key as
// it was.
void HordeUpgradeDetailPopupView::DescribeReferences(Engine::ReferenceList<HordeUpgradeDetailPopupView>& list)
{
    list.Optional("closeButton", &HordeUpgradeDetailPopupView::_closeButton);
    list.Optional("titleText", &HordeUpgradeDetailPopupView::_titleText);
    list.Optional("descriptionText", &HordeUpgradeDetailPopupView::_descriptionText);
    list.Optional("currentLevelText", &HordeUpgradeDetailPopupView::_currentLevelText);
    list.Optional("valueText", &HordeUpgradeDetailPopupView::_valueText);
    list.Optional("maxLevelText", &HordeUpgradeDetailPopupView::_maxLevelText);
}

// Looked up on every call; without a PopupFrame the result is an empty handle.
Engine::Handle<Engine::Ui::Button> HordeUpgradeDetailPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void HordeUpgradeDetailPopupView::SetTitle(std::string text)
{
    SetPlainText(_titleText, std::move(text));
}

void HordeUpgradeDetailPopupView::SetDescription(std::string text)
{
    SetPlainText(_descriptionText, std::move(text));
}

// All three arguments are strings, so the compiler won't notice a swap: current level, summed
// effect, top level.
void HordeUpgradeDetailPopupView::SetLevels(std::string currentLevel, std::string value, std::string maxLevel)
{
    SetPlainText(_currentLevelText, std::move(currentLevel));
    SetPlainText(_valueText, std::move(value));
    SetPlainText(_maxLevelText, std::move(maxLevel));
}

} // namespace Quellmark::Ui
