#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

// How a countdown writes the time left: one form for each length of time, so that every screen that
// counts down a day or more writes it as every other does, unless its own rules fix another form.
enum class CountdownFormat : std::int32_t
{
    // "hh:mm:ss" below a day; from a day on, the days key's text of the whole days and that clock.
    DaysClock = 0,
    // "hh:mm:ss" with every hour counted ("27:05:09"), for a screen whose rules write the time so.
    Hours = 1,
    // "mm:ss", for waits of under an hour.
    MinutesSeconds = 2,
    // "hh:mm:ss" below a day; from a day on the whole days, "d " and that clock in every language
    // ("3d 04:05:06"), for a screen whose form is fixed.
    DaysLetterClock = 3,
};

// A label that counts down to a UTC time by the game's clock: the seasons, offers, shop refreshes and
// daily claims of the shops and events. It writes the text only when a whole second changes, raises
// `Ended` once when the time is reached and then shows zero (a screen that hides it then does so in
// its handler); `Stop` ends it without raising. Counting again, also from an `Ended` handler, counts
// towards the new time from scratch. It runs while its object is active and catches up when shown.
//
//     <Include template="kit/Countdown" id="seasonCountdown"/>
class CountdownView final : public Engine::TemplateBound<CountdownView>
{
public:
    static constexpr std::string_view DefaultDaysKey = LocalizationKeys::UiCommonRemainDays;

    static void DescribeReferences(Engine::ReferenceList<CountdownView>& list);

    // Counts towards `endUtc`; a time already past ends at the next frame.
    void CountTo(Engine::DateTime endUtc, CountdownFormat format = CountdownFormat::DaysClock);
    void Stop();
    bool IsRunning() const { return _running; }
    // The text of whole days and the clock, {0} and {1}; "ui.common.remain_days" unless a screen has its own.
    void SetDaysKey(std::string key) { _daysKey = std::move(key); }
    const std::string& Text() const;

    // Formats `seconds` left, whole seconds only, as a countdown of `format` shows them.
    std::string Format(std::int64_t seconds, CountdownFormat format) const;

    Engine::CallbackList<void()> Ended;

protected:
    void Update() override;

private:
    std::int64_t SecondsLeft() const;
    void Show(std::int64_t seconds);

    Engine::Handle<Engine::Ui::Label> _timeText;
    std::shared_ptr<Tavrik::Services::ITimeService> _time;
    Engine::DateTime _endUtc;
    CountdownFormat _format = CountdownFormat::DaysClock;
    std::string _daysKey{DefaultDaysKey};
    std::int64_t _shownSeconds = -1;
    bool _running = false;
};

} // namespace Quellmark
