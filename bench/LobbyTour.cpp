/*
 * Walks a game's lobby through a fixed script of taps and waits, and supplies the saved tables
 * whose contents that script counts on. TourLobby parses the text into lines and hands them one by
 * one to Step, which either acts on the session itself or passes the line to a feature's command.
 * After a line succeeds, Trace can report its cost on the standard error. The first line that
 * fails ends the tour, since later lines expect the screens that earlier ones opened or closed.
 */
#include "LobbyTour.h"

#include "FeatureCommands.h"
#include "ScreenReader.h"
#include "ScriptRunner.h"

#include "engine/async/Loop.h"
#include "engine/render/Texture.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace Bench {
namespace {

// Each step in the playtests' words: tap, tap-at, wait, wait-for and wait-gone (with their seconds), and
// the features' own commands. A popup is waited for, given a second to open whole and closed again.
constexpr std::string_view Tour = R"(
# The main tab's own buttons and their popups.
tap specialShopButton
wait-for SpecialShopPopupPresenter 10
wait 1
tap SpecialShopPopupPresenter/weeklyButton
wait 1
tap SpecialShopPopupPresenter/monthlyButton
wait 1
tap SpecialShopPopupPresenter/closeButton
wait-gone SpecialShopPopupPresenter 5
tap-at 1250 1390
wait-for LuckyMinionTutorialPopupPresenter 10
wait 1
tap LuckyMinionTutorialPopupPresenter/probabilityButton
wait-for LuckyMinionProbabilityPopupPresenter 5
wait 1
tap LuckyMinionProbabilityPopupPresenter/closeButton
wait-gone LuckyMinionProbabilityPopupPresenter 5
tap LuckyMinionTutorialPopupPresenter/closeButton
wait-gone LuckyMinionTutorialPopupPresenter 5
wait 1
tap LuckyMinionEventPresenter/shopButton
wait-for LuckyMinionShopPopupPresenter 5
wait 1
tap LuckyMinionShopPopupPresenter/closeButton
wait-gone LuckyMinionShopPopupPresenter 5
tap LuckyMinionEventPresenter/questButton
wait-for LuckyMinionQuestPopupPresenter 5
wait 1
tap LuckyMinionQuestPopupPresenter/closeButton
wait-gone LuckyMinionQuestPopupPresenter 5
tap LuckyMinionEventPresenter/recordButton
wait-for LuckyMinionRecordPopupPresenter 5
wait 1
tap LuckyMinionRecordPopupPresenter/closeButton
wait-gone LuckyMinionRecordPopupPresenter 5
tap LuckyMinionEventPresenter/closeButton
wait-gone LuckyMinionEventPresenter 10
tap profileOpenButton
wait-for ProfilePopupPresenter 5
wait 1
tap changeNicknameButton
wait-for NicknameChangePopupPresenter 5
wait 1
tap NicknameChangePopupPresenter/closeButton
wait-gone NicknameChangePopupPresenter 5
tap editButton
wait-for ProfileEditPopupPresenter 5
wait 1
tap ProfileEditPopupPresenter/closeButton
wait-gone ProfileEditPopupPresenter 5
tap ProfilePopupPresenter/closeButton
wait-gone ProfilePopupPresenter 5
tap goldButton
wait-for ItemDetailPopupPresenter 5
wait 1
tap ItemDetailPopupPresenter/closeButton
wait-gone ItemDetailPopupPresenter 5
tap staminaButton
wait-for StaminaDetailPopupPresenter 5
wait 1
tap StaminaDetailPopupPresenter/closeButton
wait-gone StaminaDetailPopupPresenter 5
tap settingsButton
wait-for OutgameSettingsPresenter 5
wait 1
tap mailTabButton
wait 1
tap noticeTabButton
wait 1
tap settingsTabButton
wait 1
tap languageButton
wait-for LanguageSelectionPresenter 5
wait 1
tap LanguageSelectionPresenter/closeButton
wait-gone LanguageSelectionPresenter 5
tap accountLinkButton
wait-for AccountManagementPopupPresenter 5
wait 1
tap AccountManagementPopupPresenter/closeButton
wait-gone AccountManagementPopupPresenter 5
tap couponButton
wait-for CouponInputPopupPresenter 5
wait 1
tap CouponInputPopupPresenter/cancelButton
wait-gone CouponInputPopupPresenter 5
tap OutgameSettingsPresenter/closeButton
wait-gone OutgameSettingsPresenter 5
tap membershipButton
wait-for MembershipPopupPresenter 10
wait 1
tap vvipCard/actionButton
wait-for StandInStoreSheetPresenter 10
wait 1
tap StandInStoreSheetPresenter/cancelButton
wait-gone StandInStoreSheetPresenter 5
wait 1
tap MembershipPopupPresenter/closeButton
wait-gone MembershipPopupPresenter 5
tap passButton
wait-for AllPassPopupPresenter 10
wait 1
tap passTab4
wait 1
tap eventShopButton
wait-for PassEventShopPopupPresenter 10
wait 1
tap PassEventShopPopupPresenter/closeButton
wait-gone PassEventShopPopupPresenter 5
tap AllPassPopupPresenter/closeButton
wait-gone AllPassPopupPresenter 5
tap dailyQuestButton
wait-for DailyQuestPopupPresenter 10
wait 1
tap DailyQuestPopupPresenter/closeButton
wait-gone DailyQuestPopupPresenter 5
tap newbieTrainingButton
wait-for NewbieTrainingPopupPresenter 10
wait 1
tap NewbieTrainingPopupPresenter/closeButton
wait-gone NewbieTrainingPopupPresenter 5
tap launchingEventButton
wait-for LaunchingEventUIPresenter 10
wait 1.5
tap LaunchingEventUIPresenter/closeButton
wait-gone LaunchingEventUIPresenter 5
tap stageSelectButton
wait-for StageSelectPopupPresenter 10
wait 1
tap stageCell1/infoButton
wait-for StageInfoPopupPresenter 5
wait 1
tap StageInfoPopupPresenter/closeButton
wait-gone StageInfoPopupPresenter 5
tap StageSelectPopupPresenter/closeButton
wait-gone StageSelectPopupPresenter 5
tap rankingButton
wait-for RankingPopupPresenter 10
wait 1
tap seasonTab/button
wait 1
tap seasonRewardButton
wait-for SeasonRankingRewardPopupPresenter 10
wait 1
tap SeasonRankingRewardPopupPresenter/closeButton
wait-gone SeasonRankingRewardPopupPresenter 5
tap RankingPopupPresenter/closeButton
wait-gone RankingPopupPresenter 5
tap skillGachaButton
wait-for SkillGachaPopupPresenter 5
wait 1
tap probabilityInfoButton
wait-for SkillGachaProbabilityListPopupPresenter 5
wait 1
tap SkillGachaProbabilityListPopupPresenter/closeButton
wait-gone SkillGachaProbabilityListPopupPresenter 5
tap SkillGachaPopupPresenter/closeButton
wait-gone SkillGachaPopupPresenter 5
# The shop tab: its shop, the event shop's two tabs.
tap shopTabButton
wait-for ShopTabPresenter 5
wait-for dailyDiamondCell 5
wait 1
tap eventShopSubTabButton
wait-for eventShopItem101 5
wait 1
tap eventShopTabArk
wait-for eventShopItem201 5
wait 1
tap shopSubTabButton
wait-for ShopTabPresenter/scroll 5
# The unit tab: a unit's detail and its pages, the traits, the ancient weapons.
tap unitTabButton
wait-for UnitTabPresenter 5
wait 1
tap unitCard1/cardButton
wait-for UnitDetailPopupPresenter 5
wait 1
tap UnitDetailPopupPresenter/nextButton
wait 1
tap UnitDetailPopupPresenter/summonConditionButton
wait-for UnitSummonConditionPopupPresenter 5
wait 1
tap UnitSummonConditionPopupPresenter/closeButton
wait-gone UnitSummonConditionPopupPresenter 5
tap UnitDetailPopupPresenter/nextButton
wait 1
tap levelRow3/skillButton
wait-for UnitSubSkillDetailPopupPresenter 3
wait 1
tap UnitSubSkillDetailPopupPresenter/closeButton
wait-gone UnitSubSkillDetailPopupPresenter 3
tap UnitDetailPopupPresenter/closeButton
wait-gone UnitDetailPopupPresenter 5
tap traitButton
wait-for TraitPresenter 5
wait 1
tap TraitPresenter/helpButton
wait-for GachaProbabilityListPopupPresenter 5
wait 1
tap GachaProbabilityListPopupPresenter/closeButton
wait-gone GachaProbabilityListPopupPresenter 5
tap TraitPresenter/closeButton
wait-gone TraitPresenter 5
tap ancientWeaponSubTabButton
wait-for AncientWeaponSubTabPresenter 5
wait-for weaponCard7 5
wait 1
tap weaponCard7
wait-for AncientWeaponDetailPopupPresenter 5
wait 1
tap AncientWeaponDetailPopupPresenter/closeButton
wait-gone AncientWeaponDetailPopupPresenter 5
tap weaponCard9
wait-for AncientWeaponDetailPopupPresenter 5
wait 1
tap AncientWeaponDetailPopupPresenter/unlockButton
wait-for CommonCurrencyMessagePopupPresenter 5
wait 1
tap CommonCurrencyMessagePopupPresenter/cancelButton
wait-gone CommonCurrencyMessagePopupPresenter 5
tap AncientWeaponDetailPopupPresenter/closeButton
wait-gone AncientWeaponDetailPopupPresenter 5
tap unitsSubTabButton
wait 1
# The skill tab: a skill's detail, the skins and their details, the research and a node of it.
tap skillTabButton
wait-for SkillCollectionTabPresenter 5
wait 1
tap skillCell105/cellButton
wait-for SkillCollectionDetailPopupPresenter 5
wait 1
tap SkillCollectionDetailPopupPresenter/closeButton
wait-gone SkillCollectionDetailPopupPresenter 5
tap skillBuildButton
wait-for SkinCollectionPopupPresenter 5
wait 1
tap bodyPanel/skinSkillButton
wait-for BodySkinDetailPopupPresenter 5
wait 1
tap BodySkinDetailPopupPresenter/closeButton
wait-gone BodySkinDetailPopupPresenter 5
tap bodyPanel/effectOverviewButton
wait-for SkinEffectOverviewPopupPresenter 5
wait 1
tap SkinEffectOverviewPopupPresenter/closeButton
wait-gone SkinEffectOverviewPopupPresenter 5
tap weaponTabButton
wait 1
tap weaponPanel/unlockShardIcon
wait-for WeaponSkinDetailPopupPresenter 5
wait 1
tap WeaponSkinDetailPopupPresenter/closeButton
wait-gone WeaponSkinDetailPopupPresenter 5
tap SkinCollectionPopupPresenter/closeButton
wait-gone SkinCollectionPopupPresenter 5
tap subTabBar/researchButton
wait-for SkillResearchPresenter 5
wait 2
tap researchNode1004/cellButton
wait-for SkillResearchNodePopupPresenter 5
wait 1
tap SkillResearchNodePopupPresenter/closeButton
wait-gone SkillResearchNodePopupPresenter 5
tap SkillResearchPresenter/enhanceButton
wait-gone SkillResearchPresenter 5
# The relic tab: an owned relic's detail and one not owned.
tap relicTabButton
wait-for RelicListPresenter 5
wait-for relicCell24 5
wait 1
tap relicCell24
wait-for RelicDetailPopupPresenter 5
wait 1
tap RelicDetailPopupPresenter/closeButton
wait-gone RelicDetailPopupPresenter 5
tap relicCell2
wait-for RelicDetailPopupPresenter 5
wait 1
tap RelicDetailPopupPresenter/closeButton
wait-gone RelicDetailPopupPresenter 5
tap mainTabButton
wait 1
# The Horde lobby and its rules (its ranking opens once a run has been played this week).
tap dungeonButton
wait-for DungeonSelectPopupPresenter 10
wait 1
tap DungeonSelectPopupPresenter/hordeSlot/enterButton
wait-for HordeLobbyPresenter 10
wait 2
tap HordeLobbyPresenter/ruleButton
wait-for HordeRulePopupPresenter 10
wait 1
tap HordeRulePopupPresenter/closeButton
wait-gone HordeRulePopupPresenter 10
tap HordeLobbyPresenter/closeButton
wait-gone HordeLobbyPresenter 10
# The Ark lobby out of its season, its rules, stage rewards and ranking rewards, and the Ark deck's and
# shop's popups as the Ark lobby opens them.
tap dungeonButton
wait-for DungeonSelectPopupPresenter 10
wait 1
tap DungeonSelectPopupPresenter/arkSlot/enterButton
wait-for ArkLobbyPresenter/enterButton 20
wait 2
tap ArkLobbyPresenter/introPanelView/ruleButton
wait-for ArkRulePopupPresenter 10
wait 1
tap ArkRulePopupPresenter/closeButton
wait-gone ArkRulePopupPresenter 10
tap ArkLobbyPresenter/introPanelView/rewardListButton
wait-for ArkRewardListPopupPresenter 10
wait 1
tap ArkRewardListPopupPresenter/closeButton
wait-gone ArkRewardListPopupPresenter 10
tap ArkLobbyPresenter/introPanelView/rankingButton
wait-for ArkRankingPopupPresenter 10
wait 1
tap ArkRankingPopupPresenter/closeButton
wait-gone ArkRankingPopupPresenter 10
tap ArkLobbyPresenter/enterButton
wait-gone ArkLobbyPresenter 10
wait-for LobbyPresenter 60
wait 2
ark open unit-edit 0
wait-for ArkUnitEditPopupPresenter 10
wait 1
tap ArkUnitEditPopupPresenter/closeButton
wait-gone ArkUnitEditPopupPresenter 10
ark open card-detail 101131
wait-for ArkCardDetailPopupPresenter 10
wait 1
tap ArkCardDetailPopupPresenter/closeButton
wait-gone ArkCardDetailPopupPresenter 10
ark open module-detail 22
wait-for ArkModuleDetailPopupPresenter 10
wait 1
tap ArkModuleDetailPopupPresenter/closeButton
wait-gone ArkModuleDetailPopupPresenter 10
ark open module-list
wait-for ArkModuleListPopupPresenter 10
wait 1
tap ArkModuleListPopupPresenter/closeButton
wait-gone ArkModuleListPopupPresenter 10
ark open shop 0
wait-for ArkShopPopupPresenter 10
wait 1
tap ArkShopPopupPresenter/passTabButton
wait-for ArkShopPopupPresenter/passPanel 5
wait 1
tap ArkShopPopupPresenter/exchangeTabButton
wait-for ArkShopPopupPresenter/eventShopItem205 5
wait 1
tap ArkShopPopupPresenter/closeButton
wait-gone ArkShopPopupPresenter 10
ark open module-package
wait-for ArkModulePackagePopupPresenter 10
wait 1
tap ArkModulePackagePopupPresenter/closeButton
wait-gone ArkModulePackagePopupPresenter 10
ark open patrol
wait-for ArkPatrolPopupPresenter 10
wait 1
tap ArkPatrolPopupPresenter/closeButton
wait-gone ArkPatrolPopupPresenter 10
wait 2
)";

// Reads the word at the given position as a number, or gives the fallback when the line has too
// few words. Step also uses it for the coordinates of tap-at, so it checks no range and lets a
// negative number through.
double Seconds(const std::vector<std::string_view>& words, std::size_t at, double otherwise)
{
    if (words.size() <= at)
        return otherwise;
    double value = 0;
    const auto [end, error] = std::from_chars(words[at].data(), words[at].data() + words[at].size(), value);
    // from_chars stops at the first character that it cannot use and still reports success, so the
    // end has to be checked too: "1.5" gives 1.5, while "5s" stops before the s and throws.
    if (error != std::errc() || end != words[at].data() + words[at].size())
        throw Playtest::ScriptFailure("not a number: " + std::string(words[at]));
    return value;
}

// Splits at spaces only; a tab would stay part of its word. The words are views into the text
// handed in, so that text has to outlive them. "LobbyPresenter 60" gives "LobbyPresenter" and
// "60", and an empty text gives no words.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty())
    {
        const auto start = text.find_first_not_of(' ');
        // Only spaces are left, as after a trailing blank; without this the prefix removed below
        // would be longer than the text.
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // The last word has no space after it and find gives npos; the smaller of the two keeps
        // remove_prefix within the text.
        const auto end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// The counterpart of the session's WaitFor: returns once nothing on screen answers to the name.
// The screen is looked at before the first wait, so a name already gone costs no time, and a limit
// of 0 means a single look.
void WaitGone(Playtest::IPlaytestSession& session, std::string_view name, double seconds)
{
    // The time waited is the sum of the steps asked of the session, not the wall clock, so a slow
    // machine does not use up the limit sooner.
    for (double waited = 0; !session.Screen().Find(name).empty(); waited += Engine::Loop::FixedStep)
    {
        // Reached only while the name is still found, so one that disappears during the very last
        // step still passes.
        if (waited >= seconds)
            throw Playtest::ScriptFailure(std::string(name) + " was still on screen");
        session.Wait(Engine::Loop::FixedStep);
    }
}

// Carries out one line of the script and throws if it cannot. The built-in steps are tried first,
// so a feature's command named "wait" or "wait-for" would not be reached from here. The other
// built-ins also ask for the right number of words: a "tap" with two names falls through to the
// feature lookup and, if nothing is found there, ends in the last branch as an unknown step.
void Step(Playtest::IPlaytestSession& session, const Playtest::ScriptLine& line)
{
    // The words are views into the line's arguments, which the caller keeps alive for the whole
    // call. A feature's command gets the arguments unsplit and reads them itself.
    const auto words = Words(line.Arguments);
    const auto& command = line.Command;
    if (command == "wait")
        session.Wait(Seconds(words, 0, 0));
    else if (command == "wait-for")
    {
        // The check for no words has to come first, since words[0] is read right after it. Without
        // a number the wait lasts up to 5 seconds. The message leaves out the name because
        // TourLobby puts the whole line in front of it.
        if (words.empty() || !session.WaitFor(words[0], Seconds(words, 1, 5)))
            throw Playtest::ScriptFailure("it did not show");
    }
    else if (command == "wait-gone" && !words.empty())
        WaitGone(session, words[0], Seconds(words, 1, 5));
    else if (command == "tap" && words.size() == 1)
        session.Tap(words[0]);
    else if (command == "tap-at" && words.size() == 2)
        session.TapAt({static_cast<float>(Seconds(words, 0, 0)), static_cast<float>(Seconds(words, 1, 0))});
    else if (auto feature = Playtest::FeatureCommands::Find(command))
        feature->Run(session, line.Arguments);
    else
        throw Playtest::ScriptFailure("the tour has no step '" + command + "'");
}

// A line of /proc/self/status in MB, 0 where it is missing.
double StatusMb(std::string_view key)
{
    // The values are in kB after some blanks: "VmRSS:   204800 kB" gives 200. strtod skips the
    // blanks and stops at the unit. The key is passed with its colon, so that it matches the whole
    // field name and the number starts right behind it.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key))
            return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
    return 0;
}

// With QUELLMARK_TOUR_TRACE set, each line of the tour is followed on the standard error by the wall time
// that it took, the resident memory as it ended, the process's peak so far, the textures alive and the
// allocator's own counts: the small blocks in use, the large ones mapped alone and what it holds free
// inside the heap; and by the screens built whenever they change.
void Trace(const Playtest::ScriptLine& line, double ms)
{
    // Looked up once, on the first call, and kept for the rest of the process. Only the variable's
    // presence counts, not its value, so setting it to 0 turns the trace on as well.
    static const bool on = std::getenv("QUELLMARK_TOUR_TRACE") != nullptr;
    if (!on)
        return;
    constexpr double Mb = 1024.0 * 1024.0;
    // The memory is read here, after the step has ended, so a rise and fall within the step shows
    // only in the peak, and only if it went above the earlier one. The row is left open for the
    // allocator's numbers and the line's text.
    std::fprintf(stderr, "tour %3d ms %6.0f rss %6.1f peak %6.1f textures %5.1f", line.Number, ms, StatusMb("VmRSS:"),
                 StatusMb("VmHWM:"), static_cast<double>(Engine::Texture::LiveBytes()) / Mb);
#ifdef __GLIBC__
    // mallinfo2 belongs to glibc, while other systems can have a malloc.h without it, so finding
    // the header is not enough to call it.
    const auto heap = mallinfo2();
    std::fprintf(stderr, " in_use %5.1f mapped %5.1f free %5.1f", static_cast<double>(heap.uordblks) / Mb,
                 static_cast<double>(heap.hblkhd) / Mb, static_cast<double>(heap.fordblks) / Mb);
#endif
    // Ends the row on every platform, with or without the allocator's numbers. The text comes last
    // because its length varies and the columns before it should stay aligned.
    std::fprintf(stderr, "  %s\n", line.Text.c_str());
    // The screens built, whenever they change.
    static std::set<std::string> built;
    // A set puts the names in order and keeps each once, so the comparison below does not depend
    // on the order in which the presenters are listed. Two presenters of the same type count as
    // one name, and opening the second prints nothing.
    std::set<std::string> now;
    // Both the lookup's result and the service in it are tested. Without a service the set stays
    // empty, which counts as a change if screens were listed before.
    if (auto ui = Tavrik::Services::MainInstaller::TryResolve<Tavrik::UiService::IUiService>(); ui && *ui)
        for (const auto& instance : (*ui)->GetLoadedPresenters())
            now.insert(std::string(instance.Type.SimpleName()));
    // The list printed is the whole set, not the difference. If A and B were built and B goes, the
    // row reads "built A". On the first call the earlier set is empty, so the screens already
    // there are listed.
    if (now != built)
    {
        std::string names;
        for (const auto& name : now)
            names += (names.empty() ? "" : " ") + name;
        std::fprintf(stderr, "tour     built %s\n", names.c_str());
        // Moved only after the names have been printed, since the set is not to be read after
        // that. The kept set outlives the tour: a second tour in the same process compares with
        // the end of the first.
        built = std::move(now);
    }
}

} // namespace

// Pairs of a table's name and its JSON text. TourLobby does not load them itself, so the caller
// has to start the game from them before it runs the tour.
std::vector<std::pair<std::string, std::string>> LobbyTourTables()
{
    // The numbers here go with those in the script, so change both together. Relic 24 has a level
    // and relic 2 has none, which gives the tour one owned relic and one not owned. Weapon 7 is
    // owned and weapon 9 is not, and the tour taps the unlock button in the detail of 9.
    return {
        {"player", R"({"Nickname": "Bench", "Level": 10, "Experience": 0})"},
        {"reviewprompt", R"({"IsPermanentlyDismissed": true, "Level4Fired": true})"},
        {"progress", R"({"SchemaVersion": 2, "HighestWaveReached": 12, "SelectedStageId": 1, "UnlockedStageIds": [1], )"
                     R"("NewlyUnlockedStageIds": [], "StageHighestWaveReached": {"1": 12}, "ClearedStageIds": [], )"
                     R"("UnlockedBountyIds": [1, 2, 3, 4, 5, 6], "RelicLevels": {"1": 11, "13": 1, "24": 3}, )"
                     R"("RelicCopies": {"13": 2, "24": 1}, "NewlyAcquiredRelicIds": []})"},
        {"currency", R"({"ResonanceStone": 600})"},
        {"ancientweapon", R"({"SystemUnlocked": true, "SubTabEntered": true, "OwnedWeaponIds": [7], )"
                          R"("SlotUnlocked": [true, false, false], "SlotAssignments": [-1, -1, -1], )"
                          R"("ParamLevels": [{"WeaponId": 7, "Param1Level": 10, "Param2Level": 2, "Param3Level": 0}], )"
                          R"("SeenRedDotKeys": []})"},
    };
}

// The session has to be in the lobby with the main tab showing, since the first line taps one of
// its buttons without waiting. The calls run in the script's order and return when the last line
// is done; there is no retry and no skipping of a line.
void TourLobby(Playtest::IPlaytestSession& session)
{
    // The parsing is outside the try block, so an error in the script's text itself comes out as
    // ParseScript throws it, without the tour's prefix.
    for (const auto& line : Playtest::ParseScript(Tour))
        try
        {
            // A steady clock, so that a change of the system's time during the tour cannot distort
            // a measured step.
            const auto start = std::chrono::steady_clock::now();
            Step(session, line);
            // The time is taken before Trace is entered, so its own file reads and printing are
            // not counted. A line that throws gets no row in the trace.
            Trace(line, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        catch (const std::exception& failure)
        {
            // Wraps whatever derives from std::exception, from the session or a feature's command
            // too, so that short messages can be placed. A popup that stays away reads like
            // "wait-for RankingPopupPresenter 10: it did not show", after the number that the
            // parser gave the line within the script.
            throw Playtest::ScriptFailure("the lobby tour's line " + std::to_string(line.Number) + ", " + line.Text +
                                          ": " + failure.what());
        }
}

} // namespace Bench
