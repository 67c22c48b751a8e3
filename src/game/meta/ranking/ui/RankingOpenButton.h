#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// The lobby's ranking button: a click opens the ranking popup. It hides itself each time it is shown until the unit
// tutorial is done and the player has a stage record.
class RankingOpenButton final : public Engine::TemplateBound<RankingOpenButton>
{
public:
    static constexpr std::string_view UnlockTutorialFlag = "TutorialB_Unit_Cleared";

    static void DescribeReferences(Engine::ReferenceList<RankingOpenButton>& list);
    static bool IsRankingUnlocked();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Handle<Engine::Ui::Button> _button;
};

} // namespace Quellmark::Ui
