#pragma once

#include "game/contracts/battle/ICombatSessionCleanup.h"

#include <string_view>

namespace Quellmark {

// The base of the battle services that own pooled objects. A clear asked for while the service is in
// its own update (a hit that ends the run, a message that despawns everything) waits until the update
// returns and then runs once, so the update never walks a list that was emptied under it.
class ReentrantTickService : public ICombatSessionCleanup
{
public:
    ~ReentrantTickService() override = default;

    std::string_view CleanupName() const override { return _className; }

    // Same as RequestClearAll.
    void CleanupSession() override;

    // A clear was asked for during the running update; its loops stop walking when this is set.
    bool ClearPending() const { return _clearPending; }

protected:
    // `className` is the simple name of the derived class.
    explicit ReentrantTickService(std::string_view className)
        : _className(className)
    {}

    // The only way the derived service runs UpdateInternal; a pending clear runs after it, even when
    // it throws.
    void RunUpdate(float deltaTime);
    // Clears now, or right after the running update.
    void RequestClearAll();

    virtual void UpdateInternal(float deltaTime) = 0;
    virtual void ClearAllInternal() = 0;

private:
    std::string_view _className;
    bool _updating = false;
    bool _clearPending = false;
};

} // namespace Quellmark
