#include "wordgame/tiles_view.h"

#include <algorithm>
#include <string>

#include "frame/draw_helpers.h"
#include "platform/graphics.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/surface.h"
#include "wordgame/game_layout.h"
#include "wordgame/tile_bag.h"
#include "wordgame/tiles_to_come.h"

namespace {

constexpr int kPerRow = 9;
constexpr int kRows = (kBlankLetter + kPerRow - 1) / kPerRow;
constexpr int kSmallTile = 64;  // tiles drawn at 64 of their 96 pixels
constexpr int kPitch = 88;
constexpr int kMargin = 24;

}  // namespace

void DrawTilesToCome() {
    const std::array<int, kBlankLetter + 1> count = TilesToCome();
    int total = 0;
    for (int letter = 1; letter <= kBlankLetter; ++letter) total += count[letter];
    const std::string heading = "Tiles still to come : " + std::to_string(total);

    SelectFont(kDisplayFamily, 5);
    const int headingHeight = platform::TextHeight(heading);
    SelectFont(kDisplayFamily, 4);
    const int countHeight = platform::TextHeight("0");
    const int rowStep = kSmallTile + 2 + countHeight + 10;
    const int height = kMargin + headingHeight + 12 + kRows * rowStep - 10 + kMargin;
    // A band across the screen, over the board and the target, from under the
    // word's score to above the rack's button labels: nothing shows half covered,
    // and the word being laid and the rack stay in view.
    SelectFont(kDisplayFamily, 6);
    int top = 150 + platform::TextHeight("") + 8;
    SelectFont(kDisplayFamily, 2);
    int bottom = ScreenHeight - 240 - platform::TextHeight("") / 2 - 8;
    if (bottom - top < height) {
        const int grow = (height - (bottom - top) + 1) / 2;
        top = std::max(0, top - grow);
        bottom = std::min(ScreenHeight, bottom + grow);
    }
    const int y = (top + bottom - height) / 2;

    ResetDrawState();
    SetDrawColour(180, 255, 180, 1);
    platform::DrawRect(0, top - 2, ScreenWidth, bottom - top + 4);
    SetDrawColour(20, 20, 70, 1);
    platform::DrawRect(0, top, ScreenWidth, bottom - top);
    SelectFont(kDisplayFamily, 5);
    SetDrawColour(255, 255, 0, 1);
    DrawTextAligned(ScreenWidth / 2, y + kMargin, heading, 1, 0);

    // The view is drawn over the screen: its tiles have a budget of their own.
    ForgetDrawnImages();
    const int tilesLeft = (ScreenWidth - (kPerRow * kPitch - (kPitch - kSmallTile))) / 2;
    const int tilesTop = y + kMargin + headingHeight + 12;
    for (int letter = 1; letter <= kBlankLetter; ++letter) {
        const int tx = tilesLeft + (letter - 1) % kPerRow * kPitch;
        const int ty = tilesTop + (letter - 1) / kPerRow * rowStep;
        const bool left = count[letter] > 0;
        // A letter with none left stays in its place, faded, so the table keeps its shape.
        SetDrawColour(255, 255, 255, left ? 1 : 0.25);
        SetDrawScale(static_cast<double>(kSmallTile) / kTileSize);
        DrawCountedImage(GfxImage, tx, ty, letter - 1, kMainImages);
        SetDrawScale(1);
        SelectFont(kDisplayFamily, 4);
        if (left) SetDrawColour(255, 255, 255, 1);
        else SetDrawColour(140, 140, 170, 1);
        DrawTextAligned(tx + kSmallTile / 2, ty + kSmallTile + 2, std::to_string(count[letter]), 1, 0);
    }
    ResetDrawState();
}
