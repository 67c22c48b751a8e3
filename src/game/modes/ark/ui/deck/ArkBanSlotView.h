#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// One ban of the Ark season, a unit or a module, in the intro panel's and the rules' rows; a banned
// module's cell opens its detail.
class ArkBanSlotView final : public Engine::TemplateBound<ArkBanSlotView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ArkBanSlotView>& list);

    void BindUnit(std::int32_t unitId);
    void BindModule(std::int32_t moduleId, std::string iconAddressable, std::string moduleName);

    std::int32_t ModuleId() const { return _moduleId; }
    const std::string& LoadedIconAddress() const { return _loadedIconAddress; }
    const Engine::Handle<Engine::Ui::Button>& DetailButton() const { return _detailButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowIcon(std::string address);
    Engine::Task<> LoadIconAsync(std::string address);
    void OnDetailClicked();

    Engine::Handle<Engine::Ui::Image> _icon;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Button> _detailButton;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::string _loadedIconAddress;
    std::int32_t _moduleId = 0;
};

} // namespace Quellmark::Ui
