// open-gallery NAME: opens the kit's gallery over whatever is on show with the entry NAME built into
// it and filled with sample data, so that a script looks each widget over in every language and size.
// The gallery has no row in the game's UI configs; the command gives the UI service one.

#include "FeatureCommands.h"
#include "gallery/GalleryEntries.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/ui/kit/gallery/KitGalleryPresenter.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <string>
#include <utility>

namespace Playtest {

namespace {

using Quellmark::KitGalleryPresenter;
using Tavrik::Services::MainInstaller;
using Tavrik::UiService::IUiService;

constexpr int GalleryLayer = 10;
constexpr double LoadSeconds = 5.0;

class OpenGalleryCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        const auto* entry = GalleryEntries::Find(arguments);
        if (!entry)
            throw ScriptFailure(
                fmt::format("usage: open-gallery NAME, NAME one of {}", fmt::join(GalleryEntries::Names(), ", ")));
        auto ui = MainInstaller::Resolve<IUiService>();
        AddGalleryRow(ui);
        CloseEarlierEntry(session, *ui);
        auto opening = ui->OpenUiAsync<KitGalleryPresenter>();
        auto gallery = Await(session, opening, "the gallery");
        if (!gallery)
            throw ScriptFailure("open-gallery: the gallery did not open");
        auto body = gallery->Body();
        for (std::size_t i = body->ChildCount(); i-- > 0;)
            Catalog()->ReleaseInstance(body->Child(i));
        gallery->SetHeading(std::string(arguments));
        if (!entry->Template.empty())
        {
            auto building = Catalog()->InstantiateAsync(entry->Template, body);
            auto built = Await(session, building, entry->Template);
            if (!built)
                throw ScriptFailure(fmt::format("open-gallery: {} did not build", entry->Template));
            entry->Fill(*built);
        }
        if (entry->Popup)
        {
            auto opening = entry->Popup(*ui);
            _entryPopup = Await(session, opening, arguments);
            if (!_entryPopup)
                throw ScriptFailure(fmt::format("open-gallery: the popup of {} did not open", arguments));
        }
        session.Print(fmt::format("  open-gallery: {}", arguments));
    }

private:
    static std::shared_ptr<Engine::AssetCatalog> Catalog()
    {
        return MainInstaller::Resolve<Quellmark::IAssetCatalogAccess>()->Catalog();
    }

    // Each entry is built into a gallery opened for it, over what is on show then. The popup that the
    // entry before opened goes first, and a gallery still open is closed, so that the new entry is never
    // built beneath a screen drawn over the gallery: one still there is a screen that the gallery opened
    // under, which the UI service warns of and wait-for and check-screen fail on.
    void CloseEarlierEntry(IPlaytestSession& session, IUiService& ui)
    {
        const auto galleryType = Tavrik::Services::TypeKey::Of<KitGalleryPresenter>();
        const auto gallery = ui.IsVisible(galleryType) ? ui.GetUi(galleryType) : Tavrik::UiService::PresenterHandle();
        for (const auto& screen : {std::exchange(_entryPopup, {}), gallery})
        {
            if (!screen || !screen->IsOpen())
                continue;
            ui.CloseUi(screen);
            auto closing = screen->CloseTransitionTask();
            Await(session, closing, "the close of the earlier entry");
        }
    }

    // Once for each start of the game: a relaunch makes another UI service.
    void AddGalleryRow(const std::shared_ptr<IUiService>& ui)
    {
        if (_configured.lock() == ui)
            return;
        ui->AddUiConfig({.Address = KitGalleryPresenter::Address,
                         .Layer = GalleryLayer,
                         .UiType = Tavrik::Services::TypeKey::Of<KitGalleryPresenter>()});
        _configured = ui;
    }

    template <typename T>
    static T Await(IPlaytestSession& session, Engine::Task<T>& task, std::string_view what)
    {
        for (double waited = 0; !task.IsCompleted(); waited += 1.0 / 60)
        {
            if (waited > LoadSeconds)
                throw ScriptFailure(fmt::format("open-gallery: {} did not load in {} s", what, LoadSeconds));
            session.Wait(1.0 / 60);
        }
        return task.Result();
    }

    std::weak_ptr<IUiService> _configured;
    Tavrik::UiService::PresenterHandle _entryPopup;
};

const FeatureCommands::Registrar Registered{"open-gallery", std::make_shared<OpenGalleryCommand>()};

} // namespace

} // namespace Playtest
