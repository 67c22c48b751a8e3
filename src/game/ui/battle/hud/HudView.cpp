/*
 * Fills the battle HUD's labels, buttons and bars from values pushed in through setters, and
 * reports in world units how far its bottom and top elements reach into the screen. Every scene
 * reference is optional, so a layout may leave elements unwired. Resource gains take a longer
 * path: ShowResourceGain queues an amount on its channel, Update spends the queues at a spaced
 * pace, SpawnGain plays a pooled label, and ReleaseLabel takes it back when its animation ends.
 * Awake has to run first, since it builds the channels and the pool.
 */
#include "game/ui/battle/hud/HudView.h"

#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/battle/hud/ResourceGainLabel.h"
#include "game/ui/kit/battle/BattleHudFace.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

namespace {

// Unscaled time keeps the spacing of gain labels steady when the game speed changes or the game is
// paused, matching the labels' own unscaled animation.
float RealTime()
{
    return Engine::Loop::Current().UnscaledTime();
}

void SetLabel(const Engine::Handle<Engine::Ui::Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}

} // namespace

// Binds each handle by a string key that is independent of the member's name. Optional entries may
// stay empty, which is why later code tests handles before relying on them.
void HudView::DescribeReferences(Engine::ReferenceList<HudView>& list)
{
    list.Optional("waveText", &HudView::_waveText);
    list.Optional("mineralText", &HudView::_mineralText);
    list.Optional("gasText", &HudView::_gasText);
    list.Optional("spellCountText", &HudView::_spellCountText);
    list.Optional("fireSkillCountText", &HudView::_fireSkillCountText);
    list.Optional("iceSkillCountText", &HudView::_iceSkillCountText);
    list.Optional("lightningSkillCountText", &HudView::_lightningSkillCountText);
    list.Optional("waveTimerText", &HudView::_waveTimerText);
    list.Optional("pauseButton", &HudView::_pauseButton);
    list.Optional("speedButton", &HudView::_speedButton);
    list.Optional("speedIcon", &HudView::_speedIcon);
    list.Optional("speedIconStep0", &HudView::_speedIconStep0);
    list.Optional("speedIconStep1", &HudView::_speedIconStep1);
    list.Optional("bossHpRoot", &HudView::_bossHpRoot);
    list.Optional("bossHpSlider", &HudView::_bossHpSlider);
    list.Optional("overdriveFeverVfx", &HudView::_overdriveFeverVfx);
    list.Optional("waveBoxRect", &HudView::_waveBoxRect);
    list.Optional("bottomPanelRect", &HudView::_bottomPanelRect);
    list.Optional("bottomOcclusionExcludedRect", &HudView::_bottomOcclusionExcludedRect);
    list.Optional("bottomSafeAreaRect", &HudView::_bottomSafeAreaRect);
    list.Optional("resourceGainContainer", &HudView::_resourceGainContainer);
    list.Optional("mineralGainSpawnAnchor", &HudView::_mineralGainSpawnAnchor);
    list.Optional("gasGainSpawnAnchor", &HudView::_gasGainSpawnAnchor);
    list.Optional("resourceGainTemplate", &HudView::_resourceGainTemplate);
}

void HudView::Awake()
{
    // Blank text replaces whatever the labels were authored with until the first values arrive.
    for (const auto* label : {&_waveText, &_mineralText, &_gasText, &_spellCountText, &_fireSkillCountText,
                              &_iceSkillCountText, &_lightningSkillCountText, &_waveTimerText})
        SetLabel(*label, "");
    SetBossHealthVisible(false);

    // The position in this list is what ties a sprite to its step, because SetSpeedStep passes the
    // list and an index to BattleHudFace.
    for (const auto* step : {&_speedIconStep0, &_speedIconStep1})
        if (*step)
            _speedIcons.push_back((*step)->Sprite());

    // Channels must exist before ShowResourceGain can accept anything, as FindChannel returns null
    // on an empty list. LastSpawnTime is left at its default of minus infinity.
    _gainChannels.clear();
    _gainChannels.push_back({ResourceIconType::Mineral, _mineralGainSpawnAnchor, {}});
    _gainChannels.push_back({ResourceIconType::Gas, _gasGainSpawnAnchor, {}});
    if (_resourceGainTemplate && _resourceGainContainer)
    {
        // The template itself is hidden and serves only as the source for clones. Cloning 12
        // labels now spares the first 12 simultaneous gains a clone during play.
        _resourceGainTemplate->Owner().SetActive(false);
        for (std::int32_t i = 0; i < _resourceGainPrewarmCount; ++i)
            _gainPool.push_back(CreateLabel());
    }
}

void HudView::SetWave(std::int32_t waveIndex)
{
    SetLabel(_waveText, "WAVE " + std::to_string(waveIndex));
}

void HudView::SetMineral(std::int32_t amount)
{
    SetLabel(_mineralText, std::to_string(amount));
}

void HudView::SetGas(std::int32_t amount)
{
    SetLabel(_gasText, std::to_string(amount));
}

// Only the current count is coloured, and only once it reaches or passes the limit: 3 of 5 shows a
// plain "3/5", while 5 of 5 wraps the first 5 in a #FF0000 colour tag and leaves "/5" plain.
void HudView::SetSkillCount(std::int32_t current, std::int32_t max)
{
    const std::string count = std::to_string(current);
    const std::string shown =
        current < max ? count : "<color=" + std::string(SkillCountFullColorHex) + ">" + count + "</color>";
    SetLabel(_spellCountText, shown + "/" + std::to_string(max));
}

// Elements without a label of their own reach the default case and change nothing.
void HudView::SetElementSkillCount(ElementType element, std::int32_t count)
{
    switch (element)
    {
    case ElementType::Fire: SetLabel(_fireSkillCountText, std::to_string(count)); break;
    case ElementType::Ice: SetLabel(_iceSkillCountText, std::to_string(count)); break;
    case ElementType::Thunder: SetLabel(_lightningSkillCountText, std::to_string(count)); break;
    default: break;
    }
}

std::string HudView::FormatTimer(float remainingSeconds)
{
    return BattleHudFace::FormatTimer(remainingSeconds);
}

void HudView::SetWaveTimer(float remainingSeconds, bool awaitingBoss)
{
    BattleHudFace::ShowWaveTimer(_waveTimerText, remainingSeconds, awaitingBoss, _lastWaveTimerSeconds);
}

// The button receives the view's own OnPauseClicked, not the caller's callback.
// RemoveTimeControlListeners can then name the same object and method pair to detach it.
void HudView::SetPauseListener(Engine::Callback<void()> callback)
{
    _pauseCallback = std::move(callback);
    if (_pauseButton)
        _pauseButton->AddListener({this, &HudView::OnPauseClicked});
}

void HudView::SetSpeedListener(Engine::Callback<void()> callback)
{
    _speedCallback = std::move(callback);
    if (_speedButton)
        _speedButton->AddListener({this, &HudView::OnSpeedClicked});
}

// Undoes SetPauseListener and SetSpeedListener together. The stored callbacks are cleared too, so
// the view keeps no hold on the caller and a click handler that still runs finds nothing to call.
void HudView::RemoveTimeControlListeners()
{
    if (_pauseButton)
        _pauseButton->RemoveListener({this, &HudView::OnPauseClicked});
    if (_speedButton)
        _speedButton->RemoveListener({this, &HudView::OnSpeedClicked});
    _pauseCallback = {};
    _speedCallback = {};
}

void HudView::OnPauseClicked()
{
    if (_pauseCallback)
        _pauseCallback();
}

void HudView::OnSpeedClicked()
{
    if (_speedCallback)
        _speedCallback();
}

void HudView::SetSpeedStep(std::int32_t stepIndex)
{
    BattleHudFace::ShowSpeedStep(_speedIcon, _speedIcons, stepIndex);
}

void HudView::SetTimeControlButtonsVisible(bool visible)
{
    if (_pauseButton)
        _pauseButton->Owner().SetActive(visible);
    if (_speedButton)
        _speedButton->Owner().SetActive(visible);
}

void HudView::SetBossHealthVisible(bool visible)
{
    if (_bossHpRoot)
        _bossHpRoot->SetActive(visible);
}

void HudView::SetBossHealth(std::int64_t current, std::int64_t max)
{
    BattleHudFace::ShowBossHealth(_bossHpSlider, current, max);
}

void HudView::SetOverdriveFeverActive(bool active)
{
    if (_overdriveFeverVfx)
        _overdriveFeverVfx->SetActive(active);
}

// Places the box relative to its resting position, so repeated calls never add up. With a resting
// Y of 100, a panel height of 300 gives 100 + 20 + 300 = 420, and a height of 0 or less brings it
// back to 100.
void HudView::SetWaveBoxPanelOffset(float panelHeight)
{
    if (!_waveBoxRect)
        return;
    // The resting position is read once, on the first call that finds the box, so nothing else may
    // have moved the box before then.
    if (!_waveBoxBaseCaptured)
    {
        _waveBoxBasePosition = _waveBoxRect->AnchoredPosition();
        _waveBoxBaseCaptured = true;
    }
    const float lift = panelHeight > 0 ? _waveBoxExpandedExtraMargin + panelHeight : 0.0f;
    _waveBoxRect->SetAnchoredPosition({_waveBoxBasePosition.X, _waveBoxBasePosition.Y + lift});
}

float HudView::GetBottomPanelSafeAreaOffsetY() const
{
    return _bottomSafeAreaRect ? _bottomSafeAreaRect->AnchoredPosition().Y : 0.0f;
}

// Minus infinity means that nothing is covered, so a caller comparing heights needs no special
// case for a hidden panel.
float HudView::GetBottomOcclusionTopWorldY(const Engine::Camera* worldCamera) const
{
    const float none = -std::numeric_limits<float>::infinity();
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!_bottomPanelRect || !_bottomPanelRect->Owner().IsActiveInHierarchy() || !worldCamera || !ui)
        return none;
    const auto& frame = ui->Frame();
    const auto corners = _bottomPanelRect->WorldCorners();
    // Corner 1 is an upper corner and corner 0 the lower one beneath it; the height of the
    // excluded strip below relies on that order.
    Engine::Vector2 screen = frame.CanvasToScreen(corners[1].XY());
    float excluded = 0;
    if (_bottomOcclusionExcludedRect && _bottomOcclusionExcludedRect->Owner().IsActiveInHierarchy())
    {
        const auto excludedCorners = _bottomOcclusionExcludedRect->WorldCorners();
        excluded = std::max(0.0f, frame.CanvasToScreen(excludedCorners[1].XY()).Y -
                                      frame.CanvasToScreen(excludedCorners[0].XY()).Y);
    }
    // The strip is taken off in screen space, before the camera conversion: a panel top at screen
    // Y 500 with a strip 80 high is reported as the world height of screen Y 420.
    screen.Y -= excluded;
    return worldCamera->ScreenToWorld(screen).Y;
}

// Unlike GetBottomOcclusionTopWorldY, this subtracts no excluded strip and counts the wave box as
// well. With both hidden, the result stays at minus infinity.
float HudView::GetBottomHudTopWorldY(const Engine::Camera* worldCamera) const
{
    float top = -std::numeric_limits<float>::infinity();
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!worldCamera || !ui)
        return top;
    // The wave box rides above an open panel, so the higher of the two edges is the stack's top.
    for (const auto* rect : {&_bottomPanelRect, &_waveBoxRect})
        if (*rect && (*rect)->Owner().IsActiveInHierarchy())
        {
            const Engine::Vector2 screen = ui->Frame().CanvasToScreen((*rect)->WorldCorners()[1].XY());
            top = std::max(top, worldCamera->ScreenToWorld(screen).Y);
        }
    return top;
}

// Starts at plus infinity and takes the lowest bottom edge among the visible speed button, pause
// button and boss bar. Hiding one of them, for example through SetBossHealthVisible(false), drops
// it from the result.
float HudView::GetTopHudBottomWorldY(const Engine::Camera* worldCamera) const
{
    float bottom = std::numeric_limits<float>::infinity();
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!worldCamera || !ui)
        return bottom;
    const Engine::SceneObject* bar[] = {_speedButton ? &_speedButton->Owner() : nullptr,
                                        _pauseButton ? &_pauseButton->Owner() : nullptr, _bossHpRoot.TryGet()};
    for (const auto* element : bar)
    {
        if (!element || !element->IsActiveInHierarchy())
            continue;
        const auto rect = element->GetComponent<Engine::Ui::RectTransform>();
        if (!rect)
            continue;
        const Engine::Vector2 screen = ui->Frame().CanvasToScreen(rect->WorldCorners()[0].XY());
        bottom = std::min(bottom, worldCamera->ScreenToWorld(screen).Y);
    }
    return bottom;
}

// Only queues the amount; Update shows it. Zero and negative amounts are dropped, as are gains
// that lack a template, container or anchor, so SpawnGain does not repeat those checks.
void HudView::ShowResourceGain(ResourceIconType type, std::int32_t amount)
{
    if (amount <= 0 || !_resourceGainTemplate || !_resourceGainContainer)
        return;
    auto* channel = FindChannel(type);
    if (!channel || !channel->Anchor)
        return;
    channel->PendingAmounts.push_back(amount);
}

// Spawns at most one gain per channel per call. Three mineral gains queued at time 10 appear no
// earlier than 10.00, 10.06 and 10.12, and later if frames are longer. Gas has its own queue and
// clock, so neither currency delays the other. A channel's first gain never waits, because
// LastSpawnTime starts at minus infinity.
void HudView::Update()
{
    const float now = RealTime();
    for (auto& channel : _gainChannels)
    {
        if (channel.PendingAmounts.empty() || now - channel.LastSpawnTime < _resourceGainStaggerSeconds)
            continue;
        const std::int32_t amount = channel.PendingAmounts.front();
        channel.PendingAmounts.pop_front();
        channel.LastSpawnTime = now;
        SpawnGain(channel, amount);
    }
}

// Drops gains still waiting and reclaims labels in mid-flight, which would otherwise never return
// to the pool once their sequences are killed.
void HudView::OnDisable()
{
    for (auto& channel : _gainChannels)
        channel.PendingAmounts.clear();
    // ReleaseLabel is not used here because it erases from _activeGains, the very list this loop
    // walks.
    for (auto& label : _activeGains)
        if (label)
        {
            label->ResetState();
            label->Owner().SetActive(false);
            _gainPool.push_back(label);
        }
    _activeGains.clear();
}

HudView::GainChannel* HudView::FindChannel(ResourceIconType type)
{
    for (auto& channel : _gainChannels)
        if (channel.Type == type)
            return &channel;
    return nullptr;
}

// Callers must already know that the template and container are set, since both are dereferenced
// here. The clone stays inactive until SpawnGain needs it.
Engine::Handle<ResourceGainLabel> HudView::CreateLabel()
{
    auto copy = Engine::SceneObject::Clone(_resourceGainTemplate->OwnerHandle(), _resourceGainContainer->OwnerHandle());
    copy->SetActive(false);
    return copy->GetComponent<ResourceGainLabel>();
}

void HudView::SpawnGain(GainChannel& channel, std::int32_t amount)
{
    Engine::Handle<ResourceGainLabel> label;
    // Handles whose label no longer exists are discarded on the way to a live one. If the pool
    // runs out, a new label is cloned and joins the pool later, so the pool can outgrow its
    // prewarmed count.
    while (!_gainPool.empty() && !label)
    {
        label = _gainPool.front();
        _gainPool.pop_front();
    }
    if (!label)
        label = CreateLabel();
    label->ResetState();
    // The position has to be set before Play, which reads it as the start of the rise.
    if (auto rect = label->Rect())
        rect->SetAnchoredPosition(channel.Anchor->AnchoredPosition());
    label->Owner().SetActive(true);
    // Listed as active before Play, because a label without text calls ReleaseLabel from inside
    // Play. Added afterwards, it would sit in the pool and the active list at once.
    _activeGains.push_back(label);
    label->Play(ResourceTextFormatter::FormatPlus(channel.Type, amount), {this, &HudView::ReleaseLabel});
}

void HudView::ReleaseLabel(Engine::Handle<ResourceGainLabel> label)
{
    if (!label)
        return;
    std::erase(_activeGains, label);
    label->Owner().SetActive(false);
    _gainPool.push_back(label);
}

} // namespace Quellmark::Ui
