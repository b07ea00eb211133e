#include "wordgame/word_moves.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frame/draw_helpers.h"
#include "frame/messages.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "services/sound_effects.h"
#include "shared/clock.h"
#include "wordgame/game_layout.h"
#include "wordgame/game_sounds.h"
#include "wordgame/rack_tiles.h"
#include "wordgame/refusal_shake.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_rules.h"

int TypingCursor = 1;
const char* const kSwapQuestion = "Swap for 50 points? Press again";

namespace {
bool ValidSlot(int s) { return s >= 1 && s <= kBoardSlots; }
// When the swap was first asked for; none while negative.
int64_t swapAskedAt = -1;
}  // namespace

void ResetWordMoves() {
    TypingCursor = 1;
    swapAskedAt = -1;
}

int WordFirstSlot() {
    for (int s = 1; s <= kBoardSlots; ++s)
        if (BoardTile[s] != 0) return s;
    return 0;
}

int WordLastSlot() {
    int s = WordFirstSlot();
    if (s == 0) return 0;
    while (s < kBoardSlots && BoardTile[s + 1] != 0) ++s;
    return s;
}

void FollowTheWord() {
    if (WordFirstSlot() != 0) TypingCursor = WordFirstSlot();
}

int TypingPlace() {
    const int last = WordLastSlot();
    if (last == 0) return ValidSlot(TypingCursor) ? TypingCursor : 1;
    return last < kBoardSlots ? last + 1 : 0;
}

bool InRack(int i) { return i >= 1 && i <= kRackTiles && RackLetter[i] >= 1 && RackSlot[i] == 0 && i != DraggedTile; }

int RackTileFor(int letter) {
    for (int i = 1; i <= kRackTiles; ++i)
        if (InRack(i) && RackLetter[i] == letter) return i;
    if (letter == kBlankLetter) return 0;
    return RackTileFor(kBlankLetter);
}

bool LayAtTypingPlace(int i) {
    const int s = TypingPlace();
    if (s == 0 || !InRack(i) || !PlaceTile(i, s)) return false;
    PlaySfx(kTileOnSlotSound, 1, 1, 0);
    FollowTheWord();
    return true;
}

bool LiftLastTile() {
    const int s = WordLastSlot();
    if (s == 0) return false;
    LiftTile(BoardTile[s]);
    PlaySfx(kTileAwaySound, 1, 1, 0);
    return true;
}

bool LiftAllTiles() {
    FollowTheWord();
    bool lifted = false;
    for (int s = 1; s <= kBoardSlots; ++s)
        if (BoardTile[s] != 0) {
            LiftTile(BoardTile[s]);
            lifted = true;
        }
    if (lifted) PlaySfx(kTileAwaySound, 1, 1, 0);
    return lifted;
}

bool SlideWord(int step) {
    const int first = WordFirstSlot(), last = WordLastSlot();
    if (first == 0) {
        if (!ValidSlot(TypingCursor + step)) return false;
        TypingCursor += step;
        return true;
    }
    if (!ValidSlot(first + step) || !ValidSlot(last + step)) return false;
    // The slot the word moves onto is free: left of a run, or right of it.
    if (BoardTile[step < 0 ? first - 1 : last + 1] != 0) return false;
    std::vector<int> tiles;
    for (int s = first; s <= last; ++s) tiles.push_back(BoardTile[s]);
    for (int i : tiles) LiftTile(i);
    for (size_t k = 0; k < tiles.size(); ++k) PlaceTile(tiles[k], first + step + static_cast<int>(k));
    PlaySfx(kTileOnSlotSound, 1, 1, 0);
    FollowTheWord();
    return true;
}

bool ShuffleRack() {
    std::vector<int> places;
    for (int i = 1; i <= kRackTiles; ++i)
        if (InRack(i)) places.push_back(i);
    const int n = static_cast<int>(places.size());
    if (n < 2) return false;
    std::vector<int> order(places);
    for (int k = n - 1; k > 0; --k) std::swap(order[k], order[platform::Rand(0, k)]);
    // A shuffle that left every letter where it was would look like no shuffle at
    // all: then each tile moves one place on (which changes the row unless all its
    // letters are the same).
    bool changed = false;
    for (int k = 0; k < n; ++k) changed = changed || RackLetter[order[k]] != RackLetter[places[k]];
    if (!changed) {
        order = places;
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    // Each place takes the tile from another; the tile keeps where it stands now
    // and glides from there to its new home.
    ReorderRack(places, order);
    return true;
}

bool AskToSwap() {
    if (TilesLeft <= 0 || WordValid) {
        swapAskedAt = -1;
        RefuseTile();
        return false;
    }
    const int64_t now = ClockMs();
    if (swapAskedAt >= 0 && now - swapAskedAt <= kSwapConfirmMs) {
        swapAskedAt = -1;
        return true;
    }
    swapAskedAt = now;
    AddComment(kSwapQuestion, 1);
    return false;
}

void RefuseTile() {
    PlaySfx(kRefusalSound, 1, 1, 0);
    ShakeRack();
}

void RefuseWord() {
    PlaySfx(kRefusalSound, 1, 1, 0);
    ShakeWord();
}

void DrawTypingPlace() {
    const int s = TypingPlace();
    if (s == 0) return;
    const int x = SlotX(s), y = SlotY();
    // A frame round the slot and a bar under it, blinking as a text cursor does.
    SetDrawColour(255, 255, 0, ClockMs() % 1000 < 600 ? 1.0 : 0.55);
    platform::DrawRect(x + 2, y + 2, kTileSize - 4, 4);
    platform::DrawRect(x + 2, y + kTileSize - 6, kTileSize - 4, 4);
    platform::DrawRect(x + 2, y + 6, 4, kTileSize - 12);
    platform::DrawRect(x + kTileSize - 6, y + 6, 4, kTileSize - 12);
    platform::DrawRect(x + 16, y + kTileSize + 8, kTileSize - 32, 6);
    ResetDrawState();
}
