/*
 * Runs an endless show of items on one tile, scaling each up, holding it and scaling it down
 * before the next. Play filters and copies the list, then starts RunLoopAsync under a fresh
 * cancellation source; Stop cancels that source and hides the tile. The loop and Stop share the
 * item list, the current skin id and the source, so Play stops the old loop before it touches the
 * list. Timing uses real, unscaled time, so the show goes on while game time is slowed or paused.
 */
#include "game/meta/luckyminion/ui/LuckyMinionGuaranteedCycleView.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skins/ui/SkinPreviewView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionGuaranteedCycleView> registrar{"LuckyMinionGuaranteedCycleView"};
} // namespace

void LuckyMinionGuaranteedCycleView::DescribeReferences(Engine::ReferenceList<LuckyMinionGuaranteedCycleView>& list)
{
    list.Optional("itemRoot", &LuckyMinionGuaranteedCycleView::_itemRoot);
    list.Optional("iconImage", &LuckyMinionGuaranteedCycleView::_iconImage);
    list.Optional("nameText", &LuckyMinionGuaranteedCycleView::_nameText);
    list.Optional("skinPreview", &LuckyMinionGuaranteedCycleView::_skinPreview);
}

// Nothing restarts the loop when the object is enabled again; the owner has to call Play.
void LuckyMinionGuaranteedCycleView::OnDisable()
{
    Stop();
}

void LuckyMinionGuaranteedCycleView::OnDestroy()
{
    Stop();
}

void LuckyMinionGuaranteedCycleView::Play(const std::vector<CycleItem>& items)
{
    // The old loop must be cancelled before the list changes, because it indexes _items after each
    // wait.
    Stop();
    _items.clear();
    // An item with neither icon nor body skin would give an empty tile for a whole turn, so it is
    // dropped here.
    for (const auto& item : items)
        if (item.Icon || item.BodySkin)
            _items.push_back(item);
    if (_items.empty() || !_itemRoot || !_iconImage)
    {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // The task is discarded, so this source is the only hold on the loop, and its existence is
    // what IsPlaying reports.
    _loopCts = std::make_unique<Engine::CancellationSource>();
    (void)RunLoopAsync(_loopCts->Token());
}

void LuckyMinionGuaranteedCycleView::Stop()
{
    if (_loopCts)
        _loopCts->Cancel();
    _loopCts.reset();
    // Zero means no skin, so CurrentSkinId doesn't go on naming the last one after the show ends.
    _currentSkinId = 0;
    SetVisible(false);
}

void LuckyMinionGuaranteedCycleView::SetVisible(bool visible)
{
    SetPartActive(_itemRoot, visible);
    if (!_nameText)
        return;
    // Emptied on hiding, so an old name can't reappear when the label is next switched on.
    if (!visible)
        SetPlainText(_nameText, {});
    SetPartActive(_nameText->OwnerHandle(), visible);
}

void LuckyMinionGuaranteedCycleView::ApplyItemVisual(const CycleItem& item)
{
    // A body skin needs the preview part; without it the item falls back to its icon.
    const bool figure = item.BodySkin && _skinPreview;
    if (_skinPreview)
    {
        SetPartActive(_skinPreview->OwnerHandle(), figure);
        if (figure)
        {
            FitSkinPreview();
            _skinPreview->ShowBody(item.BodySkin.get());
        }
    }
    if (_iconImage)
    {
        _iconImage->SetSprite(figure ? nullptr : item.Icon);
        _iconImage->SetEnabled(!figure);
    }
    SetPlainText(_nameText, item.DisplayName);
}

// The figure is drawn at its own size; it shrinks to stand inside the tile.
void LuckyMinionGuaranteedCycleView::FitSkinPreview()
{
    auto preview = _skinPreview->Owner().GetComponent<Engine::Ui::RectTransform>();
    auto place = _itemRoot ? _itemRoot->GetComponent<Engine::Ui::RectTransform>() : nullptr;
    if (!preview || !place)
        return;
    const auto own = preview->Size();
    const auto room = place->Size();
    // Guards the divisions below; a preview without size keeps the scale it had.
    if (own.X <= 0.0f || own.Y <= 0.0f)
        return;
    // The tighter side decides, and 1 as the cap means a small figure is never enlarged. A 200 by
    // 300 figure in a 100 by 100 tile gets min(1, 0.5, 0.33), about 0.33.
    const float scale = std::min({1.0f, room.X / own.X, room.Y / own.Y});
    _skinPreview->Owner().Transform().SetLocalScale({scale, scale});
}

void LuckyMinionGuaranteedCycleView::SetScale(float scale)
{
    if (_itemRoot)
        _itemRoot->Transform().SetLocalScale({scale, scale});
}

Engine::Task<> LuckyMinionGuaranteedCycleView::RunLoopAsync(Engine::CancellationToken token)
{
    std::size_t index = 0;
    try
    {
        while (!token.IsCancellationRequested() && !_items.empty())
        {
            // A copy, so the item in use doesn't depend on the list across the waits.
            const auto item = _items[index % _items.size()];
            _currentSkinId = item.SkinId;
            ApplyItemVisual(item);
            co_await ScaleAsync(0.0f, 1.0f, _appearDuration, token);
            co_await Engine::RealDelay(_holdDuration, token);
            // A lone item skips the shrink and the step, so the next pass scales it up from 0
            // again.
            if (_items.size() < 2)
                continue;
            co_await ScaleAsync(1.0f, 0.0f, _disappearDuration, token);
            if (_itemIntervalDelay > 0.0f)
                co_await Engine::RealDelay(_itemIntervalDelay, token);
            index = (index + 1) % _items.size();
        }
    }
    catch (const Engine::CancelledError&)
    {}
}

Engine::Task<> LuckyMinionGuaranteedCycleView::ScaleAsync(float from, float to, float duration,
                                                          Engine::CancellationToken token)
{
    // Jumps to the end value at once, which also keeps the division below away from zero.
    if (duration <= 0.0f)
    {
        SetScale(to);
        co_return;
    }
    float elapsed = 0.0f;
    do
    {
        token.ThrowIfCancellationRequested();
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        const float p = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases in and out. At p = 0.25 the factor is 0.0625 * 2.5, about 0.156, so growing from 0
        // to 1 gives 0.156 and shrinking from 1 to 0 gives 0.844.
        SetScale(from + (to - from) * p * p * (3.0f - 2.0f * p));
        co_await Engine::NextFrame(token);
    } while (elapsed < duration);
    SetScale(to);
}

} // namespace Quellmark::Ui
