#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinCatalogService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark {
namespace Contracts {
class ISkinSkillEffectService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class SkinRankUpPanelView;

// The skin skill's comparison on the rank-up panels: this rank's level and the next's beside the
// skill's icon, and each level's description in a bubble on a tap. A skin without a skill folds the
// section away. Held by a shared pointer, so that an icon on its way keeps it.
class SkinRankUpSkillBinder final : public std::enable_shared_from_this<SkinRankUpSkillBinder>
{
public:
    SkinRankUpSkillBinder(const Contracts::ISkinSkillEffectService* skills, const ILocalizationService* localization,
                          const Tavrik::DataExtensions::IConfigsProvider* configs);
    SkinRankUpSkillBinder(const SkinRankUpSkillBinder&) = delete;
    SkinRankUpSkillBinder& operator=(const SkinRankUpSkillBinder&) = delete;

    void Wire(const Engine::Handle<SkinRankUpPanelView>& panel);
    void Apply(const Engine::Handle<SkinRankUpPanelView>& panel, const Contracts::SkinDefinition* displayed,
               std::int32_t nextRank);
    std::string Localize(std::int32_t level) const;

    const std::string& CurrentDescription() const { return _currentDescription; }
    const std::string& NextDescription() const { return _nextDescription; }

private:
    void ShowCurrent(const Engine::Handle<SkinRankUpPanelView>& panel);
    void ShowNext(const Engine::Handle<SkinRankUpPanelView>& panel);
    Engine::Task<> LoadIconAsync(Engine::Handle<SkinRankUpPanelView> panel, std::string address,
                                 std::int32_t generation);

    const Contracts::ISkinSkillEffectService* _skills;
    const ILocalizationService* _localization;
    const Tavrik::DataExtensions::IConfigsProvider* _configs;
    std::string _currentDescription;
    std::string _nextDescription;
    std::int32_t _generation = 0;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Ui
