/*
 * Keeps the current rectangle for each target id, where the latest registration wins and empty ids
 * or handles are ignored.
 */
#include "game/meta/tutorial/TutorialTargetRegistry.h"

namespace Quellmark {

void TutorialTargetRegistry::Register(std::string targetId, Engine::Handle<Engine::Ui::RectTransform> target)
{
    if (targetId.empty() || !target)
        return;
    _targets.insert_or_assign(std::move(targetId), std::move(target));
}

void TutorialTargetRegistry::Unregister(std::string_view targetId,
                                        const Engine::Handle<Engine::Ui::RectTransform>& target)
{
    const auto found = _targets.find(targetId);
    // The handle must match too, so an old owner that unregisters late does not remove the
    // rectangle that replaced its own.
    if (found != _targets.end() && found->second == target)
        _targets.erase(found);
}

Engine::Handle<Engine::Ui::RectTransform> TutorialTargetRegistry::TryGet(std::string_view targetId) const
{
    if (targetId.empty())
        return {};
    const auto found = _targets.find(targetId);
    // An entry whose handle has become empty is reported like a missing one.
    if (found == _targets.end() || !found->second)
        return {};
    return found->second;
}

} // namespace Quellmark
