#include "game/data/configs/AudioConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/platform/audio/AudioIds.h"

#include "engine/core/JsonValue.h"
#include "framework/data/ConfigsProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Quellmark;

fs::path ContentFolder()
{
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

std::shared_ptr<AudioCatalog> ContentCatalog()
{
    std::ifstream stream(ContentFolder() / "configs" / "AudioConfigs.json", std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    auto asset = ConfigTables::CreateAsset("AudioConfigs");
    asset->ReadTableJson(Engine::JsonValue::Parse(text.str()));
    Tavrik::DataExtensions::ConfigsProvider configs;
    asset->RegisterTo(configs);
    return configs.GetConfig<std::shared_ptr<AudioCatalog>>();
}

TEST(AudioContentTest, EverySoundThatTheGamePlaysHasARowAndEveryRowASound)
{
    using namespace AudioIds;
    const std::string_view played[] = {Bgm_Title,
                                       Bgm_Lobby,
                                       Bgm_InGame,
                                       Sfx_Game_Start,
                                       Sfx_Wave_Start,
                                       Sfx_Defeat,
                                       Sfx_Enemy_Death,
                                       Sfx_Boss_Death,
                                       Sfx_Projectile_Fire,
                                       Sfx_Skill_Fire,
                                       Sfx_Skill_Ice,
                                       Sfx_Skill_Thunder,
                                       Sfx_Unit_Summon,
                                       Sfx_Bounty_Summon,
                                       Sfx_Player_Hit,
                                       Sfx_Gacha_Finish,
                                       Sfx_Gacha_Grade_1,
                                       Sfx_Gacha_Grade_2,
                                       Sfx_Gacha_Grade_3,
                                       Sfx_Gacha_Grade_4,
                                       Sfx_Gacha_Grade_5,
                                       Sfx_Gacha_Grade_6,
                                       Sfx_Skill_Merge,
                                       Sfx_LevelUp,
                                       Sfx_Reward_Claim,
                                       Sfx_Ark_Rocket_Launch,
                                       Sfx_Ark_Rocket_Loop,
                                       Sfx_Ark_Card_Open,
                                       Sfx_Ark_Card_Reveal,
                                       Sfx_Rocket_Launch,
                                       Sfx_Rocket_Loop,
                                       Sfx_Unit_Keycat_Copy,
                                       Ui_Click};
    const auto held = ContentCatalog();
    const auto& catalog = *held;
    for (auto id : played)
    {
        auto row = catalog.TryGet(id);
        ASSERT_TRUE(row) << id;
        const bool isMusic = id.starts_with("Bgm_");
        EXPECT_EQ(row->Category == AudioCategory::Bgm, isMusic) << id;
        EXPECT_EQ(row->Loop, isMusic || id.ends_with("_Rocket_Loop")) << id;
        EXPECT_GT(row->Volume, 0) << id;
        EXPECT_LE(row->Volume, 1) << id;
    }
    EXPECT_EQ(catalog.Count(), std::size(played));
    for (const auto& id : catalog.EnumerateIds())
    {
        const auto row = catalog.TryGet(id);
        EXPECT_TRUE(fs::exists(ContentFolder() / "audio" / (row->Category == AudioCategory::Bgm ? "music" : "sfx") /
                               (row->Addressable + ".json")))
            << id;
    }
}

} // namespace
