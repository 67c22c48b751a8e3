/*
 * Holds the tutorial's running state, allowed keys and forced unit for others to read. The setters
 * replace what is stored, and ending the run clears it.
 */
#include "game/meta/tutorial/TutorialGuardService.h"

namespace Quellmark {

namespace {

// Overrides every setter with an empty body, so the instance shared through Disabled keeps its
// initial state whoever calls it.
class NullGuard final : public TutorialGuardService
{
public:
    void SetRunning(bool) override {}
    void SetAllowedActions(const std::vector<std::string>&) override {}
    void ClearAllowedActions() override {}
    void SetForcedSummonUnitId(std::int32_t) override {}
};

} // namespace

TutorialGuardService& TutorialGuardService::Disabled()
{
    static NullGuard guard;
    return guard;
}

bool TutorialGuardService::IsActionAllowed(std::string_view) const
{
    return true;
}

// Goes through the virtual IsActionAllowed, so a subclass that overrides that one changes both
// answers.
bool TutorialGuardService::TryEnterAction(std::string_view actionKey)
{
    return IsActionAllowed(actionKey);
}

void TutorialGuardService::SetRunning(bool running)
{
    _isRunning = running;
    if (running)
        return;
    _allowedActions.clear();
    _forcedSummonUnitId = 0;
}

void TutorialGuardService::SetAllowedActions(const std::vector<std::string>& keys)
{
    // The new keys replace the old ones: "a", "" and "a" leave just "a".
    _allowedActions.clear();
    for (const auto& key : keys)
        if (!key.empty())
            _allowedActions.insert(key);
}

void TutorialGuardService::ClearAllowedActions()
{
    _allowedActions.clear();
}

void TutorialGuardService::SetForcedSummonUnitId(std::int32_t unitConfigId)
{
    _forcedSummonUnitId = unitConfigId;
}

} // namespace Quellmark
