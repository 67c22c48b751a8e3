#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/configs/ShopConfigs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// The Ark shop popup's Exchange tab: the Ark cores the player holds, the time left in the Ark season,
// and the event shop's Ark rows on the kit's shop cells, each with its reward, name, purchases left and
// price in Ark cores (or free, or an ad); a row with nothing left shows sold out. The popup decides what
// a purchase does.
class ArkExchangeTabPanelView final : public Engine::TemplateBound<ArkExchangeTabPanelView>
{
public:
    static constexpr std::string_view CurrencyIconSlotKey = "arkExchangeCurrencyIcon";
    static constexpr std::string_view AmountFormat = "N0";

    // One row as the tab shows it.
    struct ItemDisplay
    {
        EventShopConfig Config;
        std::string NameText;
        // "FREE", "AD" or the cost in Ark cores.
        std::string CostText;
        std::string LimitText;
        bool CanPurchase = false;
    };

    static void DescribeReferences(Engine::ReferenceList<ArkExchangeTabPanelView>& list);

    void SetItems(const std::vector<ItemDisplay>& items);
    void SetCountdown(std::string text);
    void SetCurrency(std::int32_t amount, std::string currencyName);
    void LoadCurrencyIcon();
    std::size_t ShownCount() const;

    Engine::CallbackList<void(std::int32_t)> PurchaseRequested;
    Engine::CallbackList<void()> CurrencyClicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCurrencyClicked();

    Engine::Handle<Engine::Ui::Label> _countdownText;
    Engine::Handle<Engine::Ui::Label> _currencyAmountText;
    Engine::Handle<Engine::Ui::Label> _currencyNameText;
    Engine::Handle<Engine::Ui::Image> _currencyIconImage;
    Engine::Handle<Engine::Ui::Button> _currencyButton;
    Engine::Handle<CellListView> _cells;
    std::shared_ptr<SpriteHandleScope> _sprites;
    bool _currencyButtonWired = false;
};

} // namespace Quellmark::Ui
