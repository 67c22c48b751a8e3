#pragma once

#include "engine/async/Task.h"
#include "game/ui/kit/ranking/RankingSkinView.h"

#include <string>
#include <string_view>

namespace Engine {
class Animator;
}
namespace Quellmark::Contracts {
class ISkinCatalogService;
}

namespace Quellmark {

// The ranked player's bunker in the skins they wore: the body's animator plays the body skin's own
// state (the plain idle for a skin without one) and the body wears the skin's picture, as in the skin
// preview; the weapon shows the weapon skin's picture. A skin the catalogue does not know, or a picture
// that does not load, shows the template's own. Without an animator the body stays as the plain view
// shows it. A row that a list hands to another player drops the pictures still on their way.
class RankingAnimatedSkinView final : public Engine::TemplateBound<RankingAnimatedSkinView, RankingSkinView>
{
public:
    static constexpr std::string_view DefaultBodyState = "UI_Center_Normal_Idle";

    static void DescribeReferences(Engine::ReferenceList<RankingAnimatedSkinView>& list);

    void ApplyBodySkin(std::int32_t bodySkinId) override;
    void ApplyWeaponSkin(std::int32_t weaponSkinId) override;

    const Engine::Handle<Engine::Animator>& BodyAnimator() const { return _bodyAnimator; }

protected:
    void Awake() override;

private:
    void ResolveCatalogue();
    Engine::Task<> LoadBodyAsync(std::string address, std::uint32_t generation);
    Engine::Task<> LoadWeaponAsync(std::string address, std::uint32_t generation);

    Engine::Handle<Engine::Animator> _bodyAnimator;
    Contracts::ISkinCatalogService* _catalogue = nullptr;
    bool _catalogueResolved = false;
    std::uint32_t _bodyGeneration = 0;
    std::uint32_t _weaponGeneration = 0;
};

} // namespace Quellmark
