/*
 * Checks that a tutorial marker keeps the target registry in step with its control: present under
 * the target's name while shown, gone when hidden, moved when the id changes. Each test binds a
 * map-backed registry in the service locator, then makes a marked control and looks the name up in
 * the map.
 */
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/ui/kit/tutorial/TutorialTargetMarker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::RectTransform;
using Quellmark::Contracts::ITutorialTargetRegistry;
using Quellmark::Contracts::TutorialTargetId;
using Tavrik::Services::MainInstaller;

class MapRegistry final : public ITutorialTargetRegistry
{
public:
    // A later registration under the same id replaces the earlier one.
    void Register(std::string targetId, Handle<RectTransform> target) override { Targets[targetId] = target; }
    void Unregister(std::string_view targetId, const Handle<RectTransform>& target) override
    {
        // The map is keyed and compared by std::string, so a string_view must be converted before
        // the lookup.
        const auto found = Targets.find(std::string(targetId));
        // Erases only the caller's own entry: if another control has since taken the id, a late
        // Unregister from the first leaves the new one in place.
        if (found != Targets.end() && found->second == target)
            Targets.erase(found);
    }
    Handle<RectTransform> TryGet(std::string_view targetId) const override
    {
        const auto found = Targets.find(std::string(targetId));
        // An unknown id gives an empty handle, which tests as false.
        return found != Targets.end() ? found->second : Handle<RectTransform>();
    }

    std::map<std::string, Handle<RectTransform>> Targets;
};

class TutorialTargetMarkerTest : public SceneTest
{
protected:
    // The locator is static, so a binding would otherwise carry over into the next test.
    ~TutorialTargetMarkerTest() override { MainInstaller::Clean(); }

    Handle<SceneObject> MarkedControl(TutorialTargetId id)
    {
        auto control = SceneObject::Create("control");
        control->AddComponent<RectTransform>();
        control->AddComponent<Quellmark::TutorialTargetMarker>()->SetTargetId(id);
        return control;
    }
};

TEST_F(TutorialTargetMarkerTest, AShownMarkerStandsForItsControlUntilItIsHidden)
{
    auto registry = std::make_shared<MapRegistry>();
    MainInstaller::Bind<ITutorialTargetRegistry>(std::shared_ptr<ITutorialTargetRegistry>(registry));
    auto control = MarkedControl(TutorialTargetId::Bounty_FirstSlot);
    EXPECT_EQ(registry->TryGet("Bounty_FirstSlot"), control->GetComponent<RectTransform>());
    control->SetActive(false);
    EXPECT_FALSE(registry->TryGet("Bounty_FirstSlot"));
    control->SetActive(true);
    // The id changes while the control is shown, so this one call must both drop the old name and
    // add the new.
    control->GetComponent<Quellmark::TutorialTargetMarker>()->SetTargetId(TutorialTargetId::Unit_DozIre_Slot);
    EXPECT_FALSE(registry->TryGet("Bounty_FirstSlot"));
    EXPECT_TRUE(registry->TryGet("Unit_DozIre_Slot"));
}

TEST_F(TutorialTargetMarkerTest, AControlThatOutlivesTheRegistryGoesQuietly)
{
    // At shutdown the services go first and the screens' objects after them.
    auto registry = std::make_shared<MapRegistry>();
    MainInstaller::Bind<ITutorialTargetRegistry>(std::shared_ptr<ITutorialTargetRegistry>(registry));
    auto control = MarkedControl(TutorialTargetId::Upgrade_Thunder);
    ASSERT_TRUE(registry->TryGet("Upgrade_Thunder"));
    // The locator and the test each hold a reference. Both must let go before the registry is
    // really gone when the control is destroyed.
    MainInstaller::Clean();
    registry.reset();
    control->Destroy();
    Loop().RunFrame();
    EXPECT_FALSE(control);
}

} // namespace
} // namespace Testing
