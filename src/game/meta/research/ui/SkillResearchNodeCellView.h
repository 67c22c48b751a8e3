#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/data/types/SkillResearchTypes.h"

#include <cstdint>
#include <memory>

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
class RedDotView;
}

namespace Quellmark::Ui {

// One node of the research tree: its frame (a special node's own, where the template gives it), its
// icon, its cost badge, the dim of a node that cannot be researched yet, the glow of its border and of
// the connector that leads up into it from the node below, and its red dot. Acquired, it shows in full
// colour and without its cost.
class SkillResearchNodeCellView final : public Engine::TemplateBound<SkillResearchNodeCellView>
{
public:
    static constexpr Engine::Color LockedFrameColor{0.52f, 0.55f, 0.65f, 1};
    static constexpr Engine::Color LockedIconColor{0.45f, 0.45f, 0.45f, 1};

    static void DescribeReferences(Engine::ReferenceList<SkillResearchNodeCellView>& list);

    void Setup(std::int32_t nodeId, std::int32_t requiredPoints, SkillResearchNodeType nodeType);
    void SetIconActive(bool active);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetState(bool acquired, bool canResearch);
    void SetConnectorVisible(bool visible);
    void SetClickListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();

    std::int32_t NodeId() const { return _nodeId; }
    const Engine::Handle<Engine::Ui::Image>& BorderGlow() const { return _borderGlow; }
    const Engine::Handle<Engine::Ui::Image>& ConnectorGlow() const { return _connectorGlow; }
    const Engine::Handle<Engine::Ui::Button>& CellButton() const { return _cellButton; }

protected:
    void OnDestroy() override;

private:
    void OnClicked();
    void ApplyIconTint();
    std::shared_ptr<Engine::Sprite> FrameSprite(bool acquired) const;

    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    // Hidden images of the template, read for their sprites.
    Engine::Handle<Engine::Ui::Image> _activeFrameSprite;
    Engine::Handle<Engine::Ui::Image> _inactiveFrameSprite;
    Engine::Handle<Engine::Ui::Image> _specialActiveFrameSprite;
    Engine::Handle<Engine::Ui::Image> _specialInactiveFrameSprite;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _borderGlow;
    Engine::Handle<Engine::SceneObject> _costBadge;
    Engine::Handle<Engine::SceneObject> _dimOverlay;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::SceneObject> _connector;
    Engine::Handle<Engine::Ui::Image> _connectorGlow;
    Engine::Handle<Engine::Ui::Button> _cellButton;
    Engine::Handle<RedDotView> _redDot;
    Engine::Callback<void(std::int32_t)> _clickCallback;
    std::int32_t _nodeId = 0;
    SkillResearchNodeType _nodeType = SkillResearchNodeType::Normal;
    Engine::Color _iconTint = Engine::Color::White();
};

} // namespace Quellmark::Ui
