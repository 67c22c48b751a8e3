#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"
#include "game/ui/kit/rewards/ItemDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

class IArkWalletModel;
class SpriteHandleScope;

// Which currency or reward kind the item detail shows, and with what quantity.
struct ItemDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ItemDetailPopupData> Declared{"Quellmark",
                                                                                     "ItemDetailPopupData"};
    // Shows the amount the player holds.
    static constexpr std::int32_t AutoAmount = -1;

    ItemDetailPopupData() = default;
    explicit ItemDetailPopupData(StageRewardType type)
        : Type(type)
    {}
    ItemDetailPopupData(StageRewardType type, std::int32_t displayAmount)
        : Type(type)
        , DisplayAmount(displayAmount)
    {}
    ItemDetailPopupData(StageRewardType type, std::int32_t currentAmount, std::int32_t requiredAmount)
        : Type(type)
        , DisplayAmount(currentAmount)
        , RequiredAmount(requiredAmount)
    {}

    StageRewardType Type = StageRewardType::None;
    std::int32_t DisplayAmount = AutoAmount;
    // 1 or more shows the amount held against this one.
    std::int32_t RequiredAmount = 0;
};

// The detail of one currency or material: opened by a tap on its icon, and refreshed in place when
// another icon is tapped while it is up.
class ItemDetailPopupPresenter final : public Tavrik::UiService::ViewPresenter<ItemDetailPopupView, ItemDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ItemDetailPopupPresenter> Declared{"Quellmark",
                                                                                          "ItemDetailPopupPresenter"};
    static constexpr std::string_view IconSlotKey = "icon";

    void UpdateData(ItemDetailPopupData data);
    void RequestClose();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureServices();
    void Refresh();
    void ClearView();
    std::int32_t ResolveAmount(const ItemDetailPopupData& data) const;
    void RequestIcon(std::string address);
    Engine::Task<> LoadIconAsync(std::string address, std::int32_t generation);

    std::shared_ptr<IWalletModel> _walletModel;
    std::shared_ptr<IArkWalletModel> _arkWalletModel;
    std::shared_ptr<ILocalizationService> _localizationService;
    bool _servicesResolved = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::vector<std::string> _acquisitionPaths;
    std::int32_t _iconLoadGeneration = 0;
};

} // namespace Quellmark
