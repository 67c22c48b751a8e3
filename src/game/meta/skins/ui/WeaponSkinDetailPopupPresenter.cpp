/*
 * Turns the data for one weapon skin into the texts and pictures of its detail popup. OnSetData
 * builds the content and keeps it; Apply writes it to the view, either at once when the popup is
 * open or from OnOpened when it opens later. The texts are set straight away, while the icon and
 * the preview are requested through the sprite loader under a number taken for that skin, which
 * ties a late answer to the skin it was asked for. When no content can be built the view is
 * emptied and the popup closes.
 */
#include "game/meta/skins/ui/WeaponSkinDetailPopupPresenter.h"

#include "engine/render/Sprite.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/meta/skins/ui/BodySkinDetailPopupPresenter.h"
#include "game/meta/skins/ui/SkinEffectFormat.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<WeaponSkinDetailPopupPresenter> registrar;
} // namespace

// Looks the services up once, on first need. The pointers are borrowed and any of them may be
// null, which the later code allows for.
void WeaponSkinDetailPopupPresenter::ResolveServices()
{
    if (_resolved)
        return;
    // Set before the lookups and whatever they find, so a service missing at this moment stays
    // null for this presenter and is not looked for again.
    _resolved = true;
    _catalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>().get();
    _equip = MainInstaller::ResolveOrNull<Contracts::ISkinEquipService>().get();
    _shards = MainInstaller::ResolveOrNull<Contracts::ISkinShardService>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
}

void WeaponSkinDetailPopupPresenter::UpdateData(SkinDetailPopupData data)
{
    SetData(data);
}

void WeaponSkinDetailPopupPresenter::OnSetData()
{
    ResolveServices();
    // No skill service and no tables: a weapon never shows a skin skill.
    _content = SkinDetailContentBuilder::TryBuild(
        {.Catalog = _catalog, .Equip = _equip, .Shards = _shards, .Localization = _localization}, Data());
    // Before the popup is open there is no view to fill, so the content waits in the field for
    // OnOpened.
    if (IsOpen())
        Apply();
}

void WeaponSkinDetailPopupPresenter::OnOpened()
{
    ResolveServices();
    // Has to come before Apply, which takes a skin number and requests pictures from the loader.
    _sprites.Open();
    auto& view = View();
    Bind(view.CloseButton(), {this, &WeaponSkinDetailPopupPresenter::RequestClose});
    Bind(view.BackgroundButton(), {this, &WeaponSkinDetailPopupPresenter::RequestClose});
    Apply();
}

void WeaponSkinDetailPopupPresenter::OnClosed()
{
    _sprites.Close();
}

void WeaponSkinDetailPopupPresenter::RequestClose()
{
    Close(false);
}

void WeaponSkinDetailPopupPresenter::Apply()
{
    // Reached with data that yields no content, and also when the popup opens before any data was
    // set.
    if (!_content)
    {
        ClearView();
        if (IsOpen())
            Close(false);
        return;
    }
    // One number is shared by both pictures of this pass, and it is taken anew on each pass, so
    // pictures still loading for the skin before are outdated from here on.
    const auto skin = _sprites.NextSkin();
    const auto& content = *_content;
    const auto* localization = _localization;
    auto& view = View();
    // The slot is added only when both parts exist: the name Ember and the slot Sword give "Ember
    // Sword", the name alone gives "Ember", and an empty name gives an empty line even with a
    // slot.
    const auto slotLabel = !content.DisplayName.empty() && !content.SlotLabel.empty()
                               ? content.DisplayName + " " + content.SlotLabel
                               : content.DisplayName;
    view.SetNames(content.DisplayName, slotLabel);
    view.SetIconFrame(content.Rarity);
    view.SetRarity(content.Rarity, content.RarityLabel);
    // Shares the body popup's wording, so a change to that line shows in both popups.
    view.SetShardProgress(BodySkinDetailPopupPresenter::ShardProgressLine(localization, content));
    auto description = content.Description;
    if (description.empty() && localization)
        description = localization->Get(LocalizationKeys::UiSkinDetailDescriptionEmpty);
    view.SetDescription(std::move(description));
    // Zero means there is no bonus to show, so the section is hidden instead of reading as zero
    // percent. Without localization the row still shows its value beside an empty label.
    view.SetStatSectionVisible(content.EffectValue2 != 0);
    if (content.EffectValue2 != 0)
        view.SetStatRow(localization ? localization->Get(LocalizationKeys::UiSkinEffectDamage) : std::string(),
                        SkinEffectFormat::Percent(content.EffectValue2, localization));
    RequestSprite(IconSlot, content.IconAddress, skin);
    RequestSprite(PreviewSlot, content.PreviewAddress, skin);
}

// Empties the texts and the stat section through the same setters that Apply uses; the empty
// rarity label is what hides the rarity, not the Normal passed with it.
void WeaponSkinDetailPopupPresenter::ClearView()
{
    auto& view = View();
    view.SetNames({}, {});
    view.SetRarity(RewardRarity::Normal, {});
    view.SetShardProgress({});
    view.SetStatSectionVisible(false);
    view.SetDescription({});
    // A fresh number here too, so a picture requested for the earlier skin cannot land in the
    // emptied view.
    const auto skin = _sprites.NextSkin();
    RequestSprite(IconSlot, {}, skin);
    RequestSprite(PreviewSlot, {}, skin);
}

void WeaponSkinDetailPopupPresenter::RequestSprite(std::string_view slot, std::string address, std::int32_t skin)
{
    const bool icon = slot == IconSlot;
    auto& view = View();
    // The old picture goes before the new one is asked for, so the popup does not show another
    // skin's picture beside the new name while loading.
    if (icon)
        view.SetIconSprite(nullptr);
    else
        view.SetPreviewSprite(nullptr);
    // The flag is captured instead of the slot, so the callback holds no view of a string that
    // could be gone when the sprite arrives.
    _sprites.Request(slot, std::move(address), skin, {this, [this, icon](std::shared_ptr<Engine::Sprite> sprite) {
                                                          if (icon)
                                                              View().SetIconSprite(std::move(sprite));
                                                          else
                                                              View().SetPreviewSprite(std::move(sprite));
                                                      }});
}

} // namespace Quellmark::Ui
