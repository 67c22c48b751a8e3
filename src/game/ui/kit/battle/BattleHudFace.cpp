/*
 * Turns battle numbers into what the HUD shows: timer text and colour, speed icon and boss bar.
 * The functions keep no state; the wave timer's last shown second lives with the caller and is
 * passed in on each call. A missing label or image makes the call do nothing.
 */
#include "game/ui/kit/battle/BattleHudFace.h"

#include "engine/async/Loop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui::BattleHudFace {
namespace {

constexpr Engine::Color Red{1, 0, 0, 1};

std::string TwoDigits(long long value)
{
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

std::string FormatTimer(float remainingSeconds)
{
    // Rounds up, so 00:00 appears only when no time is left: 61.2 becomes 62 and reads 01:02, and
    // 0.2 reads 00:01.
    const auto whole = static_cast<long long>(std::ceil(std::max(remainingSeconds, 0.0f)));
    return TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60);
}

void ShowWaveTimer(const Engine::Handle<Engine::Ui::Label>& label, float remainingSeconds, bool awaitingBoss,
                   std::int32_t& lastSeconds)
{
    if (!label)
        return;
    if (awaitingBoss)
    {
        label->SetText(std::string(BossWaveLabel));
        label->SetColor(Red);
        // No clamped time rounds to -1, so the first timer call after the boss label writes its
        // text again.
        lastSeconds = -1;
        return;
    }
    const float clamped = std::max(remainingSeconds, 0.0f);
    const auto whole = static_cast<std::int32_t>(std::ceil(clamped));
    // The text is rebuilt only when the whole second changes, while the colour below is set on
    // every call because the blink can turn within a second.
    if (whole != lastSeconds)
    {
        lastSeconds = whole;
        label->SetText(FormatTimer(clamped));
    }
    label->SetColor(TimerColor(clamped));
}

Engine::Color TimerColor(float remainingSeconds)
{
    if (remainingSeconds > BlinkThresholdSeconds)
        return Engine::Color::White();
    // Pauses and battle speed leave the blink alone.
    const auto quarters =
        static_cast<long long>(std::floor(Engine::Loop::Current().UnscaledTime() / (BlinkIntervalSeconds * 0.5f)));
    // Each colour holds for half a blink interval: after 2.6 intervals the count is 5, which is
    // odd and gives white.
    return quarters % 2 == 0 ? Red : Engine::Color::White();
}

void ShowSpeedStep(const Engine::Handle<Engine::Ui::Image>& icon,
                   const std::vector<std::shared_ptr<Engine::Sprite>>& stepSprites, std::int32_t stepIndex)
{
    if (!icon || stepSprites.empty())
        return;
    // With three sprites, step 5 shows the last one, index 2. The empty list has to be ruled out
    // first, as its upper bound would be -1, below the lower one.
    const auto index = std::clamp<std::int32_t>(stepIndex, 0, static_cast<std::int32_t>(stepSprites.size()) - 1);
    if (const auto& sprite = stepSprites[static_cast<std::size_t>(index)])
        icon->SetSprite(sprite);
}

void ShowBossHealth(const Engine::Handle<Engine::Ui::Image>& fill, std::int64_t current, std::int64_t max)
{
    if (!fill)
        return;
    // The casts keep the fraction, so 150 of 600 gives 0.25 where integer division would give 0. A
    // maximum below 1 never reaches the division.
    const float ratio = max < 1 ? 0.0f : static_cast<float>(current) / static_cast<float>(max);
    fill->SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
}

} // namespace Quellmark::Ui::BattleHudFace
