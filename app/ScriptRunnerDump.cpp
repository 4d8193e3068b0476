/*
 * Gathers the game's present state into one JSON object and writes it as a single line of output.
 * Board, panels, map, settings store, sounds, analytics, player records and pressable controls are
 * read in turn, each under its own key, and DumpTexts adds the text checks last. No game frame is
 * run here, so the values describe the moment between two frames. What carries over from one dump
 * to the next in the runner itself is the count of web requests already reported and the text
 * measure that DumpTexts keeps.
 */
#include "app/ControlRects.h"
#include "app/Game.h"
#include "app/KeyboardFocus.h"
#include "app/MapLayout.h"
#include "app/ScriptRunner.h"
#include "app/UiLayout.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/InputModule.h"
#include "content/Letters.h"
#include "levelmap/ChapterController.h"
#include "platform/HeadlessAnalytics.h"
#include "platform/HeadlessWebRequests.h"
#include "platform/Node.h"
#include "progress/DailyProgress.h"
#include "progress/DatabaseManager.h"
#include "progress/PlayerRecord.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

void ScriptRunner::Dump() {
    Runtime& rt = game.runtime();
    const BoardController& board = game.board();
    nlohmann::json dump;

    // The panel on screen (the one requested until the first is shown) and the open popups.
    const UI& ui = game.ui().ui;
    const auto shown = std::find(ui.Scenes.begin(), ui.Scenes.end(), ui.currentScenes);
    // The panel is reported as its place in `Scenes`, which UiLayout fills with the map first and
    // the board second: 0 is the map, 1 the board. A current scene not found in the list falls
    // back to the requested id.
    dump["panel"] =
        shown != ui.Scenes.end() ? static_cast<int>(shown - ui.Scenes.begin()) : ui.scenceloadedId;
    nlohmann::json popups = nlohmann::json::array();
    // Popups are listed in stack order, by index rather than by name.
    for (const Popup* popup : ui.PopupsStack) {
        popups.push_back(ui.IndexOf(popup));
    }
    dump["popups"] = popups;
    dump["level"] = board.LevelToLoad;
    dump["coins"] = game.progress().GetPlayerCoins();
    // The label can still hold its words at zero alpha, so the colour decides whether a tip counts
    // as shown.
    dump["tip"] = board.texttips->color.a > 0 ? board.texttips->text->text : std::string();
    std::u16string preview;
    for (const CharObject* tile : board.ColetectedCharObjects) {
        preview.push_back(tile->data);
    }
    dump["preview"] = FromLetters(preview);
    nlohmann::json slots = nlohmann::json::array();
    // `word` is the whole answer and `shown` what the player sees of it: CAT with only its middle
    // cell hidden gives "C_T". The position is the slot node's own, relative to its parent, unlike
    // the wheel's world positions below.
    for (const BlockWord* slot : board.blockWords) {
        std::u16string shown;
        for (const CharObject* cell : slot->charObjects) {
            shown.push_back(cell->IsHidden() ? u'_' : cell->data);
        }
        slots.push_back({{"word", slot->content},
                         {"found", slot->isMatch},
                         {"shown", FromLetters(shown)},
                         {"x", slot->node->position.x},
                         {"y", slot->node->position.y}});
    }
    dump["slots"] = slots;
    // A list of pairs that each begin with a string becomes a JSON object, while the two bare
    // numbers of `areaSize` become an array.
    dump["grid"] = {{"areaSize", {board.areaSize.x, board.areaSize.y}},
                    {"columnSpace", board._columnSpace},
                    {"lineSpaceMin", board.LineSpaceRange.x},
                    {"cellSize", board.cellSize},
                    {"lineSpace", board.lineSpace},
                    {"columns", board.BoardSize.x},
                    {"rows", board.BoardSize.y}};
    nlohmann::json wheel = nlohmann::json::array();
    for (const CharObject* tile : board.selectableChars) {
        const Vec2 at = tile->node->WorldPosition();
        wheel.push_back(
            {{"letter", FromLetters(std::u16string(1, tile->data))}, {"x", at.x}, {"y", at.y}});
    }
    dump["wheel"] = wheel;
    dump["bonus"] = board.stringbonusColected;
    dump["combo"] = board.combo;
    // Compares addresses: true only while the input module's receiver is this very board.
    dump["receiver"] = game.input().inputreceived == &board;

    nlohmann::json store = nlohmann::json::object();
    for (const auto& entry : rt.store->Entries()) {
        // The visit hands over the value in its stored type, so a number stays a number in the
        // JSON and does not turn into text.
        std::visit([&](const auto& value) { store[entry.key] = value; }, entry.value);
    }
    dump["store"] = store;

    // The map's window: the rows shown, top first.
    nlohmann::json chapters = nlohmann::json::array();
    for (const ChapterItem* row : game.map().chapters->ChapterList) {
        if (row->rectTransform->active) {
            chapters.push_back(
                {{"chapter", row->levelid}, {"state", row->State}, {"open", row->isShow}});
        }
    }
    dump["chapters"] = chapters;

    nlohmann::json sounds = nlohmann::json::array();
    // A record is listed only if its player maps to a known effect and it was audible. An effect
    // played twice appears twice.
    for (const auto& record : rt.mixer.TakePlayed()) {
        const auto effect = game.sounds().EffectOf(record.player);
        if (effect && record.audible) {
            sounds.push_back(*effect);
        }
    }
    dump["sounds"] = sounds;

    nlohmann::json events = nlohmann::json::array();
    // Without a recorder the loop is skipped and `events` is still written as an empty array, so a
    // reader can count on the key. `requests` below behaves the same way.
    if (HeadlessAnalytics* record = game.analyticsRecord()) {
        for (const auto& event : record->TakeEvents()) {
            events.push_back(
                {{"event", event.name}, {"params", {{event.parameterName, event.parameterValue}}}});
        }
    }
    dump["events"] = events;

    // The translation popup's labels; `text` is "" while no translation line is shown.
    const UiLayout::TranslateNodes& translate = game.ui().translate;
    dump["translate"] = {{"word", translate.word->text->text},
                         {"definition", translate.definition->text->text},
                         {"text", translate.transWord->text->text}};

    // The URLs asked of the headless web backend since the last dump.
    nlohmann::json requests = nlohmann::json::array();
    if (const HeadlessWebRequests* web = game.headlessWebRequests()) {
        const std::vector<std::string>& urls = web->Urls();
        // Starts at the first URL not yet reported. With 3 reported and 5 in the list, entries 3
        // and 4 are written and the counter becomes 5, so a second dump straight after lists none.
        // This relies on the list only growing.
        for (std::size_t k = reportedRequests; k < urls.size(); ++k) {
            requests.push_back(urls[k]);
        }
        reportedRequests = urls.size();
    }
    dump["requests"] = requests;

    // The keyboard's focus, the full-screen advert up, and the bonus-word jar's count.
    dump["focused"] = game.keyboard().Focused();
    dump["ad"] = game.AdOnScreen();
    dump["jar"] = {{"found", board.JarFound()}, {"total", board.JarTotal()}};
    const PlayerRecord& record = game.record();
    dump["stats"] = {{"levels", record.LevelsWon()},      {"words", record.WordsFound()},
                     {"bonus", record.BonusWordsFound()}, {"hints", record.HintsUsed()},
                     {"streak", record.Streak()},         {"bestStreak", record.BestStreak()},
                     {"days", record.DaysPlayed()}};
    // Today's daily puzzle, as the map's entry would show it now.
    const CalendarDate today = rt.calendar.Today();
    // The date, the done flag and the streak all use the single `today` read above, so they agree
    // even if midnight passes during the dump.
    const DailyProgress daily(*rt.store);
    dump["daily"] = {{"date", today.ToString()},
                     {"done", daily.IsDone(today.DayNumber())},
                     {"streak", daily.CurrentStreak(today.DayNumber())}};

    // Running tweens and pending delayed calls: an idle screen holds few, and a leak grows.
    dump["tweens"] = rt.tweener.ActiveCount();

    // What a finger can press now, and where, in the frame's pixels.
    dump["controls"] = ControlRects::Collect(game);

    // Has to come before the write below, as it adds its keys to the same object.
    DumpTexts(dump);

    // Called without an indent, dump() puts no line breaks in the text and escapes those inside
    // strings, so one line is one whole dump. It throws if a string is not valid UTF-8. The flush
    // lets a program reading through a pipe see the dump at once.
    out << dump.dump() << '\n';
    out.flush();
}
