/*
 * Fills the boss warning and animates its opacity through fade-in, hold and fade-out. The
 * presenter's Show passes the data to the view, and the base presenter then runs PlayLifecycle and
 * closes the popup when it returns. The view's three references must be bound before either runs.
 */
#include "game/ui/battle/popups/BossSpawnedPopup.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/PresenterTypes.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<BossSpawnedPopupPresenter> registrar;

} // namespace

void BossSpawnedPopupView::DescribeReferences(Engine::ReferenceList<BossSpawnedPopupView>& list)
{
    list.Required("iconImage", &BossSpawnedPopupView::_iconImage);
    list.Required("titleText", &BossSpawnedPopupView::_titleText);
    list.Required("canvasGroup", &BossSpawnedPopupView::_canvasGroup);
}

void BossSpawnedPopupView::SetData(std::shared_ptr<Engine::Sprite> icon, const std::string& monsterName,
                                   std::string_view warningLabel)
{
    // The null test has to come before the move on the next line, which leaves the pointer empty.
    _iconImage->SetEnabled(icon != nullptr);
    _iconImage->SetSprite(std::move(icon));
    const std::string_view label = warningLabel.empty() ? TitleLabel : warningLabel;
    // Only the label is coloured: an empty label and the name Golem give
    // "<color=#F3AAA8>Warning:</color> Golem".
    _titleText->SetText("<color=#" + std::string(TitleLabelColorHex) + ">" + std::string(label) + "</color> " +
                        monsterName);
}

Engine::Task<> BossSpawnedPopupView::PlayLifecycle(float displayDuration, Engine::CancellationToken token)
{
    auto& loop = Engine::Loop::Current();
    float elapsed = 0;
    _canvasGroup->SetAlpha(0);
    // A fade-in of zero skips the loop, and with it the division. At 0.05 of 0.2 seconds the alpha
    // is 0.25; the clamp holds a late frame at 1.
    while (elapsed < _fadeInDuration)
    {
        co_await Engine::NextFrame(token);
        elapsed += loop.UnscaledDeltaTime();
        _canvasGroup->SetAlpha(std::clamp(elapsed / _fadeInDuration, 0.0f, 1.0f));
    }
    _canvasGroup->SetAlpha(1);
    for (elapsed = 0; elapsed < displayDuration;)
    {
        co_await Engine::NextFrame(token);
        elapsed += loop.UnscaledDeltaTime();
    }
    for (elapsed = 0; elapsed < _fadeOutDuration;)
    {
        co_await Engine::NextFrame(token);
        elapsed += loop.UnscaledDeltaTime();
        _canvasGroup->SetAlpha(1 - std::clamp(elapsed / _fadeOutDuration, 0.0f, 1.0f));
    }
    _canvasGroup->SetAlpha(0);
}

void BossSpawnedPopupPresenter::Show(BossSpawnedPopupView& view, const BossSpawnedPopupData& data)
{
    view.SetData(data.MonsterIcon, data.MonsterName, data.WarningLabel);
}

} // namespace Quellmark::Ui
