#include "wordgame/keyboard_play.h"

#include <cstdint>

#include "frame/messages.h"
#include "platform/input.h"
#include "shared/clock.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_rules.h"

const char* const kSwapQuestion = "Swap for 50 points? Press again";

namespace {

// When the swap was first asked for; none while negative.
int64_t swapAskedAt = -1;

// A character typed: a letter lays its tile, "?" a blank; anything else (digits,
// signs, the space) lays nothing.
void Type(int c) {
    int letter = 0;
    if (c >= 'a' && c <= 'z') letter = c - 'a' + 1;
    else if (c >= 'A' && c <= 'Z') letter = c - 'A' + 1;
    else if (c == '?') letter = kBlankLetter;
    else return;
    const int i = RackTileFor(letter);
    if (i == 0 || !LayAtTypingPlace(i)) RefuseTile();
}

// The swap costs points, so it needs a second press within two seconds; it is
// asked only while the swap button is offered (tiles in the bag, no valid word).
bool SwapConfirmed() {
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

}  // namespace

void ResetKeyboardPlay() { swapAskedAt = -1; }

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
    if (platform::KeyHit(platform::kKeyF3) > 0) orders.swap = SwapConfirmed();
    return orders;
}
