// The gallery's long lists: three hundred stages with their gold in the kit's virtual list, which makes
// only the rows in sight, a list with nothing in it, and a list that waits for its rows.

#include "gallery/GalleryEntries.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/lists/VirtualListView.h"

#include <array>
#include <cstdint>

namespace Playtest {

namespace {

constexpr std::size_t SampleRows = 300;

void SetLabel(Engine::SceneObject& row, std::string_view name, std::string text)
{
    if (auto label = row.FindChild(name))
        label->GetComponent<Engine::Ui::Label>()->SetText(std::move(text));
}

void FillRow(Engine::SceneObject& row, std::size_t index)
{
    const auto stage = static_cast<std::int32_t>(index + 1);
    auto localization = Tavrik::Services::MainInstaller::Resolve<Quellmark::ILocalizationService>();
    SetLabel(row, "Name",
             localization->Get(Quellmark::LocalizationKeys::StageNameFormat, std::array{Engine::FormatArg(stage)}));
    SetLabel(row, "Amount", Engine::Format("{0:N0}", 1'000 + stage * 250));
}

void Fill(Engine::SceneObject& entry)
{
    const auto lists = entry.GetComponentsInChildren<Quellmark::VirtualListView>();
    const auto row = entry.FindChild("Row");
    if (lists.size() < 3 || !row)
        return;
    for (const auto& list : lists)
        list->SetCellTemplate(row);
    lists[0]->Show(SampleRows, &FillRow);
    lists[1]->Show(0, &FillRow);
    lists[2]->Show(0, &FillRow);
    lists[2]->ShowWaiting();
}

const GalleryEntries::Registrar Registered{"virtual-lists", {.Template = "dev/kit/VirtualLists", .Fill = &Fill}};

} // namespace

} // namespace Playtest
