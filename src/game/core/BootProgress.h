#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/data/ObservableField.h"
#include "game/contracts/boot/IBootProgress.h"

#include <optional>

namespace Quellmark::Core {

// The one place where start-up publishes how far it has come, and the gate through which the title's
// retry button lets a waiting step try again. Start-up and the boot sequence write it; the title reads
// it through IBootProgress.
class BootProgress final : public Contracts::IBootProgress
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BootProgress> Declared{"Quellmark.Core", "BootProgress"};

    Tavrik::DataExtensions::IObservableFieldReader<Contracts::BootPhase>& Phase() override { return _phase; }
    Tavrik::DataExtensions::IObservableFieldReader<float>& Progress() override { return _progress; }

    // Sets the progress, then the phase, so that the progress is heard first.
    void Report(Contracts::BootPhase phase, float progress);
    void ReportPhase(Contracts::BootPhase phase);

    void RequestRetry() override;
    // Ends when the player asks for a retry, or at once for a request made while nobody waited; a
    // cancelled token ends it as cancelled.
    Engine::Task<> WaitForRetryAsync(Engine::CancellationToken token);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnWaitCancelled();

    Tavrik::DataExtensions::ObservableField<Contracts::BootPhase> _phase{Contracts::BootPhase::LoggingIn};
    Tavrik::DataExtensions::ObservableField<float> _progress{0.0f};
    std::optional<Engine::CompletionSource<>> _retrySource;
    Engine::CancellationRegistration _retryCancellation;
    bool _retryPending = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Core
