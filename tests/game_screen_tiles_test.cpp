// The game screen's tiles under a scripted mouse: the deal, where the board, rack,
// buttons and bursts stand on every surface, dragging and dropping, and presses
// that must land where and when they were made (or not at all, on the settings
// panel).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "frame/settings_panel.h"
#include "game_fixture.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/program_state.h"
#include "shared/settings.h"
#include "shared/surface.h"

namespace gametest {
namespace {

TEST_F(GameScreen, FreshGameShowsNinetyOneTilesLeftAndAFullRack) {
    platform::EnableDrawLog(true);
    Wait(2);
    Check([this] {
        EXPECT_NE(Text("Tiles remaining : 91"), nullptr);
        EXPECT_NE(Text("Score so Far : 0"), nullptr);
        EXPECT_NE(Text("Best Word :  (0)"), nullptr);
        EXPECT_NE(Text("Target : More than 1"), nullptr);
        EXPECT_EQ(Images(GfxImage, 0, 26).size(), 9u);
        EXPECT_EQ(RackTileCount(), 9);
        EXPECT_EQ(BrokenTileRule(), "");
    });
    ClickQuit();
    Scores record = RunGame();
    EXPECT_EQ(record.Quit, 1);
    EXPECT_EQ(record.Score, 0);
    EXPECT_EQ(record.Name, "Tester");
}

struct Surface {
    int w, h;
    int firstSlotX, slotY, firstHomeX, homeY, burstLeft, burstRight;
};

class GameLayout : public GameFixture, public ::testing::WithParamInterface<Surface> {};

TEST_P(GameLayout, BoardRackButtonsAndBurstSitWhereTheyBelong) {
    const Surface& p = GetParam();
    OpenSurface(p.w, p.h);
    platform::EnableDrawLog(true);
    SetGameStartHook([] { RigRack("QI"); });
    Wait(2);
    Check([&] {
        // Images are drawn about their centre, 48 in from the top-left corner.
        auto slots = Images(GfxImage, 28, 32);
        ASSERT_EQ(slots.size(), 13u);
        for (int s = 1; s <= 13; ++s) {
            EXPECT_EQ(slots[s - 1].x - 48, p.firstSlotX + (s - 1) * 96);
            EXPECT_EQ(slots[s - 1].y - 48, p.slotY);
            EXPECT_EQ(slots[s - 1].frame, BoardBonus[s] + 27);
        }
        EXPECT_EQ(slots.back().x + 48, p.firstSlotX + 13 * 96);
        auto tiles = Images(GfxImage, 0, 26);
        ASSERT_EQ(tiles.size(), 9u);
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(tiles[i - 1].x - 48, p.firstHomeX + (i - 1) * 100);
            EXPECT_EQ(tiles[i - 1].y - 48, p.homeY);
        }
        auto backdrop = Images(GfxImage, 35, 47);
        ASSERT_EQ(backdrop.size(), 12u);
        EXPECT_EQ(backdrop[0].x - 48, p.w / 2 - 512);
        EXPECT_EQ(backdrop[0].y - 48, p.h - 200);
        auto swap = Images(SwapImage), quit = Images(CrossImage);
        ASSERT_EQ(swap.size(), 1u);
        ASSERT_EQ(quit.size(), 1u);
        EXPECT_EQ(swap[0].x - 48, p.firstHomeX + 900);
        EXPECT_EQ(quit[0].x - 48, p.firstHomeX - 100);
        EXPECT_EQ(swap[0].alpha, 0.5);
        const platform::DrawRecord* target = Text("Target : More than 1");
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->y, p.h / 2);
    });
    LayWord(2, 2);
    ClickLowerBand();
    Check([&] {
        ASSERT_EQ(Particles.size(), 256u);
        double left = 1e9, right = -1e9;
        for (const Particle& s : Particles) {
            left = std::min(left, s.x);
            right = std::max(right, s.x);
            EXPECT_GE(s.y, static_cast<int>(p.h * 0.3) - 40);
        }
        EXPECT_EQ(left, p.burstLeft);
        EXPECT_EQ(right, p.burstRight);
    });
    ClickQuit();
    RunGame();
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GameLayout,
                         ::testing::Values(Surface{1280, 960, 16, 288, 190, 756, 96, 1167},
                                           Surface{1600, 900, 176, 270, 350, 696, 96, 1482}));

TEST_F(GameScreen, DraggedTilesLandOnFreeSlotsAndOtherwiseGoHome) {
    DragToSlot(1, 5);
    Settle();
    Check([] {
        EXPECT_EQ(BoardTile[5], 1);
        EXPECT_EQ(RackSlot[1], 5);
        EXPECT_EQ(RackX[1], SlotX(5));
        EXPECT_EQ(RackY[1], SlotY());
        EXPECT_EQ(CountEffect(kPickUpSound), 1);
        EXPECT_EQ(CountEffect(kTileOnSlotSound), 1);
    });
    DragToSlot(2, 5);  // taken
    Settle();
    Check([] {
        EXPECT_EQ(BoardTile[5], 1);
        EXPECT_EQ(RackSlot[2], 0);
        EXPECT_EQ(RackX[2], RackHomeX(2));
        EXPECT_EQ(RackY[2], RackHomeY());
        EXPECT_EQ(CountEffect(kTileOnSlotSound), 2);
        EXPECT_EQ(CountEffect(kTileAwaySound), 0);
    });
    DragTo(3, 40, ScreenHeight - 40);  // nowhere near the board
    Settle();
    Check([] {
        EXPECT_EQ(RackSlot[3], 0);
        EXPECT_EQ(RackX[3], RackHomeX(3));
        EXPECT_EQ(CountEffect(kTileAwaySound), 1);
    });
    DragToSlot(1, 7);  // from the board to another slot frees the first
    Settle();
    Check([] {
        EXPECT_EQ(BoardTile[5], 0);
        EXPECT_EQ(BoardTile[7], 1);
        EXPECT_EQ(CountEffect(kPickUpSound), 4);
        EXPECT_EQ(BrokenTileRule(), "");
    });
    ClickQuit();
    RunGame();
}

TEST_F(GameScreen, AReleaseAndANewPressInOneFrameDropTheTileAndLiftItAgain) {
    // A quick second click on a dragged tile: the release and the new press reach
    // the game in one frame. The tile is dropped where it was let go, then lifted
    // again by the new press and carried on.
    PickUp(1);
    PointAt(SlotX(3) + 48, SlotY() + 48);
    Wait(2);
    Do([] {
        platform::ScriptMouseUp(1);
        platform::ScriptMouseDown(1);
    });
    Then([] { return RackSlot[1] == 3; });  // dropped on slot 3 ...
    Then([] { return DraggedTile == 1; });  // ... and lifted again
    PointAt(SlotX(5) + 48, SlotY() + 48);
    Release(1);
    Settle();
    Check([] {
        EXPECT_EQ(RackSlot[1], 5);
        EXPECT_EQ(BoardTile[3], 0);
        EXPECT_EQ(CountEffect(kPickUpSound), 2);  // two pick-ups
        EXPECT_EQ(CountEffect(kTileOnSlotSound), 2);  // two drops on the board
    });
    ClickQuit();
    RunGame();
}

// A quick player moves onto the quit button and clicks within one frame: the
// click still lands where it was made.
TEST_F(GameScreen, AMoveAndAClickWithinOneFrameHitWhereTheyWereMade) {
    Settle();
    Do([] {
        platform::ScriptMouseMove(QuitButtonX() + 48, ButtonY() + 48);
        platform::ScriptMouseDown(1);
        platform::ScriptMouseUp(1);
    });
    EXPECT_EQ(RunGame().Quit, 1);
}

TEST_F(GameScreen, PressesThatBeginOnTheSettingsPanelNeverReachTheGame) {
    SetGameStartHook([] { RigRack("QI"); });
    const int tilesLeft = 91;
    Wait(2);
    Do([] { platform::ScriptKeyTap(platform::kKeyTab); });
    Then([] { return SettingsSlide == 20; });
    // Pressed on the panel and dragged down onto the swap and quit buttons, held
    // there, and held on while the panel closes: neither button acts.
    PointAt(SwapButtonX() + 48, 200);
    Press(1);
    Wait(2);
    PointAt(SwapButtonX() + 48, ButtonY() + 48);
    Wait(4);
    PointAt(QuitButtonX() + 48, ButtonY() + 48);
    Wait(4);
    Do([] { platform::ScriptKeyTap(platform::kKeyTab); });
    Then([] { return SettingsSlide == -300; });
    Wait(3);
    Check([tilesLeft] {
        EXPECT_EQ(ExitCode, 0);
        EXPECT_EQ(TilesLeft, tilesLeft);
        EXPECT_EQ(CountEffect(kPointSound), 0);
    });
    Release(1);
    Wait(2);
    // QI, a valid word, on the board; then the panel again.
    LayWord(2, 1);
    Do([] { platform::ScriptKeyTap(platform::kKeyTab); });
    Then([] { return SettingsSlide == 20; });
    // The master volume slider lies over the upper band, where a press plays the
    // word: dragging it changes the volume only.
    PointAt(ScreenWidth - 280 + 40, 98);
    Press(1);
    Wait(3);
    PointAt(ScreenWidth - 280 + 60, 98);
    Wait(3);
    Release(1);
    Wait(2);
    // The panel's lower edge lies over the board's tiles: a press there lifts none.
    PointAt(SlotX(1) + 48, 305);
    Press(1);
    Wait(4);
    Release(1);
    Wait(2);
    // A press on the panel while it slides shut, held until it is gone.
    PointAt(ScreenWidth / 2, 100);
    Do([] { platform::ScriptKeyTap(platform::kKeyTab); });
    Wait(2);
    Press(1);
    Check([] { EXPECT_GT(SettingsSlide + 300, 100) << "the press began on the panel"; });
    Then([] { return SettingsSlide == -300; });
    Wait(3);
    Release(1);
    Wait(2);
    Check([] {
        EXPECT_EQ(Settings[kMasterVolumeSetting], 62);
        EXPECT_EQ(BoardTile[1], 1);
        EXPECT_EQ(BoardTile[2], 2);
        EXPECT_EQ(CountEffect(kPickUpSound), 2);  // only the two tiles laid from the rack
        EXPECT_EQ(CountEffect(kWordMetSound) + CountEffect(kWordMissedSound), 0);
        EXPECT_EQ(LastResult, -1);
    });
    // With the panel gone, the same press on the band plays the word.
    Click(ScreenWidth / 2, 100);
    Check([] { EXPECT_EQ(CountEffect(kWordMetSound) + CountEffect(kWordMissedSound), 1); });
    ClickQuit();
    RunGame();
}

}  // namespace
}  // namespace gametest
