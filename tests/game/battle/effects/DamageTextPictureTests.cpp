#include "support/ScreenTest.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldCanvas.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DamageTextView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quellmark {
namespace {

class DamageTextPictureTest : public ::Testing::ScreenTest
{
protected:
    static void SetUpTestSuite() { OpenWindow("damage texts"); }
};

// Numbers of each style over the violet arena, a critical hit among them, half-way through their rise.
TEST_F(DamageTextPictureTest, NumbersOfEachStyleOverTheArena)
{
    auto target = std::make_shared<Engine::RenderTarget>(540, 960);
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetTargetTexture(target);
    camera->SetClearColor(Engine::Color::FromBytes(44, 30, 92));
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    ui.Install(loop, *window, *renderer, *textRenderer);

    const std::pair<FloatingTextStyle, float> styles[] = {{FloatingTextStyle::Damage, 3},
                                                          {FloatingTextStyle::CriticalDamage, 1.8f},
                                                          {FloatingTextStyle::FireDamage, 0.6f},
                                                          {FloatingTextStyle::IceDamage, -0.6f},
                                                          {FloatingTextStyle::ThunderDamage, -1.8f},
                                                          {FloatingTextStyle::VoidDamage, -3}};
    std::vector<Engine::Handle<DamageTextView>> views;
    for (const auto& [style, y] : styles)
    {
        auto object = Engine::SceneObject::Create("DamageText");
        object->AddComponent<Engine::Ui::WorldCanvas>();
        object->GetComponent<Engine::Ui::RectTransform>()->SetSizeDelta({2.4f, 0.6f});
        object->AddComponent<Engine::Ui::CanvasGroup>();
        auto label = Engine::SceneObject::Create("Text", object)->AddComponent<Engine::Ui::Label>();
        label->ElementRect().Stretch();
        label->SetFontSize(0.42f);
        label->SetAlignment(Engine::TextAlignX::Center, Engine::TextAlignY::Middle);
        auto view = object->AddComponent<DamageTextView>();
        for (const auto& reference : Engine::ListedReferencesOf<DamageTextView>())
            reference.Bind(*view, reference.Name == "damageText" ? label->Owner() : *object);
        view->OnSpawn(DamageTextSpawnData(style == FloatingTextStyle::CriticalDamage ? 2480 : 120, {0, y, 0},
                                          DamageTextService::ColorOf(style), style));
        views.push_back(view);
    }
    loop.RunFrame();
    for (auto& view : views)
        view->UpdateAnimation(0.25f);
    loop.RunFrame();

    const auto shot = Engine::ReadPixels(target.get(), 0, 0);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.SavePng(output / "damage-texts.png"));
}

} // namespace
} // namespace Quellmark
