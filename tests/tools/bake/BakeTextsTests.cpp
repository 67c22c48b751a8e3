/*
 * Tests the baking of text files, both through a whole Baker run and through Bake::BakeTextRows
 * alone. The fixture writes JSON files under a temporary content folder, runs the baker into a
 * folder beside it and reads the gathered table back as raw text, so that order and line breaks
 * can be compared too. The last test needs no folder: it passes faulty JSON straight in and checks
 * the error.
 */
#include "bake/BakeTexts.h"
#include "bake/Baker.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class BakeTextsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _root = fs::temp_directory_path() / ("quellmark-texts-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root);
    }

    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& relative, const std::string& text) const
    {
        fs::create_directories((_root / "content" / relative).parent_path());
        std::ofstream(_root / "content" / relative) << text;
    }

    // Each call builds a new Baker, so what a second run knows of the first comes from the disk.
    Bake::BakeReport Run() const { return Bake::Baker(_root / "content", _root / "out").Run(); }

    std::string Table() const
    {
        std::ifstream stream(_root / "out/configs/LocalizationConfigs.json");
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    fs::path _root;
};

constexpr std::string_view Five = R"({"ko": "확인", "en": "OK", "ja": "OK", "zh-TW": "確認", "de": "OK"})";

std::string TextsFile(std::initializer_list<std::string> keys)
{
    std::string text = "{";
    // A size above 1 means that a key already follows the opening brace, so a comma is due. Two
    // keys a and b give {"a": {...}, "b": {...}}.
    for (const auto& key : keys)
        text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + std::string(Five);
    return text + "}";
}

TEST_F(BakeTextsTest, GathersEveryFileIntoTheTableOneRowALine)
{
    // The file written first comes last in the table: files go by name, while keys keep the order
    // within their file, a.two before a.one.
    Write("texts/b.json", TextsFile({"b.one"}));
    Write("texts/a.json", TextsFile({"a.two", "a.one"}));
    Run();

    const std::string table = Table();
    EXPECT_EQ(table, "{\"_configs\":[\n"
                     R"({"Key":"a.two","Ko":"확인","En":"OK","Ja":"OK","ZhTW":"確認","De":"OK","Note":""},)"
                     "\n"
                     R"({"Key":"a.one","Ko":"확인","En":"OK","Ja":"OK","ZhTW":"確認","De":"OK","Note":""},)"
                     "\n"
                     R"({"Key":"b.one","Ko":"확인","En":"OK","Ja":"OK","ZhTW":"確認","De":"OK","Note":""})"
                     "\n]}\n");

    // An unchanged file is not baked again but still gathered; a removed one leaves the table.
    fs::remove(_root / "content/texts/b.json");
    auto report = Run();
    EXPECT_EQ(report.Unchanged, std::vector<std::string>{"texts/a.json"});
    EXPECT_EQ(nlohmann::json::parse(Table())["_configs"].size(), 2u);
}

TEST_F(BakeTextsTest, AKeyInTwoFilesStopsTheBake)
{
    Write("texts/a.json", TextsFile({"common.ok"}));
    Write("texts/b.json", TextsFile({"common.ok"}));
    try
    {
        Run();
        FAIL() << "expected a clash";
    }
    catch (const Engine::DuplicateKeyError& error)
    {
        EXPECT_NE(std::string(error.what()).find("\"common.ok\" is defined in a.rows.json and in b.rows.json"),
                  std::string::npos)
            << error.what();
    }
}

TEST(BakeTextRowsTest, RefusesWhatTheTableWouldMisread)
{
    // The "zh-tw" case breaks two rules at once, a missing zh-TW and an unknown name, and the
    // message must be about the unknown name.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"a": {"ko": "가", "en": "A", "ja": "A", "zh-TW": "A"}})", "has no de text"},
        {R"({"a": {"ko": "가", "en": "A", "ja": "A", "zh-TW": "A", "de": 5}})", "has no de text"},
        {R"({"a": {"ko": "가", "en": "A", "ja": "A", "zh-tw": "A", "de": "A"}})", "\"zh-tw\", which is no language"},
        {R"({"#a": {"ko": "가", "en": "A", "ja": "A", "zh-TW": "A", "de": "A"}})", "read as a comment"},
        {R"({"": {"ko": "가", "en": "A", "ja": "A", "zh-TW": "A", "de": "A"}})", "read as a comment"},
        {R"({"a": "A"})", "not an object of languages"},
        {R"([1])", "an object of keys"},
        {R"({"a": )", "texts/x.json: "},
    };
    for (const auto& [json, message] : cases)
    {
        try
        {
            Bake::BakeTextRows(json, "texts/x.json");
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << json;
        }
        catch (const Engine::FormatError& error)
        {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            // rfind with position 0 can match at the start alone, so this checks that the message
            // begins with the file.
            EXPECT_EQ(std::string(error.what()).rfind("texts/x.json", 0), 0u) << error.what();
        }
    }
}

} // namespace
