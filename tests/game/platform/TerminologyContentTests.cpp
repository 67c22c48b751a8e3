#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace LocalizationKeys = Quellmark::LocalizationKeys;

fs::path SourceRoot()
{
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(source ? source : ".");
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::string Key(std::string_view key)
{
    return std::string(key);
}

using Texts = std::map<std::string, std::map<std::string, std::string>>;

// The texts of every key, by key and language, from every texts file as the bake gathers them.
const Texts& AllTexts()
{
    static const Texts texts = [] {
        Texts all;
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "content" / "texts"))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".json")
                continue;
            const auto parsed = Engine::JsonValue::Parse(ReadFile(entry.path()));
            for (const auto& [key, byLanguage] : parsed.AsObject())
                for (const auto& [language, text] : byLanguage.AsObject())
                    all[key][language] = text.AsString();
        }
        return all;
    }();
    return texts;
}

std::vector<Engine::JsonValue> ConfigRows(const std::string& table)
{
    const auto parsed = Engine::JsonValue::Parse(ReadFile(SourceRoot() / "content" / "configs" / (table + ".json")));
    const auto& rows = parsed.Find("_configs")->AsArray();
    return {rows.begin(), rows.end()};
}

const std::array<std::string, 4> Translations = {"ko", "ja", "zh-TW", "de"};

std::string Escaped(const std::string& text)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// One thing of the game and its one word in each language: the English that names it, the word each
// translation writes for it (a pattern, for the German forms of a word) and the texts whose English word
// means something else ("Gold" a rank, a colour).
struct Term
{
    std::string Thing;
    std::string NameKey;
    std::string English;
    std::array<std::string, 4> Words; // ko, ja, zh-TW, de
    std::vector<std::string> OtherMeanings;
};

std::vector<Term> CurrencyTerms()
{
    return {
        {"gold",
         "currency.gold.name",
         R"(\bGold\b)",
         {"골드", "ゴールド", "金幣", "Gold"},
         {"horde.tier.2", Key(LocalizationKeys::MembershipLabelGoldNickname),
          Key(LocalizationKeys::MembershipLabelGoldPackage), Key(LocalizationKeys::MembershipLabelLifetimeGoldPrefix)}},
        {"gems", "currency.gem.name", R"(\b[Gg]ems?\b)", {"다이아", "ダイヤ", "鑽石", "Juwel"}, {}},
        {"experience",
         "currency.experience.name",
         R"(\b[Ee]xperience\b)",
         {"경험치", "経験値", "經驗值", "Erfahrung"},
         {Key(LocalizationKeys::OptionalUpdateMessage)}},
        {"unidentified skills",
         "currency.unidentified_skill.name",
         R"(\b[Uu]nidentified [Ss]kills?\b)",
         {"미확인 스킬", "未鑑定スキル", "未鑑定技能", "[Uu]nbekannte[nrs]? Skills?"},
         {}},
        {"reinforcement stones",
         "currency.reinforcement_stone.name",
         R"(\b[Rr]einforcement [Ss]tones?\b)",
         {"강화석", "強化石", "強化石", "Verstärkungsstein"},
         {}},
        {"stamina", "currency.stamina.name", R"(\b[Ss]tamina\b)", {"스태미나", "スタミナ", "體力", "Ausdauer"}, {}},
        {"relic keys",
         "currency.relic_key.name",
         R"(\b[Rr]elic [Kk]eys?\b)",
         {"유물 열쇠", "遺物の鍵", "遺物鑰匙", "Reliktschlüssel"},
         {}},
        {"research resets",
         "currency.research_reset.name",
         R"(\b[Rr]esearch [Rr]eset [Tt]ickets?\b)",
         {"연구 초기화권", "研究リセット券", "研究重置券", "Forschungs-Reset-Ticket"},
         {}},
        {"resonance stones",
         "currency.resonance_stone.name",
         R"(\b[Rr]esonance [Ss]tones?\b)",
         {"공명석", "共鳴石", "共鳴石", "Resonanzstein"},
         {}},
        {"skin rank-up stones",
         "currency.skin_rank_up_stone.name",
         R"(\b[Ss]kin [Rr]ank-[Uu]p [Ss]tones?\b)",
         {"스킨 랭크업 스톤", "スキンランクアップストーン", "造型升階石", "Skin-Aufstiegsstein"},
         {}},
        {"weapon rank-up stones",
         "currency.skin_rank_up_stone_weapon.name",
         R"(\b[Ww]eapon [Rr]ank-[Uu]p [Ss]tones?\b)",
         {"무기 랭크업 스톤", "武器ランクアップストーン", "武器升階石", "Waffen-Aufstiegsstein"},
         {}},
        {"skin pass tokens",
         "currency.skin_pass_token.name",
         R"(\b[Ss]kin [Pp]ass [Tt]okens?\b)",
         {"스킨 패스 토큰", "スキンパストークン", "造型通行證代幣", "Skinpass-Marke"},
         {}},
        {"Ark gold",
         "currency.ark_gold.name",
         R"(\bArk [Gg]old\b)",
         {"아크 골드", "アークゴールド", "方舟金幣", "Arche-Gold"},
         {}},
        {"Ark gems",
         "currency.ark_gem.name",
         R"(\bArk [Gg]ems?\b)",
         {"아크 다이아", "アークダイヤ", "方舟鑽石", "Arche-Juwel"},
         {}},
        {"Ark rare keys",
         "currency.ark_rare_key.name",
         R"(\bArk [Rr]are [Kk]eys?\b)",
         {"아크 희귀 열쇠", "アークレアキー", "方舟稀有鑰匙", "Seltene[nr]? Arche-Schlüssel"},
         {}},
        {"Ark epic keys",
         "currency.ark_epic_key.name",
         R"(\bArk [Ee]pic [Kk]eys?\b)",
         {"아크 영웅 열쇠", "アークエピックキー", "方舟史詩鑰匙", "Epische[nr]? Arche-Schlüssel"},
         {}},
        {"Ark cores",
         "currency.ark_core.name",
         R"(\bArk [Cc]ores?\b)",
         {"아크 코어", "アークコア", "方舟核心", "Arche-Kern"},
         {}},
        {"Horde tickets",
         "currency.horde_ticket.name",
         R"(\bHorde [Tt]ickets?\b)",
         {"호드 입장권", "ホード入場券", "狂潮入場券", "Horden-Ticket"},
         {}},
        {"trait rerolls",
         "currency.trait_reroll.name",
         R"(\b(?!Premium )[Tt]rait [Rr]eroll [Tt]ickets?\b)",
         {"특성 변경권", "特性変更券", "特性重置券", "Merkmal-Ticket"},
         {}},
        {"premium trait rerolls",
         "currency.trait_reroll_premium.name",
         R"(\bPremium [Tt]rait [Rr]eroll [Tt]ickets?\b)",
         {"고급 특성 변경권", "高級特性変更券", "高級特性重置券", "Premium-Merkmal-Ticket"},
         {}},
        {"Lucky Tickets",
         "currency.lucky_minion_ticket.name",
         R"(\bLucky [Tt]ickets?\b)",
         {"행운 티켓", "ラッキーチケット", "幸運券", "Glückslos"},
         {}},
        // The battle's mana, the Ark's tech power, the Horde, the shop, the Torch's steampack and the bounties, named
        // beside the currencies.
        {"mana", "", R"(\b[Mm]ana\b)", {"마나", "マナ", "魔力", "Mana"}, {}},
        {"tech power",
         Key(LocalizationKeys::UiArkTechPower),
         R"(\b[Tt]ech [Pp]ower\b)",
         {"테크 파워", "テックパワー", "科技戰力", "Techkraft"},
         {}},
        {"the Horde", Key(LocalizationKeys::HordeDungeonName), R"(\bHorde\b)", {"호드", "ホード", "狂潮", "Horde"}, {}},
        {"the shop", Key(LocalizationKeys::UiTabShop), R"(\b[Ss]hops?\b)", {"상점", "ショップ", "商店", "[Ss]hop"}, {}},
        {"the steampack", "", R"(\b[Ss]team ?[Pp]acks?\b)", {"스팀팩", "スチームパック", "興奮劑", "Steampack"}, {}},
        {"bounties", "", R"(\b[Bb]ount(y|ies)\b)", {"현상금", "賞金首", "懸賞", "Kopfgeld"}, {}},
    };
}

// Every unit by its own name, which the texts that name it write as it stands in every language.
std::vector<Term> UnitTerms()
{
    std::vector<Term> terms;
    for (const auto& row : ConfigRows("UnitConfigs"))
    {
        const auto key = row.Find("NameKey")->AsString();
        const auto& name = AllTexts().at(key);
        Term term{name.at("en"), key, R"(\b)" + Escaped(name.at("en")) + R"(\b)", {}, {}};
        for (std::size_t i = 0; i < Translations.size(); ++i)
            term.Words[i] = Escaped(name.at(Translations[i]));
        terms.push_back(term);
    }
    return terms;
}

// A glossary marker, "[Mana]" or "[steampack_torch]": the glossary writes its name, not the text.
const std::regex& GlossaryMarker()
{
    static const std::regex marker = [] {
        std::string terms = "[a-z_]+";
        for (const auto& row : ConfigRows("GlossaryConfigs"))
            terms += "|" + Escaped(row.Find("TermId")->AsString());
        return std::regex(R"(\[(?:)" + terms + R"()\])");
    }();
    return marker;
}

// The texts as their own words: without the glossary's markers.
const Texts& WrittenTexts()
{
    static const Texts texts = [] {
        Texts written = AllTexts();
        for (auto& [key, byLanguage] : written)
            for (auto& [language, text] : byLanguage)
                text = std::regex_replace(text, GlossaryMarker(), "");
        return written;
    }();
    return texts;
}

void ExpectOneWordForEach(const std::vector<Term>& terms)
{
    for (const auto& term : terms)
    {
        const std::regex english(term.English);
        std::vector<std::regex> words;
        for (const auto& word : term.Words)
            words.emplace_back(word);
        if (!term.NameKey.empty())
            for (std::size_t i = 0; i < Translations.size(); ++i)
                EXPECT_TRUE(std::regex_search(WrittenTexts().at(term.NameKey).at(Translations[i]), words[i]))
                    << term.Thing << ": its name in " << Translations[i];
        int naming = 0;
        for (const auto& [key, byLanguage] : WrittenTexts())
        {
            if (!std::regex_search(byLanguage.at("en"), english) ||
                std::ranges::find(term.OtherMeanings, key) != term.OtherMeanings.end())
                continue;
            ++naming;
            for (std::size_t i = 0; i < Translations.size(); ++i)
                EXPECT_TRUE(std::regex_search(byLanguage.at(Translations[i]), words[i]))
                    << key << " names " << term.Thing << " but not as \"" << term.Words[i] << "\" in "
                    << Translations[i] << ": " << byLanguage.at(Translations[i]);
        }
        EXPECT_GT(naming, 0) << term.Thing;
    }
}

// A player learns one word for each currency and writes it in every shop, reward and description.
TEST(TerminologyContentTest, EveryTextThatNamesACurrencyUsesItsOneWordInEachLanguage)
{
    ExpectOneWordForEach(CurrencyTerms());
}

// A good of the event shop that pays a currency is named by that currency's word, in English too.
TEST(TerminologyContentTest, EveryEventShopGoodOfACurrencyIsNamedByItsWord)
{
    std::map<std::int64_t, std::string> currencyNames;
    for (const auto& row : ConfigRows("CurrencyDescriptorConfigs"))
        currencyNames[row.Find("Type")->AsInt64()] = row.Find("DisplayNameKey")->AsString();
    std::map<std::string, Term> terms;
    for (const auto& term : CurrencyTerms())
        terms[term.NameKey] = term;
    int goods = 0;
    for (const auto& row : ConfigRows("EventShopConfigs"))
    {
        const auto name = currencyNames.find(row.Find("RewardType")->AsInt64());
        if (name == currencyNames.end() || !terms.contains(name->second))
            continue;
        ++goods;
        const auto& term = terms.at(name->second);
        const auto& key = row.Find("ItemNameKey")->AsString();
        const auto& texts = WrittenTexts().at(key);
        EXPECT_TRUE(std::regex_search(texts.at("en"), std::regex(term.English))) << key << ": " << texts.at("en");
        for (std::size_t i = 0; i < Translations.size(); ++i)
            EXPECT_TRUE(std::regex_search(texts.at(Translations[i]), std::regex(term.Words[i])))
                << key << " pays " << term.Thing << " but does not say \"" << term.Words[i] << "\" in "
                << Translations[i] << ": " << texts.at(Translations[i]);
    }
    EXPECT_GT(goods, 0);
}

TEST(TerminologyContentTest, EveryTextThatNamesAUnitWritesTheUnitsOwnName)
{
    ExpectOneWordForEach(UnitTerms());
}

// A word that a language can write in two forms is written in one: Chinese recovers mana and health with
// 回復, never 恢復 ("魔力回復" on the upgrade beside "魔力恢復" in a card read as two things), German
// joins "Mana-Regeneration" with its hyphen, a bounty is no "bounty monster" in one line of the guide, and
// a cooldown is one word in Korean and Japanese wherever it is the ancient weapons', a skill's or a relic's.
TEST(TerminologyContentTest, AWordWithTwoFormsIsWrittenInOne)
{
    struct OneForm
    {
        std::string Language;
        std::string Word;
        std::string OtherForm;
    };
    const std::vector<OneForm> forms = {
        {"zh-TW", "回復", "恢復"},
        {"de", "Mana-Regeneration", "Manaregeneration"},
        {"ko", "현상금 적", "현상금 몬스터"},
        {"en", "bounty", "bounty monster"},
        {"ja", "賞金首", "賞金首モンスター"},
        {"zh-TW", "懸賞目標", "懸賞怪物"},
        {"de", "Kopfgeld", "Kopfgeldmonster"},
        {"ko", "쿨타임", "재사용"},
        {"ja", "クールタイム", "クールダウン"},
    };
    for (const auto& form : forms)
    {
        int writing = 0;
        for (const auto& [key, byLanguage] : AllTexts())
        {
            const auto& text = byLanguage.at(form.Language);
            writing += text.find(form.Word) != std::string::npos;
            EXPECT_EQ(text.find(form.OtherForm), std::string::npos)
                << key << " writes \"" << form.OtherForm << "\" for \"" << form.Word << "\" in " << form.Language
                << ": " << text;
        }
        EXPECT_GT(writing, 0) << form.Word;
    }
}

// German countdowns and ages abbreviate every unit alike, "3 T. 4 Std. 5 Min. 6 Sek.": the seconds of one are
// not the unit sign "s" of a description's "alle 5 s".
TEST(TerminologyContentTest, AGermanCountdownAbbreviatesEveryUnitAlike)
{
    const std::regex countdown(R"(\{\d\} (T|Std|Min)\.|^vor \{\d\})");
    const std::regex unitSign(R"(\{\d\} s\b)");
    int countdowns = 0;
    for (const auto& [key, byLanguage] : AllTexts())
    {
        const auto& text = byLanguage.at("de");
        if (!std::regex_search(text, countdown))
            continue;
        ++countdowns;
        EXPECT_FALSE(std::regex_search(text, unitSign)) << key << ": " << text;
    }
    EXPECT_GT(countdowns, 10);
}

// Every Ark card is named alike, "Torch: Firepower I": its target, its title and its rank's numeral, after a no-break
// space that keeps it on the line of the title's last word.
TEST(TerminologyContentTest, EveryArkCardIsNamedByItsTargetTitleAndRank)
{
    std::map<std::int64_t, std::string> targetKeys = {{0, Key(LocalizationKeys::UiArkBunker)}};
    for (const auto& row : ConfigRows("UnitConfigs"))
        targetKeys[row.Find("Id")->AsInt64()] = row.Find("NameKey")->AsString();
    const std::map<std::string, std::string> separators = {
        {"ko", ": "}, {"en", ": "}, {"ja", "\xEF\xBC\x9A"}, {"zh-TW", "\xEF\xBC\x9A"}, {"de", ": "}};
    const std::array<std::string, 4> numerals = {"", "I", "II", "III"};

    int cards = 0;
    for (const auto& card : ConfigRows("ArkCardConfigs"))
    {
        const auto key = card.Find("NameKey")->AsString();
        const auto rank = card.Find("CardRank")->AsInt64();
        ASSERT_TRUE(rank >= 1 && rank <= 3) << key;
        const auto& target = AllTexts().at(targetKeys.at(card.Find("TargetUnitId")->AsInt64()));
        for (const auto& [language, separator] : separators)
        {
            const auto& name = AllTexts().at(key).at(language);
            const std::regex form(Escaped(target.at(language) + separator) + R"((\S.*\S)\xC2\xA0)" + numerals[rank]);
            std::smatch match;
            EXPECT_TRUE(std::regex_match(name, match, form)) << key << " in " << language << ": " << name;
            if (!match.empty())
                EXPECT_EQ(match[1].str().find(separator), std::string::npos)
                    << key << " in " << language << ": " << name;
        }
        ++cards;
    }
    EXPECT_GT(cards, 0);
}

// In the languages that space their words, a card's effect keeps each value with the stat it raises
// ("Critical chance +5%"), so that a narrow card never ends a line on the stat and starts the next with
// its value. Japanese and Chinese break between any two characters, where a bound value would only pull
// the stat's last character down with it.
TEST(TerminologyContentTest, EveryArkCardEffectKeepsEachValueWithItsStat)
{
    const std::regex valueAfterPlainSpace(R"( [+\-]\d)");
    int effects = 0;
    for (const auto& card : ConfigRows("ArkCardConfigs"))
    {
        const auto key = card.Find("DescriptionKey")->AsString();
        for (const std::string language : {"ko", "en", "de"})
        {
            const auto& text = AllTexts().at(key).at(language);
            EXPECT_FALSE(std::regex_search(text, valueAfterPlainSpace)) << key << " in " << language << ": " << text;
        }
        ++effects;
    }
    EXPECT_GT(effects, 0);
}

} // namespace
