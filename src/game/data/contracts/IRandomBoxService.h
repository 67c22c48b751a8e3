#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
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

    bool operator==(const RandomBoxOpenResult&) const = default;
};

// Opens random boxes: weighted draws over a box's entries, whose currencies are granted together.
class IRandomBoxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRandomBoxService> Declared{"Quellmark.Shop",
                                                                                   "IRandomBoxService"};

    virtual ~IRandomBoxService() = default;

    // Opens boxCount boxes and grants their draws; results lists every granted draw in draw order and
    // is empty when nothing was opened.
    virtual bool Open(std::int32_t boxId, std::int32_t boxCount, std::vector<RandomBoxOpenResult>& results) = 0;
};

} // namespace Quellmark
