/*
 * Defines one message per kind of currency or resource, so that a hearer can subscribe to just the
 * balance it shows. The structs share one shape, NewAmount and Delta, but no common type for it:
 * code that handles several of them alike has to be a template or be written out for each. The
 * exception is the last, which covers the ark currencies with one struct and adds a Type field to
 * tell them apart. A publisher stores the new balance first and then sends both numbers, so the
 * hearer can update a display and animate the change without reading the wallet.
 */
#pragma once

#include "framework/services/IMessageBrokerService.h"
#include "game/data/models/ArkCurrencyType.h"

#include <cstdint>

// The balance changes that the data commands publish: each carries the balance after the change and the
// signed change (the negative amount for a spend).

namespace Quellmark {

struct GoldChangedMessage : Tavrik::Services::IMessage
{
    // Gives this currency its own message type. The structs below differ in little but their
    // names, so when one is copied, a template argument or string left over from another currency
    // is easy to overlook.
    static constexpr Tavrik::Services::TypeDeclaration<GoldChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                    "GoldChangedMessage"};

    std::int32_t NewAmount = 0;
    // The balance before is NewAmount minus Delta. Spending 120 of 500 gives NewAmount 380 and
    // Delta -120, and 380 - (-120) is 500 again. Subtracting a spend as if it were positive would
    // give 260.
    std::int32_t Delta = 0;
};

struct GemChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<GemChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                   "GemChangedMessage"};

    // The value to show. Adding up Delta over many messages goes wrong for good after one missed
    // message, while setting the display to NewAmount is right again with the next.
    std::int32_t NewAmount = 0;
    // Positive for a gain and negative for a spend, so a hearer that counts only gems spent has to
    // skip values above 0 and reverse the sign of the rest.
    std::int32_t Delta = 0;
};

struct RelicKeyChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<RelicKeyChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "RelicKeyChangedMessage"};

    std::int32_t NewAmount = 0;
    // May be compared with 0 to choose between a gain and a spend effect, but 0 itself is
    // possible, as it is the default, and should lead to neither.
    std::int32_t Delta = 0;
};

struct UnidentifiedSkillChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnidentifiedSkillChangedMessage> Declared{
        "Quellmark.Data.Messages", "UnidentifiedSkillChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct ReinforcementStoneChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ReinforcementStoneChangedMessage> Declared{
        "Quellmark.Data.Messages", "ReinforcementStoneChangedMessage"};

    std::int32_t NewAmount = 0;
    // Says how much changed but not why. A hearer that treats a reward differently from a refund
    // needs another message for it.
    std::int32_t Delta = 0;
};

struct ResearchResetChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ResearchResetChangedMessage> Declared{
        "Quellmark.Data.Messages", "ResearchResetChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct ResonanceStoneChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ResonanceStoneChangedMessage> Declared{
        "Quellmark.Data.Messages", "ResonanceStoneChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

// A different balance from the one in SkinRankUpStoneWeaponChangedMessage. The names are close and
// the fields identical, so a subscription to the wrong one compiles and then shows the wrong
// number.
struct SkinRankUpStoneChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinRankUpStoneChangedMessage> Declared{
        "Quellmark.Data.Messages", "SkinRankUpStoneChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct SkinRankUpStoneWeaponChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinRankUpStoneWeaponChangedMessage> Declared{
        "Quellmark.Data.Messages", "SkinRankUpStoneWeaponChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct SkinPassTokenChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinPassTokenChangedMessage> Declared{
        "Quellmark.Data.Messages", "SkinPassTokenChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct ArkCoreChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkCoreChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "ArkCoreChangedMessage"};

    // A 32-bit signed amount, which ends at 2147483647. Sums over several messages or currencies
    // should be kept in a wider type.
    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct TraitRerollChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<TraitRerollChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                           "TraitRerollChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

// Counted apart from TraitRerollChangedMessage. A display of all rerolls has to subscribe to both
// and add the two NewAmount values: 4 and 2 make 6.
struct TraitRerollPremiumChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<TraitRerollPremiumChangedMessage> Declared{
        "Quellmark.Data.Messages", "TraitRerollPremiumChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct StaminaChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StaminaChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "StaminaChangedMessage"};

    std::int32_t NewAmount = 0;
    // The change to the balance at this publish. Hearers that keep a timer or a forecast should
    // start again from NewAmount and not add this to their own estimate.
    std::int32_t Delta = 0;
};

struct ExperienceChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ExperienceChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "ExperienceChangedMessage"};

    // The amount of experience only; a level reached through it is announced by LevelUpMessage.
    // Hearers that need both must not count on getting them in a fixed order.
    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct MineralChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<MineralChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "MineralChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

struct GasChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<GasChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                   "GasChangedMessage"};

    std::int32_t NewAmount = 0;
    // Has the same type as NewAmount, so a swap of the two compiles; a balance that suddenly turns
    // negative in a display is a typical sign of it.
    std::int32_t Delta = 0;
};

struct LuckyMinionTicketChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionTicketChangedMessage> Declared{
        "Quellmark.Data.Messages", "LuckyMinionTicketChangedMessage"};

    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

// Shared by several currencies, so each hearer receives the changes of them all and has to filter
// by Type before it uses the amounts.
struct ArkCurrencyChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkCurrencyChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                           "ArkCurrencyChangedMessage"};

    // Value-initialised to the enumerator with value zero, so a publisher that forgets it books
    // the change on that currency. Both amounts belong to this type alone: NewAmount 30 with Delta
    // -5 means that this one currency went from 35 to 30.
    ArkCurrencyType Type{};
    std::int32_t NewAmount = 0;
    std::int32_t Delta = 0;
};

} // namespace Quellmark
