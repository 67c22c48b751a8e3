/*
 * Defines the messages that report events within a run: skills gained, merged and fired, upgrades
 * bought, units summoned, bounties and ark effects. The run's code publishes them through the
 * message broker, and displays, sounds and quests can follow the run without a direct link to it.
 * Three shapes occur: one-off events with the ids involved, switches with an on or off flag, and
 * bare signals without fields. The upgrade messages carry the new level and not the step, so a
 * hearer can take over the value as it is.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// What happens to skills, units, upgrades and bounties during a run.

namespace Quellmark {

struct SkillAcquiredMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillAcquiredMessage> Declared{"Quellmark.Data.Messages",
                                                                                      "SkillAcquiredMessage"};

    // Travels beside SkillConfigId, which is a separate plain integer. The publisher has to fill
    // both for the same skill, as nothing here derives one from the other.
    SkillId SkillId{};
    std::int32_t SkillConfigId = 0;
    SkillAcquireSource Source{};
    // A position in the world and not on the screen, so a hearer that starts an interface effect
    // from it has to convert it through the camera first. The default value gives no sign that it
    // was left unset.
    Engine::Vector2 WorldOrigin{};
};

struct SkillMergedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillMergedMessage> Declared{"Quellmark.Data.Messages",
                                                                                    "SkillMergedMessage"};

    // One id for the source, though a merge uses up more than one skill, so hearers should take it
    // as the kind that was merged and not as a full list of what was consumed.
    SkillId SourceSkillId{};
    SkillId ResultSkillId{};
    std::int32_t ResultSkillConfigId = 0;
};

struct SkillTrailArrivedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillTrailArrivedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "SkillTrailArrivedMessage"};

    SkillId SkillId{};
    // Tells a trail that ends a merge from one that ends a plain gain. SkillId alone cannot, since
    // the same skill may be reached both ways.
    bool IsMerge = false;
};

// Can be published very often during a fight, so its hearers should stay cheap. ElementId is a
// string, and filling it may allocate memory when the text is too long for the string's internal
// buffer.
struct SkillFiredMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillFiredMessage> Declared{"Quellmark.Data.Messages",
                                                                                   "SkillFiredMessage"};

    std::int32_t SkillConfigId = 0;
    std::string ElementId{};
};

struct GachaCountChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<GachaCountChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "GachaCountChangedMessage"};

    // The full count, so a hearer that missed a message is right again after the next one.
    std::int32_t NewCount = 0;
};

// Stands for one gain and has no amount. A hearer that shows the stack has to read the current
// number or add one for each message, and several stacks gained at once are not visible here.
struct OmegaStackGainedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<OmegaStackGainedMessage> Declared{"Quellmark.Data.Messages",
                                                                                         "OmegaStackGainedMessage"};
};

struct InGameUpgradePurchasedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<InGameUpgradePurchasedMessage> Declared{
        "Quellmark.Data.Messages", "InGameUpgradePurchasedMessage"};

    InGameUpgradeKind Kind{};
    // Belongs to the Kind beside it and is not a total over all kinds: level 3 for one kind says
    // nothing of the others, so hearers have to keep a level per kind.
    std::int32_t NewLevel = 0;
};

struct SkillElementUpgradeChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillElementUpgradeChangedMessage> Declared{
        "Quellmark.Data.Messages", "SkillElementUpgradeChangedMessage"};

    // An enum value, while SkillFiredMessage names its element by a string. A hearer of both needs
    // a mapping before it can match them.
    ElementType Element{};
    std::int32_t NewLevel = 0;
    // Sent with the level so that hearers need not work out the strength themselves. It starts at
    // 0.0f and not 1.0f, so a publisher has to fill it before any hearer uses it in a calculation.
    float IngameUpgradeModifier = 0.0f;
};

struct UnitUpgradeChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitUpgradeChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                           "UnitUpgradeChangedMessage"};

    // There is no unit id, so the level cannot be tied to a single unit from this message.
    std::int32_t NewLevel = 0;
};

struct SummonProbabilityUpgradeChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SummonProbabilityUpgradeChangedMessage> Declared{
        "Quellmark.Data.Messages", "SummonProbabilityUpgradeChangedMessage"};

    std::int32_t NewLevel = 0;
};

struct HalfCostSaleChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<HalfCostSaleChangedMessage> Declared{
        "Quellmark.Data.Messages", "HalfCostSaleChangedMessage"};

    // Marks both the start and the end of the sale. Hearers that show halved prices must handle
    // false as well, or the reduced price stays on display.
    bool IsActive = false;
};

struct RelicProcMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<RelicProcMessage> Declared{"Quellmark.Data.Messages",
                                                                                  "RelicProcMessage"};

    // Only the relic is named, not its effect or target. Hearers that need more have to look it up
    // by this id.
    std::int32_t RelicId = 0;
};

struct OverdriveFeverChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<OverdriveFeverChangedMessage> Declared{
        "Quellmark.Data.Messages", "OverdriveFeverChangedMessage"};

    // The new state of a switch. Setting a display to this value is harmless when the same state
    // comes twice, whereas flipping it on each message would go wrong.
    bool Active = false;
};

struct HordeUpgradePurchasedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<HordeUpgradePurchasedMessage> Declared{
        "Quellmark.Data.Messages", "HordeUpgradePurchasedMessage"};

    // Picks the upgrade that NewLevel belongs to. Left unset it is the enumerator with value zero,
    // and the level would be booked on that type.
    HordeUpgradeType Type{};
    std::int32_t NewLevel = 0;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct UnitSummonedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitSummonedMessage> Declared{"Quellmark.Data.Messages",
                                                                                     "UnitSummonedMessage"};

    std::int32_t UnitConfigId = 0;
    // Has to be read before the unit is treated as summoned: the message can also arrive with
    // false, which is the default.
    bool IsSummoned = false;
};

struct UnitSpawnRadioMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitSpawnRadioMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "UnitSpawnRadioMessage"};

    std::int32_t UnitConfigId = 0;
};

struct UnitSubSkillProcMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitSubSkillProcMessage> Declared{"Quellmark.Data.Messages",
                                                                                         "UnitSubSkillProcMessage"};

    std::int32_t UnitConfigId = 0;
    // Has meaning next to UnitConfigId; both are integers, so a swap would pass the compiler and
    // send hearers to the wrong entry.
    std::int32_t SubSkillId = 0;
};

struct UnitMatchedWeaponActiveChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitMatchedWeaponActiveChangedMessage> Declared{
        "Quellmark.Data.Messages", "UnitMatchedWeaponActiveChangedMessage"};

    std::int32_t UnitConfigId = 0;
    // Held per unit: true for unit 4 and then false for unit 9 leaves unit 4 active. A single flag
    // for all units in a hearer would lose that.
    bool Active = false;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct PsionicStormKillManaMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PsionicStormKillManaMessage> Declared{
        "Quellmark.Data.Messages", "PsionicStormKillManaMessage"};

    std::int32_t UnitConfigId = 0;
    // The mana from this event alone, not the balance. Hearers that show a running sum have to add
    // it up: 5 and then 5 make 10.
    std::int32_t ManaAmount = 0;
};

struct KeycatCopyCastMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<KeycatCopyCastMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "KeycatCopyCastMessage"};
};

struct BountySummonedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BountySummonedMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "BountySummonedMessage"};

    std::int32_t BountyId = 0;
};

struct BountyEnemyDiedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BountyEnemyDiedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "BountyEnemyDiedMessage"};

    std::int32_t BountyId = 0;
    // Carried in the message so that hearers need not look up the bounty after its enemy is gone.
    std::int32_t RewardAmount = 0;
};

// Does not say which bounty is ready, so a hearer with several entries has to check them all.
struct BountyCooldownReadyMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BountyCooldownReadyMessage> Declared{
        "Quellmark.Data.Messages", "BountyCooldownReadyMessage"};
};

struct BountyUnlockedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BountyUnlockedMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "BountyUnlockedMessage"};

    // Holds only the ids that this step unlocked, not all that are open. Hearers add them to what
    // they have; replacing their list with this one would drop the earlier bounties.
    std::vector<std::int32_t> NewlyUnlockedIds{};
};

struct ArkBunkerFiredMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkBunkerFiredMessage> Declared{"Quellmark.Data.Messages",
                                                                                       "ArkBunkerFiredMessage"};

    std::string SfxId{};
};

struct ArkSteampackChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkSteampackChangedMessage> Declared{
        "Quellmark.Data.Messages", "ArkSteampackChangedMessage"};

    bool Active = false;
    // Comes with both the start and the end of the effect, so a hearer should look at Active
    // before it decides what to play. It is empty by default, and that case has to be handled
    // before a sound lookup.
    std::string SfxId{};
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct ArkTempCardSelectionRequestedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkTempCardSelectionRequestedMessage> Declared{
        "Quellmark.Data.Messages", "ArkTempCardSelectionRequestedMessage"};
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct ArkTempCardsChangedMessage : Tavrik::Services::IMessage
{
    // The cards themselves are not in the message, so the changed set has to be in place before
    // the publish for hearers to draw the right one.
    static constexpr Tavrik::Services::TypeDeclaration<ArkTempCardsChangedMessage> Declared{
        "Quellmark.Data.Messages", "ArkTempCardsChangedMessage"};
};

// Reports the opening only; there is no flag for closing, so a hearer cannot track from this alone
// whether the panel is still open.
struct UnitPanelOpenedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitPanelOpenedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "UnitPanelOpenedMessage"};
};

struct UpgradePanelOpenedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UpgradePanelOpenedMessage> Declared{"Quellmark.Data.Messages",
                                                                                           "UpgradePanelOpenedMessage"};
};

struct BountyPanelOpenedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BountyPanelOpenedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "BountyPanelOpenedMessage"};
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct UnitSelectionChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitSelectionChangedMessage> Declared{
        "Quellmark.Data.Messages", "UnitSelectionChangedMessage"};

    // One id only, so the message describes a single selection. The default 0 is no marked value
    // for an empty selection, so hearers should not read one into it without a rule agreed with
    // the publisher.
    std::int32_t UnitConfigId = 0;
};

} // namespace Quellmark
