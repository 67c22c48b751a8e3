/*
 * Opens the tooltip popup asynchronously and keeps a handle to it for its owner. Each Open and
 * Close raises a generation number, and a finished open is recorded only if its number is still
 * the current one and the owner's predicate agrees. Until then IsOpen is false, even though a
 * popup is on its way.
 */
#include "game/ui/kit/tooltips/TooltipPopupSlot.h"

#include "engine/async/Task.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"

namespace Quellmark {

namespace {

// The parameters are taken by value so that the coroutine holds the service, the data and the
// callback itself while it is suspended; the caller does not wait for it.
Engine::Task<> OpenAndRecord(std::shared_ptr<Tavrik::UiService::IUiService> ui, CurrencyTooltipPopupData data,
                             std::function<void(Engine::Handle<CurrencyTooltipPopupPresenter>)> record)
{
    auto presenter = co_await ui->OpenUiAsync<CurrencyTooltipPopupPresenter>(std::move(data));
    record(std::move(presenter));
}

} // namespace

std::shared_ptr<Tavrik::UiService::IUiService> TooltipPopupSlot::Ui()
{
    // Looked up at each use: a restart to the title makes a new UI service.
    return Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
}

bool TooltipPopupSlot::IsOpen() const
{
    return _activePopup && _activePopup->IsOpen();
}

void TooltipPopupSlot::Open(CurrencyTooltipPopupData data, std::function<bool()> stillWanted)
{
    auto ui = Ui();
    if (!ui)
        return;
    // The callback captures this, so the slot must outlive a pending open; both owners keep theirs
    // in a static.
    const auto generation = ++_generation;
    (void)OpenAndRecord(std::move(ui), std::move(data),
                        [this, generation, wanted = std::move(stillWanted)](auto presenter) {
                            if (generation == _generation && wanted())
                                _activePopup = std::move(presenter);
                        });
}

void TooltipPopupSlot::Close()
{
    // Raised even with no popup recorded, which is what cancels a pending one: an open started as
    // generation 1 finds 2 here and is not recorded.
    ++_generation;
    if (_activePopup)
        if (auto ui = Ui())
            ui->CloseUi(Tavrik::UiService::PresenterHandle(_activePopup));
    _activePopup = {};
}

} // namespace Quellmark
