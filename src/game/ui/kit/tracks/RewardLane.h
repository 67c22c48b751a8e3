#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Quellmark {

// Names the track whose reward one lane of a reward track's tier shows, so that a tier pairs its lanes
// with the tracks by what each lane says, not by where it stands.
//
//     <Rect name="Paid" track="1"> <Include template="kit/RewardSlot"/> </Rect>
class RewardLane final : public Engine::Component
{
public:
    RewardLane() = default;
    RewardLane(const RewardLane&) = default;

    std::int32_t TrackIndex() const { return _trackIndex; }
    void SetTrackIndex(std::int32_t trackIndex) { _trackIndex = trackIndex; }

private:
    std::int32_t _trackIndex = 0;
};

// Lets every <Rect> take track="N", which makes it a lane of that track; once.
void RegisterRewardLaneAttribute();

} // namespace Quellmark
