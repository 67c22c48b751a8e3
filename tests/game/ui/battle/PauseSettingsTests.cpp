/*
 * Drives the battle's pause popup by taps and checks what reaches the clock, the settings, the
 * damage text service and the statechart, which are bound as test doubles or as a real model over
 * in-memory preferences. A test opens the popup, taps widgets by their path and runs frames so
 * that opening and closing can finish. Settings are saved when the popup closes, and a second
 * settings model over the same data service shows what was kept. The bindings must be in place
 * before the popup opens, and the popup must be closed before they are destroyed; the fixture's
 * constructor and destructor see to both.
 */
#include "BattleScreenTest.h"
#include "engine/device/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/services/DataService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/ui/kit/battle/PauseSettingsPresenter.h"
#include "game/ui/kit/battle/PauseSettingsView.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Quellmark::EffectQuality;
using Quellmark::Ui::PauseSettingsPresenter;
using Quellmark::Ui::PauseSettingsView;
using Tavrik::Services::MainInstaller;

// The battle clock's pause keys, as the real time service keeps them.
class KeyedPauseTime final : public Quellmark::IGameTimeService
{
public:
    Tavrik::DataExtensions::ObservableField<float>& SpeedMultiplier() override { return _multiplier; }
    Tavrik::DataExtensions::ObservableField<std::int32_t>& SpeedStepIndex() override { return _step; }
    Tavrik::DataExtensions::ObservableField<bool>& IsPaused() override { return _paused; }
    // Two steps, so the highest index allowed below is 1.
    std::int32_t SpeedStepCount() const override { return 2; }
    std::int32_t MaxAllowedStepIndex() const override { return 1; }
    void SetSpeedStep(std::int32_t) override {}
    void CycleSpeed() override {}
    void RefreshSpeedLimit() override {}
    void SetGameplayActive(bool) override {}
    void PromoteToMaxAllowed() override {}
    // Holders are kept as a set, so a repeated request with the same key counts once and a single
    // release undoes it.
    void RequestPause(const void* key) override
    {
        _keys.insert(key);
        _paused.SetValue(true);
    }
    void ReleasePause(const void* key) override
    {
        // The clock runs again only when the last key is gone: with keys A and B held, releasing A
        // leaves it paused. Releasing a key that is not held changes nothing in the set.
        _keys.erase(key);
        _paused.SetValue(!_keys.empty());
    }
    void ReleaseAllPauses() override
    {
        // Drops the keys of all holders at once, whoever asked for the pause.
        _keys.clear();
        _paused.SetValue(false);
    }

private:
    // Keys are compared by address and never dereferenced, so any object's address can serve as
    // one.
    std::set<const void*> _keys;
    Tavrik::DataExtensions::ObservableField<float> _multiplier{1};
    Tavrik::DataExtensions::ObservableField<std::int32_t> _step{0};
    Tavrik::DataExtensions::ObservableField<bool> _paused{false};
};

// Keeps each SetEnabled call in order rather than the last value, so a test can also see a call
// too many. The rest does nothing.
class RecordingDamageText final : public Quellmark::Contracts::IDamageTextService
{
public:
    void SetEnabled(bool enabled) override { Enabled.push_back(enabled); }
    void ShowDamageText(std::int32_t, Engine::Vector2, Quellmark::FloatingTextStyle) override {}
    void ShowDamageText(std::int32_t, Engine::Vector2, Engine::Color, Quellmark::FloatingTextStyle) override {}
    void ShowLabel(const std::string&, Engine::Vector2, Quellmark::FloatingTextStyle) override {}
    Quellmark::Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2, Quellmark::FloatingTextStyle) override
    {
        return {};
    }
    bool AccumulateDamage(Quellmark::Contracts::DamageTextHandle, std::int32_t, Engine::Vector2) override
    {
        return false;
    }
    void CloseAccumulatedText(Quellmark::Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}

    std::vector<bool> Enabled;
};

// Counts defeats, so a test can tell a run ended once from one ended twice or not at all. The
// other triggers are ignored.
class RecordingStatechart final : public Quellmark::Contracts::IGameStatechart
{
public:
    void Run() override {}
    void Pause() override {}
    void Reset() override {}
    void Trigger(const Tavrik::StatechartMachine::IStatechartEvent&) override {}
    void TriggerDefeat() override { ++Defeats; }
    void TriggerStageClear() override {}

    int Defeats = 0;
};

class PauseSettingsTest : public Testing::BattleScreenTest
{
protected:
    PauseSettingsTest()
    {
        // The time service is cleared first because the keyed clock takes its place. The members
        // are already built when this body runs, so the pointers bound here are not null.
        MainInstaller::Clean<Quellmark::IGameTimeService>();
        MainInstaller::Bind<Quellmark::IGameTimeService>(std::static_pointer_cast<Quellmark::IGameTimeService>(clock));
        MainInstaller::Bind<Quellmark::IGameSettingsModel>(
            std::static_pointer_cast<Quellmark::IGameSettingsModel>(settings));
        MainInstaller::Bind<Quellmark::Contracts::IDamageTextService>(
            std::static_pointer_cast<Quellmark::Contracts::IDamageTextService>(damageText));
        MainInstaller::Bind<Quellmark::Contracts::IGameStatechart>(
            std::static_pointer_cast<Quellmark::Contracts::IGameStatechart>(statechart));
    }

    // The popup saves through the settings at its close, so it closes while they still live.
    ~PauseSettingsTest() override
    {
        // A derived destructor's body runs before its members and the base are destroyed, so the
        // service, the loop and the settings all still work here. A test that closed the popup
        // itself skips the close.
        if (PauseOpen())
            service->CloseUi<PauseSettingsPresenter>();
        loop.RunFrames(2);
    }

    Engine::Handle<PauseSettingsView> OpenPause()
    {
        auto popup = Open<PauseSettingsPresenter>();
        // Lets the opening finish, so the taps that follow meet a popup that is ready for them.
        loop.RunFrames(30);
        return popup->Owner().GetComponent<PauseSettingsView>();
    }

    template <typename T>
    static Engine::Handle<T> Find(const Engine::Handle<PauseSettingsView>& view, const char* path)
    {
        // A wrong path is reported by name, but the expectation does not end the test.
        auto found = view->Owner().FindChild(path);
        EXPECT_TRUE(found) << path;
        return found->template GetComponent<T>();
    }

    static void Tap(const Engine::Handle<PauseSettingsView>& view, const char* path)
    {
        Find<Engine::Ui::Button>(view, path)->Click();
    }

    static bool Shown(const Engine::Handle<PauseSettingsView>& view, const char* path)
    {
        // Reads the object's own flag, so a hidden parent would not change the answer.
        return view->Owner().FindChild(path)->IsActiveSelf();
    }

    bool PauseOpen() { return service->IsVisible<PauseSettingsPresenter>(); }

    // The order of these members matters: the data service is built on the preferences and the
    // settings on the data service. They are destroyed in reverse, so none outlives what it was
    // built on.
    Engine::MemoryPreferences preferences;
    std::shared_ptr<Tavrik::Services::DataService> data = std::make_shared<Tavrik::Services::DataService>(preferences);
    std::shared_ptr<Quellmark::GameSettingsModel> settings = std::make_shared<Quellmark::GameSettingsModel>(*data);
    std::shared_ptr<KeyedPauseTime> clock = std::make_shared<KeyedPauseTime>();
    std::shared_ptr<RecordingDamageText> damageText = std::make_shared<RecordingDamageText>();
    std::shared_ptr<RecordingStatechart> statechart = std::make_shared<RecordingStatechart>();
};

constexpr const char* MusicSwitch = "Panel/Music/Switch";

TEST_F(PauseSettingsTest, TheClockStopsWhileOpenAndTheCloseButtonAndTheDimBothResumeAndSave)
{
    // Each round flips the damage numbers once and closes in its own way, so both ways are tested
    // for resuming and for saving.
    for (const char* closer : {"Panel/Close", "Dim"})
    {
        auto view = OpenPause();
        EXPECT_TRUE(clock->IsPaused().Value());
        // The first round turns the numbers off and the second turns them on again, so the saved
        // value ends as true.
        Tap(view, "Panel/DamageNumbers/Switch");
        Tap(view, closer);
        loop.RunFrames(30);
        EXPECT_FALSE(clock->IsPaused().Value()) << closer;
        EXPECT_FALSE(PauseOpen()) << closer;
    }
    // Two taps, two closes: what the device keeps is what the last close saw.
    EXPECT_TRUE(Quellmark::GameSettingsModel(*data).DamageTextEnabled().Value());
    // The service hears exactly the two changes; opening or closing the popup adds no call of its
    // own.
    EXPECT_EQ(damageText->Enabled, (std::vector<bool>{false, true}));
}

TEST_F(PauseSettingsTest, AnotherHoldersPauseOutlastsThePopup)
{
    // Only the address matters: it is the key of a second holder, and the value is never read.
    const int membership = 0;
    clock->RequestPause(&membership);
    auto view = OpenPause();
    Tap(view, "Panel/Close");
    // By now the popup has released its own key, so the pause that remains belongs to the other
    // holder alone.
    loop.RunFrames(30);
    EXPECT_TRUE(clock->IsPaused().Value());
    clock->ReleasePause(&membership);
    EXPECT_FALSE(clock->IsPaused().Value());
}

TEST_F(PauseSettingsTest, SwitchesFollowEachTapWithTheirIconAndCaption)
{
    // German gives the two captions checked below, AN for on and AUS for off.
    UseLanguage("de");
    auto view = OpenPause();
    // The starting state is read, not assumed, so the test holds whichever way music is set by
    // default. Two taps then have to lead back to it.
    const bool first = settings->BgmEnabled().Value();
    auto caption = Find<Engine::Ui::Label>(view, "Panel/Music/Switch/State");
    EXPECT_EQ(caption->Text(), first ? "AN" : "AUS");
    Tap(view, MusicSwitch);
    // No frame runs between the tap and these checks, so model, icon and caption all have to
    // change within the click.
    EXPECT_EQ(settings->BgmEnabled().Value(), !first);
    EXPECT_EQ(Shown(view, "Panel/Music/Switch/On"), !first);
    EXPECT_EQ(caption->Text(), !first ? "AN" : "AUS");
    Tap(view, MusicSwitch);
    EXPECT_EQ(settings->BgmEnabled().Value(), first);
    EXPECT_EQ(Shown(view, "Panel/Music/Switch/On"), first);
    EXPECT_EQ(caption->Text(), first ? "AN" : "AUS");

    // The three levels exclude each other: choosing one must light its mark and put out the
    // others. The step back to low shows that the high mark does not stay lit.
    Tap(view, "Panel/Quality/High");
    EXPECT_EQ(settings->EffectQualityValue().Value(), EffectQuality::High);
    EXPECT_FALSE(Shown(view, "Panel/Quality/Low/On"));
    EXPECT_FALSE(Shown(view, "Panel/Quality/Medium/On"));
    EXPECT_TRUE(Shown(view, "Panel/Quality/High/On"));
    Tap(view, "Panel/Quality/Low");
    EXPECT_TRUE(Shown(view, "Panel/Quality/Low/On"));
    EXPECT_FALSE(Shown(view, "Panel/Quality/High/On"));
}

TEST_F(PauseSettingsTest, ASliderDragSetsTheVolumeAsItGoesAndAReopenedPopupShowsTheSavedPlace)
{
    auto view = OpenPause();
    auto slider = Find<Engine::Ui::Slider>(view, "Panel/SoundVolume/Slider");
    // The model has to follow each value in turn, not only the last, which is how a drag is heard
    // while it moves.
    for (float value : {0.9f, 0.6f, 0.25f})
    {
        slider->SetValue(value);
        EXPECT_FLOAT_EQ(settings->SfxVolume().Value(), value);
    }
    // A change from elsewhere moves the slider without echoing back into the model.
    settings->MasterVolume().SetValue(0.4f);
    EXPECT_FLOAT_EQ(Find<Engine::Ui::Slider>(view, "Panel/MasterVolume/Slider")->Value(), 0.4f);
    Tap(view, "Panel/Close");
    loop.RunFrames(30);
    // A fresh model over the same data service reads what the close saved: 0.25, the last of the
    // three values.
    EXPECT_FLOAT_EQ(Quellmark::GameSettingsModel(*data).SfxVolume().Value(), 0.25f);

    auto reopened = OpenPause();
    EXPECT_FLOAT_EQ(Find<Engine::Ui::Slider>(reopened, "Panel/SoundVolume/Slider")->Value(), 0.25f);
}

TEST_F(PauseSettingsTest, GivingUpAsksFirstAndOnlyAConfirmEndsTheRun)
{
    auto view = OpenPause();
    Tap(view, "Panel/GiveUp/Column/Button");
    loop.RunFrames(30);
    auto question = service->GetUi<Quellmark::CommonMessagePopupPresenter>();
    ASSERT_TRUE(question);
    // A run given up is lost: the answer that ends it is red, not the green of an ordinary yes.
    EXPECT_TRUE(question->Owner().GetComponent<Quellmark::CommonMessagePopupView>()->IsConfirmDanger());
    // Backing out must leave everything as it was: popup open, clock stopped, no defeat. The same
    // view can therefore be tapped again below.
    question->Cancel();
    loop.RunFrames(30);
    EXPECT_TRUE(PauseOpen());
    EXPECT_TRUE(clock->IsPaused().Value());
    EXPECT_EQ(statechart->Defeats, 0);

    Tap(view, "Panel/GiveUp/Column/Button");
    loop.RunFrames(30);
    // The question is fetched again, because the earlier handle belongs to the one that was
    // cancelled.
    service->GetUi<Quellmark::CommonMessagePopupPresenter>()->Confirm();
    loop.RunFrames(30);
    EXPECT_FALSE(PauseOpen());
    EXPECT_FALSE(clock->IsPaused().Value());
    // Exactly one defeat, from the confirm alone: neither asking twice nor cancelling adds to it.
    EXPECT_EQ(statechart->Defeats, 1);
}

TEST_F(PauseSettingsTest, ThePopupInEveryLanguage)
{
    for (const char* language : {"ko", "en", "ja", "zh-TW", "de"})
    {
        UseLanguage(language);
        // Set back in each round, because the one before leaves the taller size behind.
        ui.SetDrawableSize({1080, 1920});
        auto view = OpenPause();
        Screenshot(std::string("battle_pause_") + language + "_916");
        // The tall picture is taken by resizing the open popup, so it also shows the layout
        // adapting; the frame after it lets that happen.
        ui.SetDrawableSize({1080, 2520});
        loop.RunFrame();
        Screenshot(std::string("battle_pause_") + language + "_921");
        // Closes before the language changes, so the next popup is built in the new one.
        Tap(view, "Panel/Close");
        loop.RunFrames(30);
    }
}

} // namespace
