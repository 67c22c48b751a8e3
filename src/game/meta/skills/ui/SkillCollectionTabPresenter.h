#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/lobby/ILobbyTabPresenter.h"
#include "game/meta/skills/ui/SkillCollectionBoard.h"
#include "game/meta/skills/ui/SkillCollectionTabView.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
enum class Language : std::int32_t;
struct SkillUnlockedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

// The lobby's skill tab: the skill power (the sum of every collection level) over the sub-tab bar, whose
// research sub-tab opens the research screen over the tab, and the board of every battle skill. Each selection of the
// tab builds a new board; leaving it destroys the cells and releases their sprites.
class SkillCollectionTabPresenter final : public Tavrik::UiService::ViewPart<SkillCollectionTabView>,
                                          public Contracts::ILobbyTabPresenter
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionTabPresenter> Declared{
        "Quellmark.Ui", "SkillCollectionTabPresenter"};

    void Initialize() override;
    void Cleanup() override;

    const std::shared_ptr<SkillCollectionBoard>& Board() const { return _board; }

private:
    void UpdateScore();
    void OnResearchTabClicked();
    void OnSkillLevelUp(const SkillLevelUpMessage& message);
    void OnSkillUnlocked(const SkillUnlockedMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);

    std::shared_ptr<SkillCollectionBoard> _board;
    SkillCollectionBoardServices _services;
    bool _initialized = false;
};

} // namespace Quellmark::Ui
