#pragma once

#include "engine/scene/Handle.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/ui/battle/craft/CraftPanelView.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
class ICraftService;
} // namespace Quellmark

namespace Quellmark::Ui {

// Drives the craft panel: keeps each grade's gas price coloured by the gas the bunker holds, and hands
// a tap to the craft service, playing the grade's burst when a skill was crafted. It lives on the
// panel and refreshes the prices whenever the panel opens.
class CraftPanelPresenter final : public Tavrik::UiService::ViewPart<CraftPanelView>
{
public:
    void Initialize();
    void Cleanup();
    bool IsInitialized() const { return _initialized; }
    void RefreshAll();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGradeClicked(std::int32_t grade);
    void OnGasChanged(const std::int32_t& previous, const std::int32_t& current);

    std::shared_ptr<ICraftService> _craftService;
    std::shared_ptr<IGameSessionModel> _gameSession;
    bool _initialized = false;
};

} // namespace Quellmark::Ui
