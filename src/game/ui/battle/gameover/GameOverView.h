/*
 * Declares a result view that is handed its content instead of fetching it: callers pass in wave
 * numbers, reward amounts and text keys, and take the buttons out as read-only handles to listen
 * to. The layout and control calls marked override can be made through IGameOverLayout, so Ark and
 * Horde code need not know this class, while the result, the default layout and the ad offer are
 * reached through the class itself. The spawned reward icons are kept in one list that callers can
 * read but not change.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/flow/IGameOverScreen.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Ui {
// Forward declarations are enough here because these types appear only as the argument of a
// Handle; code that calls into a widget has to include its own header.
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class ScrollView;
class Toggle;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class LocalizedTextView;
} // namespace Quellmark

namespace Quellmark::Ui {

// The result of a run: the title, the result line, the wave reached against the stage's waves with
// its bar, the rewards as icons that pop in one after another, the ad offer that doubles the gold and
// the way back to the lobby; and the parts that an Ark or a Horde result lays out over it.
class GameOverView final : public Engine::TemplateBound<GameOverView>, public Contracts::IGameOverLayout
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GameOverView> Declared{"Quellmark.Ui", "GameOverView"};

    static void DescribeReferences(Engine::ReferenceList<GameOverView>& list);

    // These getters return references to the members, so a caller that may outlive the view should
    // copy the handle.
    const Engine::Handle<Engine::Ui::Button>& AdRewardButton() const { return _adRewardButton; }
    const Engine::Handle<Engine::Ui::Button>& LobbyButton() const { return _lobbyButton; }
    const Engine::Handle<Engine::Ui::Button>& ArkActionButton() const override { return _arkActionButton; }
    const Engine::Handle<Engine::Ui::Toggle>& ArkAutoProgressToggle() const override { return _arkAutoProgressToggle; }

    // Both reward arguments are optional, which keeps "no rewards given" apart from totals of zero
    // or an empty list. The three flags sit side by side and would still compile if swapped, so
    // check their order at the call.
    void SetResultAndRewards(std::int32_t waveReached, std::int32_t maxWave, bool isNewRecord, bool isCleared,
                             bool isFailed, const std::optional<RewardAmounts>& rewardTotals,
                             const std::optional<std::vector<RewardItem>>& boxRewards);
    // Takes the totals alone, so amounts can change without passing the wave result and box
    // rewards again.
    void UpdateRewardAmounts(const RewardAmounts& totals);
    void ApplyDefaultLayout();
    void ApplyHordeLayout(const std::string& scoreKey, const std::string& scoreText) override;
    void ApplyArkLayout(const std::string& actionKey, bool lobbyVisible, bool autoProgressVisible,
                        bool autoProgressOn) override;
    void SetLobbyButtonVisible(bool visible);
    void SetArkButtonsInteractable(bool interactable) override;
    // The arguments are taken by value, so a caller can move its vector in.
    void SetArkActionLabel(const std::string& key, std::vector<Engine::FormatArg> args) override;
    void SetAdRewardVisible(bool visible);
    void SetAdRewardButtonInteractable(bool interactable);
    // The remaining count comes first and the daily limit second; both are plain integers, so a
    // swap would compile.
    void SetAdRewardRemaining(std::int32_t remaining, std::int32_t dailyLimit);
    // The entry plays over time, so it returns a task that a caller can await before it goes on.
    Engine::Task<> PlayEntryAnimationAsync();

    bool IsAdRewardVisible() const;
    // This is the live list, not a copy: adding or clearing icons can invalidate iterators a
    // caller still holds.
    const std::vector<Engine::Handle<CurrencyIconView>>& SpawnedIcons() const { return _spawnedIcons; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetArkActionVisible(bool visible);
    Engine::Handle<CurrencyIconView> SpawnIcon(const std::string& name);
    void ClearIcons();

    Engine::Handle<Engine::Ui::CanvasGroup> _rootCanvasGroup;
    Engine::Handle<Engine::Ui::CanvasGroup> _headerCanvasGroup;
    Engine::Handle<Engine::Ui::Image> _resultTitleImage;
    Engine::Handle<Engine::Ui::Image> _resultTitleSpriteNormal;
    Engine::Handle<Engine::Ui::Image> _resultTitleSpriteNewRecord;
    Engine::Handle<Engine::Ui::Label> _resultLabelText;
    Engine::Handle<Engine::Ui::Label> _waveReachedText;
    Engine::Handle<Engine::Ui::Label> _maxWaveText;
    // Drawn as a filled bar.
    Engine::Handle<Engine::Ui::Image> _waveProgressSlider;
    Engine::Handle<LocalizedTextView> _waveTitleLabel;
    Engine::Handle<Engine::Ui::RectTransform> _rewardContainer;
    Engine::Handle<Engine::Ui::ScrollView> _rewardScrollRect;
    bool _listToTop = false;
    Engine::Handle<CurrencyIconView> _currencyIconTemplate;
    Engine::Handle<Engine::SceneObject> _rewardEmptyNotice;
    Engine::Handle<Engine::Ui::Label> _rewardEmptyText;
    Engine::Handle<Engine::Ui::CanvasGroup> _buttonsCanvasGroup;
    Engine::Handle<Engine::SceneObject> _adRewardContainer;
    Engine::Handle<Engine::Ui::Button> _adRewardButton;
    Engine::Handle<LocalizedTextView> _adRewardRemainingText;
    Engine::Handle<Engine::Ui::Button> _lobbyButton;
    Engine::Handle<Engine::SceneObject> _lobbyButtonContainer;
    Engine::Handle<Engine::Ui::Button> _arkActionButton;
    Engine::Handle<Engine::SceneObject> _arkActionContainer;
    Engine::Handle<LocalizedTextView> _arkActionButtonLabel;
    Engine::Handle<Engine::SceneObject> _arkAutoProgressRoot;
    Engine::Handle<Engine::Ui::Toggle> _arkAutoProgressToggle;
    Engine::Handle<Engine::SceneObject> _hordeWaveCaption;

    // These defaults apply to a new view until something else sets them. The stagger of 0.1 is
    // shorter than the appear time of 0.3.
    float _rootFadeDuration = 0.35f;
    float _headerFadeDuration = 0.25f;
    float _rewardStagger = 0.1f;
    float _rewardAppearDuration = 0.3f;
    float _rewardCountUpDuration = 0.5f;
    float _buttonsFadeDuration = 0.2f;

    std::string _defaultWaveTitleKey;
    std::string _hordeScoreText;
    std::vector<Engine::Handle<CurrencyIconView>> _spawnedIcons;
};

} // namespace Quellmark::Ui
