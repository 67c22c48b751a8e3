#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
}

namespace Quellmark {

// A ranked player's bunker on their row: the body and the weapon skin they wore. This plain form shows
// the template's own body and weapon whatever the skins; `RankingAnimatedSkinView` shows the skins.
//
//     <Rect view="RankingSkinView">
//       <Image id="bodyImage" sprite="..."/>  <Image id="weaponImage" sprite="..."/>   (their sprites are the defaults)
//     </Rect>
class RankingSkinView : public Engine::Component
{
public:
    static void DescribeReferences(Engine::ReferenceList<RankingSkinView>& list) { DescribeSkinReferences(list); }

    void ShowSkin(std::int32_t bodySkinId, std::int32_t weaponSkinId);
    virtual void ApplyBodySkin(std::int32_t bodySkinId);
    virtual void ApplyWeaponSkin(std::int32_t weaponSkinId);
    void SetWeaponSprite(std::shared_ptr<Engine::Sprite> sprite);

    const Engine::Handle<Engine::Ui::Image>& BodyImage() const { return _bodyImage; }
    const Engine::Handle<Engine::Ui::Image>& WeaponImage() const { return _weaponImage; }

protected:
    template <typename T>
    static void DescribeSkinReferences(Engine::ReferenceList<T>& list)
    {
        list.Optional("bodyImage", static_cast<Engine::Handle<Engine::Ui::Image> T::*>(&RankingSkinView::_bodyImage));
        list.Optional("weaponImage",
                      static_cast<Engine::Handle<Engine::Ui::Image> T::*>(&RankingSkinView::_weaponImage));
    }

    void RemapReferences(const Engine::CloneMap& map) override;
    // The template's own pictures, read before the first skin replaces them.
    void ReadDefaults();
    void ShowDefaultBody();
    void ShowDefaultWeapon();
    void SetBodySprite(std::shared_ptr<Engine::Sprite> sprite);

    Engine::Handle<Engine::Ui::Image> _bodyImage;
    Engine::Handle<Engine::Ui::Image> _weaponImage;
    std::shared_ptr<Engine::Sprite> _defaultBodySprite;
    std::shared_ptr<Engine::Sprite> _defaultWeaponSprite;
    bool _defaultsRead = false;
};

} // namespace Quellmark
