/*
 * Drives the item detail's widgets: texts, icon, rarity frame, a reusable list of path rows, and
 * the entrance and layout of the panel. Setters only change content; RebuildContentLayout must
 * follow them for the sizes to settle, and it does nothing while the panel is inactive. Show
 * therefore activates the panel first and lays out twice, now and on the next frame. Button clicks
 * pass through member handlers to stored callbacks, which RemoveListeners clears.
 */
#include "game/ui/kit/rewards/ItemDetailPopupView.h"

#include "engine/animation/Tween.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/AcquisitionPathRowView.h"
#include "game/ui/kit/rewards/PopupEntrance.h"

namespace Quellmark {

using Engine::Handle;
using Engine::SceneObject;

// The quantity group is the only optional reference, and SetQuantityText checks it before use.
void ItemDetailPopupView::DescribeReferences(Engine::ReferenceList<ItemDetailPopupView>& list)
{
    list.Required("iconImage", &ItemDetailPopupView::_iconImage);
    list.Required("iconFrameImage", &ItemDetailPopupView::_iconFrameImage);
    list.Required("iconFrameSamples", &ItemDetailPopupView::_iconFrameSamples);
    list.Required("rarityLabel", &ItemDetailPopupView::_rarityLabel);
    list.Required("nameText", &ItemDetailPopupView::_nameText);
    list.Required("quantityText", &ItemDetailPopupView::_quantityText);
    list.Optional("quantityGroup", &ItemDetailPopupView::_quantityGroup);
    list.Required("descriptionText", &ItemDetailPopupView::_descriptionText);
    list.Required("acquisitionSection", &ItemDetailPopupView::_acquisitionSection);
    list.Required("acquisitionScrollRect", &ItemDetailPopupView::_acquisitionScrollRect);
    list.Required("acquisitionContent", &ItemDetailPopupView::_acquisitionContent);
    list.Required("acquisitionRowPrefab", &ItemDetailPopupView::_acquisitionRowPrefab);
    list.Required("closeButton", &ItemDetailPopupView::_closeButton);
}

void ItemDetailPopupView::Awake()
{
    // The popup plays its own quicker entrance in place of the frame's standard one.
    const auto entrance = PopupEntrance::Take(Owner());
    // Both handles are kept for Show, which fades the one and bounces the other.
    _dimCanvasGroup = entrance.Background;
    _popupContainer = entrance.Body;
    // The frames are the sprites of the hidden sample images, Normal first.
    _iconRarityFrames = SampleSprites::Take(_iconFrameSamples);
    // The row serves purely as a template for clones, so it is hidden itself.
    _acquisitionRowPrefab->Owner().SetActive(false);
}

Handle<Engine::Ui::Button> ItemDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Handle<Engine::Ui::Button>();
}

// Null when the owner has no PopupFrame or the frame has no body; callers check for that.
Handle<SceneObject> ItemDetailPopupView::Panel() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame && frame->Body() ? frame->Body()->OwnerHandle() : Handle<SceneObject>();
}

void ItemDetailPopupView::Show()
{
    // Must come before the layout below, which returns early for an inactive panel, as Hide leaves
    // it.
    if (auto panel = Panel())
        panel->SetActive(true);
    if (auto root = Owner().GetComponent<Engine::Ui::CanvasGroup>())
        root->SetAlpha(1);
    (void)UiAnimationUtility::FadeInAsync(_dimCanvasGroup, DimTargetAlpha, DimFadeDuration, this);
    (void)UiAnimationUtility::PopupBounceInAsync(_popupContainer, PanelBounceDuration, this);
    ResetAcquisitionScroll();
    RebuildContentLayout();
    // Texts settle their sizes during the frame; lay out once more after it.
    (void)RebuildNextFrameAsync();
}

Engine::Task<> ItemDetailPopupView::RebuildNextFrameAsync()
{
    // Taken before the wait, because the view may be destroyed during it; checking the local token
    // afterwards touches no member. If the popup was merely hidden, the rebuild returns by itself.
    const auto destroyed = DestroyToken();
    co_await Engine::NextFrame();
    if (!destroyed.IsCancellationRequested())
        RebuildContentLayout();
}

void ItemDetailPopupView::Hide()
{
    // Show starts the fade and the bounce with this view as their target, so both are stopped here
    // before the panel is switched off.
    Engine::Tweens::Kill(this);
    if (auto panel = Panel())
        panel->SetActive(false);
}

void ItemDetailPopupView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // Read before the move, which leaves the pointer null.
    const bool hasSprite = sprite != nullptr;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(hasSprite);
}

void ItemDetailPopupView::SetRarity(RewardRarity rarity, std::string rarityLabel)
{
    // Without sample frames the frame image keeps whatever it already shows.
    if (!_iconRarityFrames.empty())
    {
        const auto index = static_cast<std::int64_t>(rarity);
        std::shared_ptr<Engine::Sprite> frame;
        // The rarity's numeric value is the index. With 3 frames, a rarity of value 5 finds none,
        // and the frame image is disabled instead of showing a wrong frame.
        if (index >= 0 && index < static_cast<std::int64_t>(_iconRarityFrames.size()))
            frame = _iconRarityFrames[static_cast<std::size_t>(index)];
        _iconFrameImage->SetEnabled(frame != nullptr);
        if (frame)
            _iconFrameImage->SetSprite(std::move(frame));
    }
    _rarityLabel->SetVisible(!rarityLabel.empty());
    if (!rarityLabel.empty())
        _rarityLabel->SetRarity(rarity, std::move(rarityLabel));
}

void ItemDetailPopupView::SetName(std::string text)
{
    SetPlainText(_nameText, std::move(text));
}

void ItemDetailPopupView::SetQuantityText(std::string text)
{
    // Must be read before the text is moved away on the next line.
    const bool shown = !text.empty();
    SetPlainText(_quantityText, std::move(text));
    // Hiding the group takes along everything placed in it; without one, just the text's own
    // object is switched.
    if (_quantityGroup)
        _quantityGroup->SetActive(shown);
    else
        _quantityText->Owner().SetActive(shown);
}

void ItemDetailPopupView::SetDescription(std::string text)
{
    SetPlainText(_descriptionText, std::move(text));
}

// Rows are pooled: the list grows to the largest count seen and surplus rows are deactivated, not
// destroyed. Going from 3 paths to 1 clones nothing and hides rows 1 and 2; a later 4 clones a
// single row, "Path3". The texts are read during this call and the pointer isn't stored; null
// counts as no paths.
void ItemDetailPopupView::SetAcquisitionPaths(const std::vector<std::string>* texts)
{
    const std::size_t count = texts ? texts->size() : 0;
    _acquisitionSection->SetActive(count > 0);
    while (_acquisitionRows.size() < count)
    {
        auto copy = SceneObject::Clone(_acquisitionRowPrefab->OwnerHandle(), _acquisitionContent->OwnerHandle());
        copy->SetName("Path" + std::to_string(_acquisitionRows.size()));
        // Stored even if the clone has no row component, since the loop ends by the list's size;
        // the null entry is skipped below.
        _acquisitionRows.push_back(copy->GetComponent<AcquisitionPathRowView>());
    }
    for (std::size_t i = 0; i < _acquisitionRows.size(); ++i)
    {
        const auto& row = _acquisitionRows[i];
        if (!row)
            continue;
        row->Owner().SetActive(i < count);
        // The index check also protects against a null texts pointer, for which count is 0.
        if (i < count)
            row->SetPath((*texts)[i]);
    }
    ResetAcquisitionScroll();
}

void ItemDetailPopupView::ResetAcquisitionScroll()
{
    const auto& content = _acquisitionScrollRect->Content();
    if (!content)
        return;
    // Rebuilt before the position is set, so that the position applies to the content's new
    // height.
    Engine::Ui::UiLayout::Rebuild(*content);
    _acquisitionScrollRect->StopMovement();
    _acquisitionScrollRect->SetVerticalPosition(1.0f);
}

// Rebuilds from the inside out, so each parent is laid out after the child it contains. Inactive
// objects are passed over but the climb goes on, and it ends once the panel itself has been done,
// or at the root if there is no panel.
void ItemDetailPopupView::RebuildUpFrom(SceneObject* from)
{
    const auto panel = Panel();
    for (auto* at = from; at; at = at->ParentObject())
    {
        if (at->IsActiveInHierarchy())
            if (auto rect = at->GetComponent<Engine::Ui::RectTransform>())
                Engine::Ui::UiLayout::Rebuild(*rect);
        if (panel && at == panel.TryGet())
            break;
    }
}

void ItemDetailPopupView::RebuildContentLayout()
{
    const auto panel = Panel();
    if (!panel || !panel->IsActiveInHierarchy())
        return;
    // The description and the scroll content sit on different branches, so each gets its own
    // climb; their shared ancestors are rebuilt again in the second one, with both branches
    // settled.
    RebuildUpFrom(&_descriptionText->Owner());
    const auto& content = _acquisitionScrollRect->Content();
    // Without scroll content the second climb starts and ends at the panel.
    RebuildUpFrom(content ? &content->Owner() : panel.TryGet());
}

void ItemDetailPopupView::SetCloseListener(Engine::Callback<void()> callback)
{
    _closeCallback = std::move(callback);
    // The button is bound to the member handler, not the callback, so a replaced callback takes
    // effect through the same binding.
    ButtonBinding::Bind(_closeButton, {this, &ItemDetailPopupView::OnCloseClicked});
}

void ItemDetailPopupView::SetBackgroundListener(Engine::Callback<void()> callback)
{
    _backgroundCallback = std::move(callback);
    ButtonBinding::Bind(BackgroundButton(), {this, &ItemDetailPopupView::OnBackgroundClicked});
}

void ItemDetailPopupView::RemoveListeners()
{
    // Unbinding names the same object and method pairs that were used for binding.
    ButtonBinding::Unbind(_closeButton, {this, &ItemDetailPopupView::OnCloseClicked});
    ButtonBinding::Unbind(BackgroundButton(), {this, &ItemDetailPopupView::OnBackgroundClicked});
    _closeCallback = {};
    _backgroundCallback = {};
}

void ItemDetailPopupView::OnCloseClicked()
{
    // Called through a local copy: the callback may close the popup, which runs RemoveListeners
    // and clears the member while the call is still in progress.
    if (auto callback = _closeCallback)
        callback();
}

void ItemDetailPopupView::OnBackgroundClicked()
{
    // An empty callback makes the click do nothing; the copy matters here as it does for the close
    // button.
    if (auto callback = _backgroundCallback)
        callback();
}

} // namespace Quellmark
