// The gallery's reward track: four tiers of a pass whose paid lane is locked, the player between the
// second and the third tier, and a row of three rewards.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/rewards/RewardRowView.h"
#include "game/ui/kit/tracks/RewardTrackTierView.h"

#include <vector>

namespace Playtest {

namespace {

using Quellmark::PassTierState;
using Quellmark::RewardItem;
using Quellmark::RewardTrackReward;
using Quellmark::RewardTrackTier;
using Quellmark::StageRewardType;

RewardItem Reward(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

// Builds one tier with a reward on each of two tracks, 0 for the free lane and 1 for the paid one.
// The amounts grow with the index, which counts from one: tier 3 offers 3000 gold and 150 gems.
RewardTrackTier Tier(std::int32_t index, bool reached, bool nextReached, PassTierState free, PassTierState paid)
{
    RewardTrackTier tier;
    tier.TierIndex = index;
    tier.LevelText = std::to_string(index);
    tier.Reached = reached;
    tier.NextReached = nextReached;
    tier.IsFirstTier = index == 1;
    // The last tier is known by its number, so the 4 has to change together with the count of
    // tiers in Fill.
    tier.IsLastTier = index == 4;
    tier.Rewards = {{.TrackIndex = 0, .Reward = Reward(StageRewardType::Gold, 1000 * index), .State = free},
                    {.TrackIndex = 1, .Reward = Reward(StageRewardType::Gem, 50 * index), .State = paid}};
    return tier;
}

void Fill(Engine::SceneObject& entry)
{
    // The third argument of each tier repeats the second argument of the tier after it, and the
    // two must agree. Tier 2 is reached while its next is not, which puts the player between 2 and
    // 3; tier 4 has no next and passes false.
    const std::vector<RewardTrackTier> tiers{
        Tier(1, true, true, PassTierState::Completed, PassTierState::TrackLocked),
        Tier(2, true, false, PassTierState::Claimable, PassTierState::TrackLocked),
        Tier(3, false, false, PassTierState::Locked, PassTierState::Locked),
        Tier(4, false, false, PassTierState::Locked, PassTierState::Locked),
    };
    const auto rows = entry.GetComponentsInChildren<Quellmark::RewardTrackTierView>();
    // Tiers meet rows by position, up to the shorter of the two; rows beyond the fourth are left
    // as built.
    for (std::size_t i = 0; i < rows.size() && i < tiers.size(); ++i)
        rows[i]->Show(tiers[i]);
    // Every reward row in the template gets the same three rewards, however many rows there are.
    for (const auto& row : entry.GetComponentsInChildren<Quellmark::RewardRowView>())
        row->SetRewards({Reward(StageRewardType::Gold, 1200), Reward(StageRewardType::Gem, 50),
                         Reward(StageRewardType::Stamina, 10)});
}

const GalleryEntries::Registrar Registered{"reward-tracks", {.Template = "dev/kit/RewardTracks", .Fill = &Fill}};

} // namespace

} // namespace Playtest
