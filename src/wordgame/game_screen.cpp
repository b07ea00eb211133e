#include "wordgame/game_screen.h"

#include <algorithm>
#include <string>

#include "frame/debug_log.h"
#include "frame/draw_helpers.h"
#include "frame/messages.h"
#include "frame/overlay_pointer.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "scores/daily_records.h"
#include "scores/name_entry.h"
#include "scores/result_copy.h"
#include "scores/score_records.h"
#include "services/frame_service.h"
#include "services/sound_effects.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"
#include "wordgame/daily_game.h"
#include "wordgame/game_layout.h"
#include "wordgame/game_review.h"
#include "wordgame/game_sounds.h"
#include "wordgame/keyboard_play.h"
#include "wordgame/pad_play.h"
#include "wordgame/particles.h"
#include "wordgame/rack_coach.h"
#include "wordgame/rack_tiles.h"
#include "wordgame/refusal_shake.h"
#include "wordgame/tile_bag.h"
#include "wordgame/tiles_view.h"
#include "wordgame/turn_log.h"
#include "wordgame/word_moves.h"
#include "wordgame/word_rules.h"

namespace {

std::function<void()>& StartHook() {
    static std::function<void()> hook;
    return hook;
}

// Time the offered game had been played, put back on the game clock when it resumes.
int64_t offeredPlayedMs = 0;

// What the screen keeps of a game's moments starts afresh for a new or resumed
// game: no tile in hand, no stars, no top play, nothing shaking, the typing place
// and the pad's highlight at their start.
void ResetGameMoments() {
    ForgetHeldTile();
    ClearParticles();
    ForgetTopPlay();
    StopShakes();
    ResetWordMoves();
    ResetPadPlay();
    // Letters typed on the title screen are not laid on the new board.
    platform::FlushKeys();
}

}  // namespace

void StartGame() {
    ResetGameState();
    BeginGameRecord();
    SetBonusLayout();
    ClearBoard();
    platform::SeedRnd(static_cast<int32_t>(ClockMs()));
    PrepareDailyDeal();
    FillTileBag();
    DealRack();
    ResetGameMoments();
    if (StartHook()) StartHook()();
}

namespace {

bool EitherButtonDown() { return ScreenMouseDown(1) || ScreenMouseDown(2); }

void FillBands() {
    platform::DrawRect(0, 0, ScreenWidth, UpperBandHeight());
    platform::DrawRect(0, LowerBandY(), ScreenWidth, LowerBandHeight());
}

void DrawBoard() {
    int under = 0;
    for (int s = 1; s <= kBoardSlots; ++s) {
        DrawCountedImage(GfxImage, SlotX(s), SlotY(), BoardBonus[s] + 27, kMainImages);
        if (MouseIn(SlotX(s), SlotY(), kTileSize, kTileSize)) under = s;
    }
    NoteSlotUnderPointer(under);
    AssembleWord();
}

std::string ScoreLine() { return "Score so Far : " + std::to_string(GameScore); }
std::string LastWordLine() {
    return "Last Word : " + LastWord + " (" + std::to_string(LastWordScore) + ")" +
           (LastResult == kWordEarned ? "  Earned" : "  Failed");
}
std::string BestWordLine() { return "Best Word : " + BestWord + " (" + std::to_string(BestWordScore) + ")"; }
// The top play the last word's rack allowed against its target; empty before the
// first word.
std::string TopPlayLine() {
    if (Turns().empty()) return "";
    const TopPlay& top = Turns().back().top;
    if (!top.found) return "Top play : none met the target";
    return "Top play : " + top.word + " (" + std::to_string(top.score) + ")";
}

// The word stands centred over the board, on the lines of the score, last word and
// best word at the left. A long word in a large font (small displays) is drawn
// smaller so that it keeps clear of them on both sides.
void DrawWord(int x) {
    SelectFont(kDisplayFamily, 4);
    int left = std::max(platform::TextWidth(ScoreLine()), platform::TextWidth(BestWordLine()));
    if (LastResult == kWordMissed || LastResult == kWordEarned) left = std::max(left, platform::TextWidth(LastWordLine()));
    left = std::max(left, platform::TextWidth(TopPlayLine()));
    const int room = ScreenWidth - 2 * (20 + left + 24);
    SelectFont(kDisplayFamily, 8);
    const int width = platform::TextWidth(AssembledWord);
    if (width <= room || room <= 0) {
        DrawTextAligned(x, 20, AssembledWord, 1, 0);
        return;
    }
    const double scale = static_cast<double>(room) / width;
    SetDrawScale(scale);
    platform::DrawText(AssembledWord, x - width * scale / 2, 20);
    SetDrawScale(1);
}

// The word over the board, its score, the refusal and the playing of a word. Only
// a live frame takes input. Enter or the pad's X (play) plays a valid word as a
// click on a band does, and is refused with a shake of the word otherwise.
void WordAndPlay(bool live, bool play) {
    play = play && live && DraggedTile == 0;
    if (!WordPlayable()) {
        // Two runs on the board: nothing can be played until the gap is closed.
        if (play && RunState == kSecondRun) RefuseWord();
        return;
    }
    int w2 = ScreenWidth / 2 + WordShakeOffset();
    if (WordValid) SetDrawColour(255, 255, 255, 1);
    else SetDrawColour(255, 0, 0, 1);
    DrawWord(w2);
    SelectFont(kDisplayFamily, 6);
    bool inBand = MouseInBand();
    bool played = false;
    if (live && !WordValid && inBand && EitherButtonDown() && DraggedTile == 0 && MouseLatch == 0) {
        LatchMouse();
        PlaySfx(kRefusalSound, 1, 1, 0);
        ShakeWord();
    }
    if (WordValid && inBand) {
        SetDrawColour(0, 80, 0, 0.3);
        FillBands();
        SetDrawColour(180, 255, 180, 1);
        if (live && EitherButtonDown() && DraggedTile == 0) {
            PlayWord();
            played = true;
        }
    }
    if (play && !played) {
        if (WordValid) PlayWord();
        else RefuseWord();
    }
    if (WordMultiplier > 1)
        DrawTextAligned(w2, 110, std::to_string(LetterSum) + " x " + std::to_string(WordMultiplier), 1, 0);
    DrawTextAligned(w2, 150, "Score : " + std::to_string(LetterSum * WordMultiplier), 1, 0);
}

// The texts at the left stand 30 apart for their 32-pixel font; the larger font
// of small displays spreads them by the same ratio, so they keep clear.
int LeftLineY(int y) {
    const int font = platform::TextHeight("");
    return font > 32 ? 20 + (y - 20) * font / 32 : y;
}

void DrawTexts() {
    SelectFont(kDisplayFamily, 4);
    ResetDrawState();
    SetDrawColour(180, 255, 180);
    DrawTextAligned(20, LeftLineY(20), ScoreLine(), 0, 0);
    if (LastResult == kWordEarned) {
        SetDrawColour(180, 255, 180);
        DrawTextAligned(20, LeftLineY(50), LastWordLine(), 0, 0);
    } else if (LastResult == kWordMissed) {
        SetDrawColour(255, 180, 180);
        DrawTextAligned(20, LeftLineY(50), LastWordLine(), 0, 0);
    }
    SetDrawColour(180, 255, 180);
    DrawTextAligned(20, LeftLineY(80), BestWordLine(), 0, 0);
    // The free line between "Best Word" and "Tiles remaining".
    const std::string topPlay = TopPlayLine();
    if (!topPlay.empty()) {
        SetDrawColour(255, 230, 150);
        DrawTextAligned(20, LeftLineY(110), topPlay, 0, 0);
        SetDrawColour(180, 255, 180);
    }
    DrawTextAligned(20, LeftLineY(140), "Tiles remaining : " + std::to_string(TilesLeft), 0, 0);
    SelectFont(kDisplayFamily, 7);
    if (TargetDirection == kMoreThan) {
        SetDrawColour(180, 180, 255, 1);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2, "Target : More than " + std::to_string(TargetScore), 1, 0);
    } else {
        SetDrawColour(255, 180, 180, 1);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2, "Target : Less than " + std::to_string(TargetScore), 1, 0);
    }
    // Under the target, while no word the rack can lay meets it: a swap, or
    // spending tiles on a failed word, is all that is left.
    if (NoWordMeetsTarget()) {
        const int below = ScreenHeight / 2 + platform::TextHeight("");
        SelectFont(kDisplayFamily, 4);
        SetDrawColour(255, 210, 120, 1);
        DrawTextAligned(ScreenWidth / 2, below, "No word can meet this target", 1, 0);
    }
    SelectFont(kDisplayFamily, 6);
    if (!BonusMessage.empty()) {
        SetDrawColour(255, 255, 255);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2 + 96, BonusMessage, 1, 0);
    }
}

void DrawRackBackdrop() {
    const int shake = RackShakeOffset();
    for (int k = 1; k <= 6; ++k) {
        DrawCountedImage(GfxImage, ScreenWidth / 2 - 512 + (k - 1) * kTileSize + shake, ScreenHeight - 200, 34 + k,
                         kMainImages);
        DrawCountedImage(GfxImage, ScreenWidth / 2 + (k - 1) * kTileSize + shake, ScreenHeight - 200, 41 + k,
                         kMainImages);
    }
}

// Keys and pad buttons move tiles before the board is walked, so the word of the
// frame is the word they leave.
PlayOrders TakePlayerOrders() {
    PlayOrders keys = TakeKeys();
    PlayOrders pad = TakePad();
    return {keys.play || pad.play, keys.swap || pad.swap};
}

// Where the keyboard or the pad was used last, the board shows where the next
// tile goes; after the pad, the rack shows the tile A lays.
bool TypingShown() {
    return platform::LastInputKind() == platform::kKeyboardInput || platform::LastInputKind() == platform::kPadInput;
}

// The letter a blank on the board stands for in the valid word, over the blank
// tile, in blue: the tile's own letters are dark, so the player tells at a glance
// that it is a blank. Drawn at the size of a tile's letter on every display.
void DrawBlankLetter(int i) {
    if (RackLetter[i] != kBlankLetter || RackSlot[i] == 0) return;
    const char letter = BlankStandsFor(RackSlot[i]);
    if (letter == 0) return;
    // The display face is narrow: drawn large and a little flattened, its letters
    // come near the round letters of the tiles (an "O" should not read as "0").
    SelectFont(kDisplayFamily, 8);
    const double unit = FontScale > 0 ? 1.0 / FontScale : 1.0;
    const double sx = unit, sy = 0.8 * unit;
    SetDrawScale(sx, sy);
    SetDrawColour(40, 100, 210, 1);
    const std::string text(1, letter);
    const double w = platform::TextWidth(text) * sx, h = platform::TextHeight(text) * sy;
    platform::DrawText(text, RackX[i] + kTileSize / 2 - w / 2, RackY[i] + kTileSize / 2 - h / 2);
    ResetDrawState();
}

void DrawTile(int i) {
    const int drawn = SpritesDrawn[kMainImages];
    DrawRackTile(i);
    // Only over a tile that was drawn (slow-system mode and the image budget may skip it).
    if (SpritesDrawn[kMainImages] > drawn) DrawBlankLetter(i);
}

// Every tile where it stands, the one in the pointer's hand last, so that it
// passes over the others while dragged instead of vanishing under them.
void DrawTiles() {
    for (int i = 1; i <= kRackTiles; ++i)
        if (i != DraggedTile) DrawTile(i);
    if (DraggedTile >= 1 && DraggedTile <= kRackTiles) DrawTile(DraggedTile);
}

// A rack-place button: dim until the pointer is on it, then lit with its label.
// Returns true when it was pressed with a fresh click of the left button.
bool Button(int x, int labelX, const char* label, int image) {
    bool pressed = false;
    SetDrawColour(255, 255, 255, 0.5);
    if (MouseIn(x, ButtonY(), kTileSize, kTileSize)) {
        SetDrawColour(255, 255, 255, 1);
        SelectFont(kDisplayFamily, 2);
        DrawTextAligned(labelX, ScreenHeight - 240, label, 1, 1);
        pressed = ScreenMouseDown(1) && DraggedTile == 0 && MouseLatch == 0;
    }
    DrawCountedImage(image, x, ButtonY(), 0, kMainImages);
    return pressed;
}

// Draws the game as it stands. A live frame also takes the frame's input and runs
// the rules in their fixed order; a still frame only draws (under "Game Over").
// Returns the number of rack tiles present.
int GameScene(bool live) {
    StartFrame(1);
    ResetDrawState();
    PlayOrders orders;
    if (live) orders = TakePlayerOrders();
    DrawBoard();
    SetDrawColour(0, 0, 180, 0.3);
    FillBands();
    if (live && TypingShown()) DrawTypingPlace();
    if (live) CheckWord();
    // The top play is searched for only when the rack or the target has changed;
    // a play finds it current, and so do the texts after a play.
    if (live) KeepTopPlayCurrent();
    WordAndPlay(live, orders.play);
    if (live) CountUp();
    if (live) KeepTopPlayCurrent();
    DrawTexts();
    ResetDrawState();
    DrawRackBackdrop();
    ResetDrawState();
    if (live) UpdateParticles();
    else DrawParticles();
    ResetDrawState();
    if (live)
        for (int i = 1; i <= kRackTiles; ++i) MoveRackTile(i);
    DrawTiles();
    if (live && platform::LastInputKind() == platform::kPadInput) DrawPadHighlight(RackShakeOffset());
    int rackTiles = RackTileCount();
    if (TilesLeft > 0 && !WordValid) {
        if (Button(SwapButtonX(), ScreenWidth / 2 + 498, "Uses 50 points", SwapImage) && live) SwapRack();
        else if (live && orders.swap && DraggedTile == 0) SwapRack();
    }
    if (Button(QuitButtonX(), ScreenWidth / 2 - 502, "Ends the Game", CrossImage) && live) {
        LatchMouse();
        QuitGame();
    }
    if (live && platform::KeyDown(kTilesToComeKey)) DrawTilesToCome();
    return rackTiles;
}

// The banner goes over the game's final frame, drawn again: after a present the
// back buffer holds nothing reliable, and after Quit in the pause menu it holds
// the menu's picture. Both frames are presented, so their images are drawn even
// where slow-system mode would skip them.
void DrawGameOver() {
    DrawEveryImage everyImage;
    GameScene(false);
    platform::Flip(false);
    GameScene(false);
    int x = ScreenWidth / 2, y = ScreenHeight / 2;
    auto ring = [&](int reach, int r, int g, int b) {
        for (int dx = -reach; dx <= reach; ++dx)
            for (int dy = -reach; dy <= reach; ++dy) {
                ResetDrawState();
                SetDrawColour(r, g, b, 1);
                UseFont(Fonts[kBannerFont]);
                DrawTextAligned(x + dx, y + dy, "Game Over", 1, 1);
            }
    };
    ring(3, 255, 255, 255);
    ring(2, 8, 8, 8);
    ResetDrawState();
    SetDrawColour(255, 255, 0, 1);
    UseFont(Fonts[kBannerFont]);
    DrawTextAligned(x, y, "Game Over", 1, 1);
    platform::Flip(false);
}

}  // namespace

void DrawStillGame() { GameScene(false); }

namespace {

// After "Game Over": the game's record is stored the moment it ends, under the
// name on offer, so closing the program or losing power during the pause, the
// review or the name entry keeps it; then the banner's pause, the review of the
// game, the name entry, and the record renamed to the name confirmed.
void FinishGame() {
    RecordGame();
    // The "Game Over" banner stays up for a moment; a close request cuts it short.
    const int64_t until = ClockMs() + 1500;
    while (ClockMs() < until && !platform::AppTerminate()) platform::Delay(10);
    SetGameState(kTitleScreen);
    ShowGameReview(DrawStillGame);
    // After a daily game the name entry offers its result line to copy.
    OfferResultLine(FinishedDailyResult());
    EnterName(GameRecord.Score);
    OfferResultLine("");
    RenameScoreRecord(GameRecord, PlayerName);
}

}  // namespace

// One frame of the game, in the fixed order of the rules.
void GameFrame() {
    int rackTiles = GameScene(true);
    CheckAllTilesBonus(rackTiles);
    CheckNormalEnd(rackTiles);
    if (!EitherButtonDown()) UnlatchMouse();
    if (platform::KeyHit('1')) AddComment("This is a Test Comment", 1);
    const int paused = EndFrame(MouseMode);
    if (paused == kPauseQuit) QuitGame();
    // The press that answered the pause menu (Space, the pad's A) is spent there.
    else if (paused != 0) platform::FlushKeys();
}

void SetGameStartHook(std::function<void()> hook) { StartHook() = std::move(hook); }

namespace {
void PlayOn() {
    while (ExitCode == kStillPlaying) GameFrame();
    DrawGameOver();
    FinishGame();
}
}  // namespace

void PlayGame() {
    StartGame();
    PlayOn();
}

namespace {
// A checkpoint this copy cannot take (damaged, or written by another version) is
// moved out of the way of the next game's checkpoint, which would replace it:
// whatever it holds stays on disk to be looked at. Only a plain file is moved.
void SetRefusedCheckpointAside(const std::string& problem) {
    const std::string aside = std::string(kCheckpointFileName) + ".refused";
    const bool moved = platform::FileType(kCheckpointFileName) == platform::kPlainFile &&
                       platform::RenameFile(kCheckpointFileName, aside);
    LogLine("\tGame in progress in " + std::string(kCheckpointFileName) + " not offered: " + problem +
            (moved ? "; kept as " + aside : ""));
}
}  // namespace

bool OfferInterruptedGame() {
    if (!ClaimCheckpoint()) {
        // The game there is the one another running copy is playing, or its own.
        LogLine("\tAnother running copy owns " + std::string(kCheckpointFileName) +
                ": its game in progress is not offered and this copy keeps none");
        return false;
    }
    GameCheckpoint game;
    std::string problem;
    const CheckpointFile read = ReadCheckpointFile(kCheckpointFileName, game, problem);
    if (read == CheckpointFile::kNone) return false;
    if (read == CheckpointFile::kRefused || (game.recorded == 0 && !RestoreGameInProgress(game, problem))) {
        SetRefusedCheckpointAside(problem);
        return false;
    }
    if (game.recorded != 0) {
        SettleRecordedGame(game);
        return false;
    }
    // A daily game goes on with its own date, replay mark and generator.
    if (game.mode == kDailyMode)
        ResumeDailyGame(game.best[kDailyDateValue], game.best[kDailyReplayValue], game.dailyState);
    offeredPlayedMs = game.playedMs;
    LogLine("\tInterrupted game offered: " + InterruptedGameText());
    return true;
}

std::string InterruptedGameText() {
    return "Resume your game: " + std::to_string(static_cast<int64_t>(GameScore) + PendingPoints) + " points, " +
           std::to_string(TilesLeft) + " tiles left";
}

void PlayResumedGame() {
    // The clock counts on from the time the game had been played.
    ShiftGameClock(-offeredPlayedMs);
    platform::SeedRnd(static_cast<int32_t>(ClockMs()));
    ResetGameMoments();
    // The click that resumed does not act in the game.
    LatchMouse();
    PlayOn();
}

void DeclineInterruptedGame() {
    KeepGameInProgress();
    // Stored with the mode it was played in; what comes next starts ordinary.
    EndDailyGame();
}
