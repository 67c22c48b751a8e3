// The grade banner of an epic or better skill, opened by its controller over the real template: which
// acquisitions show it and how a second one replaces the first, even while the first is still loading.

#include "BattleScreenTest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/battle/popups/SkillGradeToast.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::ElementType;
using Quellmark::SkillId;
using Quellmark::Ui::SkillGradeToastController;
using Quellmark::Ui::SkillGradeToastPresenter;

class SkillGradeToastTest : public Testing::BattleScreenTest
{
protected:
    void Acquire(ElementType element, int grade)
    {
        const auto skill = SkillId::Create(element, grade);
        broker->Publish(Quellmark::SkillAcquiredMessage{.SkillId = skill, .SkillConfigId = skill.ToConfigId()});
    }

    Engine::Handle<Engine::SceneObject> Banner() const
    {
        return service->GetUi<SkillGradeToastPresenter>()->OwnerHandle();
    }

    std::string SpriteName(std::string_view path) const
    {
        auto found = Banner()->FindChild(path);
        EXPECT_TRUE(found) << path;
        if (!found)
            return {};
        auto image = found->GetComponent<Engine::Ui::Image>();
        return image->IsEnabled() && image->Sprite() ? image->Sprite()->Name : std::string("(none)");
    }

    // Runs frames until the banner is open, at most a second.
    void RunUntilOpen()
    {
        for (int i = 0; i < 60 && !service->IsVisible<SkillGradeToastPresenter>(); ++i)
            loop.RunFrames(1);
    }

    SkillGradeToastController controller{*configs, *broker, *service};
};

TEST_F(SkillGradeToastTest, OnlyEpicOrBetterAcquisitionsShowTheBannerInTheirGradesLook)
{
    for (const int grade : {1, 2, 3})
    {
        Acquire(ElementType::Fire, grade);
        loop.RunFrames(10);
        EXPECT_FALSE(service->IsVisible<SkillGradeToastPresenter>()) << grade;
    }
    const std::pair<int, const char*> looks[] = {
        {4, "banner_grade_epic"}, {5, "banner_grade_legendary"}, {6, "banner_grade_mythic"}};
    for (const auto& [grade, background] : looks)
    {
        Acquire(ElementType::Ice, grade);
        RunUntilOpen();
        ASSERT_TRUE(service->IsVisible<SkillGradeToastPresenter>()) << grade;
        loop.RunFrames(5);
        EXPECT_EQ(service->GetUi<SkillGradeToastPresenter>()->Data().Grade, grade);
        EXPECT_NE(SpriteName("Panel/Back").find(background), std::string::npos) << grade;
        EXPECT_NE(SpriteName("Panel/Icon").find(std::to_string(SkillId::Create(ElementType::Ice, grade).ToConfigId())),
                  std::string::npos)
            << grade;
    }
}

// The first banner is still being loaded when the second skill comes: the second must still replace
// it, with its own look and icon, and stay its full time from its own opening.
TEST_F(SkillGradeToastTest, ASecondAcquisitionWhileTheFirstBannerLoadsReplacesItAndStaysItsFullTime)
{
    std::vector<int> opened;
    Acquire(ElementType::Fire, 4);
    ASSERT_FALSE(service->IsVisible<SkillGradeToastPresenter>()) << "the banner should still be loading";
    Acquire(ElementType::Thunder, 5);

    float openedAt = 0;
    for (int i = 0; i < 60; ++i)
    {
        loop.RunFrames(1);
        if (!service->IsVisible<SkillGradeToastPresenter>())
            continue;
        const int grade = service->GetUi<SkillGradeToastPresenter>()->Data().Grade;
        if (opened.empty() || opened.back() != grade)
        {
            opened.push_back(grade);
            openedAt = loop.Time();
        }
        if (grade == 5)
            break;
    }
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), 5);
    loop.RunFrames(10);
    ASSERT_TRUE(service->IsVisible<SkillGradeToastPresenter>());
    EXPECT_NE(SpriteName("Panel/Back").find("banner_grade_legendary"), std::string::npos);
    const auto secondIcon = std::to_string(SkillId::Create(ElementType::Thunder, 5).ToConfigId());
    EXPECT_NE(SpriteName("Panel/Icon").find(secondIcon), std::string::npos) << SpriteName("Panel/Icon");

    // Two seconds of game time, then the hide tween.
    while (service->IsVisible<SkillGradeToastPresenter>() && loop.Time() - openedAt < 5)
        loop.RunFrames(1);
    EXPECT_FALSE(service->IsVisible<SkillGradeToastPresenter>());
    EXPECT_GE(loop.Time() - openedAt, SkillGradeToastPresenter::DefaultDuration);

    // Once loaded, a new acquisition replaces the banner at once.
    Acquire(ElementType::Fire, 6);
    EXPECT_TRUE(service->IsVisible<SkillGradeToastPresenter>());
    EXPECT_EQ(service->GetUi<SkillGradeToastPresenter>()->Data().Grade, 6);
}

} // namespace

// The HUD closes while the banner loads: the controller goes, and what was asked for meanwhile never
// opens over the next screen.
TEST_F(SkillGradeToastTest, AControllerGoneWhileTheBannerLoadsOpensNothingMore)
{
    auto early = std::make_unique<SkillGradeToastController>(*configs, *broker, *service);
    controller.Dispose();
    Acquire(ElementType::Fire, 4);
    Acquire(ElementType::Ice, 6);
    early.reset();
    loop.RunFrames(30);
    ASSERT_TRUE(service->IsVisible<SkillGradeToastPresenter>());
    EXPECT_EQ(service->GetUi<SkillGradeToastPresenter>()->Data().Grade, 4);
    loop.RunFrames(150);
    EXPECT_FALSE(service->IsVisible<SkillGradeToastPresenter>());
}
