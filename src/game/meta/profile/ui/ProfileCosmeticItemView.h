#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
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
class RedDotView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// One profile icon or frame of the edit popup's grids: its picture and name, the lock of one not owned,
// the mark of the equipped one, the pulsing ring of the selected one and the dot of a new one. A tap
// dips the cell and raises `Clicked` with its id.
class ProfileCosmeticItemView final : public Engine::TemplateBound<ProfileCosmeticItemView>
{
public:
    static constexpr float SelectLoopScale = 1.04f;
    static constexpr float SelectLoopDuration = 0.6f;
    static constexpr float ClickPulseDipScale = 0.95f;
    static constexpr float ClickPulseHalfDuration = 0.1f;

    static void DescribeReferences(Engine::ReferenceList<ProfileCosmeticItemView>& list);

    void Initialize(std::int32_t id, std::string spriteAddress, std::string name, bool isOwned, bool isEquipped,
                    std::string newRedDotPath);
    void Refresh(bool isOwned, bool isEquipped);
    void SetSelected(bool selected);

    std::int32_t Id() const { return _id; }
    bool IsOwned() const { return _isOwned; }
    bool IsEquipped() const { return _isEquipped; }
    bool IsSelected() const { return _selected; }

    Engine::CallbackList<void(std::int32_t)> Clicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();
    Engine::Task<> LoadSpriteAsync(std::string address);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _lockOverlay;
    Engine::Handle<Engine::SceneObject> _equippedOverlay;
    Engine::Handle<Engine::SceneObject> _selectedIndicator;
    Engine::Handle<RedDotView> _newRedDot;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _id = 0;
    bool _isOwned = false;
    bool _isEquipped = false;
    bool _selected = false;
};

} // namespace Quellmark::Ui
