#pragma once

#include "game/contracts/GameForward.h"
#include "game/ui/kit/OpenButton.h"

#include <cstdint>

namespace Quellmark {
class ILuckyMinionEventService;
} // namespace Quellmark

namespace Quellmark::Ui {

// Beside a lobby button: the button is there while the event runs and the player has reached its level,
// and a click opens the event screen.
class LuckyMinionOpenButton final : public OpenButton
{
public:
    void Open() override;
    void RefreshVisibility();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnLevelChanged(const std::int32_t& previous, const std::int32_t& current);

    ILuckyMinionEventService* _luckyMinionService = nullptr;
    IUserProfileModel* _userProfileModel = nullptr;
};

} // namespace Quellmark::Ui
