/*
 * Defines the messages that announce what happens around spending: daily shop buys and refreshes,
 * gacha results, store purchases, beginner packages, memberships, watched ads and requests to open
 * a shop section. The structs only carry data from a publisher through the message broker to its
 * hearers. Some report a finished step, such as a purchase that succeeded or failed; others ask
 * the interface to do something, such as to show a section. Store purchases identify the product
 * by text, while packages and memberships use integer ids.
 */
#pragma once

#include "framework/services/IMessageBrokerService.h"
#include "game/data/types/ShopSectionKind.h"

#include <cstdint>
#include <string>
#include <vector>

// What happens in the shops, purchases, memberships and ads.

namespace Quellmark {

struct DailyShopItemPurchasedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<DailyShopItemPurchasedMessage> Declared{
        "Quellmark.Data.Messages", "DailyShopItemPurchasedMessage"};

    std::int32_t DisplayIndex = 0;
    // DisplayIndex and PoolConfigId are both plain integers and easy to mix up. The first names a
    // place in the display, the second the entry behind it, so only the second is fit for a
    // configuration lookup.
    std::int32_t PoolConfigId = 0;
};

struct DailyShopRefreshedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<DailyShopRefreshedMessage> Declared{"Quellmark.Data.Messages",
                                                                                           "DailyShopRefreshedMessage"};

    // True when the player asked for the refresh. The default of false therefore stands for a
    // refresh that came about by itself.
    bool ByUserRefresh = false;
};

struct RelicGachaResultMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<RelicGachaResultMessage> Declared{"Quellmark.Data.Messages",
                                                                                         "RelicGachaResultMessage"};

    // One entry for each relic drawn, so the size is the number of draws and an id may occur more
    // than once: 7, 7, 12 are three draws of two different relics. Hearers that count relics must
    // not turn the list into a set.
    std::vector<std::int32_t> RelicIds{};
    bool WasFree = false;
};

struct SkillGachaPulledMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillGachaPulledMessage> Declared{"Quellmark.Data.Messages",
                                                                                         "SkillGachaPulledMessage"};

    // Unlike the relic result, this gives the number of pulls without what came out of them.
    std::int32_t PullCount = 0;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct NavigateToShopMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<NavigateToShopMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "NavigateToShopMessage"};

    // Value-initialised, so an unset section arrives as the enumerator with value zero and cannot
    // be told from a deliberate choice of it.
    ShopSectionKind Section{};
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct CurrencyChargeGuideConfirmedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<CurrencyChargeGuideConfirmedMessage> Declared{
        "Quellmark.Data.Messages", "CurrencyChargeGuideConfirmedMessage"};

    ShopSectionKind Section{};
};

struct IapPurchaseSucceededMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<IapPurchaseSucceededMessage> Declared{
        "Quellmark.Data.Messages", "IapPurchaseSucceededMessage"};

    std::string ProductId{};
    // Identifies one purchase, where ProductId is the same each time the product is bought. A
    // hearer that must count a purchase once has to compare this and not ProductId.
    std::string TransactionId{};
    // A binary floating-point amount: values such as 4.99 are not held exactly, so round before
    // showing or comparing. It means something only together with Currency, and prices in
    // different currencies must not be summed.
    double Price = 0.0;
    std::string Currency{};
    std::string ProductName{};
};

struct IapPurchaseFailedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<IapPurchaseFailedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "IapPurchaseFailedMessage"};

    std::string ProductId{};
    // Free text, so hearers may show or log it, but a branch on its wording breaks as soon as a
    // publisher words it differently.
    std::string Reason{};
};

struct BeginnerPackagePurchasedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BeginnerPackagePurchasedMessage> Declared{
        "Quellmark.Data.Messages", "BeginnerPackagePurchasedMessage"};

    std::int32_t PackageId = 0;
};

struct BeginnerPackageRewardClaimedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BeginnerPackageRewardClaimedMessage> Declared{
        "Quellmark.Data.Messages", "BeginnerPackageRewardClaimedMessage"};

    std::int32_t PackageId = 0;
    // Needed beside PackageId, since one package can give a reward on several days and the id
    // alone would not tell those claims apart.
    std::int32_t Day = 0;
};

// Names neither the package nor the change, so a hearer has to check the state of all packages it
// shows.
struct BeginnerPackageStateChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BeginnerPackageStateChangedMessage> Declared{
        "Quellmark.Data.Messages", "BeginnerPackageStateChangedMessage"};
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct FirstPurchaseStateChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<FirstPurchaseStateChangedMessage> Declared{
        "Quellmark.Data.Messages", "FirstPurchaseStateChangedMessage"};
};

struct MembershipStatusChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<MembershipStatusChangedMessage> Declared{
        "Quellmark.Data.Messages", "MembershipStatusChangedMessage"};

    // Tells which membership changed but not its new status. The status must be stored before the
    // publish, or hearers that look it up by this id find the old one.
    std::int32_t MembershipId = 0;
};

struct MembershipDailyRewardClaimedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<MembershipDailyRewardClaimedMessage> Declared{
        "Quellmark.Data.Messages", "MembershipDailyRewardClaimedMessage"};

    std::int32_t MembershipId = 0;
};

struct AdWatchedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<AdWatchedMessage> Declared{"Quellmark.Data.Messages",
                                                                                  "AdWatchedMessage"};

    // Tells hearers which ad was watched. They all receive every such message, so each has to
    // compare the placement with its own before it grants or counts something.
    std::string Placement{};
};

struct LobbyForcedPopupPendingMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LobbyForcedPopupPendingMessage> Declared{
        "Quellmark.Data.Messages", "LobbyForcedPopupPendingMessage"};

    std::string Reason{};
};

} // namespace Quellmark
