/*
 * Rolls a list of messages upward through two labels, one in view and one waiting a slot below.
 * SetMessages replaces the list and starts RunLoopAsync, which waits, fills the waiting label,
 * slides both up by one slot and then swaps their roles. StopLoop cancels the running loop and
 * must come before any change to the list the loop reads. The waits and slides run on real time,
 * not game time.
 */
#include "game/meta/luckyminion/ui/LuckyMinionNoticeTickerView.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionNoticeTickerView> registrar{"LuckyMinionNoticeTickerView"};

// Eases both ends of the slide: 0 stays 0, 0.5 stays 0.5 and 1 stays 1, while 0.25 becomes about
// 0.156.
float Smooth(float p)
{
    return p * p * (3.0f - 2.0f * p);
}
} // namespace

void LuckyMinionNoticeTickerView::DescribeReferences(Engine::ReferenceList<LuckyMinionNoticeTickerView>& list)
{
    list.Optional("noticeText1", &LuckyMinionNoticeTickerView::_noticeText1);
    list.Optional("noticeText2", &LuckyMinionNoticeTickerView::_noticeText2);
}

// Enabling the object again doesn't resume the ticker; it takes a new SetMessages call.
void LuckyMinionNoticeTickerView::OnDisable()
{
    StopLoop();
}

void LuckyMinionNoticeTickerView::OnDestroy()
{
    StopLoop();
}

void LuckyMinionNoticeTickerView::SetMessages(const std::vector<std::string>& messages)
{
    StopLoop();
    _messages.clear();
    // Empty messages would roll a blank line into view, so they are left out.
    for (const auto& message : messages)
        if (!message.empty())
            _messages.push_back(message);
    if (!_noticeText1 || !_noticeText2)
        return;
    // The texts carry names that other players chose: their markup stays text.
    _noticeText1->SetRichText(false);
    _noticeText2->SetRichText(false);
    // The loop reads the first message at once, so an empty list must end here, with both labels
    // cleared of older text.
    if (_messages.empty())
    {
        SetPlainText(_noticeText1, {});
        SetPlainText(_noticeText2, {});
        return;
    }
    _loopCts = std::make_unique<Engine::CancellationSource>();
    (void)RunLoopAsync(_loopCts->Token());
}

void LuckyMinionNoticeTickerView::StopLoop()
{
    if (_loopCts)
        _loopCts->Cancel();
    _loopCts.reset();
}

void LuckyMinionNoticeTickerView::SetLocalY(const Engine::Handle<Engine::Ui::Label>& line, float y)
{
    if (!line)
        return;
    // Only Y changes; the label keeps the X the template gave it.
    auto& rect = line->ElementRect();
    auto position = rect.AnchoredPosition();
    position.Y = y;
    rect.SetAnchoredPosition(position);
}

Engine::Task<> LuckyMinionNoticeTickerView::RunLoopAsync(Engine::CancellationToken token)
{
    // The roles live in these local handles, so swapping them leaves the fields alone, and a new
    // loop begins with _noticeText1 in view.
    auto shown = _noticeText1;
    auto waiting = _noticeText2;
    // Both positions are set afresh because a cancelled slide can leave the labels partway.
    SetLocalY(shown, 0.0f);
    SetPlainText(shown, _messages.front());
    SetLocalY(waiting, -_slotHeight);
    SetPlainText(waiting, {});
    std::size_t index = 0;
    try
    {
        while (!token.IsCancellationRequested())
        {
            co_await Engine::RealDelay(_switchInterval, token);
            // A single message stays in place; the loop just waits again.
            if (_messages.size() < 2)
                continue;
            // Wraps around: with three messages the index runs 0, 1, 2, 0.
            index = (index + 1) % _messages.size();
            SetPlainText(waiting, _messages[index]);
            SetLocalY(waiting, -_slotHeight);
            co_await SlideUpAsync(shown, waiting, token);
            // The slide took this label from 0 to one slot above, so it goes back below before it
            // becomes the waiting one.
            SetLocalY(shown, -_slotHeight);
            std::swap(shown, waiting);
        }
    }
    catch (const Engine::CancelledError&)
    {}
}

Engine::Task<> LuckyMinionNoticeTickerView::SlideUpAsync(Engine::Handle<Engine::Ui::Label> outgoing,
                                                         Engine::Handle<Engine::Ui::Label> incoming,
                                                         Engine::CancellationToken token)
{
    // Measured once, so each frame's offset is added to a fixed start and doesn't pile up.
    const float outgoingStart = outgoing ? outgoing->ElementRect().AnchoredPosition().Y : 0.0f;
    const float incomingStart = incoming ? incoming->ElementRect().AnchoredPosition().Y : 0.0f;
    float elapsed = 0.0f;
    do
    {
        token.ThrowIfCancellationRequested();
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        // The clamp makes the last pass land on exactly one full slot even when a long frame
        // overshoots the duration.
        const float e = Smooth(std::clamp(elapsed / _moveDuration, 0.0f, 1.0f));
        SetLocalY(outgoing, outgoingStart + _slotHeight * e);
        SetLocalY(incoming, incomingStart + _slotHeight * e);
        co_await Engine::NextFrame(token);
    } while (elapsed < _moveDuration);
}

} // namespace Quellmark::Ui
