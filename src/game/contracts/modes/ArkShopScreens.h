#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string_view>

namespace Quellmark::Contracts {

// The open data of the Ark shop screens that other screens open: the Ark lobby (the shop, the patrol
// and a pending pick) and the Ark result (the reward pick). They open them by these presenter names
// (`Tavrik::UiService::PresenterTypes::Find`) with these records, so that neither links the shop's
// screens.
namespace ArkShopScreens {
inline constexpr std::string_view ShopPopup = "Quellmark.Ui.ArkShopPopupPresenter";
inline constexpr std::string_view GachaResultPopup = "Quellmark.Ui.ArkGachaResultPopupPresenter";
inline constexpr std::string_view PatrolPopup = "Quellmark.Ui.ArkPatrolPopupPresenter";
inline constexpr std::string_view RatePopup = "Quellmark.Ui.ArkGachaRatePopupPresenter";
inline constexpr std::string_view ModulePackagePopup = "Quellmark.Ui.ArkModulePackagePopupPresenter";
} // namespace ArkShopScreens

enum class ArkShopPopupTab : std::int32_t
{
    Shop = 0,
    Pass = 1,
    Exchange = 2,
};

struct ArkShopPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkShopPopupData> Declared{"Quellmark.Contracts",
                                                                                  "ArkShopPopupData"};
    ArkShopPopupTab InitialTab = ArkShopPopupTab::Shop;
};

// The candidates shown are always the gacha service's pending row; the gacha id is the one an ad
// refresh deals again.
struct ArkGachaResultPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaResultPopupData> Declared{"Quellmark.Contracts",
                                                                                         "ArkGachaResultPopupData"};
    std::int32_t GachaId = 1;
    // The opener allows one refresh of the candidates by an ad; a pick restored from the lobby does not.
    bool HasRefreshContext = false;
};

struct ArkGachaRatePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaRatePopupData> Declared{"Quellmark.Contracts",
                                                                                       "ArkGachaRatePopupData"};
    // 1 the normal gacha, 2 the special one.
    std::int32_t GachaId = 1;
};

struct ArkPatrolPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkPatrolPopupData> Declared{"Quellmark.Contracts",
                                                                                    "ArkPatrolPopupData"};
};

} // namespace Quellmark::Contracts
