/*
 * Guards the JSON form of the saved records, so that existing saves and server data stay readable.
 * A table turns every listed record type into a pair of functions, and three tests run the same
 * checks over the whole table: key style and nulls, round trip, and defaults for absent members.
 * The later tests pin exact text and hand-written input for cases the table cannot show, such as
 * integer map keys, irregular key names and filled lists of nested entries. Device settings are
 * written under their declared names, while the other records here use the camel-case form.
 */
#include "engine/core/JsonValue.h"
#include "engine/core/Record.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/AncientWeaponProgressData.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/HordeProgressData.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/data/records/PackageRecords.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/records/ProfileCosmeticData.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/data/records/SettingsRecords.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/records/SkinRecords.h"
#include "game/data/records/SpecialShopProgressData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Engine::JsonNaming;
using Engine::JsonValue;

// One record type seen through its server JSON form.
struct RecordCase
{
    // Appears in failure messages, since the loops run many types through the same assertion.
    std::string Name;
    // The functions hide the record type, so records of unrelated types fit in one vector.
    std::function<JsonValue()> WriteDefault;
    // Reads into a fresh record and writes that out again; a member the reader skips comes back
    // with its default.
    std::function<JsonValue(const JsonValue&)> ReadAndWrite;
};

// The type is fixed when the template is instantiated, so the lambdas capture nothing and stay
// valid after the call returns.
template <typename T>
RecordCase Case()
{
    return RecordCase{
        std::string(Engine::RecordTypeName<T>()),
        [] { return Engine::ToJson(T{}, JsonNaming::CamelCase); },
        [](const JsonValue& json) {
            // Value initialisation sets the defaults before reading, so an absent member keeps its
            // default rather than an undefined value.
            T record{};
            Engine::FromJson(json, record, JsonNaming::CamelCase);
            return Engine::ToJson(record, JsonNaming::CamelCase);
        },
    };
}

// The table the three looping tests run over. A new record type has to be added here to be covered
// by them, including entry types that other records hold only in lists, because default lists are
// empty and show nothing of their elements.
std::vector<RecordCase> AllRecords()
{
    using namespace Data::Ark;
    using namespace Data::Skins;
    return {
        Case<UserProfileData>(),
        Case<WalletData>(),
        Case<StaminaData>(),
        Case<NewUserStateData>(),
        Case<ReviewPromptData>(),
        Case<LanguagePreferenceData>(),
        Case<GameSettingsData>(),
        Case<PlayerProgressData>(),
        Case<UnitProgressData>(),
        Case<SkillProgressData>(),
        Case<SkillResearchData>(),
        Case<TraitSlot>(),
        Case<TraitData>(),
        Case<TutorialProgressData>(),
        Case<StageBoxData>(),
        Case<WeaponParamLevels>(),
        Case<AncientWeaponProgressData>(),
        Case<FrameEffectEntry>(),
        Case<ProfileCosmeticData>(),
        Case<SkinEquipData>(),
        Case<SkinShardEntry>(),
        Case<SkinShardData>(),
        Case<ShopProgressData>(),
        Case<SkillGachaPityData>(),
        Case<EventShopProgressData>(),
        Case<PeriodicPurchaseCount>(),
        Case<PeriodicCycleState>(),
        Case<TimedPackageInstance>(),
        Case<SpecialShopProgressData>(),
        Case<BeginnerPackagePurchaseRecord>(),
        Case<BeginnerPackageProgressData>(),
        Case<GemPackageProgressData>(),
        Case<FirstPurchaseProgressData>(),
        Case<MembershipDailyClaimRecord>(),
        Case<MembershipProgressData>(),
        Case<ActiveMembershipData>(),
        Case<EntitlementData>(),
        Case<PurchaseRecord>(),
        Case<PurchaseHistoryData>(),
        Case<AdSpeedBoostData>(),
        Case<GameOverAdRewardData>(),
        Case<PassEntry>(),
        Case<PassProgressData>(),
        Case<DailyQuestProgressData>(),
        Case<NewbieTrainingQuestProgressEntry>(),
        Case<NewbieTrainingData>(),
        Case<LaunchingEventClaimData>(),
        Case<LocalMailReward>(),
        Case<LocalMailEntry>(),
        Case<LocalMailData>(),
        Case<ArkUnitSlotEntry>(),
        Case<ArkUnitRankEntry>(),
        Case<ArkCardOwnedEntry>(),
        Case<ArkCardSlotEntry>(),
        Case<ArkUnitConfigurationEntry>(),
        Case<ArkShopPurchaseEntry>(),
        Case<ArkEventShopPurchaseEntry>(),
        Case<ArkPendingGachaEntry>(),
        Case<ArkProgressData>(),
        Case<HordeThemeProgressEntry>(),
        Case<HordeThemeMaxProgressEntry>(),
        Case<HordeStageHighScoreEntry>(),
        Case<HordeClaimedRewardEntry>(),
        Case<HordeDailyChallengeState>(),
        Case<HordeWeeklyPlayedState>(),
        Case<HordeProgressData>(),
        Case<LuckyMinionQuestEntry>(),
        Case<LuckyMinionPurchaseEntry>(),
        Case<LuckyMinionProgressData>(),
    };
}

// Every scalar member given a value unlike its default, so that a member that is written but not
// read back (or read under another name) shows.
JsonValue Changed(const JsonValue& json)
{
    switch (json.Type())
    {
    case Engine::JsonType::Bool: return JsonValue(!json.AsBool());
    // Numbers are shifted rather than set to a constant, so the result differs from any default.
    // An enum stored as a number can land on a value without a name, which must survive the round
    // trip too.
    case Engine::JsonType::Int: return JsonValue(json.AsInt64() + 7);
    // A half is exact in binary, so 1.0 becomes 1.5 and passes through a float member without
    // rounding.
    case Engine::JsonType::Double: return JsonValue(json.AsDouble() + 0.5);
    // Appending makes even an empty default string differ from its original.
    case Engine::JsonType::String: return JsonValue(json.AsString() + "2025-03-01");
    case Engine::JsonType::Object:
    {
        // Nested records are changed member by member under the same names, so a fault inside one
        // shows as well.
        Engine::JsonObject members;
        for (const auto& member : json.AsObject())
            members.Set(member.Name, Changed(member.Value));
        return JsonValue(std::move(members));
    }
    // Arrays and nulls pass through unchanged: an empty list stays empty here, and filled lists
    // are checked by the tests with written-out JSON.
    default: return json;
    }
}

TEST(SaveRecordTest, EveryRecordWritesCamelCaseMembersWithoutNulls)
{
    for (const RecordCase& record : AllRecords())
    {
        JsonValue written = record.WriteDefault();
        // A fatal assertion, because the lines below treat the value as an object. It ends the
        // whole test, so records later in the table are not looked at.
        ASSERT_TRUE(written.IsObject()) << record.Name;
        EXPECT_FALSE(written.AsObject().Empty()) << record.Name;
        for (const auto& member : written.AsObject())
        {
            // Only the first letter is tested, so keys in all lower case, like those of the
            // wallet, pass as well.
            EXPECT_TRUE(member.Name[0] >= 'a' && member.Name[0] <= 'z') << record.Name << "." << member.Name;
            EXPECT_FALSE(member.Value.IsNull()) << record.Name << "." << member.Name;
        }
    }
}

TEST(SaveRecordTest, EveryRecordRoundTripsEveryMember)
{
    for (const RecordCase& record : AllRecords())
    {
        JsonValue changed = Changed(record.WriteDefault());
        // Comparing the text also covers the order of members and the way numbers are written, not
        // just the values.
        EXPECT_EQ(record.ReadAndWrite(changed).ToText(), changed.ToText()) << record.Name;
    }
}

TEST(SaveRecordTest, AMissingMemberKeepsItsDefault)
{
    for (const RecordCase& record : AllRecords())
    {
        const JsonValue defaults = record.WriteDefault();
        // Reading an empty object must give the same text as a record that was never read into.
        EXPECT_EQ(record.ReadAndWrite(JsonValue::MakeObject()).ToText(), defaults.ToText()) << record.Name;
        const JsonValue changed = Changed(defaults);
        for (const auto& member : defaults.AsObject())
        {
            // Each round removes one member from a copy in which the scalars were changed. The
            // removed one must come back as its default, even though its neighbours hold other
            // values.
            JsonValue partial = changed;
            partial.AsObject().Remove(member.Name);
            JsonValue read = record.ReadAndWrite(partial);
            // The result of Find is used unchecked, which relies on the record writing every
            // member, default or not.
            EXPECT_EQ(read.Find(member.Name)->ToText(), member.Value.ToText()) << record.Name << "." << member.Name;
        }
    }
}

TEST(SaveRecordTest, ServerFormsKeepTheirLiteralKeys)
{
    StageBoxData box;
    box.LastResetDate = "2025-03-01";
    box.DailyAcquiredCount = 2;
    // The full text is compared, so renaming or reordering a member fails here even if reading and
    // writing still agree with each other.
    EXPECT_EQ(Engine::ToJsonText(box, JsonNaming::CamelCase),
              R"({"lastResetDate":"2025-03-01","dailyAcquiredCount":2})");

    PlayerProgressData progress;
    progress.StageHighestWaveReached.insert({5, 30});
    progress.StageClaimedMilestoneWaves.insert({5, {10, 20}});
    JsonValue json = Engine::ToJson(progress, JsonNaming::CamelCase);
    // JSON keys are strings, so the integer stage 5 is written as "5"; the parse below has to turn
    // it back into the number 5.
    EXPECT_EQ(json.Find("stageHighestWaveReached")->ToText(), R"({"5":30})");
    EXPECT_EQ(json.Find("stageClaimedMilestoneWaves")->ToText(), R"({"5":[10,20]})");
    auto read = Engine::ParseRecord<PlayerProgressData>(json.ToText(), JsonNaming::CamelCase);
    EXPECT_EQ(read.StageClaimedMilestoneWaves.at(5), (std::vector<std::int32_t>{10, 20}));

    PurchaseHistoryData history;
    // The time does not fit in 32 bits, so the member must be 64 bits wide and be written as a
    // plain integer without an exponent.
    history.Records.push_back({"tx-1", "gem_pack_1", 1740820500000});
    EXPECT_EQ(Engine::ToJsonText(history, JsonNaming::CamelCase),
              R"({"records":[{"transactionId":"tx-1","productId":"gem_pack_1","grantedAtUnix":1740820500000}]})");

    WalletData wallet;
    wallet.Gold = 120;
    wallet.ArkCore = 3;
    // The wallet keys are all lower case, not camel case: ArkCore is written as "arkcore". The
    // camel-case setting alone would not give these names.
    EXPECT_EQ(Engine::ToJsonText(wallet, JsonNaming::CamelCase),
              R"({"gold":120,"gem":0,"relickey":0,"unidentifiedskill":0,"reinforcementstone":0,)"
              R"("researchreset":0,"resonancestone":0,"skinrankupstone":0,"skinrankupstoneweapon":0,)"
              R"("skinpasstoken":0,"arkcore":3,"traitreroll":0,"traitrerollpremium":0})");
    EXPECT_EQ(Engine::ParseRecord<WalletData>(R"({"gold":5})", JsonNaming::CamelCase).ArkCore, 0);
}

TEST(SaveRecordTest, DeviceSettingsKeepDeclaredNames)
{
    GameSettingsData settings;
    // Without a naming argument the keys are the declared member names. Whole floating-point
    // values keep their fraction, as in 1.0.
    EXPECT_EQ(Engine::ToJsonText(settings),
              R"({"SpeedStepIndex":0,"SpeedStepUserSelected":false,"BgmEnabled":true,"SfxEnabled":true,)"
              R"("EffectQuality":2,"DamageTextEnabled":true,"VibrationEnabled":true,"NotificationEnabled":true,)"
              R"("MasterVolume":1.0,"BgmVolume":1.0,"SfxVolume":1.0,"SettledLanguage":-1})");
    auto read = Engine::ParseRecord<GameSettingsData>(R"({"BgmEnabled":false,"SfxVolume":0.25})");
    EXPECT_FALSE(read.BgmEnabled);
    EXPECT_FLOAT_EQ(read.SfxVolume, 0.25f);
    // The input names just two settings; this one was absent and keeps its default of true, not
    // the false of a zeroed bool.
    EXPECT_TRUE(read.VibrationEnabled);
}

TEST(SaveRecordTest, NewRecordsStartFromTheirDefaults)
{
    // These defaults are not zero, so a record that is merely zeroed would start from the wrong
    // state.
    EXPECT_EQ(UserProfileData{}.Level, 1);
    EXPECT_EQ(LanguagePreferenceData{}.Language, 1);
    EXPECT_EQ(TimedPackageInstance{}.RemainingPurchaseCount, 1);
    EXPECT_EQ(Data::Ark::ArkUnitConfigurationEntry{}.UnlockedRankLevel, 1);
    EXPECT_TRUE(Data::Ark::ArkUnitConfigurationEntry{}.CardSlots.empty());
    EXPECT_EQ(HordeProgressData{}.HighestAchievedTier, 999);
    // Empty lists and maps are written as [] and {} rather than left out.
    EXPECT_EQ(Engine::ToJsonText(PlayerProgressData{}, JsonNaming::CamelCase),
              R"({"highestWaveReached":0,"unlockedBountyIds":[],"relicLevels":{},"relicCopies":{},)"
              R"("newlyAcquiredRelicIds":[],"claimedMilestoneWaves":[],"stageHighestWaveReached":{},)"
              R"("unlockedStageIds":[],"newlyUnlockedStageIds":[],"selectedStageId":0,)"
              R"("stageClaimedMilestoneWaves":{},"clearedStageIds":[],"schemaVersion":0})");
}

TEST(SaveRecordTest, NestedEntriesReadWithTheirOwnDefaults)
{
    auto ark = Engine::ParseRecord<Data::Ark::ArkProgressData>(
        R"({"unitConfigurations":[{"unitId":4},{"unitId":5,"unlockedRankLevel":3,)"
        R"("cardSlots":[{"rank":2,"slotIndex":1,"cardId":77}]}],"pendingGachaResults":[{"isModule":true,"id":9}]})",
        JsonNaming::CamelCase);
    ASSERT_EQ(ark.UnitConfigurations.size(), 2u);
    // The first unit gives only its id, so its rank comes from the default of the entry type, 1,
    // and not from zero or from its neighbour's 3.
    EXPECT_EQ(ark.UnitConfigurations[0].UnlockedRankLevel, 1);
    // at() throws when the list is empty, so a missing element fails the test instead of reading
    // past the end.
    EXPECT_EQ(ark.UnitConfigurations[1].CardSlots.at(0).CardId, 77);
    EXPECT_EQ(ark.PendingGachaResults.at(0), (Data::Ark::ArkPendingGachaEntry{true, 9}));

    // One nested record is null and the other an empty object; neither may fail the read. The null
    // leaves the daily challenge at its defaults, and it is written back as a full object.
    auto horde =
        Engine::ParseRecord<HordeProgressData>(R"({"dailyChallenge":null,"weeklyPlayed":{}})", JsonNaming::CamelCase);
    EXPECT_EQ(horde.DailyChallenge.Current, 0);
    EXPECT_EQ(Engine::ToJson(horde, JsonNaming::CamelCase).Find("dailyChallenge")->ToText(),
              R"({"current":0,"usedToday":0,"purchasedToday":0,"lastResetUtcDate":""})");

    auto mail = Engine::ParseRecord<LocalMailData>(
        R"({"mails":[{"uuid":"local:ab","rewards":[{"rewardType":9,"count":2},{"rewardType":4,"randomBoxId":12}]}]})",
        JsonNaming::CamelCase);
    ASSERT_EQ(mail.Mails.at(0).Rewards.size(), 2u);
    // A stored kind without a name survives.
    EXPECT_EQ(static_cast<int>(mail.Mails[0].Rewards[0].RewardType), 9);
    // The stored number 4 is turned into the enum value directly, so the numbering of the enum is
    // part of the save format.
    EXPECT_EQ(mail.Mails[0].Rewards[1].RewardType, StageRewardType::UnidentifiedSkill);
    EXPECT_EQ(mail.Mails[0].Rewards[1].RandomBoxId, 12);

    // Holds a map with integer keys inside another, and an empty list under track "1". The text
    // has to come back unchanged, so a track without claims must not be dropped.
    const char* passText =
        R"({"schemaVersion":0,"passes":{"3":{"points":40,"seasonStartUtc":"2025-03-01T00:00:00.0000000Z",)"
        R"("seasonIndex":2,"unlockedTrackIndexes":[0,1],"claimedTiersByTrack":{"0":[1,2],"1":[]}}}})";
    auto pass = Engine::ParseRecord<PassProgressData>(passText, JsonNaming::CamelCase);
    EXPECT_EQ(pass.Passes.at(3).ClaimedTiersByTrack.at(0), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Engine::ToJsonText(pass, JsonNaming::CamelCase), passText);

    auto weapons = Engine::ParseRecord<AncientWeaponProgressData>(
        R"({"slotUnlocked":[true,false,true],"slotAssignments":[3,-1,-1]})", JsonNaming::CamelCase);
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // reading and writing it is worth a check of its own.
    EXPECT_EQ(weapons.SlotUnlocked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Engine::ToJson(weapons, JsonNaming::CamelCase).Find("slotUnlocked")->ToText(), "[true,false,true]");
}

} // namespace
