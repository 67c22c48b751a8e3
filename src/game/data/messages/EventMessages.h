/*
 * Defines the messages that announce progress, claims and resets in daily quests, newbie training,
 * passes, the launching event, the lucky minion and the ark. Each is a plain data struct on
 * IMessage: a publisher fills the fields, the broker carries the message and the hearers read it.
 * The structs have no methods and share no changeable state, so they can be edited one at a time
 * as long as publishers and hearers follow. Every struct also has a Declared constant that ties it
 * to its names, and every field has a default, so one that a publisher leaves out arrives as zero,
 * false or an empty list.
 */
#pragma once

#include "framework/services/IMessageBrokerService.h"

#include <cstdint>
#include <vector>

// What changes in quests, passes and events.

namespace Quellmark {

struct DailyQuestProgressMessage : Tavrik::Services::IMessage
{
    // The two names are plain text that the compiler does not compare with the struct. A struct
    // that is copied or renamed needs its own name both in the template argument and in the second
    // string, or it still compiles while declaring something else. Being static, the constant adds
    // nothing to the size of a message.
    static constexpr Tavrik::Services::TypeDeclaration<DailyQuestProgressMessage> Declared{"Quellmark.Data.Messages",
                                                                                           "DailyQuestProgressMessage"};

    std::int32_t QuestId = 0;
    std::int32_t NewCount = 0;
    // A hearer that shows a share has to rule out the default of 0 before dividing. Both counts
    // are integers, so 3 / 5 gives 0; one must be converted to a floating type first to get 0.6.
    std::int32_t TargetCount = 0;
    // Sent beside the counts and not computed from them, so the publisher must keep the three in
    // agreement.
    bool IsCompleted = false;
};

struct DailyQuestClaimedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<DailyQuestClaimedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "DailyQuestClaimedMessage"};

    std::int32_t QuestId = 0;
    std::int32_t PointAwarded = 0;
    // The points of this claim are already in the total: 20 awarded with a new total of 60 mean 40
    // before. Adding PointAwarded to it again would count the claim twice.
    std::int32_t NewTotalPoint = 0;
};

struct DailyQuestMilestoneClaimedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<DailyQuestMilestoneClaimedMessage> Declared{
        "Quellmark.Data.Messages", "DailyQuestMilestoneClaimedMessage"};

    // One message can cover several milestones, so hearers loop over the list and must accept an
    // empty one, which is the default.
    std::vector<std::int32_t> ClaimedMilestoneIds{};
};

// Carries no data, so a hearer has to look up the quests itself. What it finds is whatever is
// stored at that moment, which is why the reset has to be stored before this is published.
struct DailyQuestResetMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<DailyQuestResetMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "DailyQuestResetMessage"};
};

struct NewbieTrainingQuestCompletedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<NewbieTrainingQuestCompletedMessage> Declared{
        "Quellmark.Data.Messages", "NewbieTrainingQuestCompletedMessage"};

    std::int32_t QuestId = 0;
};

struct NewbieTrainingProgressUpdatedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<NewbieTrainingProgressUpdatedMessage> Declared{
        "Quellmark.Data.Messages", "NewbieTrainingProgressUpdatedMessage"};
};

struct PassTierClaimedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PassTierClaimedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "PassTierClaimedMessage"};

    std::int32_t PassId = 0;
    std::int32_t TierIndex = 0;
    // The same type as PassId and TierIndex, so swapped values compile without complaint.
    std::int32_t TrackIndex = 0;
};

struct PassTrackUnlockedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PassTrackUnlockedMessage> Declared{"Quellmark.Data.Messages",
                                                                                          "PassTrackUnlockedMessage"};

    std::int32_t PassId = 0;
    std::int32_t TrackIndex = 0;
};

struct PassSeasonResetMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PassSeasonResetMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "PassSeasonResetMessage"};

    std::int32_t PassId = 0;
    std::int32_t NewSeasonIndex = 0;
};

struct LaunchingEventClaimedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LaunchingEventClaimedMessage> Declared{
        "Quellmark.Data.Messages", "LaunchingEventClaimedMessage"};
};

struct LuckyMinionSpinMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionSpinMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "LuckyMinionSpinMessage"};

    std::int32_t Count = 0;
    // One flag for the whole batch: with a Count of 10 it tells that a jackpot is among the ten,
    // not which spin gave it or how many there were.
    bool ContainsJackpot = false;
};

struct LuckyMinionQuestClaimedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionQuestClaimedMessage> Declared{
        "Quellmark.Data.Messages", "LuckyMinionQuestClaimedMessage"};

    std::int32_t QuestId = 0;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct LuckyMinionRecordsUpdatedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionRecordsUpdatedMessage> Declared{
        "Quellmark.Data.Messages", "LuckyMinionRecordsUpdatedMessage"};
};

struct ArkSeasonStateChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkSeasonStateChangedMessage> Declared{
        "Quellmark.Data.Messages", "ArkSeasonStateChangedMessage"};

    bool ShouldResetPass = false;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct ArkStageClearedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkStageClearedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "ArkStageClearedMessage"};

    std::int32_t ClearedStage = 0;
    std::int32_t MaxClearedStage = 0;
    // The two stage numbers do not settle this alone: 7 and 7 fit both a record just set and an
    // old one matched. Hearers should read the flag and not compare the stages.
    bool IsNewRecord = false;
};

struct ArkStatUpgradedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkStatUpgradedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "ArkStatUpgradedMessage"};

    // Independent of IsPremium, so the two flags give four combinations. False says only that the
    // stat is not HP; a further kind of stat could not be told apart here.
    bool IsHp = false;
    bool IsPremium = false;
    std::int32_t NewLevel = 0;
};

} // namespace Quellmark
