#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"

#include <memory>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Image;
}

namespace Quellmark {
struct MembershipStatusChangedMessage;
namespace Contracts {
class IMembershipService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// Beside an ad button: the "ad removed" icon in place of the ad's while a membership removes the ads.
class AdRemovalIconView final : public Engine::TemplateBound<AdRemovalIconView>
{
public:
    static constexpr std::string_view AdRemovedSprite = "icon_ads_removed";

    static void DescribeReferences(Engine::ReferenceList<AdRemovalIconView>& list);

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStatusChanged(const MembershipStatusChangedMessage&);

    Engine::Handle<Engine::Ui::Image> _image;
    std::shared_ptr<Engine::Sprite> _defaultSprite;
    std::shared_ptr<Engine::Sprite> _adRemovedSprite;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
    std::shared_ptr<Contracts::IMembershipService> _memberships;
};

} // namespace Quellmark::Ui
