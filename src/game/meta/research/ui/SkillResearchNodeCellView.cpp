/*
 * Draws one node of the research tree from state that its owner pushes in; it asks no research
 * service itself. Setup comes first, since it stores the id that a tap reports and the type by
 * which SetState picks a frame. SetIcon and SetState may then come in either order, because the
 * icon's tint is kept in a field and applied by both. All references are optional, so a template
 * may leave parts out.
 */
#include "game/meta/research/ui/SkillResearchNodeCellView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/contracts/IRedDotService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillResearchNodeCellView> registrar{"SkillResearchNodeCellView"};

// Null both when the template lacks the image and when the image has no sprite, so callers need a
// single test.
std::shared_ptr<Engine::Sprite> SpriteOf(const Engine::Handle<Engine::Ui::Image>& image)
{
    return image ? image->Sprite() : nullptr;
}

} // namespace

void SkillResearchNodeCellView::DescribeReferences(Engine::ReferenceList<SkillResearchNodeCellView>& list)
{
    list.Optional("backgroundImage", &SkillResearchNodeCellView::_backgroundImage);
    list.Optional("activeFrameSprite", &SkillResearchNodeCellView::_activeFrameSprite);
    list.Optional("inactiveFrameSprite", &SkillResearchNodeCellView::_inactiveFrameSprite);
    list.Optional("specialActiveFrameSprite", &SkillResearchNodeCellView::_specialActiveFrameSprite);
    list.Optional("specialInactiveFrameSprite", &SkillResearchNodeCellView::_specialInactiveFrameSprite);
    list.Optional("iconImage", &SkillResearchNodeCellView::_iconImage);
    list.Optional("borderGlow", &SkillResearchNodeCellView::_borderGlow);
    list.Optional("costBadge", &SkillResearchNodeCellView::_costBadge);
    list.Optional("dimOverlay", &SkillResearchNodeCellView::_dimOverlay);
    list.Optional("costText", &SkillResearchNodeCellView::_costText);
    list.Optional("connector", &SkillResearchNodeCellView::_connector);
    list.Optional("connectorGlow", &SkillResearchNodeCellView::_connectorGlow);
    list.Optional("cellButton", &SkillResearchNodeCellView::_cellButton);
    list.Optional("redDot", &SkillResearchNodeCellView::_redDot);
}

void SkillResearchNodeCellView::Setup(std::int32_t nodeId, std::int32_t requiredPoints, SkillResearchNodeType nodeType)
{
    _nodeId = nodeId;
    _nodeType = nodeType;
    // A special node's glow takes the sprite of its own active frame; without that sprite it keeps
    // the template's.
    if (nodeType == SkillResearchNodeType::Special && _borderGlow && SpriteOf(_specialActiveFrameSprite))
        _borderGlow->SetSprite(SpriteOf(_specialActiveFrameSprite));
    SetPlainText(_costText, std::to_string(requiredPoints));
    if (_redDot)
        _redDot->SetNodePath(Contracts::RedDotPaths::SkillResearchNodeLeaf(nodeId));
}

std::shared_ptr<Engine::Sprite> SkillResearchNodeCellView::FrameSprite(bool acquired) const
{
    // A special node without a sprite of its own falls through to the normal frame for the same
    // state.
    if (_nodeType == SkillResearchNodeType::Special)
        if (auto special = SpriteOf(acquired ? _specialActiveFrameSprite : _specialInactiveFrameSprite))
            return special;
    return SpriteOf(acquired ? _activeFrameSprite : _inactiveFrameSprite);
}

void SkillResearchNodeCellView::SetState(bool acquired, bool canResearch)
{
    if (_backgroundImage)
    {
        // With no frame sprite at all the image keeps its present one, and the colour alone tells
        // the states apart.
        if (auto frame = FrameSprite(acquired))
            _backgroundImage->SetSprite(std::move(frame));
        _backgroundImage->SetColor(acquired ? Engine::Color::White() : LockedFrameColor);
    }
    // Two flags give three looks: acquired shows neither badge nor dim, researchable shows the
    // badge alone, and blocked shows both.
    if (_costBadge)
        _costBadge->SetActive(!acquired);
    if (_dimOverlay)
        _dimOverlay->SetActive(!acquired && !canResearch);
    // Kept in a field because the sprite may arrive after this call; SetIcon then applies the same
    // tint.
    _iconTint = acquired ? Engine::Color::White() : LockedIconColor;
    ApplyIconTint();
}

void SkillResearchNodeCellView::SetIconActive(bool active)
{
    if (_iconImage)
        _iconImage->Owner().SetActive(active);
}

void SkillResearchNodeCellView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    if (!_iconImage)
        return;
    // A null sprite is accepted here: it clears the image, and ApplyIconTint then makes it
    // transparent.
    _iconImage->SetSprite(std::move(sprite));
    ApplyIconTint();
}

// An icon without its sprite shows nothing rather than a blank square.
void SkillResearchNodeCellView::ApplyIconTint()
{
    if (_iconImage)
        _iconImage->SetColor(_iconImage->Sprite() ? _iconTint : Engine::Color{0, 0, 0, 0});
}

void SkillResearchNodeCellView::SetConnectorVisible(bool visible)
{
    if (_connector)
        _connector->SetActive(visible);
}

void SkillResearchNodeCellView::SetClickListener(Engine::Callback<void(std::int32_t)> callback)
{
    // Removing first keeps a second call from leaving the earlier listener in place.
    RemoveClickListener();
    _clickCallback = std::move(callback);
    ButtonBinding::Bind(_cellButton, {this, &SkillResearchNodeCellView::OnClicked});
}

void SkillResearchNodeCellView::RemoveClickListener()
{
    ButtonBinding::Unbind(_cellButton, {this, &SkillResearchNodeCellView::OnClicked});
    _clickCallback = {};
}

void SkillResearchNodeCellView::OnClicked()
{
    // Called through a copy, since the callback may clear or replace _clickCallback while it is
    // still running.
    if (auto callback = _clickCallback)
        callback(_nodeId);
}

void SkillResearchNodeCellView::OnDestroy()
{
    RemoveClickListener();
}

} // namespace Quellmark::Ui
