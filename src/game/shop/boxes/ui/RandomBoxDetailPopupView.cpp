/*
 * Draws the random box popup: texts, rarity, acquisition rows, a scrolling grid of entry cells,
 * and the entrance animation. The presenter pushes content through the setters and then calls
 * RebuildContentLayout, which sizes the entry section to its active cells up to a maximum. Rows
 * and cells are cloned from templates into pools that grow but do not shrink, and surplus ones are
 * deactivated. Button clicks go through member functions to stored callbacks, which
 * RemoveListeners clears together with the cells' listeners.
 */
#include "game/shop/boxes/ui/RandomBoxDetailPopupView.h"

#include "engine/animation/Tween.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/shop/boxes/ui/RandomBoxEntryCellView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/PopupEntrance.h"

#include <algorithm>

namespace Quellmark::Ui {

// Required references are used below without a null check. The optional acquisition scroll is
// tested before each use, and a reference moved to optional would need the same.
void RandomBoxDetailPopupView::DescribeReferences(Engine::ReferenceList<RandomBoxDetailPopupView>& list)
{
    list.Required("iconImage", &RandomBoxDetailPopupView::_iconImage);
    list.Required("iconFrames", &RandomBoxDetailPopupView::_iconFrames);
    list.Required("rarityLabel", &RandomBoxDetailPopupView::_rarityLabel);
    list.Required("nameText", &RandomBoxDetailPopupView::_nameText);
    list.Required("quantityText", &RandomBoxDetailPopupView::_quantityText);
    list.Required("descriptionText", &RandomBoxDetailPopupView::_descriptionText);
    list.Required("entrySection", &RandomBoxDetailPopupView::_entrySection);
    list.Required("entryGridContent", &RandomBoxDetailPopupView::_entryGridContent);
    list.Required("entryScroll", &RandomBoxDetailPopupView::_entryScroll);
    list.Required("entryCellTemplate", &RandomBoxDetailPopupView::_entryCellTemplate);
    list.Required("entryEmptyText", &RandomBoxDetailPopupView::_entryEmptyText);
    list.Required("acquisitionSection", &RandomBoxDetailPopupView::_acquisitionSection);
    list.Required("acquisitionContent", &RandomBoxDetailPopupView::_acquisitionContent);
    list.Required("acquisitionRowTemplate", &RandomBoxDetailPopupView::_acquisitionRowTemplate);
    list.Optional("acquisitionScroll", &RandomBoxDetailPopupView::_acquisitionScroll);
    list.Required("closeButton", &RandomBoxDetailPopupView::_closeButton);
}

// The dim group and the container come from here and not from the reference list, so Show has
// nothing to animate until this has run.
void RandomBoxDetailPopupView::Awake()
{
    // The popup plays its own quicker entrance in place of the frame's standard one.
    const auto entrance = PopupEntrance::Take(Owner());
    _dimCanvasGroup = entrance.Background;
    _popupContainer = entrance.Body;
}

void RandomBoxDetailPopupView::Show()
{
    // Undoes the deactivation done by Hide; without it a reopened popup would stay invisible.
    if (_popupContainer)
        _popupContainer->Owner().SetActive(true);
    if (auto root = Owner().GetComponent<Engine::Ui::CanvasGroup>())
        root->SetAlpha(1);
    (void)UiAnimationUtility::FadeInAsync(_dimCanvasGroup, DimTargetAlpha, DimFadeDuration, this);
    (void)UiAnimationUtility::PopupBounceInAsync(_popupContainer, PanelBounceDuration, this);
    if (_acquisitionScroll)
    {
        // Stops leftover momentum first, which could otherwise carry the list away from the
        // position set next.
        _acquisitionScroll->StopMovement();
        _acquisitionScroll->SetVerticalPosition(1.0f);
    }
    RebuildContentLayout();
    // Texts settle their sizes during the frame; lay out once more after it.
    (void)RebuildNextFrameAsync();
}

Engine::Task<> RandomBoxDetailPopupView::RebuildNextFrameAsync()
{
    // Taken before the wait, because afterwards the view may be destroyed and its members must not
    // be touched.
    const auto destroyed = DestroyToken();
    co_await Engine::NextFrame();
    if (!destroyed.IsCancellationRequested())
        RebuildContentLayout();
}

void RandomBoxDetailPopupView::Hide()
{
    // Ends an entrance still playing, since the animations in Show are started with this view as
    // their owner.
    Engine::Tweens::Kill(this);
    ClearEntryCells();
    if (_popupContainer)
        _popupContainer->Owner().SetActive(false);
}

// The button belongs to the PopupFrame component on the same object; without that component the
// result is an empty handle.
Engine::Handle<Engine::Ui::Button> RandomBoxDetailPopupView::Background() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void RandomBoxDetailPopupView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // Read before the move, which leaves the pointer null. Without a sprite the image is disabled.
    const bool hasSprite = sprite != nullptr;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(hasSprite);
}

// The frame follows the rarity in any case, while an empty label hides the rarity text and leaves
// its old content untouched.
void RandomBoxDetailPopupView::SetRarity(RewardRarity rarity, std::string label)
{
    ShowRarityFrame(_iconFrames, rarity);
    _rarityLabel->SetVisible(!label.empty());
    if (!label.empty())
        _rarityLabel->SetRarity(rarity, std::move(label));
}

void RandomBoxDetailPopupView::SetName(std::string text)
{
    SetPlainText(_nameText, std::move(text));
}

void RandomBoxDetailPopupView::SetQuantityText(std::string text)
{
    // Tests the text before it is moved away on the next line.
    _quantityText->Owner().SetActive(!text.empty());
    SetPlainText(_quantityText, std::move(text));
}

void RandomBoxDetailPopupView::SetDescription(std::string text)
{
    SetPlainText(_descriptionText, std::move(text));
}

void RandomBoxDetailPopupView::SetAcquisitionPaths(const std::vector<std::string>& texts)
{
    _acquisitionSection->Owner().SetActive(!texts.empty());
    // Clones just the rows that are lacking. After 2, 5 and then 3 texts the pool holds 5 rows, of
    // which the last 2 are inactive.
    while (_pooledAcquisitionRows.size() < texts.size())
    {
        auto copy =
            Engine::SceneObject::Clone(_acquisitionRowTemplate->OwnerHandle(), _acquisitionContent->OwnerHandle());
        _pooledAcquisitionRows.push_back(copy->GetComponent<Engine::Ui::Label>());
    }
    // The template serves for copying and is never shown itself. Its clones get their own active
    // state in the loop below.
    _acquisitionRowTemplate->Owner().SetActive(false);
    for (std::size_t i = 0; i < _pooledAcquisitionRows.size(); ++i)
    {
        const auto& row = _pooledAcquisitionRows[i];
        if (!row)
            continue;
        row->Owner().SetActive(i < texts.size());
        if (i < texts.size())
            SetPlainText(row, texts[i]);
    }
    if (_acquisitionScroll)
    {
        _acquisitionScroll->StopMovement();
        _acquisitionScroll->SetVerticalPosition(1.0f);
    }
}

// The returned list is a member that the next call or ClearEntryCells empties, so a caller that
// may trigger either must copy it.
const std::vector<Engine::Handle<RandomBoxEntryCellView>>& RandomBoxDetailPopupView::BuildEntryCells(std::size_t count)
{
    _activeEntryCells.clear();
    _entryCellTemplate->Owner().SetActive(false);
    while (_pooledEntryCells.size() < count)
    {
        auto copy = Engine::SceneObject::Clone(_entryCellTemplate->OwnerHandle(), _entryGridContent->OwnerHandle());
        // The pool size serves as the number, so names and ids start at 0, stay unique and remain
        // with the cell when it is reused.
        copy->SetName("Entry" + std::to_string(_pooledEntryCells.size()));
        copy->SetId("entryCell" + std::to_string(_pooledEntryCells.size()));
        // Added even if the component is missing, so the pool grows and the loop ends. Such an
        // empty handle is skipped below, and the result is then shorter than count.
        _pooledEntryCells.push_back(copy->GetComponent<RandomBoxEntryCellView>());
    }
    for (std::size_t i = 0; i < _pooledEntryCells.size(); ++i)
    {
        const auto& cell = _pooledEntryCells[i];
        if (!cell)
            continue;
        cell->Owner().SetActive(i < count);
        if (i < count)
            _activeEntryCells.push_back(cell);
        else
            cell->RemoveListeners();
    }
    return _activeEntryCells;
}

// Empties the grid but keeps the cells pooled for the next box. The active list is cleared as
// well, so the height computation counts none of them.
void RandomBoxDetailPopupView::ClearEntryCells()
{
    for (const auto& cell : _pooledEntryCells)
        if (cell)
        {
            cell->RemoveListeners();
            cell->Owner().SetActive(false);
        }
    _activeEntryCells.clear();
}

void RandomBoxDetailPopupView::SetEntrySectionVisible(bool visible)
{
    _entrySection->Owner().SetActive(visible);
}

void RandomBoxDetailPopupView::SetEntryEmptyMessage(std::string text)
{
    _entryEmptyText->Owner().SetActive(!text.empty());
    SetPlainText(_entryEmptyText, std::move(text));
}

void RandomBoxDetailPopupView::SetCloseListener(Engine::Callback<void()> action)
{
    _closeCallback = std::move(action);
    // Binds a member function and not the action itself, so RemoveListeners can name the same pair
    // to unbind it.
    ButtonBinding::Bind(_closeButton, {this, &RandomBoxDetailPopupView::OnCloseClicked});
}

void RandomBoxDetailPopupView::SetBackgroundListener(Engine::Callback<void()> action)
{
    _backgroundCallback = std::move(action);
    ButtonBinding::Bind(Background(), {this, &RandomBoxDetailPopupView::OnBackgroundClicked});
}

// The presenter registers this to run on close. It goes through the whole pool, not just the
// active cells, as Hide may already have emptied the active list.
void RandomBoxDetailPopupView::RemoveListeners()
{
    ButtonBinding::Unbind(_closeButton, {this, &RandomBoxDetailPopupView::OnCloseClicked});
    ButtonBinding::Unbind(Background(), {this, &RandomBoxDetailPopupView::OnBackgroundClicked});
    for (const auto& cell : _pooledEntryCells)
        if (cell)
            cell->RemoveListeners();
    _closeCallback = {};
    _backgroundCallback = {};
}

void RandomBoxDetailPopupView::RebuildContentLayout()
{
    // Does nothing while the popup is inactive; Show calls this again once the container is
    // active.
    if (!Owner().IsActiveInHierarchy())
        return;
    const float height = std::min(EntryListHeight(), EntryMaxHeight);
    if (auto element = _entrySection->Owner().GetComponent<Engine::Ui::LayoutElement>())
    {
        // Minimum and preferred height are set alike, so a surrounding layout has no lower minimum
        // to squeeze the section to.
        element->SetPreferredSize(1, height);
        element->SetMinSize(1, height);
    }
    _entrySection->SetSizeWithCurrentAnchors(1, height);
    _entryScroll->StopMovement();
    _entryScroll->SetVerticalPosition(1.0f);
    // Comes last, so the rebuild from the root works with the section height just set.
    if (auto root = Owner().GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*root);
}

// The grid's own height: its padding and its rows of cells with the gaps between them.
float RandomBoxDetailPopupView::EntryListHeight() const
{
    const auto grid = _entryGridContent->Owner().GetComponent<Engine::Ui::GridLayout>();
    if (!grid)
        return EntryMaxHeight;
    // At least one column, because the next line divides by it.
    const auto columns = static_cast<std::size_t>(std::max(grid->Columns(), 1));
    // Rounds up so that a partly filled row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
    // rows, and no cells give 0.
    const auto rows = (_activeEntryCells.size() + columns - 1) / columns;
    const auto padding = grid->Padding();
    // Three rows have two gaps. The test also keeps the unsigned rows - 1 from wrapping around
    // when there are no rows.
    const float gaps = rows > 1 ? static_cast<float>(rows - 1) * grid->Spacing().Y : 0.0f;
    return padding.Top + padding.Bottom + static_cast<float>(rows) * grid->CellSize().Y + gaps;
}

void RandomBoxDetailPopupView::OnCloseClicked()
{
    // Calls a copy, because the action may close the popup, and RemoveListeners would then clear
    // the member while it is still running.
    auto action = _closeCallback;
    if (action)
        action();
}

void RandomBoxDetailPopupView::OnBackgroundClicked()
{
    // Copied for the same reason as in OnCloseClicked: a tap on the background also closes the
    // popup.
    auto action = _backgroundCallback;
    if (action)
        action();
}

} // namespace Quellmark::Ui
