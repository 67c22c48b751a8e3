/*
 * Shows one reward or currency as an icon with a name, amount, rarity frame and badges, and
 * reports taps by kind. The public setters look up a config row and pass a Display to
 * ApplyDisplay, which resets the previous state, writes the labels and starts the icon load; the
 * setter then records its own id and rarity. That id later selects the event a tap raises. A
 * generation number, raised by each ApplyDisplay, lets the asynchronous loads notice that the icon
 * has moved on to other data.
 */
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/RewardRarityExtensions.h"

#include <algorithm>
#include <map>

namespace Quellmark {

using Tavrik::DataExtensions::IConfigsProvider;
using Tavrik::Services::MainInstaller;

namespace {

const Engine::TemplateClassRegistrar<CurrencyIconView> registrar{"CurrencyIconView"};

// The descriptor rows by kind, shared by every icon. Made again only when the config store is
// replaced or updated, so that an icon never shows a row that no longer exists.
struct DescriptorCache
{
    std::weak_ptr<const IConfigsProvider> Provider;
    std::uint64_t Version = 0;
    bool Built = false;
    std::map<StageRewardType, CurrencyDescriptorConfig> ByType;
};

// A function-local static, so the cache is made at first use and then lives on between screens;
// DescriptorsByType decides whether its content is still valid.
DescriptorCache& SharedDescriptors()
{
    static DescriptorCache cache;
    return cache;
}

const std::map<StageRewardType, CurrencyDescriptorConfig>& DescriptorsByType()
{
    auto& cache = SharedDescriptors();
    // A game without a config store is broken; this fails loudly rather than show blank icons.
    auto provider = MainInstaller::Resolve<IConfigsProvider>();
    // All three must hold. The cache holds the provider weakly, so it does not keep a replaced
    // store alive; once that store is gone, lock() gives null, which does not match the newly
    // resolved one. A version change on the same store also forces a rebuild.
    if (cache.Built && cache.Provider.lock() == provider && cache.Version == provider->Version())
        return cache.ByType;
    cache.ByType.clear();
    try
    {
        // A later row of the same kind replaces an earlier one.
        for (auto& row : provider->GetConfigsList<CurrencyDescriptorConfig>())
            cache.ByType[row.Type] = std::move(row);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // Without the descriptor table no kind has a row.
    }
    // Stamped after the rows are in. If another kind of exception leaves the loop, the old stamp
    // stays and the next call sees the mismatch and tries again.
    cache.Provider = provider;
    cache.Version = provider->Version();
    cache.Built = true;
    return cache.ByType;
}

// A missing config store and a KeyNotFoundError both become an empty optional, so the setters can
// still show the id with blank or default fields instead of failing. This is milder than
// DescriptorsByType, which requires the store.
template <typename T>
std::optional<T> TryGetRow(std::int32_t id)
{
    auto provider = MainInstaller::ResolveOrNull<IConfigsProvider>();
    if (!provider)
        return std::nullopt;
    try
    {
        return provider->TryGetConfig<T>(id);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

// A row's name in the player's language: its key's text, or its plain name when it has no key.
std::string LocalizedName(const std::string& nameKey, const std::string& name)
{
    if (nameKey.empty())
        return name;
    // Without a localization service the plain name is used even though the row has a key.
    auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    return localization ? localization->Get(nameKey) : name;
}

std::string DisplayNameOf(const CurrencyDescriptorConfig& row)
{
    return LocalizedName(row.DisplayNameKey, row.DisplayName);
}

Contracts::SkinDefinitionRef FindSkin(std::int32_t skinId)
{
    auto catalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>();
    if (!catalog)
        return nullptr;
    // Bodies are searched before weapons, so an id found in both catalogs resolves to the body.
    if (auto body = catalog->GetBody(skinId))
        return body;
    return catalog->GetWeapon(skinId);
}

// A task that has nothing to wait for, stored in _iconLoadTask when no icon load is needed.
Engine::Task<> Completed()
{
    co_return;
}

} // namespace

void CurrencyIconView::DescribeReferences(Engine::ReferenceList<CurrencyIconView>& list)
{
    list.Optional("iconImage", &CurrencyIconView::_iconImage);
    list.Optional("nameText", &CurrencyIconView::_nameText);
    list.Optional("amountText", &CurrencyIconView::_amountText);
    list.Optional("button", &CurrencyIconView::_button);
    list.Optional("rarityFrameImage", &CurrencyIconView::_rarityFrameImage);
    list.Optional("newBadge", &CurrencyIconView::_newBadge);
    list.Optional("sourceBadgeIcon", &CurrencyIconView::_sourceBadgeIcon);
    list.Optional("rarityFrameSprites", &CurrencyIconView::_rarityFrameSprites);
    list.Optional("appearCanvasGroup", &CurrencyIconView::_appearCanvasGroup);
}

// Data may arrive before Awake. ApplyDisplay has then already raised the generation above 0, and
// the badge and load task it led to must not be reset here.
void CurrencyIconView::Awake()
{
    // The icon's root group fades it in unless the template names another.
    if (!_appearCanvasGroup)
        _appearCanvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
    ReadTemplate();
    // Nothing shown yet: no badge and no load under way.
    if (_iconLoadGeneration == 0)
    {
        if (_newBadge)
            _newBadge->SetActive(false);
        _iconLoadTask = Completed();
    }
}

void CurrencyIconView::ReadTemplate()
{
    // Lists fill their icons before the screen first shows them, so this also runs at the first setter.
    if (_templateRead)
        return;
    // The active flags may be read as the template's wish only once, because ApplyDisplay and the
    // SetShow methods change those same flags afterwards. A second read would take a label hidden
    // for one item as hidden for good.
    _templateRead = true;
    // A template shows the name or the amount by leaving its label active.
    _showName = _nameText && _nameText->Owner().IsActiveSelf();
    // Without an amount label this stays true, unlike _showName, but ShowAmount returns before
    // using it.
    _showAmount = !_amountText || _amountText->Owner().IsActiveSelf();
    if (_rarityFrameSprites)
        _frameTable = SampleSprites::Take(_rarityFrameSprites);
}

void CurrencyIconView::OnEnable()
{
    // Subscribed only while shown, so that a copy of a hidden template carries no tap of the original.
    if (_button)
        _button->AddListener({this, &CurrencyIconView::OnButtonClicked});
    // Kept in a member so that OnDisable stops observing the same service that was observed here,
    // even if the installer would by then resolve another.
    _localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (_localization)
        _localization->CurrentLanguage().Observe({this, &CurrencyIconView::OnLanguageChanged});
}

void CurrencyIconView::OnDisable()
{
    if (_button)
        _button->RemoveListener({this, &CurrencyIconView::OnButtonClicked});
    if (_localization)
        _localization->CurrentLanguage().StopObserving({this, &CurrencyIconView::OnLanguageChanged});
    _localization.reset();
}

// The amount's thousands are grouped as the new language groups them.
void CurrencyIconView::OnLanguageChanged(const Language&, const Language&)
{
    // An icon whose amount was never written has nothing to format again.
    if (_amountWritten)
        ShowAmount(_currentAmount);
}

// Stops the animations tied to this icon, disposes its sprite scope and drops the listeners. A new
// click event needs its own Clear here and its own branch in OnButtonClicked.
void CurrencyIconView::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    Clicked.Clear();
    UnitClicked.Clear();
    RelicClicked.Clear();
    SkillClicked.Clear();
    ArkModuleClicked.Clear();
    RandomBoxClicked.Clear();
    SkinClicked.Clear();
}

// Returns a copy, because a rebuild of the shared cache clears the map and would leave a reference
// into it dangling.
std::optional<CurrencyDescriptorConfig> CurrencyIconView::TryGetDescriptor(StageRewardType type)
{
    const auto& rows = DescriptorsByType();
    const auto found = rows.find(type);
    if (found == rows.end())
        return std::nullopt;
    return found->second;
}

std::optional<RandomBoxConfig> CurrencyIconView::TryGetRandomBox(std::int32_t boxId)
{
    return TryGetRow<RandomBoxConfig>(boxId);
}

float CurrencyIconView::ScaleOf(StageRewardType type)
{
    const auto row = TryGetDescriptor(type);
    // A missing row or a scale of 0 or less gives 1, so an unset scale does not shrink the icon to
    // nothing; a scale of 0.8 is used as it is.
    return row && row->IconScale > 0 ? row->IconScale : 1.0f;
}

// A kind without a descriptor still displays: the name falls back to the enum's name in
// ApplyDisplay, the empty address leaves the picture disabled, and the rarity is Normal.
void CurrencyIconView::SetData(StageRewardType type, std::int32_t amount)
{
    const auto row = TryGetDescriptor(type);
    ApplyDisplay({type, amount, row ? DisplayNameOf(*row) : std::string(), row ? row->IconAddressable : std::string(),
                  true, row && row->IconScale > 0 ? row->IconScale : 1.0f});
    SetRarity(row ? row->Rarity : RewardRarity::Normal);
}

void CurrencyIconView::SetUnitData(std::int32_t unitConfigId, std::string iconAddressOverride, std::int32_t amount)
{
    // An id below 1 returns before anything changes, so the icon keeps showing what it had. The
    // other setters that take an id do the same.
    if (unitConfigId < 1)
        return;
    // The address does not depend on the config row: without an override, unit 7 gives the prefix
    // followed by "7", even when no row for 7 exists.
    std::string address = !iconAddressOverride.empty()
                              ? std::move(iconAddressOverride)
                              : std::string(UnitIconAddressPrefix) + std::to_string(unitConfigId);
    const auto row = TryGetRow<UnitConfig>(unitConfigId);
    // The name is stored in _currentDisplayName, but ApplyName is false, so the label stays
    // hidden. A negative amount is raised to 0.
    ApplyDisplay({StageRewardType::None, std::max(0, amount),
                  row ? LocalizedName(row->NameKey, row->Name) : std::string(), std::move(address), false, 1});
    // Must follow ApplyDisplay, which sets all the kind ids to 0; set earlier, the id would be
    // lost and a tap would raise the plain Clicked event. The same order holds in the other
    // setters.
    _currentUnitConfigId = unitConfigId;
    SetRarity(RewardRarity::Legendary);
}

// Skills have no descriptor of their own here, so their scale comes from the row of
// StageRewardType::None. For the frame, id 1205 gives 1205 % 100 = 5 as the grade.
void CurrencyIconView::SetSkillData(std::int32_t skillConfigId, std::int32_t amount)
{
    if (skillConfigId < 1)
        return;
    const auto row = TryGetRow<SkillConfig>(skillConfigId);
    ApplyDisplay({StageRewardType::None, amount, row ? LocalizedName(row->NameKey, row->Name) : std::string(),
                  row ? row->IconAddressable : std::string(), false, ScaleOf(StageRewardType::None)});
    _currentSkillConfigId = skillConfigId;
    // The grade is the id's last two digits; one past the known grades still gets a frame.
    SetRarity(RewardRarityExtensions::FromSkillGrade(skillConfigId % 100));
}

void CurrencyIconView::SetRelicData(std::int32_t relicConfigId, std::int32_t amount)
{
    if (relicConfigId < 1)
        return;
    const auto row = TryGetRow<RelicConfig>(relicConfigId);
    ApplyDisplay({StageRewardType::None,
                  amount,
                  {},
                  row ? row->IconAddress : std::string(),
                  false,
                  ScaleOf(StageRewardType::None)});
    _currentRelicId = relicConfigId;
    SetRarity(RewardRarity::Legendary);
}

void CurrencyIconView::SetArkModuleData(std::int32_t arkModuleId, std::string iconAddressOverride)
{
    if (arkModuleId < 1)
        return;
    std::string address = std::move(iconAddressOverride);
    // The table is read only when the caller gave no address. If there is no row either, the
    // address stays empty and the picture is left disabled.
    if (address.empty())
        if (const auto row = TryGetRow<ArkModuleConfig>(arkModuleId))
            address = row->IconAddressable;
    // Modules carry no amount: the 0 passed here leaves the amount text blank unless zero amounts
    // are to be shown.
    ApplyDisplay({StageRewardType::None, 0, {}, std::move(address), false, ScaleOf(StageRewardType::None)});
    _currentArkModuleId = arkModuleId;
    SetRarity(RewardRarity::Legendary);
}

void CurrencyIconView::SetRandomBoxData(std::int32_t boxId, std::int32_t amount)
{
    if (boxId < 1)
        return;
    const auto box = TryGetRandomBox(boxId);
    ApplyDisplay({StageRewardType::None,
                  amount,
                  {},
                  box ? box->IconAddressable : std::string(),
                  false,
                  ScaleOf(StageRewardType::None)});
    _currentRandomBoxId = boxId;
    SetRarity(box ? box->Rarity : RewardRarity::Normal);
}

void CurrencyIconView::SetSkinData(std::int32_t skinId, std::int32_t amount)
{
    if (skinId < 1)
        return;
    // A skin that is not found still records its id below, so a tap reports it although no picture
    // is loaded.
    const auto skin = FindSkin(skinId);
    ApplyDisplay({StageRewardType::None,
                  amount,
                  {},
                  skin ? skin->IconAddress() : std::string(),
                  false,
                  ScaleOf(StageRewardType::None)});
    _currentSkinId = skinId;
    SetRarity(skin ? RewardRarityExtensions::FromSkinRarity(skin->Rarity()) : RewardRarity::Normal);
}

void CurrencyIconView::SetCustomData(std::string iconAddressable, std::string displayName, std::int32_t amount)
{
    // No id is recorded, so a tap raises Clicked with StageRewardType::None, which
    // CurrencyDetailBinder ignores. The name label is allowed here, as it is for plain currencies.
    ApplyDisplay({StageRewardType::None, amount, std::move(displayName), std::move(iconAddressable), true, 1});
    SetRarity(RewardRarity::Normal);
}

void CurrencyIconView::SetData(const RewardItem& item)
{
    // The first id of 1 or more wins, in the same order that OnButtonClicked uses. An item with
    // RandomBoxId 5 and SkinId 3 is shown as box 5, and its tap raises RandomBoxClicked with 5.
    if (item.RandomBoxId >= 1)
        SetRandomBoxData(item.RandomBoxId, item.Amount);
    else if (item.SkinId >= 1)
        SetSkinData(item.SkinId, item.Amount);
    else if (item.ArkModuleId >= 1)
        SetArkModuleData(item.ArkModuleId, item.CustomIconAddressable);
    else if (item.UnitConfigId >= 1)
        SetUnitData(item.UnitConfigId);
    else if (item.RelicId >= 1)
    {
        // The item names its own icon and rarity; the relic table is not read.
        ApplyDisplay({StageRewardType::None, item.Amount, {}, item.CustomIconAddressable, false, 1});
        _currentRelicId = item.RelicId;
        SetRarity(item.Rarity);
    }
    else if (item.SkillConfigId >= 1)
        SetSkillData(item.SkillConfigId, item.Amount);
    else if (item.Type == StageRewardType::None && !item.CustomIconAddressable.empty())
    {
        ApplyDisplay({StageRewardType::None, item.Amount, {}, item.CustomIconAddressable, false, 1});
        SetRarity(item.Rarity);
    }
    else
        SetData(item.Type, item.Amount);
    // The other setters leave this badge alone, so it keeps its state until the next RewardItem is
    // shown.
    if (_newBadge)
        _newBadge->SetActive(item.IsNew);
    // Has to come after the display is applied: ApplyDisplay hides the source badge, clears its
    // box id and raises the generation that the badge load is checked against.
    ApplySourceBadge(item.SourceBoxId);
}

void CurrencyIconView::ApplyDisplay(Display display)
{
    // Must run before the labels are switched below, or their new state would be read as the
    // template's.
    ReadTemplate();
    _currentType = display.Type;
    _currentAmount = display.Amount;
    _currentUnitConfigId = 0;
    _currentRelicId = 0;
    _currentSkillConfigId = 0;
    _currentArkModuleId = 0;
    _currentRandomBoxId = 0;
    _currentSkinId = 0;
    _currentSourceBoxId = 0;
    if (_sourceBadgeIcon)
        _sourceBadgeIcon->Owner().SetActive(false);
    // Makes loads already under way stale. If one started at generation 4 finishes after this line
    // has made it 5, its sprite is dropped.
    const std::int32_t generation = ++_iconLoadGeneration;
    // Copied before the name is moved into the label further down.
    _currentDisplayName = display.DisplayName;

    if (_nameText)
    {
        const bool visible = display.ApplyName && _showName;
        _nameText->Owner().SetActive(visible);
        if (visible)
            _nameText->SetText(!display.DisplayName.empty() ? std::move(display.DisplayName)
                                                            : Engine::EnumToString(display.Type));
    }
    ShowAmount(display.Amount);

    if (_iconImage)
    {
        // The old picture goes at once, so that it is not seen beside the new name and amount
        // while the next one loads, or for good if that load brings no sprite.
        _iconImage->SetSprite(nullptr);
        _iconImage->SetEnabled(false);
        const float scale = display.IconScale > 0 ? display.IconScale : 1.0f;
        _iconImage->Owner().Transform().SetLocalScale({scale, scale});
    }
    // With no picture to load, the slot's previous sprite is released here; otherwise the load
    // replaces it in the same slot.
    if (display.IconAddress.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
        _iconLoadTask = Completed();
        return;
    }
    _iconLoadTask = LoadIconAsync(generation, std::move(display.IconAddress));
}

void CurrencyIconView::ShowAmount(std::int32_t amount)
{
    if (!_amountText)
        return;
    _amountText->Owner().SetActive(_showAmount);
    _amountWritten = true;
    // An amount of 0 or less is written as empty text unless zero amounts are to be shown; the
    // label itself stays active.
    if (_showAmount)
        _amountText->SetText(amount > 0 || _showZeroAmount ? Engine::Format(AmountFormat, amount) : std::string());
}

void CurrencyIconView::SetShowName(bool show)
{
    // Reading the template first keeps the caller's choice: a first read after it would overwrite
    // _showName. SetShowAmount does this for the same reason.
    ReadTemplate();
    _showName = show;
    if (_nameText)
        _nameText->Owner().SetActive(show);
}

void CurrencyIconView::SetShowAmount(bool show)
{
    ReadTemplate();
    _showAmount = show;
    if (_amountText)
        _amountText->Owner().SetActive(show);
}

void CurrencyIconView::SetRarity(RewardRarity rarity)
{
    ReadTemplate();
    if (!_rarityFrameImage || _frameTable.empty())
        return;
    // Rarity is used directly as an index into the frame table, so the order of the template's
    // sprites must follow the enum's values. With four sprites, index 4 or a negative one finds
    // none and the frame is hidden.
    const auto index = static_cast<std::int64_t>(rarity);
    std::shared_ptr<Engine::Sprite> sprite;
    if (index >= 0 && index < static_cast<std::int64_t>(_frameTable.size()))
        sprite = _frameTable[static_cast<std::size_t>(index)];
    // A hidden frame keeps its last sprite.
    _rarityFrameImage->SetEnabled(sprite != nullptr);
    if (sprite)
        _rarityFrameImage->SetSprite(std::move(sprite));
}

// Adds a skin to what is already shown, without changing the picture. Call it after a setter,
// since ApplyDisplay clears it. The tap then goes to the skin unless a random box is shown.
void CurrencyIconView::SetSkinClickTarget(std::int32_t skinId)
{
    if (skinId > 0)
        _currentSkinId = skinId;
}

// Also to be called after a setter. Skills are tested last among the ids on a tap, so this target
// counts only when no other kind's id is set.
void CurrencyIconView::SetSkillClickTarget(std::int32_t skillConfigId)
{
    if (skillConfigId > 0)
        _currentSkillConfigId = skillConfigId;
}

void CurrencyIconView::ApplySourceBadge(std::int32_t sourceBoxId)
{
    _currentSourceBoxId = sourceBoxId < 0 ? 0 : sourceBoxId;
    if (!_sourceBadgeIcon)
        return;
    // A box without a row or without an icon address falls through to the hiding below, the same
    // as no box at all.
    if (_currentSourceBoxId > 0)
        if (const auto box = TryGetRandomBox(_currentSourceBoxId); box && !box->IconAddressable.empty())
        {
            // Not awaited. It takes the current generation rather than a new one, so the badge
            // does not make the main icon's load stale, while the next ApplyDisplay makes both
            // stale.
            LoadSourceBadgeAsync(_iconLoadGeneration, box->IconAddressable);
            return;
        }
    _sourceBadgeIcon->Owner().SetActive(false);
    if (_sprites)
        _sprites->ReleaseSlot(SourceBadgeSlotKey);
}

Engine::Task<> CurrencyIconView::LoadIconAsync(std::int32_t generation, std::string address)
{
    auto sprites = ViewSprites::EnsureScope(_sprites);
    // Without a scope nothing is loaded, and the image stays disabled as ApplyDisplay left it.
    if (!sprites)
        co_return;
    // Taken before the wait, because the icon may be destroyed while the load is under way.
    auto life = Lifetime().Watch();
    // The icon's end cancels the load; its task then ends as cancelled.
    auto sprite = co_await sprites->LoadOrReplaceAsync(std::string(IconSlotKey), std::move(address), DestroyToken());
    // The lifetime is tested first, so that the members after it are not read on a destroyed icon.
    // The generation test then drops a sprite meant for earlier data.
    if (life.expired() || !sprite || !_iconImage || generation != _iconLoadGeneration)
        co_return;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(true);
}

// Follows the same steps as LoadIconAsync in a slot of its own, so loading or releasing a badge
// leaves the icon's sprite alone. The badge object is activated only once its sprite is set, so no
// empty badge appears.
Engine::Task<> CurrencyIconView::LoadSourceBadgeAsync(std::int32_t generation, std::string address)
{
    auto sprites = ViewSprites::EnsureScope(_sprites);
    if (!sprites)
        co_return;
    auto life = Lifetime().Watch();
    auto sprite = co_await ViewSprites::LoadSlotAsync(sprites, std::string(SourceBadgeSlotKey), std::move(address),
                                                      DestroyToken());
    if (life.expired() || !sprite || !_sourceBadgeIcon || generation != _iconLoadGeneration)
        co_return;
    _sourceBadgeIcon->SetSprite(std::move(sprite));
    _sourceBadgeIcon->Owner().SetActive(true);
}

void CurrencyIconView::OnButtonClicked()
{
    // The most specific kind shown decides; a kind nobody listens to does nothing.
    if (_currentRandomBoxId >= 1)
        RandomBoxClicked.Invoke(_currentRandomBoxId);
    else if (_currentSkinId >= 1)
        SkinClicked.Invoke(_currentSkinId);
    else if (_currentArkModuleId >= 1)
        ArkModuleClicked.Invoke(_currentArkModuleId);
    else if (_currentUnitConfigId >= 1)
        UnitClicked.Invoke(_currentUnitConfigId);
    else if (_currentRelicId >= 1)
        RelicClicked.Invoke(_currentRelicId);
    else if (_currentSkillConfigId >= 1)
        SkillClicked.Invoke(_currentSkillConfigId);
    else
        Clicked.Invoke(_currentType);
}

Engine::Task<> CurrencyIconView::PlayAmountCountUpAsync(std::int32_t targetAmount, float duration,
                                                        Engine::OwnerRef owner)
{
    // The target becomes the current amount before the count starts, so a language change
    // meanwhile formats the target, and a later count starts from it: after a count to 250, one to
    // 300 runs from 250, even if the first was not finished.
    const std::int32_t from = _currentAmount;
    _currentAmount = targetAmount;
    co_await UiAnimationUtility::IntCountAsync(_amountText, from, targetAmount, duration, std::move(owner),
                                               std::string(AmountFormat));
}

void CurrencyIconView::RebuildTextMeshes()
{
    if (_amountText)
        (void)_amountText->Layout();
    if (_nameText)
        (void)_nameText->Layout();
}

} // namespace Quellmark
