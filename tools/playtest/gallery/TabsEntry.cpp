// The gallery's sub-tabs: the first shown, the third locked, the fourth with its dot and the fifth
// hidden; a tap on an open tab shows its panel, as a screen's presenter does.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

#include <array>

namespace Playtest {

namespace {

namespace Keys = Quellmark::LocalizationKeys;

constexpr std::array<std::string_view, 4> LabelKeys{Keys::UiShopTabGold, Keys::UiShopTabGem, Keys::UiShopTabMaterial,
                                                    Keys::UiShopTabRelic};

void Fill(Engine::SceneObject& entry)
{
    auto bar = entry.GetComponent<Quellmark::TabBarView>();
    auto localization = Tavrik::Services::MainInstaller::Resolve<Quellmark::ILocalizationService>();
    for (int i = 0; i < static_cast<int>(LabelKeys.size()); ++i)
        bar->ButtonAt(i)->SetLabel(localization->Get(LabelKeys[static_cast<std::size_t>(i)]));
    bar->SetLocked(2, true);
    bar->SetRedDotPath(3, "Root/Lobby/WaveMilestone");
    bar->SetHidden(4, true);
    bar->TabClicked.Add({bar.Get(), [bar](int index) { bar->Select(index); }});
    bar->Select(0);
}

const GalleryEntries::Registrar Registered{"tabs", {.Template = "dev/kit/Tabs", .Fill = &Fill}};

} // namespace

} // namespace Playtest
