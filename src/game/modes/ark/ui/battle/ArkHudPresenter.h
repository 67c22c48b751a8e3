#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ui/battle/ArkHudView.h"
#include "game/ui/kit/battle/BattleHudBase.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
class PlayerHealthBarView;
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkTempCardPopupController;

// The screen over an Ark run, in place of the stage HUD: the stage number, the countdown of its time
// limit, the speed icon, the latest boss's bar and the bunker's health, with the pause and speed
// buttons and the combat log. While it is open it opens the temporary card popup for every offer the
// run makes. Every close leaves nothing subscribed.
class ArkHudPresenter final : public BattleHudBase<ArkHudPresenter, ArkHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkHudPresenter> Declared{"Quellmark.Ui", "ArkHudPresenter"};

    static void DescribeReferences(Engine::ReferenceList<ArkHudPresenter>& list);

    ArkHudPresenter();
    ArkHudPresenter(const ArkHudPresenter& other);
    ~ArkHudPresenter() override;

protected:
    void OnOpened() override;
    void OnClosed() override;
    // Only the shown boss's death told as a boss's takes its bar away.
    bool EndsShownBoss(const EnemyDiedMessage& message) const override;

private:
    void BindBunkerHealthBar();
    void UpdateHud();
    void InitializeControllers();
    void CleanupControllers();
    std::int32_t ResolveStageNumber() const;
    float GetRemainingTime() const;
    void OnTick(float deltaTime);

    Engine::Handle<PlayerHealthBarView> _bunkerHealthBar;
    std::shared_ptr<Contracts::IArkSessionState> _sessionState;
    std::unique_ptr<ArkTempCardPopupController> _tempCardPopupController;
};

} // namespace Quellmark::Ui
