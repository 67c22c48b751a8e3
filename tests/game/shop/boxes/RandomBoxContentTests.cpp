// The boxes the game ships: every nested box they name exists and opens, and none lies deeper than the
// opening goes, so no draw of a shipped box comes out empty.

#include "engine/core/JsonValue.h"
#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkinConfigs.h"
#include "game/shop/boxes/RandomBoxService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Quellmark {
namespace {

void RegisterShipped(Tavrik::DataExtensions::ConfigsProvider& configs, const std::string& table)
{
    const char* sourceRoot = std::getenv("QUELLMARK_SOURCE_DIR");
    std::ifstream file(std::filesystem::path(sourceRoot ? sourceRoot : ".") / "content" / "configs" /
                       (table + ".json"));
    ASSERT_TRUE(file) << table;
    std::stringstream text;
    text << file.rdbuf();
    const auto json = Engine::JsonValue::Parse(text.str());
    ConfigTables::AssetFromJson(table, &json)->RegisterTo(configs);
}

// Levels of nesting below the box, at the deepest.
std::int32_t NestingBelow(const RandomBoxService& boxes, std::int32_t boxId, std::int32_t seen)
{
    std::int32_t deepest = 0;
    for (const auto& entry : boxes.GetEntries(boxId))
    {
        if (entry.Kind != RandomBoxRewardKind::RandomBox)
            continue;
        EXPECT_TRUE(boxes.TryGetBox(entry.NestedBoxId)) << "box " << boxId << " names " << entry.NestedBoxId;
        // A chain longer than the opening goes answers past the limit without walking on.
        if (seen > RandomBoxService::MaxNestedDepth)
            return seen;
        deepest = std::max(deepest, 1 + NestingBelow(boxes, entry.NestedBoxId, seen + 1));
    }
    return deepest;
}

TEST(RandomBoxContentTest, ShippedBoxesOpenAndNestAtMostThreeDeep)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    for (auto table : {"RandomBoxConfigs", "RandomBoxEntryConfigs", "CurrencyDescriptorConfigs"})
        RegisterShipped(configs, table);
    const RandomBoxService boxes(&configs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    ASSERT_FALSE(boxes.GetAllBoxes().empty());
    std::int32_t deepest = 0;
    for (const auto& box : boxes.GetAllBoxes())
    {
        EXPECT_FALSE(boxes.GetEntries(box.Id).empty()) << box.Id;
        EXPECT_GT(boxes.GetTotalWeight(box.Id), 0) << box.Id;
        const auto below = NestingBelow(boxes, box.Id, 1);
        EXPECT_LE(below, RandomBoxService::MaxNestedDepth) << box.Id;
        deepest = std::max(deepest, below);
    }
    // The shipped boxes use nesting, so the rule above is put to work.
    EXPECT_GE(deepest, 1);
}

// Skins are earned only as shards, and the shipped boxes are where the shards come from: each shard
// entry names a skin that the catalogue knows, so that no draw adds shards to a group nobody can see.
TEST(RandomBoxContentTest, ShippedBoxesHandOutShardsOfKnownSkinsOfBothSlots)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    for (auto table : {"RandomBoxConfigs", "RandomBoxEntryConfigs", "CurrencyDescriptorConfigs", "SkinConfigs"})
        RegisterShipped(configs, table);
    const RandomBoxService boxes(&configs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    std::set<std::int32_t> slots;
    for (const auto& box : boxes.GetAllBoxes())
        for (const auto& entry : boxes.GetEntries(box.Id))
        {
            if (entry.Kind != RandomBoxRewardKind::SkinShard)
                continue;
            const auto skin = configs.TryGetConfig<SkinConfig>(entry.SkinId);
            ASSERT_TRUE(skin) << "entry " << entry.Id << " names skin " << entry.SkinId;
            slots.insert(static_cast<std::int32_t>(skin->Slot));
        }
    EXPECT_EQ(slots.size(), 2u) << "shards of body and of weapon skins";
}

} // namespace
} // namespace Quellmark
