#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
namespace Modes {
struct ArkPackageModuleOption;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// One module of the module package's choice: its picture, name and effect, a check while it is chosen,
// and a dim over a module the player owns already, which takes no tap.
class ArkModulePackageSlotView final : public Engine::TemplateBound<ArkModulePackageSlotView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ArkModulePackageSlotView>& list);

    void Bind(const Modes::ArkPackageModuleOption& option, Engine::Callback<void(std::int32_t)> onClicked);
    void SetSelected(bool isSelected);
    void ApplyIcon(std::string iconAddress);

    std::int32_t ModuleId() const { return _moduleId; }
    bool IsSelected() const { return _isSelected; }
    const Engine::Handle<Engine::Ui::Button>& Toggle() const { return _toggle; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnToggleClicked();
    Engine::Task<> LoadIconAsync(std::string address, std::int32_t generation);

    Engine::Handle<Engine::Ui::Image> _icon;
    Engine::Handle<Engine::Ui::Label> _name;
    Engine::Handle<Engine::Ui::Label> _description;
    Engine::Handle<Engine::SceneObject> _dimmed;
    Engine::Handle<Engine::Ui::Button> _toggle;
    Engine::Handle<Engine::SceneObject> _toggleIcon;
    Engine::Callback<void(std::int32_t)> _onClicked;
    std::shared_ptr<Engine::Sprite> _defaultIconSprite;
    bool _defaultIconCached = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _iconLoadGeneration = 0;
    std::int32_t _moduleId = 0;
    bool _isSelected = false;
};

} // namespace Quellmark::Ui
