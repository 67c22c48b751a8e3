#pragma once

#include "engine/async/Task.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/ILoadingIndicatorService.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Quellmark {

// One purchase at a time behind the loading spinner, for a screen that sells. The spinner opens before
// the purchase starts and closes once it has ended, whether it answered or threw; a throw then goes on
// to the caller. Busy() reads true from the start until the spinner has closed, so that the screen
// passes over taps on its prices meanwhile. A copy starts idle.
class SpinnerPurchase final
{
public:
    SpinnerPurchase() = default;
    SpinnerPurchase(const SpinnerPurchase&) {}
    SpinnerPurchase& operator=(const SpinnerPurchase&) { return *this; }

    bool Busy() const { return *_busy; }
    // For a screen that opens again while an earlier purchase still waits: its taps count again.
    void Reset() { _busy = std::make_shared<bool>(false); }

    // Starts `purchase` behind the spinner (without a UI service, bare) and answers what it answers.
    template <typename Result>
    Engine::Task<Result> RunAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                  std::function<Engine::Task<Result>()> purchase) const
    {
        return Run<Result>(_busy, std::move(ui), std::move(purchase));
    }

private:
    template <typename Result>
    static Engine::Task<Result> Run(std::shared_ptr<bool> busy, std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                    std::function<Engine::Task<Result>()> purchase)
    {
        *busy = true;
        // The spinner is counted by the loading indicator, which the purchase's own saves show as well:
        // it stays up until the last of them lets it go.
        const auto loading =
            ui ? Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::ILoadingIndicatorService>() : nullptr;
        bool shown = false;
        Result result{};
        std::exception_ptr failure;
        try
        {
            if (loading)
            {
                shown = true;
                co_await loading->ShowAsync({});
            }
            else if (ui)
                co_await ui->OpenUiAsync<LoadingSpinnerPopupPresenter>();
            result = co_await purchase();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        if (shown)
            loading->Hide();
        else if (ui)
            ui->CloseUi<LoadingSpinnerPopupPresenter>();
        *busy = false;
        if (failure)
            std::rethrow_exception(failure);
        co_return result;
    }

    std::shared_ptr<bool> _busy = std::make_shared<bool>(false);
};

} // namespace Quellmark
