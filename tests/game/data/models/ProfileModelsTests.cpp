/*
 * Checks the profile and cosmetic models together with the commands that change them. Each model
 * reads its record from a store over in-memory preferences and its rules from config tables, while
 * a message log stands in as the broker. The tests compare three results of a change: the model's
 * values, the saved record and the messages in their order. Time comes from a fixed clock, so
 * effects expire only when a test moves it.
 */
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/UserProfileModel.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/ProfileCosmeticData.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"

#include <gtest/gtest.h>

#include <regex>

namespace Quellmark {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Names = std::vector<std::string>;

class ProfileModelsTest : public ::testing::Test
{
protected:
    ProfileModelsTest()
    {
        // The columns are the level, the experience needed to leave it, and the maximum hit
        // points. A need of 0 marks the top level.
        configs.AddConfigs<ProfileConfig>([](const ProfileConfig& row) { return row.Level; },
                                          std::vector<ProfileConfig>{{1, 100, 500}, {2, 120, 600}, {3, 0, 700}});
        // Keeps the default unlock type, which makes this icon owned without a grant; icon 2 and
        // frame 5 have to be granted.
        ProfileIconConfig starter;
        starter.Id = 1;
        ProfileIconConfig granted;
        granted.Id = 2;
        granted.UnlockType = ProfileCosmeticUnlockType::Grant;
        configs.AddConfigs<ProfileIconConfig>([](const ProfileIconConfig& row) { return row.Id; },
                                              std::vector<ProfileIconConfig>{starter, granted});
        ProfileFrameConfig frame;
        frame.Id = 5;
        frame.UnlockType = ProfileCosmeticUnlockType::Grant;
        configs.AddConfigs<ProfileFrameConfig>([](const ProfileFrameConfig& row) { return row.Id; },
                                               std::vector<ProfileFrameConfig>{frame});
    }

    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::FixedClock clock{DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
};

TEST_F(ProfileModelsTest, ANewAccountGetsAUserIdSavedAtOnceAndKeepsItOnTheNextStart)
{
    std::string id;
    {
        // The constructor alone creates the id and saves it, so it is not lost if nothing else is
        // ever changed.
        UserProfileModel profile(store, configs);
        id = profile.UserId();
        EXPECT_EQ(store.Saved, (Names{"UserProfileData"}));
        EXPECT_EQ(profile.Level().Value(), 1);
        EXPECT_EQ(profile.MaxHp(), 500);
    }
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
    // A second store over the same preferences acts as the next start. It finds the id and has no
    // reason to save.
    Testing::RecordStore next(preferences);
    UserProfileModel again(next, configs);
    EXPECT_EQ(again.UserId(), id);
    EXPECT_TRUE(next.Saved.empty());
}

TEST_F(ProfileModelsTest, ExperienceCrossingTwoLevelsPublishesTheRemainderThenOneLevelUp)
{
    UserProfileModel profile(store, configs);
    Tavrik::Services::CommandService<UserProfileModel> commands(profile, log);
    // Both logs are opened before the command so that they catch what it publishes.
    const auto& experience = log.Record<ExperienceChangedMessage>();
    const auto& levels = log.Record<LevelUpMessage>();

    // Leaving level 1 costs 100 and level 2 costs 120, so 250 reaches level 3 with 30 left over.
    // The message carries the 30 as the new amount but the full 250 as the delta. Two levels
    // gained still make one level-up message, sent second.
    commands.ExecuteCommand(AddExperienceCommand{.Amount = 250});
    EXPECT_EQ(profile.Level().Value(), 3);
    EXPECT_EQ(profile.Experience().Value(), 30);
    ASSERT_EQ(experience.size(), 1u);
    EXPECT_EQ(experience[0].NewAmount, 30);
    EXPECT_EQ(experience[0].Delta, 250);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].NewLevel, 3);
    EXPECT_EQ(log.Names, (Names{"ExperienceChangedMessage", "LevelUpMessage"}));

    // Level 3 asks for nothing: it is the top, and experience keeps growing.
    commands.ExecuteCommand(AddExperienceCommand{.Amount = 1000});
    EXPECT_EQ(profile.Level().Value(), 3);
    EXPECT_EQ(profile.Experience().Value(), 1030);
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_EQ(store.GetData<UserProfileData>()->Experience, 1030);
}

TEST_F(ProfileModelsTest, TheServersNameWinsAndAnEmptyOneChangesNothing)
{
    UserProfileModel profile(store, configs);
    Tavrik::Services::CommandService<UserProfileModel> commands(profile, log);
    profile.ApplyServerProfile("Bolt", 1);
    // A name is already set, so no default is generated; otherwise the nickname would become a
    // localization key.
    profile.EnsureDefaultNickname(
        [](std::string_view key, const std::vector<std::string>&) { return std::string(key); });
    EXPECT_EQ(profile.Nickname().Value(), "Bolt");

    // An empty name is ignored together with its change count, which stays 1 instead of becoming
    // 5. The command publishes its message all the same.
    commands.ExecuteCommand(ChangeNicknameCommand{.NewNickname = "", .ServerChangeCount = 5});
    EXPECT_EQ(profile.Nickname().Value(), "Bolt");
    EXPECT_EQ(profile.NicknameChangeCount(), 1);
    EXPECT_EQ(log.Names, (Names{"NicknameChangedMessage"}));
}

TEST_F(ProfileModelsTest, AGeneratedNameJoinsALocalizedAdjectiveNounAndNumber)
{
    UserProfileModel profile(store, configs);
    // Instead of translating, this returns the key followed by its arguments, so the finished name
    // shows which keys were asked for and in what order.
    profile.EnsureDefaultNickname([](std::string_view key, const std::vector<std::string>& args) {
        std::string text(key);
        for (const auto& arg : args)
            text += "|" + arg;
        return text;
    });
    const std::string name = profile.Nickname().Value();
    EXPECT_TRUE(std::regex_match(
        name, std::regex(R"(nickname\.format\|nickname\.adjective\.([1-9]|10)\|nickname\.noun\.([1-9]|10)\|\d{4})")))
        << name;
    // The pattern would also accept 0000 to 0999, so the number after the last bar is checked for
    // its range.
    const int number = std::stoi(name.substr(name.rfind('|') + 1));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9999);
    EXPECT_EQ(store.GetData<UserProfileData>()->Nickname, name);
}

TEST_F(ProfileModelsTest, CosmeticsAreOwnedByConfigOrGrantAndNewUntilSeen)
{
    ProfileCosmeticModel cosmetics(store, configs, clock);
    Tavrik::Services::CommandService<ProfileCosmeticModel> commands(cosmetics, log);
    EXPECT_TRUE(cosmetics.IsIconOwned(1));
    // A starter icon is owned from the beginning but is not shown as new; that mark is for granted
    // items.
    EXPECT_FALSE(cosmetics.IsIconNew(1));
    EXPECT_FALSE(cosmetics.IsIconOwned(2));

    commands.ExecuteCommand(GrantProfileIconCommand{.Id = 2});
    commands.ExecuteCommand(GrantProfileFrameCommand{.Id = 5});
    // Granting the same frame again must be harmless. The three grants publish a single message in
    // all.
    commands.ExecuteCommand(GrantProfileFrameCommand{.Id = 5});
    EXPECT_TRUE(cosmetics.IsIconNew(2));
    EXPECT_TRUE(cosmetics.IsFrameNew(5));
    EXPECT_TRUE(cosmetics.MarkFrameViewed(5));
    // The first viewing cleared the mark, so the second reports that nothing changed.
    EXPECT_FALSE(cosmetics.MarkFrameViewed(5));
    EXPECT_EQ(log.Names, (Names{"ProfileFrameEffectChangedMessage"}));

    commands.ExecuteCommand(EquipProfileIconCommand{.Id = 2});
    EXPECT_EQ(cosmetics.EquippedIconId().Value(), 2);
}

// A grant that the server has already given must be kept even while the tables are absent.
TEST_F(ProfileModelsTest, WithoutTheCosmeticTablesAGrantIsStillOwnedAndNew)
{
    // Stays without tables, so there is no row for frame 7 or icon 3 and ownership can rest on the
    // stored grants alone.
    Tavrik::DataExtensions::ConfigsProvider empty;
    ProfileCosmeticModel cosmetics(store, empty, clock);
    EXPECT_FALSE(cosmetics.IsFrameOwned(7));
    EXPECT_TRUE(cosmetics.AddOwnedFrame(7) && cosmetics.AddOwnedIcon(3));
    EXPECT_FALSE(cosmetics.AddOwnedFrame(7)) << "owned already";
    EXPECT_TRUE(cosmetics.IsFrameOwned(7) && cosmetics.IsIconNew(3));
    EXPECT_EQ(store.GetData<ProfileCosmeticData>()->OwnedFrameIds, std::vector<std::int32_t>{7});
}

TEST_F(ProfileModelsTest, AFrameEffectIsExtendedNeverShortenedAndSweptWhenItRunsOut)
{
    ProfileCosmeticModel cosmetics(store, configs, clock);
    Tavrik::Services::CommandService<ProfileCosmeticModel> commands(cosmetics, log);
    // Counts from the clock's time when called, and packs the result into the integer form that
    // the command carries.
    const auto expiry = [&](int hours) { return (clock.Now + Engine::TimeSpan(hours, 0, 0)).ToBinary(); };

    commands.ExecuteCommand(GrantProfileFrameEffectCommand{.Id = 5, .ExpiryUtcBinary = expiry(2)});
    // One hour is less than the two already granted, so this neither shortens the effect nor
    // publishes. The grants of two and three hours account for the two messages.
    commands.ExecuteCommand(GrantProfileFrameEffectCommand{.Id = 5, .ExpiryUtcBinary = expiry(1)});
    commands.ExecuteCommand(GrantProfileFrameEffectCommand{.Id = 5, .ExpiryUtcBinary = expiry(3)});
    EXPECT_EQ(log.Names.size(), 2u);
    EXPECT_EQ(cosmetics.TryGetFrameEffectExpiry(5), clock.Now + Engine::TimeSpan(3, 0, 0));

    // Moves the clock exactly to the expiry. The end is exclusive, so the effect is already
    // inactive at that moment.
    clock.Advance(Engine::TimeSpan(3, 0, 0));
    EXPECT_FALSE(cosmetics.IsFrameEffectActive(5));
    // Expiry by itself does not remove the entry; the sweep does, and publishes one message. The
    // second sweep finds nothing and stays silent.
    commands.ExecuteCommand(SweepExpiredFrameEffectsCommand{});
    commands.ExecuteCommand(SweepExpiredFrameEffectsCommand{});
    EXPECT_FALSE(cosmetics.TryGetFrameEffectExpiry(5));
    EXPECT_EQ(log.Names.size(), 3u);
}

} // namespace
} // namespace Quellmark
