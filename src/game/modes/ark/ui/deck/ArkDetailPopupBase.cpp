/*
 * Shows a detail popup's picture, with a counter that outdates older loads, and looks up the
 * services behind its texts.
 */
#include "game/modes/ark/ui/deck/ArkDetailPopupBase.h"

#include "engine/ui/Image.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
constexpr std::string_view IconSlotKey = "icon";
} // namespace

void ArkDetailTexts::Resolve()
{
    // A service still missing stays null and is looked up again at the next call; one found is
    // kept.
    if (!Configs)
        Configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!Localization)
        Localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
}

ArkDetailIcon::~ArkDetailIcon() = default;

void ArkDetailIcon::Show(Engine::Component& popup, std::string address, const Engine::Handle<Engine::Ui::Image>& image)
{
    // After two calls the first load holds 1 and the field 2, so its picture is refused. The
    // lifetime is tested first, as `this` lies inside the popup.
    const auto generation = ++_generation;
    _address = address;
    ViewSprites::ShowOnImage(
        _sprites, std::string(IconSlotKey), std::move(address), image,
        [life = popup.Lifetime().Watch(), this, generation] { return !life.expired() && generation == _generation; },
        popup.DestroyToken());
}

void ArkDetailIcon::Dispose()
{
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

} // namespace Quellmark::Ui
