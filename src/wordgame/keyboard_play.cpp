/*
 * Turns one frame of keyboard input into tile moves and play orders. Typed characters are handled
 * first, each becoming a laid tile or a refusal. Then counted key hits lift, slide and shuffle
 * tiles, and set the play and swap requests handed back to the caller.
 */
#include "wordgame/keyboard_play.h"

#include "platform/input.h"
#include "wordgame/tile_bag.h"

namespace {

// A character typed: a letter lays its tile, "?" a blank; anything else (digits,
// signs, the space) lays nothing.
void Type(int c) {
    int letter = 0;
    if (c >= 'a' && c <= 'z') letter = c - 'a' + 1;
    else if (c >= 'A' && c <= 'Z') letter = c - 'A' + 1;
    else if (c == '?') letter = kBlankLetter;
    else return;
    // An index of 0 means no rack tile fits; that, or a lay that fails, is refused.
    const int i = RackTileFor(letter);
    if (i == 0 || !LayAtTypingPlace(i)) RefuseTile();
}

}  // namespace

PlayOrders TakeKeys() {
    PlayOrders orders;
    FollowTheWord();
    for (int c = platform::GetChar(); c != 0; c = platform::GetChar()) Type(c);
    for (int n = platform::KeyHit(platform::kKeyBackspace); n > 0; --n) LiftLastTile();
    if (platform::KeyHit(platform::kKeyDelete) > 0) LiftAllTiles();
    for (int n = platform::KeyHit(platform::kKeyLeft); n > 0; --n) SlideWord(-1);
    for (int n = platform::KeyHit(platform::kKeyRight); n > 0; --n) SlideWord(1);
    if (platform::KeyHit(platform::kKeySpace) > 0) ShuffleRack();
    if (platform::KeyHit(platform::kKeyReturn) > 0) orders.play = true;
    if (platform::KeyHit(platform::kKeyF3) > 0) orders.swap = AskToSwap();
    return orders;
}
