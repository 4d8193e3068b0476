#pragma once

#include "board/IInput.h"
#include "board/TileLooks.h"
#include "board/WordBoard.h"
#include "content/WordLevel.h"
#include "platform/CalendarDate.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "platform/Vec.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class BlockWord;
class Button;
class CharObject;
class DatabaseManager;
class GoogleAdsManager;
class GrowPopup;
class IAppServices;
class InputModule;
class ParticleEmitter;
class PoolObjects;
class SoundManger;
class UI;
struct BoardServices;
struct Runtime;

// The play field of one level as the player sees it: the answer grid, the letter wheel,
// the preview and link line, tips, praise, sounds and popups, over the rules of the level
// (`rules()`, a WordBoard), which decide; the board feeds them the pointer's letters and
// shows what their events tell. One long-lived object; every level setup resets its state.
// Configured fields are set by the layout of the board panel; the fields of the rules are
// shown here under their own names, as references into them.
class BoardController final : public IInput {
    // Declared first, so the fields below can refer into it.
    WordBoard wordBoard;

public:
    using MatchResult = WordBoard::Verdict;
    using TileLooks = ::TileLooks;

    static BoardController* boardController;

    WordLevel& wordLevel;
    int& minWordLength;
    int& maxWordLength;
    std::vector<std::string>& stringbonusColected;
    Node* drawArea = nullptr;
    Node* selectArea = nullptr;
    Vec2 areaSize{};
    int MaxWordLines = 5;
    float _columnSpace = 0.2f;
    Vec2Int BoardSize{0, 0};
    float maxCellSize = 1;
    float cellSize = 0;
    float columneSize = 0;
    Vec2 LineSpaceRange{};
    float lineSpace = 0.3f;
    int& LevelToLoad;
    std::vector<int> maxCharInColumns;
    float showRaius = 2;
    float showScale = 0.8f;
    std::vector<BlockWord*> blockWords;
    std::vector<CharObject*> selectableChars;
    float WordShowUpDuration = 1;
    int& combo;
    const std::string& KEY_LASTLEVEL;
    static bool isWin;
    ParticleEmitter* whitestar = nullptr;
    int wincount = 0;
    const std::string chartag = "char";
    const std::string hinttag = "hint";
    std::vector<CharObject*> ColetectedCharObjects;
    std::vector<CharObject*> ShowCharObjects;
    Node* showCharparent = nullptr;
    std::array<std::string, 5> showCharparentSprites;
    std::array<std::string, 2>& charbgs; // the pool's, which its cells show
    float showcharScale = 0.5f;
    NodeTemplate LineTemplate;
    std::vector<Node*> Lines;
    float lineStandaScale = 2;
    Node* bonusButton = nullptr;
    int& HintPrice;
    int& hintindex;
    std::vector<CharObject*> listcharhints;
    Node* tips = nullptr;
    Node* texttips = nullptr;
    Node* txtlevel = nullptr;
    Node* txtcoins = nullptr;
    const std::string textSame = "You've found this word already!";
    const std::string textBonusSame = "You've already discovered this bonus word!";
    const std::string wrongLengh = "Please find the words which match the required word length!";
    GrowPopup* growPopup = nullptr;
    TileLooks& tileLooks; // the pool's, which its tiles and cells show
    // Raised just before a letter's add or take-back sound, with the number of letters
    // chosen before that change, so the app can tune the tick to the word as it stood.
    Event<std::size_t> onLetterSound;

    // The tiles and slots come from `pool`, whose tile services the board configures.
    BoardController(const BoardServices& services, PoolObjects& pool);
    ~BoardController() override;
    BoardController(const BoardController&) = delete;
    BoardController& operator=(const BoardController&) = delete;

    // Level data and state.
    void Reset();
    void SetupBoard(const WordLevel& level);

    // Answer grid.
    float ColumnSpace() const;
    // Sets every grid metric from the answer words; returns the sum of the column widths.
    int ComputeGridMetrics();
    void DrawWordPlace(const std::vector<std::string>& words, int maxchar);
    void DrawWordColumn(int v, const std::vector<std::string>& words, int maxchar);
    void DrawWordBlock(int column, const std::string& word, int index, int maxchar);

    // Letter wheel.
    void DrawSelectPlace(const std::vector<std::string>& stringData);
    static int CharCount(char16_t mchar, const std::vector<std::string>& stringdata);
    void CreateSelectableWord(char16_t c, float d, Node* area);
    // Shuffle; `button` is the control that asked, kept non-interactive until it settles.
    void suffer(Button* button);

    // Pointer receiver.
    void OnMouseDown(Vec3 mouseposition) override;
    void OnMouse(Vec3 mouseposition, Vec2 delta, float dttime) override;
    void OnMouseUp(Vec3 mouseposition, MouseState mousestate) override;
    void BackPress() override;

    // Keyboard play. A typed word is dropped by a press on the board, so a drag never adds
    // to it, and typing is refused while a finger is down.
    bool TakesKeys() const;
    // True when a free wheel tile showing `letter` (either case) joined the word.
    bool TypeLetter(char16_t letter);
    void TypeBackspace();
    // Enter: the typed word is judged as a release judges a drag.
    void TypeEnter();
    // Escape: drops a typed word; false when there was none (the key is then the back key).
    bool ClearTyped();
    bool IsTyping() const { return typedWord; }
    static bool SameLetter(char16_t tile, char16_t typed);

    // Selection and link line.
    void WordColection(Vec3 mouseposition);
    Node* ObjectColectDetection(Vec3 mouseposition);
    void UpdateCharColected();
    void CreateShowChars(int idx, char16_t mchar);
    void GCShowCharObject();
    void UpdateLinkLine();
    void DisableLine();

    // Judging, by the rules.
    MatchResult WordMatchCheck(const std::vector<CharObject*>& coletectedCharObjects,
                               std::string& word) const;
    MatchResult dataCheck(const std::string& data) const;
    MatchResult bonusCheck(const std::string& data) const;
    // The reveal of a found answer: its slot's letters, one after the other.
    void WordShowUp(const std::string& word);

    // Coins and the bonus coin word.
    // Marks the cells of the rules' coin slot.
    void AddBonusCoinWord();
    // The finds and hinted letters a level kept from an earlier play of it.
    void ShowKeptProgress();
    // The balance changes through the rules; `showtext` (the counter) counts to the new
    // balance. The rules' own payments count on txtcoins.
    void AddCoins(int value, Node* showtext);

    // The bonus-word jar: its node, the liquid that rises in it from its floor (jar units)
    // up to a full height, and the found/total label.
    Node* jar = nullptr;
    Node* jarFill = nullptr;
    Node* jarCount = nullptr;
    float jarFillFloor = 0;
    float jarFillHeight = 0;
    // The level's bonus words found, and how many it has.
    int JarFound() const;
    int JarTotal() const;
    // The count and the fill; `animated`, the fill rises to it.
    void ShowJar(bool animated);

    // Hints.
    // The hint button: pays HintPrice and reveals one letter, or offers a free hint.
    void Hint();
    // Reveals the next hidden letter, position by position across the slots.
    void hint();

    // Feedback.
    void TipsShow(const std::string& d);
    void TipsOff();
    void EnmitEffect(Vec3 position, float scale, int value);

    // Level completion.
    bool PassLevelChecK() const;
    // The win sequence: the rules pay and write it, their events show it.
    void Win();
    void NextLevel();
    void PlayLevel(int Level);
    // Opens the board on the daily puzzle of `date`, through the same start as a level: the
    // board plays it until a level is chosen, and its win's next leads back to the map.
    void PlayDaily(CalendarDate date, const WordLevel& puzzle);
    // The date of the daily the board plays, or none while it plays a level.
    std::optional<CalendarDate> DailyDate() const;
    // "Daily · Dec 25": the caption of a daily's board.
    static std::string DailyCaption(CalendarDate date);
    // The win popup has finished coming in: the won level's interstitial is offered once
    // the last reveal is over too.
    void WinPopupShown();

    // Video rewards and board commands. The controls placed by code, and their anchored
    // positions without and with a banner advert (only the latter are applied).
    std::vector<Node*> UIObjects;
    std::vector<Vec2> BannerOffPosition;
    std::vector<Vec2> BannerOnPosition;
    IAppServices* appServices = nullptr; // quitting and opening the store page
    void Quit();
    void SettingClick();
    void GetFreeCoins();
    void ShowVideo();
    void Reward();
    void VideoLoadDone();
    void VideoLoadFailed();
    // The back key on the waiting popup: the player stops waiting for the video.
    void CancelVideoWait();
    // How long the waiting popup waits for an answer from the advert network.
    float videoWaitSeconds = 10;
    void Rate();
    bool isRate() const;
    void isRate(bool value);
    void UpdateUIWithBannerOn();
    // Once, when the board first becomes active: places the controls and listens to the
    // advert manager's rewarded-video events.
    void OnFirstActive();

    // Board start: each time the board panel is switched on.
    void OnStart();
    void SetUIsDefault();

    Runtime& runtime() { return rt; }
    WordBoard& rules() { return wordBoard; }
    const WordBoard& rules() const { return wordBoard; }

    // Scratch references of the selection step.
    HitArea* coll = nullptr;
    Node* collObject = nullptr;
    Node* lastCollObject = nullptr;
    CharObject* tmpcharObject = nullptr;
    Node* line = nullptr;

private:
    // What the rules' events show.
    void ListenToRules();
    void ShowFind(const WordBoard::Find& find);
    void ShowBonusWord(const WordBoard::BonusFind& bonus);
    void ShowReveal(const WordBoard::Reveal& reveal);
    void ShowCoins(const WordBoard::CoinChange& change);
    void ShowComplete();
    void ShowWin(const WordBoard::Won& win);

    // The board start's part for a level of the pack: lastlevel's level, kept in range.
    void StartLevel();
    void MarkWheelSelection();
    void ReturnJudgedPreview();

    // Runs `fn` once no popup transition is running, so a close asked for during a move is
    // not dropped by the one-transition rule.
    void WhenPopupsSettle(std::function<void()> fn);
    // The win popup of a won board, once no other popup stands over it.
    void ShowWinPopupWhenFree();
    void EndVideoWait(bool failed);
    // The reveal under way lasts at least `seconds` more.
    void NoteRevealEnd(double seconds);
    // The won level's interstitial attempt, once.
    void OfferInterstitial();

    // The daily the board plays instead of lastlevel's level, from its choice on the map
    // until a level is chosen or its win leads back to the map.
    struct DailyPlay {
        CalendarDate date;
        WordLevel puzzle;
    };
    std::optional<DailyPlay> dailyPlay;
    static constexpr float kDailyCaptionScale = 0.7f;
    float captionSize = 0; // the layout's size of the level caption

    Runtime& rt;
    DatabaseManager& progress;
    SoundManger& sounds;
    UI& ui;
    GoogleAdsManager& ads;
    InputModule& input;
    PoolObjects& pool;
    // The counter of the AddCoins call under way, when it names one.
    std::optional<Node*> coinCounter;
    std::vector<ScopedConnection> videoEvents;
    bool firstActiveDone = false;
    // Preview tiles of the last judged word, kept on screen until its clearing step (or
    // until the next drag shows its own letters), and which release they belong to.
    std::vector<CharObject*> judgedPreview;
    int releases = 0;
    TweenHandle winPopupDue;  // the won board's popup, still to show
    TweenHandle videoWaitEnd; // the end of the wait for a rewarded video
    bool waitingForVideo = false;
    bool typedWord = false;       // the selection came from the keyboard
    double revealEndsAt = 0;      // frame-clock time at which the last reveal is over
    bool interstitialDue = false; // a win's interstitial attempt still to make
    float jarLevel = 0;           // the fill shown, 0 empty to 1 full
    void SetJarLevel(float level);
};
