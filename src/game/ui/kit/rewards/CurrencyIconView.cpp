#include "game/ui/kit/rewards/CurrencyIconView.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <unordered_map>

namespace Quellmark {

using Tavrik::Services::MainInstaller;

void CurrencyIconView::DescribeReferences(Engine::ReferenceList<CurrencyIconView>& list)
{
    list.Optional("iconImage", &CurrencyIconView::_iconImage);
    list.Optional("amountText", &CurrencyIconView::_amountText);
    list.Optional("appearCanvasGroup", &CurrencyIconView::_appearCanvasGroup);
}

void CurrencyIconView::Awake()
{
    // The icon's root group fades it in unless the template names another.
    if (!_appearCanvasGroup)
        _appearCanvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
}

void CurrencyIconView::SetData(StageRewardType type, std::int32_t amount)
{
    _currentType = type;
    _currentAmount = amount;
    _currentSourceBoxId = 0;
    ShowAmount(amount);
    // Hidden until its sprite arrives, so that no empty frame shows.
    if (_iconImage)
        _iconImage->SetEnabled(false);
    LoadIconAsync(++_iconLoadGeneration, type);
}

void CurrencyIconView::SetData(const RewardItem& reward)
{
    SetData(reward.Type, reward.Amount);
    _currentSourceBoxId = reward.SourceBoxId;
}

void CurrencyIconView::ShowAmount(std::int32_t amount)
{
    if (_amountText)
        _amountText->SetText(Engine::Format(AmountFormat, amount));
}

Engine::Task<> CurrencyIconView::PlayAmountCountUpAsync(std::int32_t amount, float duration, Engine::OwnerRef owner)
{
    const std::int32_t from = _currentAmount;
    _currentAmount = amount;
    co_await UiAnimationUtility::IntCountAsync(_amountText, from, amount, duration, std::move(owner),
                                               std::string(AmountFormat));
}

std::optional<CurrencyDescriptorConfig> CurrencyIconView::TryGetDescriptor(StageRewardType type)
{
    struct Cache
    {
        std::weak_ptr<Tavrik::DataExtensions::IConfigsProvider> Provider;
        std::unordered_map<std::int32_t, CurrencyDescriptorConfig> Rows;
    };
    static Cache cache;
    const auto configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    // Read once per provider, so that a new start of the game reads its own tables; a later row of a kind
    // replaces an earlier one.
    if (cache.Provider.lock() != configs)
    {
        cache.Rows.clear();
        cache.Provider = configs;
        try
        {
            for (const auto& row : configs->GetConfigsList<CurrencyDescriptorConfig>())
                cache.Rows[static_cast<std::int32_t>(row.Type)] = row;
        }
        catch (const Engine::KeyNotFoundError&)
        {
            // Without the descriptor table no kind has a row.
        }
    }
    const auto found = cache.Rows.find(static_cast<std::int32_t>(type));
    if (found == cache.Rows.end())
        return std::nullopt;
    return found->second;
}

Engine::Task<> CurrencyIconView::LoadIconAsync(std::int32_t generation, StageRewardType type)
{
    auto configs = MainInstaller::TryResolve<Tavrik::DataExtensions::IConfigsProvider>();
    if (!_iconImage || !configs || !*configs)
        co_return;
    std::string address;
    try
    {
        for (const auto& row : (*configs)->GetConfigsList<CurrencyDescriptorConfig>())
            if (row.Type == type)
            {
                address = row.IconAddressable;
                break;
            }
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // Without the descriptor table no kind has an icon.
    }
    if (!_sprites)
        if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
            _sprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    auto sprite = co_await sprites->LoadOrReplaceAsync(std::string(IconSlotKey), address);
    if (!IsAlive() || generation != _iconLoadGeneration || !_iconImage)
        co_return;
    _iconImage->SetEnabled(sprite != nullptr);
    if (sprite)
        _iconImage->SetSprite(std::move(sprite));
}

void CurrencyIconView::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    if (_sprites)
        _sprites->Dispose();
}

} // namespace Quellmark
