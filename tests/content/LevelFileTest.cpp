/*
 * Checks how level files are read, refused and written, with JSON built in memory by small
 * helpers. Level makes one level and File wraps levels into a whole text; FaultOf parses that text
 * and turns the outcome into a string, so the table of faults can compare complete messages. The
 * other tests take the parsed data instead: where each list lands, that different spellings of the
 * same levels read alike, and that a written pack parses back to equal data.
 */
#include "content/LevelFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A level in the file's form; lists are JSON array bodies.
std::string Level(const std::string& answers, const std::string& bonus = "",
                  const std::string& extra = "") {
    // The parameters run answers, bonus, extra, while the text has extra before bonus; a call that
    // needs an extra list must therefore pass the bonus first, if only as an empty string.
    return "{\"answers\": [" + answers + "], \"extra\": [" + extra + "], \"bonus\": [" + bonus +
           "]}";
}

std::string File(const std::string& levels) {
    return "{\"levels\": [" + levels + "]}";
}

// Only LevelFile::Error counts as a refusal. Another exception type passes through and fails the
// test, and a text that parses gives a marker that no expected message equals.
std::string FaultOf(const std::string& text) {
    try {
        LevelFile::Parse(text, "levels.json");
    } catch (const LevelFile::Error& e) {
        return e.what();
    }
    return "(accepted)";
}

const std::string kGood = Level("\"CAT\", \"ACT\"", "\"TAC\"");

// W1 .. W29, then W2 again: a list long enough to be checked another way.
std::string LongListRepeatingW2() {
    // 29 different words and then W2 make 30 entries, so the repeat is entry 30 and its first use
    // entry 2, the two numbers the message must name.
    std::string answers;
    for (int n = 1; n <= 29; ++n) {
        answers += "\"W" + std::to_string(n) + "\", ";
    }
    return answers + "\"W2\"";
}

TEST(LevelFile, RefusesEachFaultWithFileLevelAndReason) {
    // Each text should hold just one fault, since the whole message is compared. Levels, words,
    // lines, columns and bytes count from 1, unlike the offsets of CheckLetters, which count from
    // 0. In the first row the second line has two spaces, the brace, the key and the list up to
    // the comma in columns 1 to 21, so the stray bracket is column 22.
    const struct {
        const char* fault;
        std::string text;
        std::string message;
    } cases[] = {
        {"syntax error", "{\"levels\": [\n  {\"answers\": [\"CAT\",]}\n]}",
         "levels.json: line 2, column 22: syntax error while parsing value - unexpected ']'; "
         "expected '[', '{', or a literal"},
        // Columns count characters, not bytes: the two letters before the fault are two bytes each.
        {"syntax error after non-ASCII", "{\"levels\": [{\"answers\": [\"\xC3\x89\xC3\x89\" }",
         "levels.json: line 1, column 31: syntax error while parsing array - unexpected '}'; "
         "expected ']'"},
        {"empty file", "",
         "levels.json: line 1, column 1: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {"invalid UTF-8", "{\"levels\": [{\"answers\": [\"C\xC3(T\"]}]}",
         "levels.json: line 1, column 29: syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte; last read: '\"C?('"},
        {"not an object", "[1, 2]",
         "levels.json: the file must be an object holding a \"levels\" list"},
        {"no levels list", "{\"level\": []}", "levels.json: no \"levels\" list"},
        {"levels not a list", "{\"levels\": {}}", "levels.json: no \"levels\" list"},
        {"no levels", File(""), "levels.json: the \"levels\" list is empty"},
        {"level not an object", File(kGood + ", 5"), "levels.json: level 2: not an object"},
        {"missing answers", File(kGood + ", {\"extra\": [], \"bonus\": []}"),
         "levels.json: level 2: no \"answers\" list"},
        {"missing extra", File("{\"answers\": [\"CAT\"], \"bonus\": []}"),
         "levels.json: level 1: no \"extra\" list"},
        {"missing bonus", File(kGood + ", " + kGood + ", {\"answers\": [\"CAT\"], \"extra\": []}"),
         "levels.json: level 3: no \"bonus\" list"},
        {"list not a list", File("{\"answers\": [\"CAT\"], \"extra\": \"CAT\", \"bonus\": []}"),
         "levels.json: level 1: \"extra\" is not a list"},
        {"word not a string", File(Level("\"CAT\", 5")),
         "levels.json: level 1: \"answers\" entry 2 is not a string"},
        {"no answers", File(kGood + ", " + Level("")), "levels.json: level 2: no answer words"},
        {"empty answer", File(Level("\"CAT\", \"\"")),
         "levels.json: level 1: answer word 2 is empty"},
        {"repeated answer", File(Level("\"CAT\", \"ACT\", \"CAT\"")),
         "levels.json: level 1: answer word 3 \"CAT\" repeats answer word 1"},
        {"repeated answer in a long list", File(Level(LongListRepeatingW2())),
         "levels.json: level 1: answer word 30 \"W2\" repeats answer word 2"},
        {"answer beyond U+FFFF (escaped)", File(Level("\"CAT\", \"A\\uD83D\\uDE00\"")),
         "levels.json: level 1: answer word 2 \"A\xF0\x9F\x98\x80\" has a letter beyond U+FFFF "
         "(byte 2); every letter must be one 16-bit character"},
        {"bonus beyond U+FFFF (raw)", File(Level("\"CAT\"", "\"\xF0\x9F\x90\x88\"")),
         "levels.json: level 1: bonus word 1 \"\xF0\x9F\x90\x88\" has a letter beyond U+FFFF "
         "(byte 1); every letter must be one 16-bit character"},
        {"mixed case in a word", File(Level("\"Cat\"")),
         "levels.json: level 1: mixed letter case: answer word 1 \"Cat\" has upper case, answer "
         "word 1 \"Cat\" lower case"},
        {"mixed case across answers", File(Level("\"CAT\", \"act\"")),
         "levels.json: level 1: mixed letter case: answer word 1 \"CAT\" has upper case, answer "
         "word 2 \"act\" lower case"},
        {"mixed case answer and bonus", File(Level("\"CAT\", \"ACT\"", "\"tac\"")),
         "levels.json: level 1: mixed letter case: answer word 1 \"CAT\" has upper case, bonus "
         "word 1 \"tac\" lower case"},
        {"mixed Cyrillic case",
         File(Level("\"\xD0\x9A\xD0\x9E\xD0\xA2\"", "\"\xD1\x82\xD0\xBE\xD0\xBA\"")),
         "levels.json: level 1: mixed letter case: answer word 1 \"\xD0\x9A\xD0\x9E\xD0\xA2\" has "
         "upper case, bonus word 1 \"\xD1\x82\xD0\xBE\xD0\xBA\" lower case"},
        // The wheel carries a letter as often as the one answer word holding it most often,
        // not as often as all answer words together.
        {"bonus needs more copies", File(Level("\"TOO\", \"TOP\"", "\"POO\", \"TOTO\"")),
         "levels.json: level 1: bonus word 2 \"TOTO\" needs 2 copies of \"T\" but the wheel "
         "carries 1"},
        {"bonus letter not on the wheel", File(kGood + ", " + Level("\"CAT\", \"ACT\"", "\"CAB\"")),
         "levels.json: level 2: bonus word 1 \"CAB\" needs the letter \"B\", which is not on the "
         "wheel"},
        {"bonus with a comma", File(Level("\"CAT\"", "\"CA,T\"")),
         "levels.json: level 1: bonus word 1 \"CA,T\" has a comma, which the saved progress uses "
         "between words"},
    };
    // In the row on copies, TOO and TOP give a wheel of one T, two O and one P. POO fits it, but
    // TOTO needs two T and is refused, although the two answers together do hold two.
    for (const auto& c : cases) {
        EXPECT_EQ(FaultOf(c.text), c.message) << c.fault;
    }
}

TEST(LevelFile, MapsTheListsAndKeepsTheirOrder) {
    // X is on no answer, yet the extra list may hold it: the wheel limits the bonus words, not the
    // extra ones. The second level shows that the keys may come in another order, that an unknown
    // key is passed over and that a level all in lower case is accepted.
    const std::string text =
        File(Level("\"TOP\", \"POT\", \"OPT\"", "\"PO\", \"TO\"", "\"X\"") + ",\n" +
             "{\"bonus\": [], \"answers\": [\"\xC3\xA9t\xC3\xA9\"], \"extra\": [], \"note\": 1}");
    const LevelDataBase levels = LevelFile::Parse(text, "levels.json");
    // The lines below index both levels, so a wrong count has to stop the test here.
    ASSERT_EQ(levels.data.size(), 2u);
    EXPECT_EQ(levels.data[0].stringData, (std::vector<std::string>{"TOP", "POT", "OPT"}));
    EXPECT_EQ(levels.data[0].otherstringData, (std::vector<std::string>{"X"}));
    EXPECT_EQ(levels.data[0].stringBonus, (std::vector<std::string>{"PO", "TO"}));
    EXPECT_EQ(levels.data[1].stringData, (std::vector<std::string>{"\xC3\xA9t\xC3\xA9"}));
    EXPECT_TRUE(levels.data[1].stringBonus.empty());
}

// The plain shape the pack is written in and the shapes only the full reader takes read alike.
TEST(LevelFile, EveryShapeOfTheSameLevelsReadsTheSame) {
    const std::vector<std::string> answers{"TOP", "POT"};
    const std::vector<std::string> bonus{"OPT"};
    // In order: no spaces at all, odd spacing with the keys reordered, letters written as escapes
    // (004F is O, 0050 is P, 0054 is T), a repeated key whose last value wins, and an unknown key
    // beside the levels list.
    const std::string cases[] = {
        "{\"levels\":[{\"answers\":[\"TOP\",\"POT\"],\"extra\":[],\"bonus\":[\"OPT\"]}]}",
        " {\n\t\"levels\" : [ {\"bonus\" : [ \"OPT\" ] ,\r\n \"extra\":[ ], \"answers\":[\"TOP\", "
        "\"POT\"]} ] }\n",
        File(Level("\"T\\u004FP\", \"\\u0050OT\"", "\"OP\\u0054\"")),
        File("{\"answers\": [\"CAT\"], \"answers\": [\"TOP\", \"POT\"], \"extra\": [], "
             "\"bonus\": [\"OPT\"]}"),
        "{\"version\": 2, \"levels\": [" + Level("\"TOP\", \"POT\"", "\"OPT\"") + "]}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const LevelDataBase levels = LevelFile::Parse(text, "levels.json");
        ASSERT_EQ(levels.data.size(), 1u);
        EXPECT_EQ(levels.data[0].stringData, answers);
        EXPECT_TRUE(levels.data[0].otherstringData.empty());
        EXPECT_EQ(levels.data[0].stringBonus, bonus);
    }
    // Trailing bytes and an unpaired surrogate in a raw letter are the full reader's to name.
    EXPECT_NE(FaultOf(File(kGood) + " x"), "(accepted)");
    // The bad bytes stand in the extra list, so invalid UTF-8 is refused there too and not just in
    // the answers and bonus words.
    EXPECT_NE(FaultOf(File(Level("\"CAT\"", "", "\"\xED\xA0\x80\""))), "(accepted)");
    EXPECT_NE(FaultOf(File(Level("\"CAT\"", "", "\"\xC0\xAF\""))), "(accepted)");
}

TEST(LevelFile, WrittenPackReadsBackTheSame) {
    LevelDataBase levels;
    // The data must itself pass Parse: TAC fits the wheel of ACT and CAT. The middle list is the
    // extra one, whose quotes and backslash come back whole only if ToJson escapes them. The
    // second level covers empty lists and letters of two bytes.
    levels.data.push_back({{"ACT", "CAT"}, {"any \"thing\"", "\\"}, {"TAC"}});
    levels.data.push_back({{"\xD0\x9A\xD0\x9E\xD0\xA2", "\xD0\xA2\xD0\x9E\xD0\x9A"}, {}, {}});
    EXPECT_EQ(LevelFile::Parse(LevelFile::ToJson(levels), "out").data, levels.data);
}

TEST(LevelFile, AMissingFileNamesItself) {
    const std::string path = "/nonexistent/levels.json";
    try {
        LevelFile::Load(path);
        // FAIL leaves the test at once, so a Load that returns normally cannot pass unnoticed.
        FAIL() << "loaded a missing file";
    } catch (const LevelFile::Error& e) {
        EXPECT_EQ(std::string(e.what()), path + ": cannot read: No such file or directory");
    }
}

} // namespace
