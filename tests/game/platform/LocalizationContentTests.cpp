#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/platform/localization/KoreanParticles.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/platform/localization/TextTokens.h"

#include "FakeGameSettingsModel.h"
#include "engine/core/Format.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Utf8.h"
#include "engine/text/FontLibrary.h"
#include "framework/data/ConfigsProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path TextsFolder()
{
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content" / "texts";
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Every texts file, in the folders under texts/ too, as the bake gathers them, in a fixed order.
std::vector<fs::path> TextsFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(TextsFolder()))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The argument indices that a text formats, "{0}" and "{1:N0}" alike; "{{" is a brace, and "{0|day|days}"
// the form of a count, which only languages of more than one form write.
std::multiset<std::string> Placeholders(const std::string& text)
{
    static const std::regex placeholder(R"(\{\{|\{\d+\|[^}]*\}|\{(\d+)[^}]*\})");
    std::multiset<std::string> found;
    for (std::sregex_iterator match(text.begin(), text.end(), placeholder), end; match != end; ++match)
        if ((*match)[1].matched)
            found.insert((*match)[1].str());
    return found;
}

TEST(LocalizationContentTest, EveryKeyHasFiveTextsWithTheSamePlaceholdersThatTheFontsCanDraw)
{
    const std::pair<std::string_view, std::string_view> languages[] = {
        {"ko", "ko"}, {"en", "en"}, {"ja", "ja"}, {"zh-TW", "zh-TW"}, {"de", "de"}};
    Engine::FontLibrary fonts;
    const auto files = TextsFiles();
    ASSERT_FALSE(files.empty());

    int keys = 0;
    for (const auto& file : files)
    {
        const auto texts = Engine::JsonValue::Parse(ReadFile(file));
        for (const auto& [key, byLanguage] : texts.AsObject())
        {
            ++keys;
            const std::string where = file.filename().string() + ": " + key;
            const auto* english = byLanguage.AsObject().Find("en");
            ASSERT_NE(english, nullptr) << where;
            const auto expected = Placeholders(english->AsString());
            for (const auto& [member, tag] : languages)
            {
                const auto* text = byLanguage.AsObject().Find(member);
                ASSERT_TRUE(text && text->IsString() && !text->AsString().empty()) << where << " in " << member;
                EXPECT_EQ(Placeholders(text->AsString()), expected) << where << " in " << member;
                const auto face = Engine::FaceForLanguage(tag);
                for (char32_t c : Engine::Utf8::ToCodePoints(text->AsString()))
                    if (c >= 0x20)
                        EXPECT_TRUE(fonts.HasGlyph(face, c))
                            << where << " in " << member << ": U+" << std::hex << static_cast<std::uint32_t>(c);
            }
        }
    }
    EXPECT_GT(keys, 0);
}

std::set<std::string> ShippedKeys()
{
    std::set<std::string> shipped;
    for (const auto& file : TextsFiles())
    {
        const auto texts = Engine::JsonValue::Parse(ReadFile(file));
        for (const auto& [key, byLanguage] : texts.AsObject())
            shipped.insert(key);
    }
    return shipped;
}

fs::path SourceRoot();

// The texts of every key, by key and language.
std::map<std::string, std::map<std::string, std::string>> AllTexts()
{
    std::map<std::string, std::map<std::string, std::string>> texts;
    for (const auto& file : TextsFiles())
    {
        const auto parsed = Engine::JsonValue::Parse(ReadFile(file));
        for (const auto& [key, byLanguage] : parsed.AsObject())
            for (const auto& [language, text] : byLanguage.AsObject())
                texts[key][language] = text.AsString();
    }
    return texts;
}

// A count right before what it counts, "{0} battles", "{a} more enemies", "{int1} Flammen": the English
// and German texts that must write the count's form. A multiple ("{float1} times as long") counts nothing,
// and a German noun alike for one and many (Gegner, Eiszapfen) needs no form.
const std::regex& CountedNoun(const std::string& language)
{
    static const std::regex english(
        R"(\{(\w+)(?::[^}]*)?\})"
        "(?: |\xC2\xA0)+"
        R"((?:(?:more|extra|small|smaller|new|nearby|quick|random|temporary|)"
        R"(stage|skill|Ark) )*(?:day|battle|wave|card|time|hour|minute|stage|ticket|item|unit|enemy|enemies|)"
        R"(mineral|skill|level|box|entry|entries|draw|charge|gem|mine|flare|ember|shot|piece|flame|star|icicle|)"
        R"(missile|voidling|layer|point|one)(?:s|es)?\b(?! (?:as|its)\b))");
    static const std::regex german(
        R"(\{(\w+)(?::[^}]*)?\})"
        "(?: |\xC2\xA0)+"
        R"((?:(?:kleine|neue|nahe|schnelle|zusätzliche|zufällige) )*)"
        R"((?:Tage|Tagen|Tag|Kämpfe|Kämpfen|Kampf|Wellen|Welle|Karten|Karte|Stunden|Stunde|Minuten|Minute|)"
        R"(Stufen|Stufe|Tickets|Ticket|Gegenstände|Gegenstand|Einheiten|Einheit|Mineralien|Mineral|)"
        R"(Fertigkeiten|Fertigkeit|Teile|Teil|Flammen|Flamme|Sternen|Sterne|Stern|Schildschichten|)"
        R"(Schildschicht|Geschosse|Geschoss|Leerlinge|Leerling|Minen|Mine|Schüsse|Schuss|Versuche|Versuch|)"
        R"(Skill-Ziehungen|Skill-Ziehung|Ziehungen|Ziehung|Etappenkisten|Etappenkiste|Arche-Juwelen|)"
        R"(Arche-Juwel|Juwelen|Juwel|Ladungen|Ladung|Punkten|Punkte|Punkt|Mal))"
        "(?![A-Za-z]|\xC3)");
    return language == "de" ? german : english;
}

// A text that counts writes its count's form in English and German, the two languages of two forms; the
// others have one form and write the count alone. Numbered counts and named ones alike.
TEST(LocalizationContentTest, CountingTextsTakeTheirCountsForm)
{
    static const std::regex form(R"(\{(\w+)\|([^|}]*)\|([^|}]*)\})");
    // Texts whose value before a counted word is a name, not a count: "Rare skill acquired!".
    const std::set<std::string> names{std::string(Quellmark::LocalizationKeys::SkillGradeSuccessFormat),
                                      std::string(Quellmark::LocalizationKeys::UiSkillAcquireFormat)};
    const auto texts = AllTexts();
    for (const auto& [key, byLanguage] : texts)
        for (const auto& [language, written] : byLanguage)
        {
            for (std::sregex_iterator match(written.begin(), written.end(), form), end; match != end; ++match)
            {
                EXPECT_TRUE(language == "en" || language == "de") << key << " in " << language;
                const std::string name = (*match)[1].str();
                const bool numbered = std::isdigit(static_cast<unsigned char>(name[0])) != 0;
                EXPECT_TRUE(numbered ? Placeholders(written).contains(name)
                                     : written.find("{" + name + "}") != std::string::npos)
                    << key << " in " << language;
            }
            if ((language != "en" && language != "de") || names.contains(key))
                continue;
            const auto& counted = CountedNoun(language);
            for (std::sregex_iterator match(written.begin(), written.end(), counted), end; match != end; ++match)
                EXPECT_NE(written.find("{" + (*match)[1].str() + "|"), std::string::npos)
                    << key << " in " << language << " counts \"" << match->str() << "\" without its form";
        }
    struct Case
    {
        std::string Key;
        std::string Language;
        int Count;
        std::string Written;
    };
    const std::vector<Case> cases{
        {"newbie_training.quest.login_days", "en", 1, "Log in on 1 day"},
        {"newbie_training.quest.login_days", "en", 3, "Log in on 3 days"},
        {"newbie_training.quest.login_days", "de", 1, "Melde dich an 1 Tag an"},
        {"newbie_training.quest.game_play", "en", 1, "Play 1 battle"},
        {std::string(Quellmark::LocalizationKeys::RankingWaveScoreFormat), "en", 1, "1 wave"},
        {std::string(Quellmark::LocalizationKeys::RankingWaveScoreFormat), "de", 20, "20 Wellen"},
        {std::string(Quellmark::LocalizationKeys::RankingWaveScoreFormat), "ja", 1, "1ウェーブ"},
    };
    for (const auto& c : cases)
    {
        const Engine::FormatArg count(c.Count);
        EXPECT_EQ(Engine::FormatComposite(texts.at(c.Key).at(c.Language), std::span(&count, 1)), c.Written)
            << c.Key << " in " << c.Language;
    }
    const Engine::FormatArg one(1), charge(2);
    const std::array<Engine::FormatArg, 2> module{one, charge};
    EXPECT_EQ(Engine::FormatComposite(texts.at("ark_module.5.desc").at("en"), std::span(&one, 1)),
              "Pick 1 temporary card at the start of a stage.");
    EXPECT_EQ(Engine::FormatComposite(texts.at("ark_module.39.desc").at("en"), module),
              "Fast patrol charges 1% sooner and holds 2 more charges.");

    struct Named
    {
        std::string Key;
        std::string Language;
        std::string Token;
        std::string Value;
        std::string Written;
    };
    const std::vector<Named> filled{
        {"research.desc.3004", "en", "{a}", "1", "Arc Chain jumps to 1 more enemy"},
        {"research.desc.3004", "en", "{a}", "3", "Arc Chain jumps to 3 more enemies"},
        {"trait.desc.103", "en", "{a}", "1", "[Miner] Can be summoned 1 more time"},
        {"trait.desc.110", "de", "{a}", "1~2", "[Rocketman] Raketen teilen sich in 1~2 Teile mehr"},
        {"research.desc.2007", "de", "{b}", "1", "Jede {a}. Salve der Hagelsturmsalve feuert 1 schnellen Schuss"},
    };
    for (const auto& c : filled)
    {
        auto text = texts.at(c.Key).at(c.Language);
        Quellmark::TextTokens::Fill(text, c.Token, c.Value);
        EXPECT_EQ(text, c.Written) << c.Key << " in " << c.Language;
    }
    auto voidlings = texts.at("unit_sub_skill.6009.detail").at("de");
    Quellmark::TextTokens::Fill(voidlings, "{int1}", "1");
    EXPECT_EQ(voidlings, "Tötet ein Leerling einen Gegner, erscheint dort 1 neuer Leerling.");
}

// A Korean particle after a value, a number or a name, is written as a pair, "{0}을(를)", so that the
// value picks its form; a bare particle is only right after a value whose last sound is never known.
TEST(LocalizationContentTest, KoreanTextsWriteAPairAfterAValue)
{
    static const std::regex bare("\\{[^}]*\\}(?:으로|을|를|이|가|은|는|과|와|로)(?!\\()");
    // A share of the minerals, always written with "%", which is read as a word that ends in a vowel.
    const std::set<std::string> neverANumber{"relic.desc.19"};
    for (const auto& [key, byLanguage] : AllTexts())
    {
        const auto korean = byLanguage.find("ko");
        if (korean == byLanguage.end() || neverANumber.contains(key))
            continue;
        EXPECT_FALSE(std::regex_search(korean->second, bare)) << key << ": " << korean->second;
    }
    auto missiles = AllTexts().at("unit_sub_skill.10009.detail").at("ko");
    Quellmark::TextTokens::Fill(missiles, "{radius}", "3");
    Quellmark::TextTokens::Fill(missiles, "{damage_mult}", "1.5");
    EXPECT_EQ(missiles, "분열 미사일이 반경 3으로 폭발해 피해 ×1.5를 줍니다.");
    // A name takes its own form as well: the ticket's ends in a consonant.
    const std::string ticket = AllTexts().at(std::string(Quellmark::LocalizationKeys::LuckyMinionTicketName)).at("ko");
    const Engine::FormatArg name(ticket);
    const auto body = AllTexts().at(std::string(Quellmark::LocalizationKeys::PushLuckyMinionTicketExpireBody)).at("ko");
    EXPECT_EQ(Engine::FormatComposite(
                  Quellmark::KoreanParticles::ResolveAfterValues(body, std::span(&name, 1), Engine::InvariantCulture),
                  std::span(&name, 1)),
              "이벤트가 24시간 후 종료됩니다. 남은 행운 티켓을 모두 사용하세요!");
}

// One planet, one name: the lobby's stage notice reads "stage.N.planet_name" and the ranking and the
// events "stage.N.planet", so every stage of the catalogue has both, alike in every language.
TEST(LocalizationContentTest, EveryStageNamesItsPlanetAlikeUnderBothKeys)
{
    std::map<std::string, const Engine::JsonValue*> byKey;
    std::vector<Engine::JsonValue> files;
    for (const auto& file : TextsFiles())
        files.push_back(Engine::JsonValue::Parse(ReadFile(file)));
    for (const auto& texts : files)
        for (const auto& [key, byLanguage] : texts.AsObject())
            byKey[key] = &byLanguage;

    const auto stages = Engine::JsonValue::Parse(ReadFile(SourceRoot() / "content" / "configs" / "StageConfigs.json"));
    int named = 0;
    for (const auto& row : stages.Find("_configs")->AsArray())
    {
        const auto id = std::to_string(row.Find("Id")->AsInt64());
        if (id == "99")
            continue;
        const auto planet = byKey.find("stage." + id + ".planet");
        const auto planetName = byKey.find("stage." + id + ".planet_name");
        ASSERT_NE(planet, byKey.end()) << "stage " << id;
        ASSERT_NE(planetName, byKey.end()) << "stage " << id;
        for (const auto& [language, text] : planet->second->AsObject())
            EXPECT_EQ(planetName->second->Find(language)->AsString(), text.AsString())
                << "stage " << id << " in " << language;
        ++named;
    }
    EXPECT_GT(named, 0);
}

fs::path SourceRoot()
{
    return TextsFolder().parent_path().parent_path();
}

// The key list and its part of screen labels.
std::vector<fs::path> KeyLists()
{
    const auto folder = SourceRoot() / "src" / "game" / "platform" / "localization";
    return {folder / "LocalizationKeys.h", folder / "LocalizationScreenKeys.h"};
}

// The list's constants, name and key, in declaration order.
std::vector<std::pair<std::string, std::string>> ListedKeys()
{
    static const std::regex constant(R"re(std::string_view (\w+) =\s*"([^"]+)";)re");
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& list : KeyLists())
    {
        const auto header = ReadFile(list);
        for (std::sregex_iterator match(header.begin(), header.end(), constant), end; match != end; ++match)
            listed.emplace_back((*match)[1].str(), (*match)[2].str());
    }
    return listed;
}

TEST(LocalizationContentTest, EveryKeyOfTheListHasAText)
{
    const auto shipped = ShippedKeys();
    std::set<std::string> listed;
    for (const auto& [name, key] : ListedKeys())
    {
        EXPECT_TRUE(listed.insert(key).second) << "listed twice: " << key;
        if (key.back() == '.')
        {
            // A prefix: some text completes it.
            const auto next = shipped.lower_bound(key);
            EXPECT_TRUE(next != shipped.end() && next->starts_with(key)) << name << " " << key;
        }
        else
            EXPECT_TRUE(shipped.contains(key)) << name << " " << key;
    }
    EXPECT_GT(listed.size(), 1000u);
}

TEST(LocalizationContentTest, EveryKeyATemplateNamesHasAText)
{
    const auto shipped = ShippedKeys();
    // The kit's elements that show a text: a popup's title, a text and a button's caption.
    static const std::regex element(R"re(<(Popup|TextButton|Text)[\s/>][^>]*)re");
    static const std::regex title(R"re(\stitle="([^"]*)")re");
    static const std::regex key(R"re(\skey="([^"]*)")re");
    static const std::regex text(R"re(\stext="([^"]*)")re");
    int named = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TextsFolder().parent_path() / "templates"))
    {
        if (entry.path().extension() != ".xml")
            continue;
        const auto xml = ReadFile(entry.path());
        for (std::sregex_iterator match(xml.begin(), xml.end(), element), end; match != end; ++match)
        {
            const std::string tag = (*match)[0].str();
            const std::string kind = (*match)[1].str();
            const auto& attribute = kind == "Popup" ? title : kind == "Text" ? key : text;
            std::smatch value;
            if (!std::regex_search(tag, value, attribute) || value[1].length() == 0)
                continue;
            ++named;
            EXPECT_TRUE(shipped.contains(value[1].str()))
                << fs::relative(entry.path(), TextsFolder().parent_path()).string() << ": " << value[1].str();
        }
    }
    EXPECT_GT(named, 100);
}

// The ordinary string literals of a C++ source, outside comments, character literals, raw strings and the
// parameter names of argument errors.
std::vector<std::pair<std::string, int>> StringLiterals(const std::string& source)
{
    std::vector<std::pair<std::string, int>> found;
    int line = 1;
    const auto skipQuoted = [&](std::size_t at, char quote) {
        std::size_t end = at + 1;
        while (end < source.size() && source[end] != quote)
            end += source[end] == '\\' ? 2 : 1;
        return end;
    };
    for (std::size_t at = 0; at < source.size(); ++at)
    {
        const char c = source[at];
        const auto word = [&](std::size_t i) {
            return std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_';
        };
        if (c == '\n')
            ++line;
        else if (source.compare(at, 2, "//") == 0)
            at = source.find('\n', at) - 1;
        else if (source.compare(at, 2, "/*") == 0)
        {
            const auto end = source.find("*/", at + 2);
            line += static_cast<int>(std::count(source.begin() + at, source.begin() + end, '\n'));
            at = end + 1;
        }
        else if (c == 'R' && at + 1 < source.size() && source[at + 1] == '"' && (at == 0 || !word(at - 1)))
        {
            const auto open = source.find('(', at);
            const auto close = source.find(")" + source.substr(at + 2, open - at - 2) + "\"", open);
            line += static_cast<int>(std::count(source.begin() + at, source.begin() + close, '\n'));
            at = close + (open - at - 2) + 1;
        }
        else if (c == '\'' && !(at > 0 && std::isxdigit(static_cast<unsigned char>(source[at - 1]))))
            at = skipQuoted(at, '\'');
        else if (c == '"')
        {
            const auto end = skipQuoted(at, '"');
            // An argument error names a parameter, which may spell like a text key ("loading").
            constexpr std::string_view argumentError = "ArgumentNullError(";
            const bool namesArgument =
                at >= argumentError.size() &&
                source.compare(at - argumentError.size(), argumentError.size(), argumentError) == 0;
            if (!namesArgument)
                found.emplace_back(source.substr(at + 1, end - at - 1), line);
            at = end;
        }
    }
    return found;
}

// Calls `check` with every ordinary string literal of the C++ sources under the folders, but the list's own.
template <typename Check>
int ForEachLiteral(std::initializer_list<fs::path> folders, const Check& check)
{
    int files = 0;
    for (const auto& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / folder))
        {
            const auto extension = entry.path().extension();
            const auto lists = KeyLists();
            if ((extension != ".h" && extension != ".cpp") ||
                std::find(lists.begin(), lists.end(), entry.path()) != lists.end())
                continue;
            ++files;
            const auto where = fs::relative(entry.path(), SourceRoot()).string();
            for (const auto& [literal, line] : StringLiterals(ReadFile(entry.path())))
                check(literal, where + ":" + std::to_string(line));
        }
    return files;
}

TEST(LocalizationContentTest, CodeNamesEveryTextKeyThroughTheList)
{
    // The game's code, and the tools' and benchmarks' that drive it (the kit's gallery among them).
    const auto shipped = ShippedKeys();
    const int files =
        ForEachLiteral({"src", "tools", "bench"}, [&](const std::string& literal, const std::string& where) {
            EXPECT_FALSE(shipped.contains(literal))
                << where << ": \"" << literal << "\" is a text key; name it through LocalizationKeys";
        });
    EXPECT_GT(files, 1000);
}

// The tests of the floors that may include the list name its keys through it as well. Keys that only config
// rows and templates name have no constant, so a test's rows write them out; the engine's and the
// framework's tests lie below the list, and their sample texts are not the game's keys.
TEST(LocalizationContentTest, TestsNameEveryListedKeyThroughTheList)
{
    std::map<std::string, std::string> names;
    for (const auto& [name, key] : ListedKeys())
        names.emplace(key, name);
    const int files =
        ForEachLiteral({"tests/game", "tests/tools"}, [&](const std::string& literal, const std::string& where) {
            const auto named = names.find(literal);
            EXPECT_TRUE(named == names.end())
                << where << ": \"" << literal << "\" is LocalizationKeys::" << named->second;
        });
    EXPECT_GT(files, 200);
}

TEST(LocalizationContentTest, TheBakedTableGivesEveryTextInTheChosenLanguageAtOnce)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    auto table = Quellmark::ConfigTables::CreateAsset("LocalizationConfigs");
    table->ReadTableJson(Engine::JsonValue::Parse(
        ReadFile(fs::path(QUELLMARK_BAKED_CONTENT_DIR) / "configs" / "LocalizationConfigs.json")));
    table->RegisterTo(configs);
    Testing::FakeGameSettingsModel settings;
    Quellmark::LocalizationService localization(Quellmark::LocalizationCatalogOf(configs), settings);

    std::vector<std::pair<std::string, const Engine::JsonValue*>> texts;
    std::vector<Engine::JsonValue> files;
    for (const auto& file : TextsFiles())
        files.push_back(Engine::JsonValue::Parse(ReadFile(file)));
    for (const auto& file : files)
        for (const auto& [key, byLanguage] : file.AsObject())
            texts.emplace_back(key, &byLanguage);
    ASSERT_FALSE(texts.empty());

    for (auto [language, member] :
         {std::pair{Quellmark::Language::Ja, "ja"}, {Quellmark::Language::De, "de"}, {Quellmark::Language::Ko, "ko"}})
    {
        localization.SetLanguage(language);
        for (const auto& [key, byLanguage] : texts)
            EXPECT_EQ(localization.Get(key), byLanguage->AsObject().Find(member)->AsString())
                << key << " in " << member;
    }
    EXPECT_EQ(localization.Get("no.such.key"), "[MISSING:no.such.key]");
}

} // namespace
