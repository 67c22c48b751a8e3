/*
 * Moves log lines between a pool of hidden copies and the list of active slots. Push raises every
 * active line's StackIndex by one and enters the new line at 0; Update then springs each line
 * towards the height of its index, ages it and returns it to the pool once it has faded. Awake has
 * to build the pool first, since without it Push finds no entry and shows nothing. The component
 * is enabled only while there are lines to move.
 */
#include "game/ui/kit/battle/CombatLogView.h"

#include "engine/async/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<CombatLogView> registrar{"CombatLogView"};
const Engine::TemplateClassRegistrar<CombatLogEntry> combatLogEntryRegistrar{"CombatLogEntry"};

// A critically damped spring towards the target, without a speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps the division below from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // True when the step has reached or crossed the target; the value then snaps to it and the
    // velocity becomes 0, so a line does not swing past its place.
    if ((target - current > 0.0f) == (result > target))
    {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

} // namespace

void CombatLogEntry::DescribeReferences(Engine::ReferenceList<CombatLogEntry>& list)
{
    list.Required("text", &CombatLogEntry::_text);
    list.Required("canvasGroup", &CombatLogEntry::_canvasGroup);
}

void CombatLogEntry::SetText(std::string text)
{
    _text->SetText(std::move(text));
}

void CombatLogEntry::ApplyVisual(float y, float alpha)
{
    if (!_rect)
        _rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    if (_rect)
        _rect->SetAnchoredPosition({_rect->AnchoredPosition().X, y});
    _canvasGroup->SetAlpha(alpha);
}

void CombatLogView::DescribeReferences(Engine::ReferenceList<CombatLogView>& list)
{
    list.Required("lineTemplate", &CombatLogView::_lineTemplate);
}

void CombatLogView::Awake()
{
    _rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    if (_rect)
        _basePosition = _rect->AnchoredPosition();
    _lineTemplate->Owner().SetActive(false);
    // With the defaults 5 + 3 = 8 copies, so lines pushed out of the visible five can finish
    // fading while new ones arrive.
    const auto capacity = static_cast<std::size_t>(_maxVisibleLines + PoolMargin);
    for (std::size_t i = 0; i < capacity; ++i)
    {
        auto copy = Engine::SceneObject::Clone(_lineTemplate->OwnerHandle(), OwnerHandle());
        copy->SetActive(false);
        _pool.push_back(copy->GetComponent<CombatLogEntry>());
    }
    _active.reserve(capacity);
    _stackAlphas.resize(capacity);
    // With a falloff of 0.7 the steps get 1, 0.7, 0.49, 0.343 and so on.
    for (std::size_t i = 0; i < capacity; ++i)
        _stackAlphas[i] = std::pow(_alphaFalloffPerStep, static_cast<float>(i));
    SetEnabled(false);
}

void CombatLogView::Push(const std::string& text)
{
    if (text.empty())
        return;
    // A line pushed to the limit is aged to the end of its lifetime, so it starts fading at the
    // next update. The max keeps a line that is already fading from starting over.
    for (auto& slot : _active)
        if (++slot.StackIndex >= _maxVisibleLines)
            slot.Age = std::max(slot.Age, _lifetimeSeconds);

    Engine::Handle<CombatLogEntry> entry;
    if (!_pool.empty())
    {
        entry = _pool.back();
        _pool.pop_back();
    }
    else if (!_active.empty())
    {
        // The highest StackIndex marks the oldest line; the position in the list does not, because
        // RemoveSlot reorders it.
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < _active.size(); ++i)
            if (_active[i].StackIndex > _active[oldest].StackIndex)
                oldest = i;
        // Copied out first, as RemoveSlot overwrites or drops this slot.
        entry = _active[oldest].Entry;
        RemoveSlot(oldest);
    }
    if (!entry)
        return;
    entry->SetText(text);
    entry->Owner().SetActive(true);
    // Starts 22.4 below its place at the default height, invisible, and glides up.
    const float startY = -0.4f * _lineHeight;
    _active.push_back({entry, 0, 0, startY, 0});
    entry->ApplyVisual(startY, 0);
    SetEnabled(true);
}

void CombatLogView::Clear()
{
    for (auto& slot : _active)
        ReturnToPool(slot.Entry);
    _active.clear();
    SetEnabled(false);
}

void CombatLogView::SetPanelOffset(float panelHeight)
{
    if (!_rect)
        return;
    // Counted from the position kept in Awake, so repeated calls do not add up. A panel of 300
    // lifts the log by 320, and 0 puts it back.
    const float lift = panelHeight > 0 ? _expandedExtraMargin + panelHeight : 0.0f;
    _rect->SetAnchoredPosition({_basePosition.X, _basePosition.Y + lift});
}

void CombatLogView::Update()
{
    const float delta = Engine::Loop::Current().UnscaledDeltaTime();
    // Runs backwards because RemoveSlot moves the last slot into the freed place, and that slot
    // has already had its update this frame.
    for (std::size_t i = _active.size(); i-- > 0;)
    {
        auto& slot = _active[i];
        slot.Age += delta;
        float fade = 1;
        if (slot.Age > _lifetimeSeconds)
        {
            // At age 3.1 with the defaults this is 1 - 0.1 / 0.4 = 0.75.
            fade = 1 - (slot.Age - _lifetimeSeconds) / _fadeOutSeconds;
            if (fade <= 0)
            {
                ReturnToPool(slot.Entry);
                RemoveSlot(i);
                continue;
            }
        }
        slot.Y = SmoothDamp(slot.Y, _lineHeight * static_cast<float>(slot.StackIndex), slot.YVelocity, _shiftSmoothTime,
                            delta);
        const float appear = _appearSeconds <= 0 ? 1.0f : std::clamp(slot.Age / _appearSeconds, 0.0f, 1.0f);
        slot.Entry->ApplyVisual(slot.Y, fade * appear * StackAlpha(slot.StackIndex));
    }
    if (_active.empty())
        SetEnabled(false);
}

void CombatLogView::ReturnToPool(const Engine::Handle<CombatLogEntry>& entry)
{
    if (!entry)
        return;
    entry->Owner().SetActive(false);
    _pool.push_back(entry);
}

void CombatLogView::RemoveSlot(std::size_t index)
{
    _active[index] = _active.back();
    _active.pop_back();
}

float CombatLogView::StackAlpha(std::int32_t stackIndex) const
{
    if (_stackAlphas.empty())
        return 1;
    const auto index =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(stackIndex, 0)), _stackAlphas.size() - 1);
    return _stackAlphas[index];
}

} // namespace Quellmark::Ui
