#pragma once

#include "game/data/types/SkillId.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Quellmark::Ui {

// What the skill detail popup shows: the skill, the copies held (its damage preview is taken at that
// count) and the sprites the grid already holds for it; a missing sprite keeps the popup's own.
struct SkillDetailData
{
    static constexpr std::string_view TypeName = "SkillDetailData";

    SkillId SkillId{};
    std::int32_t StackCount = 0;
    std::shared_ptr<Engine::Sprite> BackgroundSprite;
    std::shared_ptr<Engine::Sprite> IconSprite;

    std::int32_t SkillConfigId() const { return SkillId.ToConfigId(); }
};

} // namespace Quellmark::Ui
