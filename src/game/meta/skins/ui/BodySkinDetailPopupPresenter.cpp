/*
 * Fills and drives the detail popup of a body skin: names, rarity, shard progress, stats, skill
 * and a preview that can also show the paired weapon. OnSetData builds the content, and Apply
 * copies it to the view, at once if the popup is open and otherwise from OnOpened. Data has to be
 * set before opening, since Apply without content clears the view and closes the popup. Toggling
 * the weapon redraws the preview alone.
 */
#include "game/meta/skins/ui/BodySkinDetailPopupPresenter.h"

#include "engine/render/Sprite.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/meta/skins/ui/SkinEffectFormat.h"
#include "game/meta/skins/ui/SkinPreviewView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
// A namespace-scope object, so its constructor runs during static initialization without an
// explicit call.
const Tavrik::UiService::PresenterRegistrar<BodySkinDetailPopupPresenter> registrar;

// A key without text gives an empty string here, so the label stays blank and does not show the
// key.
std::string Localized(const ILocalizationService* localization, std::string_view key)
{
    return localization ? localization->TryGet(key).value_or("") : std::string();
}

// The skill's name in bold over its description; either alone when the other is empty.
std::string SkillText(const SkinSkillDisplay& skill)
{
    if (skill.Name.empty())
        return skill.Description;
    if (skill.Description.empty())
        return "<b>" + skill.Name + "</b>";
    return "<b>" + skill.Name + "</b>\n" + skill.Description;
}

} // namespace

void BodySkinDetailPopupPresenter::ResolveServices()
{
    // The lookup happens once, even if some services were absent; one bound later stays null for
    // this presenter.
    if (_resolved)
        return;
    _resolved = true;
    _catalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>().get();
    _equip = MainInstaller::ResolveOrNull<Contracts::ISkinEquipService>().get();
    _shards = MainInstaller::ResolveOrNull<Contracts::ISkinShardService>().get();
    _skills = MainInstaller::ResolveOrNull<Contracts::ISkinSkillEffectService>().get();
    _configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
}

SkinDetailContentBuilder::Services BodySkinDetailPopupPresenter::Services() const
{
    return {.Catalog = _catalog,
            .Equip = _equip,
            .Shards = _shards,
            .Skills = _skills,
            .Configs = _configs,
            .Localization = _localization};
}

// Colours only the held count, and only when it falls short: 3 of a needed 10 gets the shortage
// colour, 10 of 10 stays plain. Empty without progress to show or without texts.
std::string BodySkinDetailPopupPresenter::ShardProgressLine(const ILocalizationService* localization,
                                                            const SkinDetailContent& content)
{
    if (!content.HasShardProgress() || !localization)
        return {};
    auto count = std::to_string(content.ShardCount);
    if (content.ShardCount < content.UnlockShardCost)
        count = "<color=" + std::string(ShortageColor) + ">" + count + "</color>";
    return localization->Get(LocalizationKeys::UiSkinDetailShardProgress,
                             std::array{Engine::FormatArg(count), Engine::FormatArg(content.UnlockShardCost)});
}

void BodySkinDetailPopupPresenter::UpdateData(SkinDetailPopupData data)
{
    SetData(data);
}

void BodySkinDetailPopupPresenter::OnSetData()
{
    ResolveServices();
    // New data starts with the weapon hidden, whatever the previous skin showed.
    _showPairedWeapon = false;
    _content = SkinDetailContentBuilder::TryBuild(Services(), Data());
    // While closed the content just waits for OnOpened.
    if (IsOpen())
        Apply();
}

void BodySkinDetailPopupPresenter::OnOpened()
{
    ResolveServices();
    // Opened before Apply, which requests the skill icon through it.
    _sprites.Open();
    auto& view = View();
    Bind(view.CloseButton(), {this, &BodySkinDetailPopupPresenter::RequestClose});
    Bind(view.BackgroundButton(), {this, &BodySkinDetailPopupPresenter::RequestClose});
    Bind(view.WeaponToggleButton(), {this, &BodySkinDetailPopupPresenter::ToggleWeapon});
    Apply();
}

void BodySkinDetailPopupPresenter::OnClosed()
{
    _sprites.Close();
    // The content itself is kept, so OnOpened can apply it again without new data.
    _showPairedWeapon = false;
}

void BodySkinDetailPopupPresenter::RequestClose()
{
    Close(false);
}

void BodySkinDetailPopupPresenter::Apply()
{
    // The view is emptied before closing, so no earlier skin's details remain on it. The return
    // keeps the code below from reading missing content.
    if (!_content)
    {
        ClearView();
        if (IsOpen())
            Close(false);
        return;
    }
    // Taken once per pass and handed to whichever icon request follows.
    const auto skin = _sprites.NextSkin();
    const auto& content = *_content;
    auto& view = View();
    view.SetNames(content.DisplayName, content.DisplayName);
    view.SetRarity(content.Rarity, content.RarityLabel);
    view.SetShardProgress(ShardProgressLine(_localization, content));

    // One non-zero value is enough to show the section, and both rows are then filled: with values
    // 0 and 5 the first row is still written.
    view.SetStatSectionVisible(content.EffectValue1 != 0 || content.EffectValue2 != 0);
    if (content.EffectValue1 != 0 || content.EffectValue2 != 0)
    {
        view.SetStatRow(0, Localized(_localization, LocalizationKeys::UiSkinEffectBunkerHp),
                        SkinEffectFormat::Flat(content.EffectValue1, _localization));
        view.SetStatRow(1, Localized(_localization, LocalizationKeys::UiSkinEffectDamage),
                        SkinEffectFormat::Percent(content.EffectValue2, _localization));
    }

    view.SetSkillSectionVisible(content.HasSkill());
    if (content.HasSkill())
    {
        const auto level = _localization ? _localization->Get(LocalizationKeys::UiSkinSkillLevelFormat,
                                                              std::array{Engine::FormatArg(content.Skill.Level)})
                                         : std::string();
        view.SetSkill(level, SkillText(content.Skill));
        RequestSkillIcon(content.Skill.IconAddress, skin);
    }
    else
        RequestSkillIcon({}, skin);

    ApplyPreview();
    view.SetSkinIcon(content.IconAddress, content.Rarity);
}

void BodySkinDetailPopupPresenter::ApplyPreview()
{
    if (!_content)
        return;
    auto& view = View();
    const auto paired = _content->PairedWeaponSkinId;
    view.SetWeaponToggleVisible(paired > 0);
    // Drops a leftover toggle, since without a pair there is no weapon to show.
    if (paired <= 0)
        _showPairedWeapon = false;
    auto preview = view.Preview();
    if (!preview)
        return;
    preview->ShowBody(_content->Definition.get());
    preview->SetWeaponVisible(_showPairedWeapon);
    if (_showPairedWeapon)
        preview->ShowWeapon(paired);
}

void BodySkinDetailPopupPresenter::ToggleWeapon()
{
    // Ignores presses without a paired weapon, so the flag cannot become true for such a skin.
    if (!_content || _content->PairedWeaponSkinId <= 0)
        return;
    _showPairedWeapon = !_showPairedWeapon;
    ApplyPreview();
}

void BodySkinDetailPopupPresenter::ClearView()
{
    auto& view = View();
    view.SetNames({}, {});
    view.SetRarity(RewardRarity::Normal, {});
    view.SetShardProgress({});
    view.SetStatSectionVisible(false);
    view.SetSkillSectionVisible(false);
    view.SetWeaponToggleVisible(false);
    if (auto preview = view.Preview())
        preview->SetWeaponVisible(false);
    RequestSkillIcon({}, _sprites.NextSkin());
    view.SetSkinIcon({}, RewardRarity::Normal);
}

void BodySkinDetailPopupPresenter::RequestSkillIcon(std::string address, std::int32_t skin)
{
    // The old icon is removed at once, so it is not shown for the new skill while the requested
    // sprite is on its way.
    View().SetSkillSprite(nullptr);
    _sprites.Request(SkillIconSlot, std::move(address), skin, {this, [this](std::shared_ptr<Engine::Sprite> sprite) {
                                                                   View().SetSkillSprite(std::move(sprite));
                                                               }});
}

} // namespace Quellmark::Ui
