/*
 * Fills a popup that describes one profile frame, found by the id in the popup's data. Opening
 * binds both close buttons and then refreshes, while new data refreshes at once only if the popup
 * is already open. A refresh reads the frame's row from the configs and hands its picture, rarity
 * and localized texts to the view.
 */
#include "game/meta/profile/ui/FrameDescriptionPopupPresenter.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/meta/profile/ProfileFrameEffectText.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<FrameDescriptionPopupPresenter> registrar;
} // namespace

void FrameDescriptionPopupPresenter::OnInitialized()
{
    _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
}

void FrameDescriptionPopupPresenter::OnSetData()
{
    if (IsOpen())
        Refresh();
}

// Both end with the close.
void FrameDescriptionPopupPresenter::OnOpened()
{
    Bind(View().CloseButton(), {this, &FrameDescriptionPopupPresenter::CloseClicked});
    Bind(View().BackgroundButton(), {this, &FrameDescriptionPopupPresenter::CloseClicked});
    Refresh();
}

void FrameDescriptionPopupPresenter::Refresh()
{
    auto& view = View();
    const auto frame = _configs->TryGetConfig<ProfileFrameConfig>(Data().FrameId);
    // An id without a row blanks the name and both texts and returns before anything reads the
    // row.
    if (!frame)
    {
        view.SetName({});
        view.SetTexts({}, {});
        return;
    }
    view.SetFrame(frame->SpriteAddressable, frame->Rarity);
    view.SetName(_localization->Get(frame->NameKey));
    std::string description;
    // A row without a key skips the lookup, and a key that TryGet cannot resolve also ends as an
    // empty description.
    if (!frame->DescriptionKey.empty())
        description = _localization->TryGet(frame->DescriptionKey).value_or("");
    view.SetTexts(std::move(description), ProfileFrameEffectText::Build(_localization, *frame));
}

void FrameDescriptionPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
