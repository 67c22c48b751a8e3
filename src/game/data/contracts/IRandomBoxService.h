#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

// What a draw of a random box entry grants.
enum class RandomBoxRewardKind : std::int32_t
{
    Currency = 0,
    SkinShard = 1,
    RandomBox = 2,
};
ENGINE_ENUM_NAMES(RandomBoxRewardKind, Currency, SkinShard, RandomBox)

// One granted draw of a box. A nested box is never a result itself; its own draws are.
struct RandomBoxOpenResult
{
    std::int32_t EntryId = 0;
    RandomBoxRewardKind Kind = RandomBoxRewardKind::Currency;
    // The currency of a Currency result; None for skin shards.
    StageRewardType RewardType = StageRewardType::None;
    // The skin of a SkinShard result.
    std::int32_t SkinId = 0;
    std::int32_t Amount = 0;
    bool ConvertedToRankUpStone = false;
    StageRewardType ConvertedRewardType = StageRewardType::None;

    static RandomBoxOpenResult ForCurrency(std::int32_t entryId, StageRewardType rewardType, std::int32_t amount)
    {
        return {.EntryId = entryId,
                .Kind = RandomBoxRewardKind::Currency,
                .RewardType = rewardType,
                .SkinId = 0,
                .Amount = amount,
                .ConvertedToRankUpStone = false,
                .ConvertedRewardType = StageRewardType::None};
    }
    static RandomBoxOpenResult ForSkinShard(std::int32_t entryId, std::int32_t skinId, std::int32_t amount,
                                            StageRewardType convertedRewardType)
    {
        return {.EntryId = entryId,
                .Kind = RandomBoxRewardKind::SkinShard,
                .RewardType = StageRewardType::None,
                .SkinId = skinId,
                .Amount = amount,
                .ConvertedToRankUpStone = convertedRewardType != StageRewardType::None,
                .ConvertedRewardType = convertedRewardType};
    }

    bool operator==(const RandomBoxOpenResult&) const = default;
};

struct RandomBoxConfig;
struct RandomBoxEntryConfig;
enum class RewardRarity : std::int32_t;

// Opens random boxes: weighted draws over a box's entries, whose currencies are granted together.
class IRandomBoxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRandomBoxService> Declared{"Quellmark.Shop",
                                                                                   "IRandomBoxService"};

    virtual ~IRandomBoxService() = default;

    virtual std::optional<RandomBoxConfig> TryGetBox(std::int32_t boxId) const = 0;
    // By id; the lists handed out are the service's own.
    virtual const std::vector<RandomBoxConfig>& GetAllBoxes() const = 0;
    // The entries that can be drawn, in their order; none for a box without a row.
    virtual const std::vector<RandomBoxEntryConfig>& GetEntries(std::int32_t boxId) const = 0;
    virtual std::int32_t GetTotalWeight(std::int32_t boxId) const = 0;
    // The chance in percent that one draw of the box hits the entry.
    virtual float GetProbabilityPercent(std::int32_t boxId, std::int32_t entryId) const = 0;
    // Opens boxCount boxes and grants their draws; results lists every granted draw in draw order and
    // is empty when nothing was opened.
    virtual bool Open(std::int32_t boxId, std::int32_t boxCount, std::vector<RandomBoxOpenResult>& results) = 0;
    virtual std::string ResolveEntryIconAddress(const RandomBoxEntryConfig& entry) const = 0;
    virtual std::string ResolveEntryDisplayName(const RandomBoxEntryConfig& entry) const = 0;
    virtual RewardRarity ResolveEntryRarity(const RandomBoxEntryConfig& entry) const = 0;
};

} // namespace Quellmark
