#pragma once

#include "game/ui/kit/OpenButton.h"

namespace Quellmark {

// Beside a lobby button: a click opens the daily quests. Its dot is the red-dot tree's
// "Root/Lobby/DailyQuest", over the leaves of the quests and the milestones.
class DailyQuestOpenButton final : public OpenButton
{
public:
    void Open() override;
};

} // namespace Quellmark
