#pragma once

#include "engine/ui/RectTransform.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"

#include <map>

namespace Quellmark {

// Maps each tutorial target id to the rectangle that stands for it now.
class TutorialTargetRegistry final : public Contracts::ITutorialTargetRegistry
{
public:
    void Register(std::string targetId, Engine::Handle<Engine::Ui::RectTransform> target) override;
    void Unregister(std::string_view targetId, const Engine::Handle<Engine::Ui::RectTransform>& target) override;
    Engine::Handle<Engine::Ui::RectTransform> TryGet(std::string_view targetId) const override;

private:
    std::map<std::string, Engine::Handle<Engine::Ui::RectTransform>, std::less<>> _targets;
};

} // namespace Quellmark
