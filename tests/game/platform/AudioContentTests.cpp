/*
 * Checks the shipped audio rows against the ids the game plays and against the sound files. Both
 * tests read the real configuration table through the same table asset, then walk the catalog by
 * id. The first compares rows with a fixed list of ids and looks for the source file of each row.
 * The second loads the baked clips and measures their level and length. A row's category picks the
 * folder, and its address picks the file name.
 */
#include "game/data/configs/AudioConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/platform/audio/AudioIds.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/JsonValue.h"
#include "framework/data/ConfigsProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Quellmark;

// Without the environment variable the content is looked for under the working directory, so the
// tests then have to be started from the source root.
fs::path ContentFolder()
{
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

// The provider is local and goes when the function returns; the returned shared pointer is what
// keeps the catalog alive, so callers hold it for as long as they use rows or ids.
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
    // This list is kept by hand. An id with a row but no entry here fails the count check below,
    // and an entry without a row fails the lookup.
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
                                       Sfx_AncientWeapon_Prism,
                                       Sfx_AncientWeapon_Collector,
                                       Sfx_AncientWeapon_Overdrive,
                                       Sfx_AncientWeapon_Monochrome,
                                       Sfx_AncientWeapon_Micro,
                                       Sfx_AncientWeapon_Omega,
                                       Sfx_AncientWeapon_Aegis,
                                       Ui_Click};
    const auto held = ContentCatalog();
    const auto& catalog = *held;
    for (auto id : played)
    {
        // A missing row ends the test here, because the checks after it dereference the row.
        auto row = catalog.TryGet(id);
        ASSERT_TRUE(row) << id;
        // Category and looping are expected to follow from the id alone. Bgm_Lobby must be looping
        // music, Sfx_Rocket_Loop a looping effect, and Sfx_Rocket_Launch an effect that plays
        // once.
        const bool isMusic = id.starts_with("Bgm_");
        EXPECT_EQ(row->Category == AudioCategory::Bgm, isMusic) << id;
        EXPECT_EQ(row->Loop, isMusic || id.ends_with("_Rocket_Loop")) << id;
        EXPECT_GT(row->Volume, 0) << id;
        EXPECT_LE(row->Volume, 1) << id;
    }
    // Each listed id is known to have a row by now, so equal counts mean that no row is left over
    // without a use.
    EXPECT_EQ(catalog.Count(), std::size(played));
    for (const auto& id : catalog.EnumerateIds())
    {
        const auto row = catalog.TryGet(id);
        // The sources are JSON descriptions, not waves. Interface sounds have no folder of their
        // own and are looked for among the effects.
        EXPECT_TRUE(fs::exists(ContentFolder() / "audio" / (row->Category == AudioCategory::Bgm ? "music" : "sfx") /
                               (row->Addressable + ".json")))
            << id;
    }
}

// Checks that need no ears: every baked sound is heard, stays clear of the ceiling, and is as long as
// its use wants, music long enough not to tire, effects short, a click a click.
TEST(AudioContentTest, EveryBakedSoundIsAudibleUnclippedAndOfItsLength)
{
    const auto held = ContentCatalog();
    for (const auto& id : held->EnumerateIds())
    {
        const auto row = held->TryGet(id);
        const bool isMusic = row->Category == AudioCategory::Bgm;
        const auto file =
            fs::path(QUELLMARK_BAKED_CONTENT_DIR) / "audio" / (isMusic ? "music" : "sfx") / (row->Addressable + ".wav");
        ASSERT_TRUE(fs::exists(file)) << id;
        const auto clip = Engine::AudioClip::LoadWav(file);
        float peak = 0;
        // Summed in double, because a long track adds up very many small squares and a float would
        // lose them.
        double sum = 0;
        for (float sample : clip->Samples())
        {
            peak = std::max(peak, std::fabs(sample));
            sum += static_cast<double>(sample) * sample;
        }
        // The divisor is at least 1, so an empty clip measures 0 and fails the loudness check
        // instead of giving 0 divided by 0.
        const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(clip->Samples().size(), 1)));
        EXPECT_GT(rms, 0.02) << id << " is too quiet";
        EXPECT_GT(peak, 0.1f) << id << " is too quiet";
        // One decibel below full scale is 10 to the power of -1/20, about 0.891.
        EXPECT_LT(peak, 0.891f) << id << " comes within 1 dB of clipping";
        // Length limits depend on use. A looping effect has a lower limit only, and at 0.25 s it
        // repeats at most four times a second; an effect that plays once is also held below an
        // upper limit.
        if (isMusic)
            EXPECT_GE(clip->Length(), 20.0) << id;
        else if (row->Loop)
            EXPECT_GE(clip->Length(), 0.25) << id << " would loop too fast to hear as a sound";
        else
        {
            EXPECT_GE(clip->Length(), 0.02) << id;
            EXPECT_LE(clip->Length(), 5.0) << id << " outlasts the moment it marks";
        }
    }
}

} // namespace
