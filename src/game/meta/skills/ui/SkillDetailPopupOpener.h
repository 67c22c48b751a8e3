#pragma once

#include "engine/async/Task.h"
#include "game/contracts/lobby/ISkillDetailPopup.h"

#include <memory>

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// Opens a skill's page of the collection from wherever a skill is shown: the skill's icon and its
// grade's frame load together, each into its own slot, so that a tap on the next skill releases what
// the last one loaded, and the page opens with both.
class SkillDetailPopupOpener final : public Contracts::ISkillDetailPopup
{
public:
    static constexpr std::string_view IconSlot = "skill_icon";
    static constexpr std::string_view FrameSlot = "skill_frame";

    SkillDetailPopupOpener();
    ~SkillDetailPopupOpener() override;

    void Show(std::int32_t skillConfigId) override;

private:
    Engine::Task<> ShowAsync(std::int32_t skillConfigId);

    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark::Ui
