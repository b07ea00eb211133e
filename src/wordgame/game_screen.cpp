#include "wordgame/game_screen.h"

#include <algorithm>
#include <string>

#include "frame/draw_helpers.h"
#include "frame/messages.h"
#include "frame/overlay_pointer.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "scores/name_entry.h"
#include "scores/score_records.h"
#include "services/frame_service.h"
#include "services/sound_effects.h"
#include "shared/assets.h"
#include "shared/clock.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/surface.h"
#include "wordgame/game_layout.h"
#include "wordgame/particles.h"
#include "wordgame/rack_tiles.h"
#include "wordgame/refusal_shake.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_rules.h"

namespace {

std::function<void()>& StartHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void StartGame() {
    ResetGameState();
    BeginGameRecord();
    SetBonusLayout();
    ClearBoard();
    platform::SeedRnd(static_cast<int32_t>(ClockMs()));
    FillTileBag();
    DealRack();
    ForgetHeldTile();
    ClearParticles();
    StopShakes();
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

// The word stands centred over the board, on the lines of the score, last word and
// best word at the left. A long word in a large font (small displays) is drawn
// smaller so that it keeps clear of them on both sides. A refused word shakes
// from side to side for a moment.
void DrawWord() {
    SelectFont(2, 4);
    int left = std::max(platform::TextWidth(ScoreLine()), platform::TextWidth(BestWordLine()));
    if (LastResult == kWordMissed || LastResult == kWordEarned) left = std::max(left, platform::TextWidth(LastWordLine()));
    const int room = ScreenWidth - 2 * (20 + left + 24);
    SelectFont(2, 8);
    const int width = platform::TextWidth(AssembledWord);
    const int centre = ScreenWidth / 2 + WordShakeOffset();
    if (width <= room || room <= 0) {
        DrawTextAligned(centre, 20, AssembledWord, 1, 0);
        return;
    }
    const double scale = static_cast<double>(room) / width;
    SetDrawScale(scale);
    platform::DrawText(AssembledWord, centre - width * scale / 2, 20);
    SetDrawScale(1);
}

// The word over the board, its score, the refusal and the playing of a word. Only
// a live frame takes input.
void WordAndPlay(bool live) {
    if (!WordPlayable()) return;
    int w2 = ScreenWidth / 2;
    if (WordValid) SetDrawColour(255, 255, 255, 1);
    else SetDrawColour(255, 0, 0, 1);
    DrawWord();
    SelectFont(2, 6);
    bool inBand = MouseInBand();
    if (live && !WordValid && inBand && EitherButtonDown() && DraggedTile == 0 && MouseLatch == 0) {
        LatchMouse();
        PlaySfx(7, 1, 1, 0);
        ShakeWord();
    }
    if (WordValid && inBand) {
        SetDrawColour(0, 80, 0, 0.3);
        FillBands();
        SetDrawColour(180, 255, 180, 1);
        if (live && EitherButtonDown() && DraggedTile == 0) PlayWord();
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
    SelectFont(2, 4);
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
    DrawTextAligned(20, LeftLineY(140), "Tiles remaining : " + std::to_string(TilesLeft), 0, 0);
    SelectFont(2, 7);
    if (TargetDirection == kMoreThan) {
        SetDrawColour(180, 180, 255, 1);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2, "Target : More than " + std::to_string(TargetScore), 1, 0);
    } else {
        SetDrawColour(255, 180, 180, 1);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2, "Target : Less than " + std::to_string(TargetScore), 1, 0);
    }
    SelectFont(2, 6);
    if (!BonusMessage.empty()) {
        SetDrawColour(255, 255, 255);
        DrawTextAligned(ScreenWidth / 2, ScreenHeight / 2 + 96, BonusMessage, 1, 0);
    }
}

void DrawRackBackdrop() {
    for (int k = 1; k <= 6; ++k) {
        DrawCountedImage(GfxImage, ScreenWidth / 2 - 512 + (k - 1) * kTileSize, ScreenHeight - 200, 34 + k, kMainImages);
        DrawCountedImage(GfxImage, ScreenWidth / 2 + (k - 1) * kTileSize, ScreenHeight - 200, 41 + k, kMainImages);
    }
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
        SelectFont(2, 2);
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
    DrawBoard();
    SetDrawColour(0, 0, 180, 0.3);
    FillBands();
    if (live) CheckWord();
    WordAndPlay(live);
    if (live) CountUp();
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
    int rackTiles = RackTileCount();
    if (TilesLeft > 0 && !WordValid) {
        if (Button(SwapButtonX(), ScreenWidth / 2 + 498, "Uses 50 points", SwapImage) && live) SwapRack();
    }
    if (Button(QuitButtonX(), ScreenWidth / 2 - 502, "Ends the Game", CrossImage) && live) {
        LatchMouse();
        QuitGame();
    }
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

// After "Game Over": the game's record is stored the moment it ends, under the
// name on offer, so closing the program or losing power during the pause or the
// name entry keeps it; then the banner's pause, the name entry, and the record
// renamed to the name confirmed.
void FinishGame() {
    RecordGame();
    // The "Game Over" banner stays up for a moment; a close request cuts it short.
    const int64_t until = ClockMs() + 1500;
    while (ClockMs() < until && !platform::AppTerminate()) platform::Delay(10);
    SetGameState(kTitleScreen);
    EnterName(GameRecord.Score);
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
    if (EndFrame(MouseMode) == kPauseQuit) QuitGame();
}

void SetGameStartHook(std::function<void()> hook) { StartHook() = std::move(hook); }

void PlayGame() {
    StartGame();
    while (ExitCode == kStillPlaying) GameFrame();
    DrawGameOver();
    FinishGame();
}
