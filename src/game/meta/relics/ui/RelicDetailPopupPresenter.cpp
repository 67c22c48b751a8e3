/*
 * Fills the relic popup from the relic service and the config rows, and answers its buttons. New
 * data and a granted upgrade both go through the same full refresh, so the view never has to be
 * patched piece by piece. The icon comes later, from a coroutine, and a request counter tells
 * whether its answer is still wanted. The data may arrive before the popup opens, so each way in
 * looks the services up first.
 */
#include "game/meta/relics/ui/RelicDetailPopupPresenter.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IRelicService.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/TextTokens.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Nothing refers to this object: its construction at program start is what registers the
// presenter.
const Tavrik::UiService::PresenterRegistrar<RelicDetailPopupPresenter> registrar;

// Keeps at most one decimal and drops a zero one: 12.5 becomes "12.5%" and 12 becomes "12%" when
// percent is set.
std::string Amount(float value, bool percent)
{
    auto text = Engine::FormatValue(value, "0.#");
    return percent ? text + "%" : text;
}

} // namespace

std::string RelicDetailPopupPresenter::BuildEffectText(std::string description, const RelicConfig& row,
                                                       std::int32_t level)
{
    // A relic not owned shows what its first level gives.
    const float value = level >= 1 ? RelicValueAtLevel(row, level) : row.BaseValue;
    // For a percent relic at level 0 with a base of 10 and a gain of 2.5, {1} becomes "10%" and
    // {2} a gold "2.5%".
    TextTokens::Fill(description, "{1}", Amount(value, row.IsPercent));
    TextTokens::Fill(description, "{2}", "<color=#FFD700>" + Amount(row.PerLevelValue, row.IsPercent) + "</color>");
    // The cap is written as a bare whole number, even for a percent relic.
    TextTokens::Fill(description, "{3}", std::to_string(row.EffectCap));
    return description;
}

void RelicDetailPopupPresenter::ResolveServices()
{
    // _configs stands for all three pointers, so they are looked up once and then kept.
    if (_configs)
        return;
    _relics = MainInstaller::Resolve<Contracts::IRelicService>().get();
    _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
}

void RelicDetailPopupPresenter::OnSetData()
{
    ResolveServices();
    RefreshView();
}

// The buttons end with the close.
void RelicDetailPopupPresenter::OnOpened()
{
    ResolveServices();
    // Each close drops the sprite scope, so a popup opened again needs a new one.
    EnsureSpriteScope();
    Bind(View().CloseButton(), {this, &RelicDetailPopupPresenter::CloseClicked});
    Bind(View().BackgroundButton(), {this, &RelicDetailPopupPresenter::CloseClicked});
    Bind(View().UpgradeButton(), {this, &RelicDetailPopupPresenter::UpgradeClicked});
    View().Show();
}

void RelicDetailPopupPresenter::EnsureSpriteScope()
{
    if (_sprites)
        return;
    // Both the lookup and the pointer it yields may be empty. The popup then works without an
    // icon.
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
        _sprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());
}

void RelicDetailPopupPresenter::OnClosed()
{
    View().Hide();
    // Makes a load that is still running out of date: one started as request 4 finds the counter
    // at 5 and drops its sprite.
    ++_iconRequest;
    if (_sprites)
    {
        // Disposed by hand, because a running load holds its own share of the scope and a reset
        // alone would not end it.
        _sprites->Dispose();
        _sprites.reset();
    }
}

void RelicDetailPopupPresenter::CloseClicked()
{
    Close();
}

void RelicDetailPopupPresenter::UpgradeClicked()
{
    ResolveServices();
    if (!_relics->TryUpgrade(Data().RelicId))
        return;
    RefreshView();
    View().PlayEnhanceSuccessEffect();
}

void RelicDetailPopupPresenter::RefreshView()
{
    const auto relicId = Data().RelicId;
    std::optional<RelicConfig> row;
    try
    {
        // A missing row may show as an empty result or as a KeyNotFoundError; both leave row empty
        // and end in the close below.
        row = _configs->TryGetConfig<RelicConfig>(relicId);
    }
    catch (const Engine::KeyNotFoundError&)
    {}
    if (!row)
    {
        Close();
        return;
    }
    const auto level = _relics->GetRelicLevel(relicId);
    const bool maxed = level > MaxLevel - 1;
    // Both stay 0 at the top level or when the step has no row; the view draws a required count of
    // 0 as an empty bar.
    std::int32_t required = 0;
    std::int32_t gold = 0;
    if (!maxed)
        if (const auto step = _relics->GetUpgradeConfig(level))
        {
            required = step->RequiredCopies;
            gold = step->GoldCost;
        }
    const bool owned = level >= 1;
    auto& view = View();
    view.SetNumberCulture(_localization->NumberFormat());
    // A row without a name key is shown by its number, such as "#7".
    const auto name = row->NameKey.empty() ? "#" + std::to_string(relicId) : _localization->Get(row->NameKey);
    view.SetRelicInfo(name, level, _relics->GetRelicCopies(relicId), required,
                      BuildEffectText(_localization->Get(row->DescriptionKey), *row, level), maxed);
    // The overlay covers the button of a relic not owned, so it keeps its full colour there.
    view.SetUpgradeState(owned ? _relics->CanUpgrade(relicId) : true, gold, maxed);
    view.SetOwnedState(owned);
    // This is the leaf that RelicService writes when gold or copies change, so the dot on the
    // button follows it without a refresh of the popup.
    view.SetUpgradeRedDotPath(owned && !maxed ? Contracts::RedDotPaths::RelicTabLeaf(relicId) : std::string());

    // Blanked first, so that the last relic's picture does not stand under the new name while the
    // icon loads.
    view.SetIcon(nullptr);
    view.SetMaterialIcon(nullptr);
    // Counted up even when there is no address, or a load begun for an earlier relic could still
    // put its icon here.
    const auto request = ++_iconRequest;
    if (row->IconAddress.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
    }
    else
    {
        EnsureSpriteScope();
        if (_sprites)
            (void)LoadIconAsync(row->IconAddress, request);
    }
    if (owned)
        _relics->MarkRelicAsViewed(relicId);
}

// The address is taken by value because the coroutine can outlive the row that the caller read it
// from.
Engine::Task<> RelicDetailPopupPresenter::LoadIconAsync(std::string address, std::uint32_t request)
{
    // Holds a share of the scope across the wait, since OnClosed may reset the member in the
    // meantime.
    auto sprites = _sprites;
    auto sprite = co_await sprites->LoadOrReplaceAsync(std::string(IconSlotKey), std::move(address));
    // A later relic, or the close, has asked for the icon since.
    if (request != _iconRequest || IsDoomed() || !sprite)
        co_return;
    View().SetIcon(sprite);
    // An upgrade is paid with copies of the relic itself, so the same picture serves as its
    // material.
    View().SetMaterialIcon(sprite);
}

} // namespace Quellmark::Ui
