#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/shop/lobby/ui/RelicExcavationPopupView.h"

#include <optional>

namespace Quellmark::Shop {

// Plays the dig after a relic draw and closes itself when it is over; closing it first cancels the
// dig. It shows no relic: the draw's opener waits for its close and then shows what was found.
class RelicExcavationPopupPresenter final : public Tavrik::UiService::ViewPresenter<RelicExcavationPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RelicExcavationPopupPresenter> Declared{
        "Quellmark.Shop", "RelicExcavationPopupPresenter"};

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    Engine::Task<> RunExcavationAsync(Engine::CancellationToken token);

    std::optional<Engine::CancellationSource> _excavation;
};

} // namespace Quellmark::Shop
