/*
 * Defines the messages that announce lasting changes to the player's account and collection, from
 * a level-up or a cleared stage to a skin that rises in rank. Commands fill a struct and publish
 * it through the message broker; hearers read the fields and update what depends on them. Most
 * carry the ids of what changed and the new value, a few add the old value so that hearers can
 * compare, and some carry nothing and only tell hearers to read the state again. One enum, with
 * its name table, says which kind of change an ancient weapon message reports.
 */
#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/data/records/SkinRecords.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/SkillId.h"

#include <cstdint>
#include <string>
#include <tsl/ordered_map.h>

// What changes in the player's outgame progress: profile, stages, units, skills, relics, ancient
// weapons and skins.

namespace Quellmark {

struct LevelUpMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LevelUpMessage> Declared{"Quellmark.Data.Messages",
                                                                                "LevelUpMessage"};

    // The level reached, without the one before. One message may stand for several levels, such as
    // 4 to 7, so a hearer that acts once per level has to remember the last level it saw and count
    // from there.
    std::int32_t NewLevel = 0;
};

struct NicknameChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<NicknameChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "NicknameChangedMessage"};

    // An owned string and not a view, so the text lives as long as the message does, whatever
    // happens to the buffer it was filled from.
    std::string NewNickname{};
};

// Has no fields: it does not say which frame or effect is now in use, so hearers fetch the current
// one, and the new choice has to be in place before the publish.
struct ProfileFrameEffectChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ProfileFrameEffectChangedMessage> Declared{
        "Quellmark.Data.Messages", "ProfileFrameEffectChangedMessage"};
};

struct AccountLinkStateChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<AccountLinkStateChangedMessage> Declared{
        "Quellmark.Data.Messages", "AccountLinkStateChangedMessage"};
};

struct StageClearedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StageClearedMessage> Declared{"Quellmark.Data.Messages",
                                                                                     "StageClearedMessage"};

    std::int32_t StageId = 0;
};

struct StageHighestWaveChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StageHighestWaveChangedMessage> Declared{
        "Quellmark.Data.Messages", "StageHighestWaveChangedMessage"};

    std::int32_t StageId = 0;
    std::int32_t Wave = 0;
    // Lets a hearer find the waves gained without keeping its own record: 18 after 15 is a gain of
    // 3. To react to wave 16 it has to test that PreviousWave is below 16 and Wave is at least 16,
    // since a test for Wave equal to 16 misses that jump.
    std::int32_t PreviousWave = 0;
};

struct StageUnlockedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StageUnlockedMessage> Declared{"Quellmark.Data.Messages",
                                                                                      "StageUnlockedMessage"};

    std::int32_t StageId = 0;
};

struct SelectedStageChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SelectedStageChangedMessage> Declared{
        "Quellmark.Data.Messages", "SelectedStageChangedMessage"};

    // Both stages travel together so that a hearer can undo what it set up for the old one before
    // it prepares the new one. The default 0 stays here if the publisher does not fill it.
    std::int32_t OldStageId = 0;
    std::int32_t NewStageId = 0;
};

// A wish and not a result: it names the stage to go to. Hearers that show the current stage belong
// on SelectedStageChangedMessage, which carries the old and the new one.
struct StageSwitchRequestedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StageSwitchRequestedMessage> Declared{
        "Quellmark.Data.Messages", "StageSwitchRequestedMessage"};

    std::int32_t StageId = 0;
};

struct StageUnlockCinematicRequestedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StageUnlockCinematicRequestedMessage> Declared{
        "Quellmark.Data.Messages", "StageUnlockCinematicRequestedMessage"};

    std::int32_t UnlockedStageId = 0;
};

struct StageRewardsGrantedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StageRewardsGrantedMessage> Declared{
        "Quellmark.Data.Messages", "StageRewardsGrantedMessage"};

    std::int32_t StageId = 0;
    std::int32_t WavesReached = 0;
    // Keeps the reward types in the order in which they were first inserted, so hearers can list
    // them in the publisher's order. Each type occurs once: insert leaves an existing entry as it
    // is, so amounts from several sources are summed with the index operator, which starts a
    // missing type at 0. Gold of 100 and then 50 added that way gives one entry of 150.
    tsl::ordered_map<StageRewardType, std::int32_t> Totals{};
};

struct StageBoxAcquiredMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<StageBoxAcquiredMessage> Declared{"Quellmark.Data.Messages",
                                                                                         "StageBoxAcquiredMessage"};

    std::int32_t BoxId = 0;
    std::int32_t Count = 0;
    std::int32_t DailyCount = 0;
    // DailyLimit minus DailyCount is what is left for the day: 10 - 3 = 7. Nothing in the struct
    // holds the count at or below the limit, so a display should not let the difference fall below
    // 0.
    std::int32_t DailyLimit = 0;
};

struct UnitUnlockedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitUnlockedMessage> Declared{"Quellmark.Data.Messages",
                                                                                     "UnitUnlockedMessage"};

    std::int32_t UnitConfigId = 0;
    // False by default, so a publisher that unlocks a unit for gems has to set it, or hearers take
    // the unlock for one that came another way.
    bool ByGemPurchase = false;
};

struct UnitLevelUpMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitLevelUpMessage> Declared{"Quellmark.Data.Messages",
                                                                                    "UnitLevelUpMessage"};

    std::int32_t UnitConfigId = 0;
    std::int32_t NewLevel = 0;
    // Separates a bought level from one gained otherwise; NewLevel looks the same in both cases.
    bool IsEnhancePurchase = false;
};

struct SkillUnlockedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillUnlockedMessage> Declared{"Quellmark.Data.Messages",
                                                                                      "SkillUnlockedMessage"};

    // A plain number, while SkillLevelUpMessage carries a SkillId value. The two forms are
    // different types, so a hearer of both messages has to convert before it compares them.
    std::int32_t SkillConfigId = 0;
};

struct SkillLevelUpMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillLevelUpMessage> Declared{"Quellmark.Data.Messages",
                                                                                     "SkillLevelUpMessage"};

    // The field has the same name as its type. In later code of this struct the bare name means
    // the field, so a second field of the type would need a qualified type name.
    SkillId SkillId{};
    std::int32_t NewLevel = 0;
};

struct SkillResearchChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillResearchChangedMessage> Declared{
        "Quellmark.Data.Messages", "SkillResearchChangedMessage"};

    // Says only how the change came about. Which skill or level it touched is not carried, so
    // hearers have to read the research state again in either case.
    bool ByResearch = false;
};

struct SkillCollectionTabOpenedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionTabOpenedMessage> Declared{
        "Quellmark.Data.Messages", "SkillCollectionTabOpenedMessage"};
};

struct TraitSlotsChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<TraitSlotsChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "TraitSlotsChangedMessage"};
};

struct RelicUpgradedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<RelicUpgradedMessage> Declared{"Quellmark.Data.Messages",
                                                                                      "RelicUpgradedMessage"};

    std::int32_t RelicId = 0;
    std::int32_t NewLevel = 0;
};

// What happened to an ancient weapon.
enum class AncientWeaponChangeKind : std::int32_t
{
    // Zero, and so also what a value-initialised Kind holds: a message whose Kind was never set
    // reads as a purchase.
    Purchased = 0,
    SlotChanged = 1,
    Upgraded = 2,
};
// The enumerators are listed a second time by hand. One that is added to or renamed in the enum
// has to be changed here as well, for the macro sees only the names it is given.
ENGINE_ENUM_NAMES(AncientWeaponChangeKind, Purchased, SlotChanged, Upgraded)

// WeaponId is -1 when a slot was unlocked.
struct AncientWeaponChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponChangedMessage> Declared{
        "Quellmark.Data.Messages", "AncientWeaponChangedMessage"};

    // The default is 0 and not -1, so the publisher must write -1 itself for an unlocked slot.
    // Hearers have to check for -1 before they use the value to look up a weapon.
    std::int32_t WeaponId = 0;
    // Needed to read WeaponId correctly, since the same id can come with a purchase, a slot change
    // or an upgrade.
    AncientWeaponChangeKind Kind{};
};

struct SkinGrantedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinGrantedMessage> Declared{"Quellmark.Data.Messages",
                                                                                    "SkinGrantedMessage"};

    std::int32_t SkinId = 0;
    // The slot comes after the id here but before it in SkinEquippedMessage, so set the fields by
    // name and do not rely on their order.
    Data::Skins::SkinSlotType Slot{};
};

struct SkinEquippedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinEquippedMessage> Declared{"Quellmark.Data.Messages",
                                                                                     "SkinEquippedMessage"};

    Data::Skins::SkinSlotType Slot{};
    std::int32_t SkinId = 0;
};

struct SkinRankUpMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinRankUpMessage> Declared{"Quellmark.Data.Messages",
                                                                                   "SkinRankUpMessage"};

    Data::Skins::SkinSlotType Slot{};
    std::string GroupKey{};
    // The skin id itself changes with the rank, so anything stored under OldSkinId has to move to
    // NewSkinId. GroupKey identifies the group by text, for hearers that must follow it across
    // that change.
    std::int32_t OldSkinId = 0;
    std::int32_t NewSkinId = 0;
    std::int32_t NewRank = 0;
};

struct SkinShardChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinShardChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                         "SkinShardChangedMessage"};

    std::int32_t GroupHeadId = 0;
    // The count after the change, without the amount gained or spent. Hearers set their display to
    // it and do not add it to what they show.
    std::int32_t NewCount = 0;
};

} // namespace Quellmark
