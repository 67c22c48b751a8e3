#pragma once

#include "engine/animation/Tween.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One skill of the collection board: its icon on its grade's background, its collection level or a
// lock, a "new" badge until it was looked at, and an arrow bobbing while it can level up. A tap
// reports the skill's config id.
class SkillCollectionCellView final : public Engine::TemplateBound<SkillCollectionCellView>
{
public:
    static constexpr float UpgradeArrowBobOffsetY = 8;
    static constexpr float UpgradeArrowBobDuration = 0.6f;
    static constexpr Engine::Color LockedIconColor{116 / 255.0f, 116 / 255.0f, 116 / 255.0f, 0.25f};

    static void DescribeReferences(Engine::ReferenceList<SkillCollectionCellView>& list);

    // A missing sprite leaves the cell as it is.
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetUnlocked(std::int32_t configId, std::int32_t level, bool isNew, bool canUpgrade);
    void SetLocked(std::int32_t configId);
    void SetClickListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();

    std::int32_t ConfigId() const { return _configId; }
    bool IsLockShown() const;
    bool IsNewShown() const;
    bool IsUpgradeArrowShown() const;
    bool IsBobbing() const { return _upgradeArrowBobTween.has_value(); }
    std::string LevelText() const;
    Engine::Color IconColor() const;
    const std::shared_ptr<Engine::Sprite>& IconSprite() const;
    const std::shared_ptr<Engine::Sprite>& BackgroundSprite() const;
    const Engine::Handle<Engine::Ui::Button>& CellButton() const { return _cellButton; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void SetUpgradeArrow(bool show);
    void StopBob();

    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::SceneObject> _lockOverlay;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::SceneObject> _newBadge;
    Engine::Handle<Engine::Ui::RectTransform> _upgradeArrow;
    Engine::Handle<Engine::Ui::Button> _cellButton;

    std::int32_t _configId = 0;
    Engine::Callback<void(std::int32_t)> _clickCallback;
    std::optional<Engine::Tween> _upgradeArrowBobTween;
    float _upgradeArrowBaseY = 0;
    bool _upgradeArrowBaseYCaptured = false;
};

} // namespace Quellmark::Ui
