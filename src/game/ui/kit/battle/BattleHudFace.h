#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

// What every battle HUD shows the same way: the wave timer with its boss label and its last seconds'
// blink, the speed step's icon and the boss's health bar. The stage HUD and the modes' HUDs write
// their views through these.
namespace Quellmark::Ui::BattleHudFace {

inline constexpr std::string_view BossWaveLabel = "BOSS";
inline constexpr float BlinkThresholdSeconds = 4;
// One full red-and-white cycle; the colour changes every quarter second.
inline constexpr float BlinkIntervalSeconds = 0.5f;

// The timer text for a remaining time: whole seconds rounded up, as mm:ss (125 s reads "02:05").
std::string FormatTimer(float remainingSeconds);

// White above the threshold; at and below it red and white by turns on unscaled time, which neither the
// battle's speed nor its pauses hold.
Engine::Color TimerColor(float remainingSeconds);

// "BOSS" in red while a boss wave waits for its kill; otherwise the time, rewritten only when its whole
// seconds differ from `lastSeconds` (which then keeps them; the boss label forgets them), white above
// the threshold and blinking red and white on unscaled time at and below it.
void ShowWaveTimer(const Engine::Handle<Engine::Ui::Label>& label, float remainingSeconds, bool awaitingBoss,
                   std::int32_t& lastSeconds);

// The sprite of the step, the last one for a step beyond the list; nothing without icons or image.
void ShowSpeedStep(const Engine::Handle<Engine::Ui::Image>& icon,
                   const std::vector<std::shared_ptr<Engine::Sprite>>& stepSprites, std::int32_t stepIndex);

// The bar filled to current / max, empty when max is below 1.
void ShowBossHealth(const Engine::Handle<Engine::Ui::Image>& fill, std::int64_t current, std::int64_t max);

} // namespace Quellmark::Ui::BattleHudFace
