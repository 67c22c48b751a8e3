/*
 * Declares the asker that opens the sheet through the UI service; a shared_ptr has to own it,
 * because AskAsync calls shared_from_this, which throws std::bad_weak_ptr on an unowned object.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/shop/store/StandInStoreIapService.h"

#include <memory>

namespace Quellmark::Ui {

// Asks through the stand-in store's sheet on screen.
class StandInStoreSheet final : public Shop::IStandInStoreSheet, public std::enable_shared_from_this<StandInStoreSheet>
{
public:
    explicit StandInStoreSheet(std::shared_ptr<Tavrik::UiService::IUiService> ui)
        : _ui(std::move(ui))
    {}

    Engine::Task<bool> AskAsync(StoreListingConfig listing) override;

private:
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
};

} // namespace Quellmark::Ui
