#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/ui/kit/OpenButton.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
struct ArkSeasonStateChangedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

// The main tab's way into the Ark: shown from the Ark's unlock level while the weekly window is open
// (Friday to Sunday, UTC) or the last season's reward waits, whatever the server's schedule says, and
// looked at again whenever it is shown, the level changes or the season's state does.
class ArkLobbyOpenButton final : public OpenButton
{
public:
    void Open() override;
    void RefreshVisibility();
    static std::int32_t GetArkUnlockLevel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void TrySubscribe();
    void OnLevelChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    // The profile may go before the lobby's screens at shutdown.
    std::weak_ptr<IUserProfileModel> _userProfile;
    bool _subscribed = false;
    bool _levelObserved = false;
};

} // namespace Quellmark::Ui
