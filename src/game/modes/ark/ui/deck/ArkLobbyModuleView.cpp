/*
 * Fills the row of module icons from a list of owned ids and shows the empty note when there are
 * none. Bind does all the work, and Clear is a Bind with nothing in it. The icon list and the note
 * are both optional, and each is updated even if the other is absent.
 */
#include "game/modes/ark/ui/deck/ArkLobbyModuleView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/modes/ark/ui/deck/ArkModuleIconSlotView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/lists/CellListView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkLobbyModuleView> registrar{"ArkLobbyModuleView"};
} // namespace

void ArkLobbyModuleView::DescribeReferences(Engine::ReferenceList<ArkLobbyModuleView>& list)
{
    list.Optional("moduleIconList", &ArkLobbyModuleView::_moduleIconList);
    list.Optional("moduleEmptyText", &ArkLobbyModuleView::_moduleEmptyText);
}

void ArkLobbyModuleView::Bind(const std::vector<std::int32_t>& ownedModuleIds,
                              const std::function<bool(std::int32_t)>& isActive,
                              const Engine::Callback<void(std::int32_t)>& onClick,
                              const std::function<std::string(std::int32_t)>& iconAddressResolver)
{
    // With 2 ids and 5 made cells, cells 0 and 1 are bound and cells 2 to 4 are unbound, so a
    // spare cell keeps no old id or callback.
    if (_moduleIconList)
    {
        _moduleIconList->Show(ownedModuleIds.size(), [&](Engine::SceneObject& cell, std::size_t index) {
            // Without a resolver the address is empty and the cell keeps its default picture;
            // without isActive the module counts as active.
            const auto moduleId = ownedModuleIds[index];
            if (auto slot = cell.GetComponent<ArkModuleIconSlotView>())
                slot->Bind(static_cast<std::int32_t>(index), moduleId,
                           iconAddressResolver ? iconAddressResolver(moduleId) : std::string(),
                           isActive ? isActive(moduleId) : true, onClick);
        });
        // The cells past the list let go of their modules and dots.
        for (auto i = ownedModuleIds.size(); i < _moduleIconList->MadeCount(); ++i)
            if (auto cell = _moduleIconList->CellAt(i))
                if (auto slot = cell->GetComponent<ArkModuleIconSlotView>())
                    slot->Unbind();
    }
    if (_moduleEmptyText)
        SetPartActive(_moduleEmptyText->OwnerHandle(), ownedModuleIds.empty());
}

void ArkLobbyModuleView::Clear()
{
    Bind({}, {}, {}, {});
}

} // namespace Quellmark::Ui
