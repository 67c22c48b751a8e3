// The `autoplay` command: plays the battle on screen by taps, as a sensible player would, and reads only
// what the screen shows to decide. Each step it makes at most one tap, in this order: merge a skill that
// shows its merge arrow, draw a skill while the minerals pay for it and the grid has room, summon a unit
// whose skills are held, buy the cheapest upgrade the gas pays for, and summon the strongest bounty on
// offer once its cooldown is over. Over a Horde run, whose HUD has only its six upgrade cells, each step
// buys the cheapest level whose price shows as paid for. It stops on the result screen, after the seconds
// it was given (game seconds, every frame that passes while it plays counted, its taps' and panels' waits
// among them), once the wave box shows the wave it was given, or once an element reads the text given.
// Its last line ends with two figures of the fight's pace: the bunker's lowest health over the run, as
// the battle holds it, and the longest stretch of a wave's clock with no living enemy inside the view
// (the screen above the bottom panel), watched frame by frame.

#include "FeatureCommands.h"
#include "ScreenReader.h"

#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/models/GameSessionModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Playtest {

namespace {

// The game time between two decisions: about as often as a quick player taps.
constexpr double StepSeconds = 0.25;
// How long the battle may be off screen (a transition, the all-clear) before autoplay gives up.
constexpr double OffScreenLimitSeconds = 120;
// How often the panels that cost a look are opened, in steps: the units every 16th, the upgrades every
// 12th (every 4 s and 3 s of the steps alone).
constexpr int UnitCheckSteps = 16;
constexpr int UpgradeCheckSteps = 12;

// The first whole number in TEXT, ignoring separators between digits ("1,200" is 1200).
std::optional<long long> FirstNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] < '0' || text[start] > '9'))
        ++start;
    if (start == text.size())
        return std::nullopt;
    std::string digits;
    for (std::size_t i = start; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (!((c == ',' || c == '.') && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9'))
            break;
    }
    long long value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// "a/b" as its two numbers.
std::optional<std::pair<long long, long long>> Fraction(std::string_view text)
{
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto left = FirstNumber(text.substr(0, slash));
    const auto right = FirstNumber(text.substr(slash + 1));
    if (!left || !right)
        return std::nullopt;
    return std::pair{*left, *right};
}

// The longest stretch of a wave's clock with no living enemy inside the view, sampled every frame
// while it lives. The view is the screen above the top of the bottom panel, which the player tells it.
class QuietWatch final
{
public:
    QuietWatch()
    {
        Engine::Loop::Current().AddHook(Engine::FramePhase::LateUpdate,
                                        Engine::Callback<void()>(this, &QuietWatch::Sample), INT_MAX);
    }
    ~QuietWatch()
    {
        Engine::Loop::Current().RemoveHook(Engine::FramePhase::LateUpdate,
                                           Engine::Callback<void()>(this, &QuietWatch::Sample));
    }
    QuietWatch(const QuietWatch&) = delete;
    QuietWatch& operator=(const QuietWatch&) = delete;

    double LongestSeconds() const { return _longest; }
    // The canvas height, from the bottom, below which the board is covered.
    void SetFloor(float canvasY) { _floor = canvasY; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void Sample()
    {
        // The battle's services are there once its board is: looked for until found.
        if (!_game)
            _game = Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::IGameSessionModel>();
        if (!_enemies)
            _enemies = Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::IEnemySpawnerService>();
        if (!_game || !_enemies)
            return;
        const auto& wave = _game->Wave();
        const auto index = wave.CurrentWaveIndex.Value();
        if (wave.Phase.Value() != Quellmark::GamePhase::Spawning || index != _waveIndex)
        {
            _waveIndex = index;
            _quietSince.reset();
            return;
        }
        if (AnyEnemyInView())
        {
            _quietSince.reset();
            return;
        }
        const double now = wave.WaveElapsedSeconds;
        if (!_quietSince)
            _quietSince = now;
        _longest = std::max(_longest, now - *_quietSince);
    }

    // An enemy counts once its body reaches into the view: its centre within the view grown by its radius.
    bool AnyEnemyInView() const
    {
        const auto* camera = Engine::Camera::Main();
        if (!camera)
            return false;
        const auto& frame = Engine::Ui::UiSystem::Current().Frame();
        const auto toCanvas = [&](Engine::Vector2 world) {
            return frame.ScreenToCanvas(camera->WorldToScreen({world.X, world.Y}));
        };
        for (const auto& enemy : _enemies->ActiveEnemies())
        {
            if (!enemy || !enemy->IsAlive())
                continue;
            const auto world = enemy->Position();
            const auto point = toCanvas(world);
            const float radius = std::abs(
                toCanvas({world.X + Quellmark::CollisionConfig::DefaultEnemyShapeRadius, world.Y}).X - point.X);
            if (point.X >= -radius && point.X <= frame.Size.X + radius && point.Y >= _floor - radius &&
                point.Y <= frame.Size.Y + radius)
                return true;
        }
        return false;
    }

    std::shared_ptr<Quellmark::IGameSessionModel> _game;
    std::shared_ptr<Quellmark::IEnemySpawnerService> _enemies;
    float _floor = 0;
    std::int32_t _waveIndex = 0;
    std::optional<double> _quietSince;
    double _longest = 0;
    Engine::LifetimeToken _lifetime;
};

class AutoPlay final : public IFeatureCommand
{
    static constexpr std::string_view Usage =
        "usage: autoplay [S], autoplay wave N or autoplay until NAME TEXT, S a number of seconds above 0 and N a "
        "wave from 1";

    // Where a run stops short of its result: after some seconds, once the wave box shows a wave, or once
    // the one element NAME reads TEXT.
    struct Goal
    {
        std::optional<double> Seconds;
        std::optional<long long> Wave;
        std::optional<std::pair<std::string, std::string>> Reads;
    };

public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        Goal goal;
        if (arguments.starts_with("wave "))
        {
            const auto number = arguments.substr(5);
            int wave = 0;
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), wave);
            if (error != std::errc() || end != number.data() + number.size() || wave < 1)
                throw ScriptFailure(std::string(Usage));
            goal.Wave = wave;
        }
        else if (arguments.starts_with("until "))
        {
            const auto rest = arguments.substr(6);
            const auto space = rest.find(' ');
            if (space == std::string_view::npos || space == 0 || space + 1 >= rest.size())
                throw ScriptFailure(std::string(Usage));
            goal.Reads = std::pair{std::string(rest.substr(0, space)), std::string(rest.substr(space + 1))};
        }
        else if (!arguments.empty())
        {
            double seconds = 0;
            const auto [end, error] = std::from_chars(arguments.data(), arguments.data() + arguments.size(), seconds);
            if (error != std::errc() || end != arguments.data() + arguments.size() || !(seconds > 0))
                throw ScriptFailure(std::string(Usage));
            goal.Seconds = seconds;
        }
        _session = &session;
        _start = session.ElapsedSeconds();
        _wave = 0;
        _allClear = false;
        _horde = false;
        _ark = false;
        _steps = 0;
        _nextUnitCheck = 0;
        _nextUpgradeCheck = 0;
        _quiet = std::make_unique<QuietWatch>();
        // The watch leaves the frame loop's hooks before a failure ends the script, and the loop with it.
        try
        {
            Play(goal);
        }
        catch (...)
        {
            _quiet.reset();
            throw;
        }
        _quiet.reset();
    }

private:
    const ScreenReader& Screen() const { return _session->Screen(); }

    bool Shown(std::string_view name) const { return !Screen().Find(name).empty(); }

    // The HUD of the battle on screen: the stage's, or the Horde run's; empty when neither shows.
    std::string_view Hud() const
    {
        if (Shown("HudPresenter"))
            return "HudPresenter";
        if (Shown("HordeHudPresenter"))
            return "HordeHudPresenter";
        return {};
    }

    std::optional<std::string> TextOf(std::string_view name) const
    {
        for (const auto& element : Screen().Find(name))
            if (auto label = element.Object->GetComponent<Engine::Ui::Label>())
                return label->Text();
        return std::nullopt;
    }

    std::optional<long long> NumberOf(std::string_view name) const
    {
        const auto text = TextOf(name);
        return text ? FirstNumber(*text) : std::nullopt;
    }

    // Taps the middle of ELEMENT if it is what a touch there reaches; false when something covers it.
    bool TapElement(const ShownElement& element)
    {
        const Engine::Rect area = element.Bounds.Intersection(Screen().ScreenRect());
        const Engine::Vector2 point = area.Center();
        const auto taker = Screen().TopHit(point);
        if (!taker || (taker.Get() != element.Object.Get() && !taker->IsChildOf(*element.Object)))
            return false;
        _session->TapAt(point);
        return true;
    }

    // Taps the one live control that NAME names; false when there is none or it is covered.
    bool TapLive(std::string_view name)
    {
        const auto found = Screen().Find(name);
        for (const auto& live : Screen().LiveControls())
            for (const auto& element : found)
                if (live.Object.Get() == element.Object.Get())
                    return TapElement(live);
        return false;
    }

    void Step()
    {
        _session->Wait(StepSeconds);
        ++_steps;
    }

    // The game time since the command began.
    double Elapsed() const { return _session->ElapsedSeconds() - _start; }

    void Play(const Goal& goal)
    {
        std::optional<double> offScreenSince;
        while (true)
        {
            if (Shown("GameOverPresenter"))
            {
                Finish();
                if (goal.Wave)
                    throw ScriptFailure(fmt::format("autoplay: the run ended before wave {}", *goal.Wave));
                if (goal.Reads)
                    throw ScriptFailure(fmt::format("autoplay: the run ended before {} read \"{}\"", goal.Reads->first,
                                                    goal.Reads->second));
                return;
            }
            if (Shown("IngameAllClearPresenter"))
                _allClear = true;
            if (!_ark)
                if (const auto ark =
                        Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkSessionState>())
                    _ark = ark->IsActive();
            if (goal.Seconds && Elapsed() >= *goal.Seconds)
            {
                _session->Print(
                    fmt::format("autoplay: wave {} after {:.0f} s, still playing, {}", _wave, Elapsed(), Figures()));
                return;
            }
            const auto hud = Hud();
            if (hud.empty())
            {
                if (!offScreenSince)
                    offScreenSince = Elapsed();
                const double offScreen = Elapsed() - *offScreenSince;
                if (offScreen > OffScreenLimitSeconds)
                    throw ScriptFailure(fmt::format(
                        "autoplay: neither a battle nor its result has been on screen for {:.0f} s", offScreen));
                Step();
                continue;
            }
            offScreenSince.reset();
            _horde = hud == "HordeHudPresenter";
            // The Horde HUD names no panel: its run's currencies sit along the panel's top.
            for (const auto& panel :
                 Screen().Find(_horde ? "HordeHudPresenter/mineralText" : "HudPresenter/bottomPanelRect"))
                _quiet->SetFloor(panel.Bounds.YMax());
            if (auto wave = NumberOf(fmt::format("{}/waveText", hud)))
                _wave = *wave;
            if (goal.Wave && _wave >= *goal.Wave)
            {
                _session->Print(fmt::format("autoplay: wave {} after {:.0f} s, {}", _wave, Elapsed(), Figures()));
                return;
            }
            if (goal.Reads && TextOf(goal.Reads->first) == goal.Reads->second)
            {
                _session->Print(fmt::format("autoplay: wave {} after {:.0f} s, {} reads \"{}\", {}", _wave, Elapsed(),
                                            goal.Reads->first, goal.Reads->second, Figures()));
                return;
            }
            if (_horde)
                BuyHordeUpgrade();
            else
                Act();
            Step();
        }
    }

    // The result screen: waits for its way back to show, then prints the wave it names and the outcome.
    // A Horde run shows no all-clear: it is won when the result reads every wave of the run reached. Nor
    // does an Ark run: it is won when its session reads the stage cleared.
    void Finish()
    {
        _session->WaitFor("GameOverPresenter/lobbyButton", 10);
        if (auto reached = NumberOf("GameOverPresenter/waveReachedText"))
            _wave = *reached;
        if (const auto waves = NumberOf("GameOverPresenter/maxWaveText"); _horde && waves)
            _allClear = _wave >= *waves;
        if (_ark)
            if (const auto ark =
                    Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkSessionState>())
                _allClear = ark->RunDiagnostics().IsCleared();
        _session->Print(fmt::format("autoplay: wave {}, {}, {}", _wave, _allClear ? "victory" : "defeat", Figures()));
    }

    // "lowest health 55%, longest quiet 3.2 s"
    std::string Figures() const
    {
        const auto game = Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::IGameSessionModel>();
        const float lowest = game ? game->Player().LowestHpShare() : 0.0f;
        return fmt::format("lowest health {:.0f}%, longest quiet {:.1f} s", std::max(0.0f, lowest) * 100.0f,
                           _quiet ? _quiet->LongestSeconds() : 0.0);
    }

    // One decision: the first of the player's moves that applies.
    void Act()
    {
        if (Merge() || Draw())
            return;
        if (_steps >= _nextUnitCheck)
        {
            _nextUnitCheck = _steps + UnitCheckSteps;
            if (SummonUnits())
                return;
        }
        if (_steps >= _nextUpgradeCheck)
        {
            _nextUpgradeCheck = _steps + UpgradeCheckSteps;
            if (BuyUpgrade())
                return;
        }
        SummonBounty();
    }

    // A cell that shows its merge arrow: the first tap selects it, the second merges.
    bool Merge()
    {
        for (const auto& arrow : Screen().Find("HudPresenter/synthesizeIndicator"))
            for (const auto& cell : Screen().Find("HudPresenter/cellButton"))
                if (cell.Bounds.Contains(arrow.Bounds.Center()) && TapElement(cell))
                {
                    _session->Wait(StepSeconds);
                    TapElement(cell);
                    return true;
                }
        return false;
    }

    bool Draw()
    {
        const auto minerals = NumberOf("HudPresenter/mineralText");
        const auto cost = NumberOf("createSkillCostText");
        const auto grid = Fraction(TextOf("HudPresenter/spellCountText").value_or(""));
        if (!minerals || !cost || *minerals < *cost || (grid && grid->first >= grid->second))
            return false;
        return TapLive("createSkillButton");
    }

    // Opens the unit panel, summons each unit whose skills are held, and closes the panel again.
    bool SummonUnits()
    {
        if (!TapLive("unitSlot/unitButton"))
            return false;
        _session->Wait(StepSeconds);
        bool summoned = false;
        for (int round = 0; round < 6; ++round)
        {
            const auto count = Fraction(TextOf("summonCountText").value_or(""));
            if (count && count->first >= count->second)
                break;
            const auto ready = ReadyUnit();
            if (!ready)
                break;
            // The first tap shows the unit's info, the second summons it.
            TapElement(*ready);
            _session->Wait(StepSeconds);
            TapElement(*ready);
            _session->Wait(StepSeconds);
            summoned = true;
        }
        TapLive("unitSlot/unitButton");
        return summoned;
    }

    // A unit of the open panel that is not on the board and whose skills are all held.
    std::optional<ShownElement> ReadyUnit() const
    {
        for (const auto& button : Screen().Find("unitExpandPanel/button"))
        {
            std::optional<std::string> requirement;
            bool overlay = false;
            for (const auto& text : Screen().Find("unitExpandPanel/requirementText"))
                if (text.Object->IsChildOf(*button.Object))
                    if (auto label = text.Object->GetComponent<Engine::Ui::Label>())
                        requirement = label->Text();
            for (const auto& shown : Screen().Find("unitExpandPanel/overlayText"))
                overlay = overlay || shown.Object->IsChildOf(*button.Object);
            const auto held = Fraction(requirement.value_or(""));
            if (!overlay && held && held->first >= held->second)
                return button;
        }
        return std::nullopt;
    }

    // Opens the upgrade panel and buys the cheapest level the gas pays for.
    bool BuyUpgrade()
    {
        const auto gas = NumberOf("HudPresenter/gasText");
        if (!gas || *gas <= 0 || !TapLive("upgradeSlot/upgradeButton"))
            return false;
        _session->Wait(StepSeconds);
        static constexpr std::string_view Buttons[] = {"fireButton", "iceButton", "thunderButton", "unitButton",
                                                       "summonProbabilityButton"};
        static constexpr std::string_view Costs[] = {"fireCostText", "iceCostText", "thunderCostText", "unitCostText",
                                                     "summonProbabilityCostText"};
        std::optional<std::size_t> cheapest;
        long long cheapestCost = 0;
        for (std::size_t i = 0; i < std::size(Buttons); ++i)
        {
            const auto cost = NumberOf(fmt::format("upgradeExpandPanel/{}", Costs[i]));
            if (cost && *cost > 0 && *cost <= *gas && (!cheapest || *cost < cheapestCost))
            {
                cheapest = i;
                cheapestCost = *cost;
            }
        }
        const bool bought = cheapest && TapLive(fmt::format("upgradeExpandPanel/{}", Buttons[*cheapest]));
        if (bought)
            _session->Wait(StepSeconds);
        TapLive("upgradeSlot/upgradeButton");
        return bought;
    }

    // The Horde HUD's cells: taps the cheapest whose price is not shown in the colour of a price out of
    // reach ("MAX" has no number and is passed over).
    bool BuyHordeUpgrade()
    {
        static constexpr std::string_view Cells[] = {"unitUpgrade",     "speedUpgrade",       "manaRecoveryUpgrade",
                                                     "criticalUpgrade", "mineralDropUpgrade", "gasDropUpgrade"};
        std::optional<std::string_view> cheapest;
        long long cheapestCost = 0;
        for (const auto cell : Cells)
            for (const auto& shown : Screen().Find(fmt::format("HordeHudPresenter/{}/costText", cell)))
                if (auto label = shown.Object->GetComponent<Engine::Ui::Label>();
                    label && label->Color().G > 0.9f && label->Color().B > 0.9f)
                    if (const auto cost = FirstNumber(label->Text()); cost && (!cheapest || *cost < cheapestCost))
                    {
                        cheapest = cell;
                        cheapestCost = *cost;
                    }
        return cheapest && TapLive(fmt::format("HordeHudPresenter/{}/upgradeButton", *cheapest));
    }

    // Once the bounty's cooldown is over: opens its panel and summons the last bounty shown in full colour.
    bool SummonBounty()
    {
        if (Shown("bountyCooldownText") || !TapLive("bountySlot/bountyButton"))
            return false;
        _session->Wait(StepSeconds);
        std::optional<ShownElement> strongest;
        for (const auto& button : Screen().Find("bountyExpandPanel/button"))
            for (const auto& icon : Screen().Find("bountyExpandPanel/iconImage"))
                if (icon.Object->IsChildOf(*button.Object))
                    if (auto graphic = icon.Object->GetComponent<Engine::Ui::Graphic>();
                        graphic && graphic->Color().R > 0.9f && graphic->Color().G > 0.9f)
                        strongest = button;
        const bool summoned = strongest && TapElement(*strongest);
        if (summoned)
            _session->Wait(StepSeconds);
        if (Shown("bountyExpandPanel"))
            TapLive("bountySlot/bountyButton");
        return summoned;
    }

    IPlaytestSession* _session = nullptr;
    // The script's game time when the command began.
    double _start = 0;
    long long _wave = 0;
    bool _allClear = false;
    bool _horde = false;
    // An Ark run was in progress while it played.
    bool _ark = false;
    int _steps = 0;
    int _nextUnitCheck = 0;
    int _nextUpgradeCheck = 0;
    std::unique_ptr<QuietWatch> _quiet;
};

const FeatureCommands::Registrar Registered{"autoplay", std::make_shared<AutoPlay>()};

} // namespace

} // namespace Playtest
