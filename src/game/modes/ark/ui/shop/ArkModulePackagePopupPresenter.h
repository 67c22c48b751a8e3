#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
namespace Modes {
class IArkPackageService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkModulePackageSlotView;

// The choice of the modules that the module package grants: the modules owned already, shown and not
// choosable, over those that can still be chosen, toggled within the package's count with a counter.
// The confirm saves the choice with the package service; a close drops it. The popup closes by itself
// once the package is no longer offered.
class ArkModulePackagePopupPresenter final
    : public Engine::TemplateBound<ArkModulePackagePopupPresenter, Tavrik::UiService::UiPresenter<>>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModulePackagePopupPresenter> Declared{
        "Quellmark.Ui", "ArkModulePackagePopupPresenter"};
    static void DescribeReferences(Engine::ReferenceList<ArkModulePackagePopupPresenter>& list);

    const std::vector<std::int32_t>& SelectedModuleIds() const { return _selectedModuleIds; }
    void ToggleModule(std::int32_t moduleId);
    void Confirm();

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void BuildList();
    void ClearCells();
    void RefreshCounter();
    void OnCloseClicked();
    void OnStateChanged();
    Engine::Task<> RebuildLayoutNextFrameAsync();
    void RebuildLayout();

    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::SceneObject> _ownedContent;
    Engine::Handle<Engine::SceneObject> _selectableContent;
    Engine::Handle<ArkModulePackageSlotView> _moduleSlotPrefab;
    Engine::Handle<Engine::Ui::Label> _selectionCounterText;
    std::vector<std::int32_t> _selectedModuleIds;
    std::vector<Engine::Handle<ArkModulePackageSlotView>> _spawnedSlots;
    std::map<std::int32_t, Engine::Handle<ArkModulePackageSlotView>> _slotsByModuleId;
    Modes::IArkPackageService* _packageService = nullptr;
    const ILocalizationService* _localization = nullptr;
    bool _isApplyingSelection = false;
};

} // namespace Quellmark::Ui
