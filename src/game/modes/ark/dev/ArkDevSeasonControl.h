#pragma once

#include "engine/core/DateTime.h"

#include <string>

namespace Quellmark::Data::Ark {
struct ArkProgressData;
}

namespace Quellmark::Modes {

// Developer operations on the Ark season's calendar, for testing the weekly season without waiting for
// the server: they move the season's start (and with it the patrol's timer and the shop's ad stocks) and
// describe the season's window. Only the developer aids reach them; no screen or flow of the game calls
// them. Each resolves what it needs when it runs, never throws for a missing service, and says what it
// did in a line for the developer.
//
// Moving the start writes it into the Ark record too: the next entry that meets a different start
// from the server counts it as a new season and can reset the Ark progress. Going back to the server's
// start with an entry answer in hand writes the server's start back, so no reset follows.
class ArkDevSeasonControl final
{
public:
    ArkDevSeasonControl() = delete;

    static bool TryApplyStartUtc(Engine::DateTime startUtc, std::string& message);
    static bool TryApplyElapsedHours(int elapsedHours, std::string& message);
    static bool TryRestoreServerStart(std::string& message);
    static std::string Describe();
    // "26시간 5분": whole hours, then the minutes; "-" before a negative span.
    static std::string DescribeSpan(Engine::TimeSpan span);

    // The warning that goes beside the control.
    static constexpr const char* ResetWarning =
        "시즌 시작을 옮기면 다음 아크 입장에서 새 시즌으로 판정되어 아크 진행도가 리셋될 수 있다";

private:
    static void ResetPatrolTimer(Data::Ark::ArkProgressData& data, Engine::DateTime startUtc);
    static void ResetShopChargeAnchors(Data::Ark::ArkProgressData& data);
    static void PublishSeasonStateChanged();
};

} // namespace Quellmark::Modes
