#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"

#include <memory>
#include <string_view>

namespace Quellmark {
class IGameTimeService;
}

// What a battle HUD's speed button does while no faster step is allowed: it offers the memberships,
// and the battle waits under the HUD's pause key until the offer has closed, also when opening it fails.
namespace Quellmark::Ui::MembershipOffer {

// Named, not included: the offer lives with the lobby's screens.
inline constexpr std::string_view PopupName = "Quellmark.Ui.MembershipPopupPresenter";

Engine::Task<> OpenMembershipPopupPausedAsync(std::shared_ptr<IGameTimeService> time,
                                              std::shared_ptr<Tavrik::UiService::IUiService> ui, const void* pauseKey);

} // namespace Quellmark::Ui::MembershipOffer
