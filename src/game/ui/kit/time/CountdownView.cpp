/*
 * Drives a label from an end time and the time service's UTC clock. CountTo sets the end and
 * writes the first text; from then on Update recomputes the rest each frame, so no elapsed time is
 * summed up and a pause in the updates costs no accuracy. Show sits between the two and the label,
 * and drops a second that is already on display.
 */
#include "game/ui/kit/time/CountdownView.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/TimeFormatUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<CountdownView> registrar{"CountdownView"};
} // namespace

void CountdownView::DescribeReferences(Engine::ReferenceList<CountdownView>& list)
{
    list.Required("timeText", &CountdownView::_timeText);
}

void CountdownView::CountTo(Engine::DateTime endUtc, CountdownFormat format)
{
    // The service is resolved once and kept. SecondsLeft and Update rely on it, and Update reaches
    // it only while _running is set, which happens here.
    if (!_time)
        _time = Tavrik::Services::MainInstaller::Resolve<Tavrik::Services::ITimeService>();
    _endUtc = endUtc;
    _format = format;
    _running = true;
    // SecondsLeft is never below 0, so -1 matches no real value and the first Show writes even if
    // the new countdown starts at the same second or in another format.
    _shownSeconds = -1;
    Show(SecondsLeft());
}

void CountdownView::Stop()
{
    _running = false;
}

const std::string& CountdownView::Text() const
{
    return _timeText->Text();
}

std::int64_t CountdownView::SecondsLeft() const
{
    const auto left = _endUtc - _time->DateTimeUtcNow();
    // The division drops the fraction: 2.9 seconds left shows 2, and the last 0.9 second already
    // shows zero while the countdown still runs.
    return std::max<std::int64_t>(0, left.Ticks() / Engine::TimeSpan::TicksPerSecond);
}

void CountdownView::Update()
{
    if (!_running)
        return;
    const auto seconds = SecondsLeft();
    Show(seconds);
    // The end is over once the ticks have run out, not at the last whole second.
    if (_endUtc > _time->DateTimeUtcNow())
        return;
    // Cleared before the handlers run: a CountTo inside one sets it to true again, and clearing it
    // afterwards would stop that new countdown.
    _running = false;
    // A handler may start the next countdown; this one is done either way.
    Ended.InvokeLoggingFailures("Countdown");
}

void CountdownView::Show(std::int64_t seconds)
{
    if (seconds == _shownSeconds)
        return;
    _shownSeconds = seconds;
    _timeText->SetText(Format(seconds, _format));
}

std::string CountdownView::Format(std::int64_t seconds, CountdownFormat format) const
{
    // The clock's own texts are empty at zero; a countdown shows its zero.
    if (seconds <= 0)
        return format == CountdownFormat::MinutesSeconds ? "00:00" : "00:00:00";
    const Engine::TimeSpan left(seconds * Engine::TimeSpan::TicksPerSecond);
    if (format == CountdownFormat::MinutesSeconds)
        return TimeFormatUtil::ToMinutesSeconds(static_cast<float>(seconds));
    // Hours are not wrapped at 24: 97509 seconds gives 27 hours, 309 seconds over, so 5 minutes
    // and 9 seconds.
    if (format == CountdownFormat::Hours)
        return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    auto clock = TimeFormatUtil::ToHoursMinutesSeconds(left);
    if (format == CountdownFormat::DaysLetterClock && left.Days() >= 1)
        return std::to_string(left.Days()) + "d " + clock;
    // Only the days form needs a translation. Below a day, or with no localization service, the
    // clock stands alone.
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (left.Days() < 1 || !localization)
        return clock;
    return localization->Get(_daysKey, std::array{Engine::FormatArg(left.Days()), Engine::FormatArg(clock)});
}

} // namespace Quellmark
