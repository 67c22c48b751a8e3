#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// What one row of the module list shows.
struct ArkModuleListEntry
{
    std::int32_t ModuleId = 0;
    std::string NameText;
    std::string DescriptionText;
    std::string IconAddressable;
    // Only owned modules switch.
    bool CanToggle = false;
    bool IsActive = false;
    std::string OnText;
    std::string OffText;
};

// One module of the module list: picture, name, what it does, and the switch that turns an owned
// module on and off; a row that cannot switch lies under a dim.
class ArkModuleListSlotView final : public Engine::TemplateBound<ArkModuleListSlotView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ArkModuleListSlotView>& list);

    void Bind(const ArkModuleListEntry& entry, Engine::Callback<void(std::int32_t)> onToggle);
    void SetToggleState(bool isActive, const std::string& onText, const std::string& offText);

    std::int32_t ModuleId() const { return _moduleId; }
    bool IsActive() const { return _isActive; }
    const Engine::Handle<Engine::Ui::Button>& ToggleButton() const { return _toggle; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CacheTemplateLooks();
    void OnToggleClicked();
    Engine::Task<> LoadIconAsync(std::string address, std::int32_t generation);

    Engine::Handle<Engine::Ui::Image> _icon;
    Engine::Handle<Engine::Ui::Label> _name;
    Engine::Handle<Engine::Ui::Label> _description;
    Engine::Handle<Engine::Ui::Label> _onOffText;
    Engine::Handle<Engine::SceneObject> _dimmed;
    Engine::Handle<Engine::Ui::Button> _toggle;
    Engine::Handle<Engine::Ui::RectTransform> _toggleIcon;
    Engine::Handle<Engine::SceneObject> _activeFill;
    Engine::Callback<void(std::int32_t)> _onToggle;
    std::shared_ptr<Engine::Sprite> _defaultIconSprite;
    bool _defaultIconCached = false;
    float _toggleIconBaseX = 0.0f;
    bool _toggleIconBaseCached = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _iconLoadGeneration = 0;
    std::int32_t _moduleId = 0;
    bool _isActive = false;
};

} // namespace Quellmark::Ui
