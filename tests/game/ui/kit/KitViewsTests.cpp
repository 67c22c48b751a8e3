/*
 * Tests three small kit views on bare scene objects, with fakes in place of the game's services.
 * The fixture supplies the animation system, the UI system and a root object, and each test binds
 * the service it needs through MainInstaller. Objects that react to being enabled are built
 * inactive and then switched on, so the moment of enabling is under the test's control. Time moves
 * only through Frames, which lets the tests look at states in the middle of a wait or an
 * animation.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IScreenFaderService.h"
#include "game/platform/FakeLocalization.h"
#include "game/ui/kit/LocalizedSpriteView.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/feedback/TabAppearTween.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::Language;
using Tavrik::Services::MainInstaller;

// The fades finish at once and leave the flag alone, so the screen stays covered until a test
// clears Covered itself.
class CoveringFader final : public Quellmark::Contracts::IScreenFaderService
{
public:
    Engine::Task<> FadeOutAsync(std::optional<float>, Engine::CancellationToken) override { co_return; }
    Engine::Task<> FadeInAsync(std::optional<float>, Engine::CancellationToken) override { co_return; }
    void SetCovered(bool covered) override { Covered = covered; }
    bool IsCovered() const override { return Covered; }
    bool Covered = true;
};

class KitViewsTest : public SceneTest
{
protected:
    // Bindings outlive a test unless they are removed, and the language test depends on starting
    // without a localization service.
    ~KitViewsTest() override { MainInstaller::Clean(); }

    Engine::AnimationSystem animation{Loop()};
    Engine::Ui::UiSystem ui;
    Handle<SceneObject> root = SceneObject::Create("root");
};

TEST_F(KitViewsTest, APictureFollowsTheLanguageWithTheEnglishOneForTheRestAndWaitsForTheService)
{
    // Each call makes a separate sprite, so comparing pointers tells the pictures apart.
    auto sprite = [] { return std::make_shared<Engine::Sprite>(); };
    // Japanese is left empty on purpose, to make the view fall back to the English picture.
    const Quellmark::LocalizedSpriteView::Sprites sprites{.En = sprite(), .Ko = sprite(), .Ja = {}, .ZhTw = sprite()};
    auto object = SceneObject::Create("art", root);
    // The object stays inactive until the view is configured, so its first enabling already finds
    // the image and the sprites.
    object->SetActive(false);
    auto image = object->AddComponent<Engine::Ui::Image>();
    auto view = object->AddComponent<Quellmark::LocalizedSpriteView>();
    view->Configure(image, sprites, true);

    // No service yet: hidden, and bound a frame after it comes.
    object->SetActive(true);
    EXPECT_FALSE(image->IsEnabled());
    // Frames pass without a service, so the view has to keep looking for one after it was enabled.
    Frames(2);
    auto localization = std::make_shared<FakeLocalization>();
    MainInstaller::Bind<Quellmark::ILocalizationService>(
        std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    Frames(1);
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(image->Sprite(), sprites.Ko);

    // German has no picture of its own and Japanese has an empty one, and both expect English.
    // English comes last so that the check after disabling starts from it.
    const std::pair<Language, std::shared_ptr<Engine::Sprite>> shown[] = {{Language::De, sprites.En},
                                                                          {Language::Ja, sprites.En},
                                                                          {Language::ZhTW, sprites.ZhTw},
                                                                          {Language::Ko, sprites.Ko},
                                                                          {Language::En, sprites.En}};
    for (const auto& [language, expected] : shown)
    {
        localization->SetLanguage(language);
        // The picture has to change within SetLanguage itself, as no frame runs in between.
        EXPECT_EQ(image->Sprite(), expected) << static_cast<int>(language);
    }
    // Disabled, it stops following.
    object->SetActive(false);
    // Korean has its own picture, so a view that was still listening would change and fail the
    // check below.
    localization->SetLanguage(Language::Ko);
    EXPECT_EQ(image->Sprite(), sprites.En);
}

TEST_F(KitViewsTest, ATabWaitsInItsStartStateWhileTheScreenIsCoveredThenBouncesIn)
{
    auto fader = std::make_shared<CoveringFader>();
    MainInstaller::Bind<Quellmark::Contracts::IScreenFaderService>(
        std::static_pointer_cast<Quellmark::Contracts::IScreenFaderService>(fader));
    auto tab = SceneObject::Create("tab", root);
    tab->SetActive(false);
    tab->AddComponent<Engine::Ui::RectTransform>();
    tab->AddComponent<Quellmark::TabAppearTween>();

    tab->SetActive(true);
    // Ten frames would show some growth if the entrance ignored the cover.
    Frames(10);
    EXPECT_EQ(tab->Transform().LocalScale(), Engine::Vector2(0, 0));
    // Leaving during the wait gives up the entrance and leaves the tab whole.
    tab->SetActive(false);
    EXPECT_EQ(tab->Transform().LocalScale(), Engine::Vector2::One());
    // The cover lifts after the tab has left, so an abandoned wait that woke up now would disturb
    // the full scale.
    fader->Covered = false;
    Frames(10);
    EXPECT_EQ(tab->Transform().LocalScale(), Engine::Vector2::One());

    fader->Covered = true;
    tab->SetActive(true);
    Frames(3);
    EXPECT_EQ(tab->Transform().LocalScale(), Engine::Vector2(0, 0));
    fader->Covered = false;
    Frames(9);
    // Only a lower bound is checked midway, since a bounce may pass beyond full size before it
    // settles.
    const float midway = tab->Transform().LocalScale().X;
    EXPECT_GT(midway, 0.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(tab->Transform().LocalScale().X, 1.0f);
}

TEST_F(KitViewsTest, AScrollsDragTellsItsListenersOnce)
{
    auto list = SceneObject::Create("list", root);
    list->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({500, 500});
    auto scroll = list->AddComponent<Engine::Ui::ScrollView>();
    auto content = SceneObject::Create("content", list)->AddComponent<Engine::Ui::RectTransform>();
    content->SetSizeDelta({500, 2000});
    scroll->SetContent(content);
    auto notifier = list->AddComponent<Quellmark::ScrollDragSkipNotifier>();
    Engine::LifetimeToken life;
    int began = 0;
    notifier->DragBegan().Add({life, [&began] { ++began; }});
    Engine::Ui::PointerEventData data;
    // The scroll view's handlers are called directly, so no pointer input is needed; ending the
    // drag must not notify again.
    scroll->OnBeginDrag(data);
    scroll->OnEndDrag(data);
    EXPECT_EQ(began, 1);
    // Switching the list off and on must leave exactly one subscription. The count would reach 3
    // if the notifier were subscribed twice and stay at 1 if it were lost.
    list->SetActive(false);
    list->SetActive(true);
    scroll->OnBeginDrag(data);
    EXPECT_EQ(began, 2);
}

} // namespace
} // namespace Testing
