#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class CanvasGroup;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
class ToastTween;
struct SkillAcquiredMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

// The banner of an epic or better skill: its grade, icon and how long it stays.
struct SkillGradeToastData
{
    static constexpr std::string_view TypeName = "SkillGradeToastData";

    std::int32_t Grade = 0;
    std::string IconAddressable;
    // 0 or less means the presenter's default.
    float Duration = 0;
};

// The banner's face: a background and message colour per grade, the skill's icon, shown and hidden by
// its toast tween.
class SkillGradeToastView final : public Engine::TemplateBound<SkillGradeToastView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillGradeToastView> Declared{"Quellmark.Ui",
                                                                                     "SkillGradeToastView"};

    static void DescribeReferences(Engine::ReferenceList<SkillGradeToastView>& list);

    void ApplyGrade(std::int32_t grade);
    void SetMessage(std::string message);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void PlayShow();
    Engine::Task<> PlayHideAsync();

private:
    ToastTween& Tween();

    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _messageText;
    // The three backgrounds come from these hidden images.
    Engine::Handle<Engine::Ui::Image> _epicSprite;
    Engine::Handle<Engine::Ui::Image> _legendarySprite;
    Engine::Handle<Engine::Ui::Image> _mythicSprite;
    Engine::Handle<ToastTween> _toastTween;
    Engine::Color _epicTextColor = Engine::Color::White();
    Engine::Color _legendaryTextColor = Engine::Color::White();
    Engine::Color _mythicTextColor = Engine::Color::White();
};

// Shows the grade banner, loads its icon and hides it after its time of game time.
class SkillGradeToastPresenter final : public Tavrik::UiService::ViewPresenter<SkillGradeToastView, SkillGradeToastData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillGradeToastPresenter> Declared{"Quellmark.Ui",
                                                                                          "SkillGradeToastPresenter"};
    static constexpr std::string_view IconSlotKey = "skillGradeToastIcon";
    static constexpr float DefaultDuration = 2.0f;

    SkillGradeToastPresenter();
    ~SkillGradeToastPresenter() override;

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    Engine::Task<> LoadIconAsync(Engine::CancellationToken cancellation);
    Engine::Task<> AutoCloseAsync(Engine::CancellationToken cancellation);

    std::shared_ptr<SpriteHandleScope> _sprites;
    std::optional<Engine::CancellationSource> _lifecycleCts;
};

// Opens the grade banner for every acquired copy of grade 4 or more, replacing one on screen. An
// acquisition while the banner is still being loaded waits for that opening and then replaces it, so
// the latest banner is the one that stays, with its own icon and its full time.
class SkillGradeToastController final
{
public:
    static constexpr std::int32_t EpicGrade = 4;

    SkillGradeToastController(Tavrik::DataExtensions::IConfigsProvider& configs,
                              Tavrik::Services::IMessageBrokerService& broker, Tavrik::UiService::IUiService& ui);
    ~SkillGradeToastController();
    SkillGradeToastController(const SkillGradeToastController&) = delete;
    SkillGradeToastController& operator=(const SkillGradeToastController&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnSkillAcquired(const SkillAcquiredMessage& message);
    void Show(SkillGradeToastData data);
    Engine::Task<> OpenAsync(SkillGradeToastData data);

    Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Tavrik::UiService::IUiService& _uiService;
    bool _disposed = false;
    // An opening has not completed yet; the banner asked for meanwhile (only the latest) follows it.
    bool _opening = false;
    std::optional<SkillGradeToastData> _next;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Ui
