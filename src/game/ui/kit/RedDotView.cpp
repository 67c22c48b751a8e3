/*
 * Shows the value of one red-dot node as a dot, a number or a "new" mark, and registers the
 * template element that builds such a badge. While enabled, the view subscribes to its node path,
 * and both the first value and later changes go through Show, which switches the part for the
 * display type. Subscribing and unsubscribing both use the stored path, so the old path must be
 * released before a new one is stored. BuildRedDot creates the parts and hands them to the view
 * with Set.
 */
#include "game/ui/kit/RedDotView.h"

#include "engine/animation/Ease.h"
#include "engine/assets/TemplateElements.h"
#include "engine/assets/TemplateTheme.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IRedDotService.h"
#include "game/ui/kit/ButtonBinding.h"

#include <algorithm>

namespace Quellmark {

using Tavrik::Services::MainInstaller;

// The service, the subscription and the tween are not copied; the copy gets its own when enabled.
RedDotView::RedDotView(const RedDotView& other)
    : Component(other)
    , _nodePath(other._nodePath)
    , _displayType(other._displayType)
    , _defaultDot(other._defaultDot)
    , _numberBadge(other._numberBadge)
    , _numberText(other._numberText)
    , _newLabel(other._newLabel)
{}

void RedDotView::Set(RedDotType type, std::string nodePath, Engine::Handle<Engine::SceneObject> defaultDot,
                     Engine::Handle<Engine::SceneObject> numberBadge, Engine::Handle<Engine::Ui::Label> numberText,
                     Engine::Handle<Engine::SceneObject> newLabel)
{
    _displayType = type;
    _nodePath = std::move(nodePath);
    _defaultDot = std::move(defaultDot);
    _numberBadge = std::move(numberBadge);
    _numberText = std::move(numberText);
    _newLabel = std::move(newLabel);
}

void RedDotView::RemapReferences(const Engine::CloneMap& map)
{
    // The copied handles still refer to the original's parts until they are mapped to those of the
    // clone.
    Component::RemapReferences(map);
    _defaultDot = map.Remap(_defaultDot);
    _numberBadge = map.Remap(_numberBadge);
    _numberText = map.Remap(_numberText);
    _newLabel = map.Remap(_newLabel);
}

const std::array<std::string, 100>& RedDotView::CachedNumbers()
{
    // Built once on first use and shared by all views, so counts from 0 to 99 need no new
    // conversion.
    static const std::array<std::string, 100> numbers = [] {
        std::array<std::string, 100> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = std::to_string(i);
        return texts;
    }();
    return numbers;
}

void RedDotView::OnEnable()
{
    auto found = MainInstaller::TryResolve<Contracts::IRedDotService>();
    if (!found || !*found)
    {
        // Without the service the badge shows as unlit, and the service is not looked for again
        // until the next enable.
        Show(0);
        return;
    }
    _redDotService = *found;
    SubscribeToPath();
}

void RedDotView::OnDisable()
{
    // Comes before the service is dropped, because unsubscribing goes through it.
    UnsubscribeFromPath();
    StopBreathing();
    _redDotService.reset();
}

void RedDotView::OnDestroy()
{
    // Does nothing after OnDisable, which has already dropped the service.
    UnsubscribeFromPath();
    _redDotService.reset();
}

void RedDotView::SetNodePath(std::string nodePath)
{
    if (nodePath == _nodePath)
        return;
    // Has to run while _nodePath still holds the old path.
    UnsubscribeFromPath();
    _nodePath = std::move(nodePath);
    // Forgets the last count, so that the number text is written again for the new path even if
    // the value is the same.
    _lastDisplayedValue = -1;
    Show(0);
    // While disabled only the path is stored; OnEnable subscribes to it later.
    if (IsActiveAndEnabled() && _redDotService)
        SubscribeToPath();
}

// Needs _redDotService to be set, which both callers make sure of. An empty path means no node, so
// the badge is simply unlit.
void RedDotView::SubscribeToPath()
{
    if (_nodePath.empty())
    {
        Show(0);
        return;
    }
    _redDotService->Subscribe(_nodePath, {this, &RedDotView::OnValueChanged});
    // Subscribing does not call back: the current value is read here.
    Show(_redDotService->GetValue(_nodePath));
}

void RedDotView::UnsubscribeFromPath()
{
    if (_redDotService && !_nodePath.empty())
        _redDotService->Unsubscribe(_nodePath, {this, &RedDotView::OnValueChanged});
}

void RedDotView::OnValueChanged(std::int32_t value)
{
    Show(value);
}

void RedDotView::Show(std::int32_t value)
{
    switch (_displayType)
    {
    case RedDotType::New: SetPartActive(_newLabel, value > 0); break;
    case RedDotType::Number:
        SetPartActive(_numberBadge, value > 0);
        // The text is set only when the value changes. 99 shows as "99", while 100 and above show
        // the overflow text.
        if (_numberText && value != _lastDisplayedValue)
        {
            _lastDisplayedValue = value;
            _numberText->SetText(value >= 0 && value < 100 ? CachedNumbers()[static_cast<std::size_t>(value)]
                                                           : std::string(OverflowText));
        }
        break;
    case RedDotType::Default:
        SetPartActive(_defaultDot, value > 0);
        // The dot breathes only while lit. Further positive values do not restart the motion,
        // since StartBreathing returns when it is already running.
        if (value < 1)
            StopBreathing();
        else
            StartBreathing();
        break;
    }
}

bool RedDotView::IsLit() const
{
    // Reads the part's own active flag, so the answer does not depend on whether the parents are
    // active.
    switch (_displayType)
    {
    case RedDotType::New: return _newLabel && _newLabel->IsActiveSelf();
    case RedDotType::Number: return _numberBadge && _numberBadge->IsActiveSelf();
    case RedDotType::Default: return _defaultDot && _defaultDot->IsActiveSelf();
    }
    return false;
}

bool RedDotView::IsBreathing() const
{
    return _defaultDotBreathTween.IsValid() && _defaultDotBreathTween.IsActive();
}

void RedDotView::StartBreathing()
{
    if (!_defaultDot || IsBreathing())
        return;
    // The tween swings between the scale at its start and the target, so the start has to be the
    // base scale.
    _defaultDot->Transform().SetLocalScale(Engine::Vector2(DefaultDotBaseScale, DefaultDotBaseScale));
    _defaultDotBreathTween = Engine::Tweens::Scale(
        _defaultDot, Engine::Vector2(DefaultDotBreathScale, DefaultDotBreathScale), DefaultDotBreathDuration);
    // Runs back and forth without end until StopBreathing kills it, and is tied to the dot as its
    // owner.
    _defaultDotBreathTween.SetEase(Engine::Ease::InOutSine)
        .SetLoops(Engine::Tween::Infinite, Engine::LoopMode::Yoyo)
        .SetUnscaled()
        .SetOwner(_defaultDot);
}

void RedDotView::StopBreathing()
{
    if (IsBreathing())
        _defaultDotBreathTween.Kill();
    _defaultDotBreathTween = {};
    // Killing the tween can leave the dot between two sizes, so the base scale is put back.
    if (_defaultDot)
        _defaultDot->Transform().SetLocalScale(Engine::Vector2(DefaultDotBaseScale, DefaultDotBaseScale));
}

namespace {

using Engine::AttributeKind;
using Engine::ElementContext;
using Engine::Ui::RectTransform;

// Makes one picture that fills its parent, lets input through and starts inactive, so nothing is
// lit before Show runs.
Engine::Handle<Engine::SceneObject> Part(const char* name, const Engine::Handle<Engine::SceneObject>& parent,
                                         std::shared_ptr<Engine::Sprite> sprite)
{
    auto part = Engine::SceneObject::Create(name, parent);
    part->AddComponent<RectTransform>()->Stretch();
    auto image = part->AddComponent<Engine::Ui::Image>();
    image->SetSprite(std::move(sprite));
    image->SetKeepsAspect(true);
    image->SetInputTarget(false);
    part->SetActive(false);
    return part;
}

// The count's type size, as a share of the badge's square.
constexpr float CountFontShare = 0.5f;
constexpr float SmallestCountSize = 36.0f;

// Builds all three parts whatever the type is; the type only decides which one the view switches.
void BuildRedDot(ElementContext& context)
{
    auto rect = context.Object().GetComponent<RectTransform>();
    if (!rect)
        rect = context.Object().AddComponent<RectTransform>();
    const Engine::Vector2 anchor = context.Vector("anchor-min", {1, 1});
    // Both anchors are the same point, the top right corner unless the template says otherwise, so
    // the size comes from the "size" attribute and not from the parent.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(context.Vector("pivot", {0.5f, 0.5f}));
    const float size = context.Number("size", 64);
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(context.Vector("position"));

    const std::string type = context.Choice("type", "dot");
    auto dot = Part("Dot", context.ObjectHandle(), context.SpriteOf("dot"));
    auto badge = Part("Number", context.ObjectHandle(), context.SpriteOf("badge"));
    // The count is a child of the badge, so it appears and disappears with it.
    auto count = Engine::SceneObject::Create("Count", badge);
    count->AddComponent<RectTransform>()->Stretch();
    auto label = count->AddComponent<Engine::Ui::Label>();
    // The pill is drawn three quarters of the square high: the count keeps inside its face.
    // Never below the smallest type, on the smallest badge too.
    const float countSize = std::max(size * CountFontShare, SmallestCountSize);
    // The default size of 64 gives 32, which is raised to 36; a size of 100 gives 50.
    label->SetFontSize(countSize);
    label->SetOutline(4, context.Theme().FindColor("ink").value_or(Engine::Color::Black()));
    label->SetWraps(false);
    // A longer count can shrink from countSize to the smallest size. On a default badge both
    // limits are 36, so the text keeps one size.
    label->SetAutoSize(true, SmallestCountSize, countSize);
    label->SetAlignment(Engine::TextAlignX::Center, Engine::TextAlignY::Middle);
    label->SetInputTarget(false);
    auto fresh = Part("New", context.ObjectHandle(), context.SpriteOf("new"));

    const RedDotType displayType =
        type == "number" ? RedDotType::Number : (type == "new" ? RedDotType::New : RedDotType::Default);
    context.Object().AddComponent<RedDotView>()->Set(displayType, context.Text("path"), dot, badge, label, fresh);
}

} // namespace

void RegisterRedDotElement()
{
    // The static initializer runs once, so calling this function again does not register the
    // element twice.
    static const bool registered = [] {
        Engine::TemplateElements::Register("RedDot", &BuildRedDot,
                                           {{"path", AttributeKind::Text},
                                            {"type", std::vector<std::string>{"dot", "number", "new"}},
                                            {"anchor-min", AttributeKind::Vector2},
                                            {"pivot", AttributeKind::Vector2},
                                            {"position", AttributeKind::Vector2},
                                            {"size", AttributeKind::Number},
                                            {"dot", AttributeKind::Sprite},
                                            {"badge", AttributeKind::Sprite},
                                            {"new", AttributeKind::Sprite}});
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
