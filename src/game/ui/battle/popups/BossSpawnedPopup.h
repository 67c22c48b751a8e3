#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/popups/TimedPopupPresenter.h"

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

namespace Quellmark::Ui {

// The boss that the warning names, with its portrait when it has one.
struct BossSpawnedPopupData
{
    static constexpr std::string_view TypeName = "BossSpawnedPopupData";

    std::shared_ptr<Engine::Sprite> MonsterIcon;
    std::string MonsterName;
    // The player's word for the warning before the name; the view's own label when it is empty.
    std::string WarningLabel;
};

// The boss warning: portrait and "Warning: name", faded in, held and faded out frame by frame on real
// time.
class BossSpawnedPopupView final : public Engine::TemplateBound<BossSpawnedPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BossSpawnedPopupView> Declared{"Quellmark.Ui",
                                                                                      "BossSpawnedPopupView"};

    static constexpr std::string_view TitleLabel = "Warning:";
    // The text of the warning in the player's language.
    static constexpr std::string_view TitleLabelKey = LocalizationKeys::UiBossWarning;
    static constexpr std::string_view TitleLabelColorHex = "F3AAA8";

    static void DescribeReferences(Engine::ReferenceList<BossSpawnedPopupView>& list);

    // An empty warning label shows `TitleLabel`.
    void SetData(std::shared_ptr<Engine::Sprite> icon, const std::string& monsterName,
                 std::string_view warningLabel = {});
    Engine::Task<> PlayLifecycle(float displayDuration, Engine::CancellationToken token);

private:
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    float _fadeInDuration = 0.2f;
    float _fadeOutDuration = 0.3f;
};

// Shows the boss warning for its time, then closes and unloads itself.
class BossSpawnedPopupPresenter final : public TimedPopupPresenter<BossSpawnedPopupData, BossSpawnedPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BossSpawnedPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "BossSpawnedPopupPresenter"};

    BossSpawnedPopupPresenter()
        : TimedPopupPresenter(2.0f)
    {}

protected:
    void Show(BossSpawnedPopupView& view, const BossSpawnedPopupData& data) override;
};

} // namespace Quellmark::Ui
