/*
 * Shows one event shop row as a cell with its name, reward, rarity frame, price, limit and a
 * single buy button. Awake binds the clicks once; Setup then fills the cell and can be called
 * again for another row. For a selection box, ConfigureRewardBox must follow Setup, which leaves
 * the icon, the frame and the selection callback to it. Clicks on a buy button only pass the item
 * id to the owner's callback, so the cell never buys anything itself. Icons are held by two sprite
 * scopes, which OnDestroy disposes.
 */
#include "game/shop/event/ui/EventShopItemCellView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
// Nothing uses this object afterwards; its constructor registers the class under the name during
// static initialization.
const Engine::TemplateClassRegistrar<EventShopItemCellView> registrar{"EventShopItemCellView"};

void SetText(const Engine::Handle<Engine::Ui::Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}

// Switches the button's whole object, so its picture and label go with it.
void ShowButton(const Engine::Handle<Engine::Ui::Button>& button, bool shown)
{
    if (button)
        SetPartActive(button->OwnerHandle(), shown);
}
} // namespace

// The strings are the names the references are looked up by, so they must change together with the
// templates. All are optional, which is why the code below tests a handle before calling through
// it.
void EventShopItemCellView::DescribeReferences(Engine::ReferenceList<EventShopItemCellView>& list)
{
    list.Optional("itemNameText", &EventShopItemCellView::_itemNameText);
    list.Optional("rewardAmountText", &EventShopItemCellView::_rewardAmountText);
    list.Optional("costText", &EventShopItemCellView::_costText);
    list.Optional("limitText", &EventShopItemCellView::_limitText);
    list.Optional("rewardIconImage", &EventShopItemCellView::_rewardIconImage);
    list.Optional("rarityFrameImage", &EventShopItemCellView::_rarityFrameImage);
    list.Optional("rarityFrameSprites", &EventShopItemCellView::_rarityFrameSprites);
    list.Optional("costIconImage", &EventShopItemCellView::_costIconImage);
    list.Optional("selectionButton", &EventShopItemCellView::_selectionButton);
    list.Optional("plusMarkObject", &EventShopItemCellView::_plusMarkObject);
    list.Optional("purchaseButton", &EventShopItemCellView::_purchaseButton);
    list.Optional("adButton", &EventShopItemCellView::_adButton);
    list.Optional("freeButton", &EventShopItemCellView::_freeButton);
    list.Optional("disabledOverlay", &EventShopItemCellView::_disabledOverlay);
}

void EventShopItemCellView::Awake()
{
    // Taken once; SetRarity uses a rarity's number as the index into this table.
    if (_rarityFrameSprites)
        _frameTable = SampleSprites::Take(_rarityFrameSprites);
    // One handler serves all three, since Setup shows exactly one of them at a time.
    for (const auto& button : {_purchaseButton, _adButton, _freeButton})
        ButtonBinding::Bind(button, {this, &EventShopItemCellView::OnPurchaseClicked});
    ButtonBinding::Bind(_selectionButton, {this, &EventShopItemCellView::OnSelectionClicked});
}

void EventShopItemCellView::OnDestroy()
{
    // Must name the same object and methods as Awake did, so that each binding is found and
    // removed.
    for (const auto& button : {_purchaseButton, _adButton, _freeButton})
        ButtonBinding::Unbind(button, {this, &EventShopItemCellView::OnPurchaseClicked});
    ButtonBinding::Unbind(_selectionButton, {this, &EventShopItemCellView::OnSelectionClicked});
    // Dropping the callbacks also frees whatever they captured from the owner.
    _onPurchase = {};
    _onSelectBox = {};
    // A scope is still null if the cell never loaded an icon of that kind.
    for (auto* scope : {&_costIconSprites, &_rewardIconSprites})
        if (*scope)
        {
            (*scope)->Dispose();
            scope->reset();
        }
}

// Uses the object's own canvas group where there is one, adds one otherwise, and remembers it.
Engine::Handle<Engine::Ui::CanvasGroup> EventShopItemCellView::EntranceCanvasGroup()
{
    if (!_entranceCanvasGroup)
    {
        _entranceCanvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
        if (!_entranceCanvasGroup)
            _entranceCanvasGroup = Owner().AddComponent<Engine::Ui::CanvasGroup>();
    }
    return _entranceCanvasGroup;
}

void EventShopItemCellView::Setup(const EventShopConfig& row, std::string itemName, std::string costText,
                                  std::string limitText, bool canPurchase,
                                  Engine::Callback<void(std::int32_t)> onPurchase)
{
    _itemId = row.ItemID;
    _rewardType = row.RewardType;
    _isSelectionBox = row.RewardBoxId >= 1;
    // A selection box wins over a random box, as it does when the shop grants the reward: a row
    // with RewardBoxId 5 and RandomBoxId 7 ends with _randomBoxId 0.
    _randomBoxId = row.RandomBoxId >= 1 && !_isSelectionBox ? row.RandomBoxId : 0;
    _onPurchase = std::move(onPurchase);
    // Cleared so a reused cell does not keep the previous row's callback; this is why
    // ConfigureRewardBox has to come after Setup.
    _onSelectBox = {};

    SetText(_itemNameText, std::move(itemName));
    // Measures the label, so the new name must already be set.
    FitNameHeight();
    SetText(_costText, std::move(costText));
    SetText(_limitText, std::move(limitText));
    // A selection box shows no amount. A random box shows at least 1, so a row amount of 0 reads
    // as one box, while a plain reward shows its amount unchanged.
    if (_isSelectionBox)
        SetText(_rewardAmountText, {});
    else
        SetText(_rewardAmountText,
                Engine::FormatValue(_randomBoxId > 0 ? std::max(1, row.RewardAmount) : row.RewardAmount,
                                    CurrencySpriteHelper::AmountFormat));

    if (!_isSelectionBox)
    {
        const bool hasReward = _randomBoxId > 0 || row.RewardType != StageRewardType::None;
        std::string address;
        // -1 stands for no known rarity, and SetRarity then leaves the frame's sprite alone.
        std::int32_t rarity = -1;
        if (_randomBoxId > 0)
        {
            if (const auto box = CurrencyIconView::TryGetRandomBox(_randomBoxId))
            {
                address = box->IconAddressable;
                rarity = static_cast<std::int32_t>(box->Rarity);
            }
        }
        else if (hasReward)
        {
            if (const auto descriptor = CurrencyIconView::TryGetDescriptor(row.RewardType))
            {
                address = descriptor->IconAddressable;
                rarity = static_cast<std::int32_t>(descriptor->Rarity);
            }
        }
        if (_rewardIconImage)
        {
            SetPartActive(_rewardIconImage->OwnerHandle(), hasReward);
            _rewardIconImage->SetEnabled(hasReward);
        }
        if (hasReward && !address.empty())
            LoadIcon(_rewardIconSprites, RewardIconSlotKey, std::move(address), _rewardIconImage);
        SetRarity(hasReward ? rarity : -1);
    }

    if (_selectionButton)
        _selectionButton->SetInteractable(true);
    SetPartActive(_plusMarkObject, _isSelectionBox);

    if (_costIconImage)
    {
        const bool paid = row.CostType != StageRewardType::None && !row.IsFree && !row.IsAd;
        SetPartActive(_costIconImage->OwnerHandle(), paid);
        if (paid)
        {
            // A currency without a descriptor gives an empty address, which makes LoadIcon hide
            // the image and release its slot.
            const auto descriptor = CurrencyIconView::TryGetDescriptor(row.CostType);
            LoadIcon(_costIconSprites, CostIconSlotKey, descriptor ? descriptor->IconAddressable : std::string(),
                     _costIconImage);
        }
    }

    // An ad goes before free: a row marked as both shows only the ad button.
    ShowButton(_adButton, row.IsAd);
    ShowButton(_freeButton, row.IsFree && !row.IsAd);
    ShowButton(_purchaseButton, !row.IsFree && !row.IsAd);
    if (_purchaseButton)
        _purchaseButton->SetInteractable(canPurchase);
    SetPartActive(_disabledOverlay, !canPurchase);
}

namespace {

// Whether the label shows its text whole at its full size in the box it has now. The size is whole
// pixels, a few hundredths under the full size on a small screen.
bool ShowsAtFullSize(Engine::Ui::Label& label)
{
    const auto& layout = label.Layout();
    const float fullSize = label.AutoSizes() ? label.AutoSizeMax() : label.FontSize();
    // With a full size of 24 the threshold is 22.8, so text laid out at 23 passes and at 22 does
    // not.
    return !layout.Overflowing && layout.FontSize >= fullSize * 0.95f;
}

} // namespace

// Where the host lets it, a name that takes two lines at the rows' type size makes its row taller by what
// the second line needs, up to MaxNameGrowth, where it would shrink to fit; a row whose name fits, or whose
// one long word would shrink all the same, keeps the template's height.
void EventShopItemCellView::FitNameHeight()
{
    if (!_itemNameText)
        return;
    auto nameRect = _itemNameText->Owner().GetComponent<Engine::Ui::RectTransform>();
    auto rowRect = Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!nameRect || !rowRect)
        return;
    // Taken only once, before this method first changes the sizes. Read again on a later Setup,
    // they could include the last row's growth, and the cell would grow with each reuse.
    if (!_nameBaseHeight)
    {
        _nameBaseHeight = nameRect->SizeDelta().Y;
        _rowBaseHeight = rowRect->SizeDelta().Y;
    }
    // Back to the template's height before measuring, since the previous name may have left the
    // label taller.
    nameRect->SetSizeWithCurrentAnchors(1, *_nameBaseHeight);
    float growth = 0;
    if (_tallForLongName && !ShowsAtFullSize(*_itemNameText))
    {
        // Tries the tallest box first. If the name is whole at full size there, the growth is cut
        // to what it needs: a base of 30 and a preferred height of 52 give 22, if the maximum
        // allows it. Otherwise the growth stays 0.
        nameRect->SetSizeWithCurrentAnchors(1, *_nameBaseHeight + MaxNameGrowth);
        if (ShowsAtFullSize(*_itemNameText))
            growth = std::clamp(_itemNameText->PreferredSize(1) - *_nameBaseHeight, 0.0f, MaxNameGrowth);
    }
    nameRect->SetSizeWithCurrentAnchors(1, *_nameBaseHeight + growth);
    const float rowHeight = *_rowBaseHeight + growth;
    rowRect->SetSizeWithCurrentAnchors(1, rowHeight);
    // The layout element carries the same height as the rect, so a parent layout that sizes its
    // rows by preferred height agrees with it.
    auto element = Owner().GetComponent<Engine::Ui::LayoutElement>();
    if (!element)
        element = Owner().AddComponent<Engine::Ui::LayoutElement>();
    element->SetPreferredSize(1, rowHeight);
}

// An empty address means nothing has been chosen yet: the icon is hidden and the plus mark shown.
// With a choice it is the other way round.
void EventShopItemCellView::ConfigureRewardBox(std::string iconAddress, std::int32_t rarityIndex,
                                               Engine::Callback<void(std::int32_t)> onSelectBox)
{
    _onSelectBox = std::move(onSelectBox);
    if (_selectionButton)
        _selectionButton->SetInteractable(true);
    const bool chosen = !iconAddress.empty();
    if (_rewardIconImage)
    {
        // Setup may have switched this object off for an earlier row without a reward, and it
        // leaves it alone for a selection box.
        SetPartActive(_rewardIconImage->OwnerHandle(), true);
        _rewardIconImage->SetEnabled(chosen);
    }
    if (chosen)
        LoadIcon(_rewardIconSprites, RewardIconSlotKey, std::move(iconAddress), _rewardIconImage);
    else if (_rewardIconSprites)
        _rewardIconSprites->ReleaseSlot(RewardIconSlotKey);
    SetRarity(rarityIndex);
    SetPartActive(_plusMarkObject, !chosen);
}

// Hides the cell by alpha and not by deactivating it, so it keeps its place in the layout.
// ResetEntrance must follow to make it visible again.
void EventShopItemCellView::PrepareEntrance()
{
    if (auto group = EntranceCanvasGroup())
        group->SetAlpha(0);
}

// Reads the field and not the getter: without a group nothing was hidden, so none is added.
void EventShopItemCellView::ResetEntrance()
{
    if (_entranceCanvasGroup)
        _entranceCanvasGroup->SetAlpha(1);
}

void EventShopItemCellView::SetRarity(std::int32_t index)
{
    if (!_rarityFrameImage)
        return;
    SetPartActive(_rarityFrameImage->OwnerHandle(), true);
    _rarityFrameImage->SetEnabled(true);
    // With five sprites in the table, 4 takes the last one, while 5 and -1 leave the frame showing
    // the sprite it has.
    if (index >= 0 && static_cast<std::size_t>(index) < _frameTable.size() && _frameTable[index])
        _rarityFrameImage->SetSprite(_frameTable[index]);
}

void EventShopItemCellView::LoadIcon(std::shared_ptr<SpriteHandleScope>& scope, std::string_view slotKey,
                                     std::string address, const Engine::Handle<Engine::Ui::Image>& image)
{
    // Releasing the slot lets go of the sprite that an earlier row loaded into it.
    if (address.empty())
    {
        if (image)
            image->SetEnabled(false);
        if (scope)
            scope->ReleaseSlot(slotKey);
        return;
    }
    // The sprite may arrive after the cell is gone. The callback holds only a watch on the
    // lifetime, so it does not keep the cell alive and answers false once the cell has ended.
    ViewSprites::ShowOnImage(
        scope, std::string(slotKey), std::move(address), image, [life = Lifetime().Watch()] { return !life.expired(); },
        DestroyToken());
}

void EventShopItemCellView::OnPurchaseClicked()
{
    if (_onPurchase)
    {
        // Called through a copy, because the owner may call Setup or destroy the cell from inside
        // the callback, which would replace _onPurchase while it runs.
        auto purchase = _onPurchase;
        purchase(_itemId);
    }
}

// On a selection box the tap asks the owner to open the choice, and does nothing until
// ConfigureRewardBox has given a callback. Other cells show the details of their box or currency.
void EventShopItemCellView::OnSelectionClicked()
{
    if (_isSelectionBox)
    {
        if (_onSelectBox)
        {
            // Copied for the same reason as in OnPurchaseClicked: choosing an item may set this
            // callback anew.
            auto select = _onSelectBox;
            select(_itemId);
        }
        return;
    }
    if (_randomBoxId > 0)
        RandomBoxDetailBinder::Show(_randomBoxId);
    else
        CurrencyDetailBinder::Show(_rewardType);
}

} // namespace Quellmark::Ui
