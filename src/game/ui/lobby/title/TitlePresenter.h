#pragma once

#include "engine/async/Cancellation.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/boot/IBootProgress.h"
#include "game/ui/lobby/title/TitleView.h"

#include <memory>
#include <optional>

namespace Quellmark::Ui {

// The title screen: it mirrors start-up's progress on its view (the bar while loading, the touch hint
// once ready, the retry button after a failed step) and sends the game on at the first touch once
// start-up is ready.
class TitlePresenter final : public Tavrik::UiService::ViewPresenter<TitleView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TitlePresenter> Declared{"Quellmark.Ui", "TitlePresenter"};

    // Whether the touch to start has been taken; later touches are ignored.
    bool IsCompletedTriggered() const { return _completedTriggered; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnPhaseChanged(const Contracts::BootPhase& previous, const Contracts::BootPhase& current);
    void OnProgressChanged(const float& previous, const float& current);
    void OnPointerDown();
    void OnRetryRequested();
    void ApplyTexts();

    std::shared_ptr<Contracts::IBootProgress> _bootProgress;
    std::optional<Engine::CancellationSource> _cts;
    bool _completedTriggered = false;
};

} // namespace Quellmark::Ui
