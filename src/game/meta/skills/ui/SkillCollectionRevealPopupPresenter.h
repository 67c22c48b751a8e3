#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/meta/skills/ui/SkillCollectionBoard.h"
#include "game/meta/skills/ui/SkillCollectionRevealPopupView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quellmark::Ui {

// The skills that a draw has just unlocked, by config id.
struct SkillCollectionRevealData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionRevealData> Declared{"Quellmark.Ui",
                                                                                           "SkillCollectionRevealData"};

    std::vector<std::int32_t> NewSkillConfigIds;
};

// Shows the whole skill board and lets the cells of the newly unlocked skills pop in one after another.
// Its cells behave as on the skill tab: an unlocked one opens its detail above the reveal.
class SkillCollectionRevealPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<SkillCollectionRevealPopupView, SkillCollectionRevealData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionRevealPopupPresenter> Declared{
        "Quellmark.Ui", "SkillCollectionRevealPopupPresenter"};

    const std::shared_ptr<SkillCollectionBoard>& Board() const { return _board; }
    void CloseClicked();

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();

    std::shared_ptr<SkillCollectionBoard> _board;
    SkillCollectionBoardServices _services;
};

} // namespace Quellmark::Ui
