#pragma once

#include "game/contracts/ITutorialGuardService.h"

#include <set>
#include <string>
#include <vector>

namespace Quellmark {

// Tells battle and lobby code whether a tutorial runs and which unit its step lets the player summon
// whatever it requires. It allows every action: the allowed set that a guided step hands it is kept
// for those who ask, and only the highlight's dim layer restricts touches.
class TutorialGuardService : public Contracts::ITutorialGuardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TutorialGuardService> Declared{"Quellmark.Tutorial",
                                                                                      "TutorialGuardService"};

    // Never running, no forced unit, every action allowed, every setter ignored.
    static TutorialGuardService& Disabled();

    bool IsRunning() const override { return _isRunning; }
    std::int32_t ForcedSummonUnitId() const override { return _forcedSummonUnitId; }
    virtual bool IsActionAllowed(std::string_view actionKey) const;
    bool TryEnterAction(std::string_view actionKey) override;
    // Ending the running state also clears the allowed set and the forced unit.
    virtual void SetRunning(bool running);
    // The non-empty keys.
    virtual void SetAllowedActions(const std::vector<std::string>& keys);
    virtual void ClearAllowedActions();
    virtual void SetForcedSummonUnitId(std::int32_t unitConfigId);

    const std::set<std::string, std::less<>>& AllowedActions() const { return _allowedActions; }

private:
    std::set<std::string, std::less<>> _allowedActions;
    bool _isRunning = false;
    std::int32_t _forcedSummonUnitId = 0;
};

} // namespace Quellmark
