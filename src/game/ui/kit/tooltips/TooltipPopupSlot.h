#pragma once

#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupData.h"

#include <functional>
#include <memory>

namespace Quellmark {

class CurrencyTooltipPopupPresenter;

// The open tooltip popup of one bubble owner (the currency binder or the glossary controller): it opens
// the popup without waiting and records the presenter only if the owner still wants it when the open
// completes, so that the last request wins.
class TooltipPopupSlot final
{
public:
    std::shared_ptr<Tavrik::UiService::IUiService> Ui();
    bool IsOpen() const;
    void Open(CurrencyTooltipPopupData data, std::function<bool()> stillWanted);
    // Closes an open popup (kept loaded) and forgets it.
    void Close();

private:
    Engine::Handle<CurrencyTooltipPopupPresenter> _activePopup;
    std::uint64_t _generation = 0;
};

} // namespace Quellmark
