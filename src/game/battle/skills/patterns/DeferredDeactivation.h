#pragma once

#include <utility>

namespace Quellmark {

// The update of a standing pattern, during which any hit may end the stage and so switch the pattern
// off, or hand its skill another copy and so rebuild it. A deactivation asked for then waits until the
// update returns, and either request stops the update's walk: its copies belong to the old views.
class DeferredDeactivation final
{
public:
    // Runs the update; a deactivation that waited for it follows, also when the update throws.
    template <typename Update, typename Deactivate>
    void Run(Update&& update, Deactivate&& deactivate)
    {
        _updating = true;
        _stopped = false;
        _pending = false;
        try
        {
            update();
        }
        catch (...)
        {
            Finish(deactivate);
            throw;
        }
        Finish(deactivate);
    }

    // True when the walk of the running update must stop.
    bool Stopped() const { return _stopped; }
    // True when asked during the update: the deactivation then waits for its end.
    bool Defer()
    {
        _pending = _updating;
        _stopped = _stopped || _updating;
        return _updating;
    }
    // The pattern was rebuilt: any waiting deactivation is superseded, and a running walk stops.
    void Restart()
    {
        _pending = false;
        _stopped = _updating;
    }

private:
    template <typename Deactivate>
    void Finish(Deactivate& deactivate)
    {
        _updating = false;
        _stopped = false;
        if (std::exchange(_pending, false))
            deactivate();
    }

    bool _updating = false;
    bool _stopped = false;
    bool _pending = false;
};

} // namespace Quellmark
