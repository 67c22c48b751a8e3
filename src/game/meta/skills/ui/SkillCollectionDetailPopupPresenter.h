#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/SkillId.h"
#include "game/meta/skills/ui/SkillCollectionDetailPopupView.h"

#include <cstdint>
#include <memory>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
namespace Contracts {
class ISkillResearchService;
class ISkinSkillEffectService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

// The skill to show, with the icon and grade frame that its opener already holds (either may be none).
struct SkillCollectionDetailData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionDetailData> Declared{"Quellmark.Ui",
                                                                                           "SkillCollectionDetailData"};

    SkillId SkillId{};
    std::shared_ptr<Engine::Sprite> IconSprite;
    std::shared_ptr<Engine::Sprite> GradeFrameSprite;
};

// One skill of the collection and its level-up. Showing a new skill marks it seen; a level-up that the
// collection grants fills the popup again and replays the success effect, a refusal leaves it as it
// was (the collection has told the player why). The damage figure is stated for a base damage of 100,
// with the research bonus and the skins' skill effects applied.
class SkillCollectionDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<SkillCollectionDetailPopupView, SkillCollectionDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionDetailPopupPresenter> Declared{
        "Quellmark.Ui", "SkillCollectionDetailPopupPresenter"};
    static constexpr float PreviewBaseDamage = 100;

    void LevelUpClicked();
    void CloseClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;

private:
    void ResolveServices();
    void RefreshView();

    // The services live as long as the game; the popup, kept loaded, must not outlive them by holding them.
    ISkillCollectionService* _collection = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    ILocalizationService* _localization = nullptr;
    Contracts::ISkillResearchService* _research = nullptr;
    Contracts::ISkinSkillEffectService* _skinSkillEffects = nullptr;
    bool _resolved = false;
};

} // namespace Quellmark::Ui
