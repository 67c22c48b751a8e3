#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/dungeon/DungeonSelectPopupView.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class IHordeService;
namespace Modes {
class IArkSeasonService;
} // namespace Modes
} // namespace Quellmark

namespace Quellmark::Ui {

// The dungeon selection that the main tab's dungeon button opens: a slot for the Ark and one for the
// Horde, each locked with its level until the player reaches it, the one that opens first on top. The
// Horde's enter closes the popup and opens the Horde lobby. A locked slot's enter tells its level in a
// toast; an open Ark's enter leads nowhere until the Ark lobby is part of the game.
class DungeonSelectPopupPresenter final : public Tavrik::UiService::ViewPresenter<DungeonSelectPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<DungeonSelectPopupPresenter> Declared{
        "Quellmark.Ui", "DungeonSelectPopupPresenter"};
    static constexpr float ToastDuration = 1.0f;

protected:
    void OnOpened() override;

private:
    void ResolveServices();
    bool IsArkUnlocked() const;
    std::string LevelText(std::string_view key, std::int32_t level) const;
    void CloseClicked();
    void ArkEnterClicked();
    void HordeEnterClicked();

    std::shared_ptr<IHordeService> _hordeService;
    std::shared_ptr<Modes::IArkSeasonService> _arkSeasonService;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<IUserProfileModel> _userProfile;
    std::shared_ptr<Contracts::IToastService> _toasts;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configs;
};

} // namespace Quellmark::Ui
