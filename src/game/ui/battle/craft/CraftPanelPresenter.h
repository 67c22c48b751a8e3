#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
class ICraftService;
class IGameSessionModel;
} // namespace Quellmark

namespace Quellmark::Ui {

class CraftPanelView;

// Drives the craft panel: keeps each grade's gas price coloured by the gas the bunker holds, and hands
// a tap to the craft service, playing the grade's burst when a skill was crafted. It lives on the
// panel and refreshes the prices whenever the panel opens.
class CraftPanelPresenter final : public Engine::Component
{
public:
    void Initialize();
    void Cleanup();
    bool IsInitialized() const { return _initialized; }
    const Engine::Handle<CraftPanelView>& View();
    void RefreshAll();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGradeClicked(std::int32_t grade);
    void OnGasChanged(const std::int32_t& previous, const std::int32_t& current);

    Engine::Handle<CraftPanelView> _view;
    std::shared_ptr<ICraftService> _craftService;
    std::shared_ptr<IGameSessionModel> _gameSession;
    bool _initialized = false;
};

} // namespace Quellmark::Ui
