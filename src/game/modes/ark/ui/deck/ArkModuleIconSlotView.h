/*
 * Declares the icon cell with what it keeps between binds: the bound module, the template's
 * picture to fall back on and the counter that tells a current load from an old one.
 */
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
class CanvasGroup;
class Image;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class RedDotView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// One owned module's icon in the Ark lobby's module row: full when active, faded when not, with the
// module's new-module dot; a tap reports the module.
class ArkModuleIconSlotView final : public Engine::TemplateBound<ArkModuleIconSlotView>
{
public:
    static constexpr float ActiveAlpha = 1.0f;
    static constexpr float InactiveAlpha = 0.5f;

    static void DescribeReferences(Engine::ReferenceList<ArkModuleIconSlotView>& list);

    // Replaces all that an earlier Bind set, so no Unbind is needed in between.
    void Bind(std::int32_t slotIndex, std::int32_t moduleId, std::string iconAddress, bool isActive,
              Engine::Callback<void(std::int32_t)> onClicked);
    void Unbind();

    // Reads -1 while nothing is bound, since 0 is a real index; ModuleId reads 0 then.
    std::int32_t SlotIndex() const { return _slotIndex; }
    std::int32_t ModuleId() const { return _moduleId; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CacheDefaultIcon();
    void ShowDefaultIcon();
    // Both parameters are taken by value because the coroutine uses them after the caller has
    // returned.
    Engine::Task<> LoadIconAsync(std::string address, std::int32_t generation);
    void OnClicked();

    Engine::Handle<Engine::Ui::Image> _moduleIcon;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Handle<RedDotView> _redDot;
    Engine::Callback<void(std::int32_t)> _onClicked;
    std::shared_ptr<Engine::Sprite> _defaultIconSprite;
    // A flag of its own is needed: the template may have no picture, so a null default sprite does
    // not mean it is still unread.
    bool _defaultIconCached = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _iconLoadGeneration = 0;
    std::int32_t _slotIndex = -1;
    std::int32_t _moduleId = 0;
};

} // namespace Quellmark::Ui
