// Tiles moved by key or pad instead of dragged: the typing place on the board,
// laying a rack tile there, lifting the word's last tile or every tile, sliding
// the word along the board, shuffling the rack, and the swap asked for twice. A
// tile moved here is the same as a dragged one: it lies on its slot through
// PlaceTile and glides there, and the word, its score and every rule read it as
// they read a dragged tile.
#pragma once

// What keys and pad buttons ask of the frame's rules, which act on it at their own
// place in the frame: play the word (as a click on a band does), swap the rack.
struct PlayOrders {
    bool play = false;
    bool swap = false;
};

// The slot where typing starts on an empty board: slot 1 at the start of a game,
// then wherever the word began last. Written only here.
extern int TypingCursor;

constexpr int kSwapConfirmMs = 2000;
extern const char* const kSwapQuestion;  // "Swap for 50 points? Press again"

// A new game: the typing cursor on slot 1, no swap asked for.
void ResetWordMoves();
// The typing cursor follows the first tile of the word, however it was laid.
void FollowTheWord();
// Slots of the word's first and last tile (the leftmost run), 0 on an empty board.
int WordFirstSlot();
int WordLastSlot();
// Where the next tile goes: right after the word, or at the typing cursor on an
// empty board; 0 when the word reaches the last slot.
int TypingPlace();
// True when rack tile i is present and in the rack (not on the board, not in the
// pointer's hand).
bool InRack(int i);
// The leftmost tile in the rack with the letter (1..26, 27 the blank); for a
// letter the rack lacks, its leftmost blank; 0 when there is neither.
int RackTileFor(int letter);
// Lays rack tile i at the typing place with the sound of a drop; false, changing
// nothing, when there is no typing place or the tile is not in the rack.
bool LayAtTypingPlace(int i);
// Lift the word's last tile, or every tile on the board, back to the rack with
// the sound of a tile sent home; false when there is none.
bool LiftLastTile();
bool LiftAllTiles();
// Moves the word one slot left (-1) or right (+1), or the typing cursor on an
// empty board; false at the edge of the board.
bool SlideWord(int step);
// The tiles in the rack change places at random and glide to their new homes;
// false when fewer than two are there.
bool ShuffleRack();
// The swap costs points, so a key or pad button asks for it twice: true on the
// second ask within kSwapConfirmMs of the first, which put the question up as a
// message. Refused (false, the rack shakes) while the swap button is not offered:
// an empty bag, or a valid word on the board.
bool AskToSwap();
// A tile that cannot be laid, or a word that cannot be played: the refusal sound
// and the rack, or the word, shakes.
void RefuseTile();
void RefuseWord();
// Marks the typing place on the board.
void DrawTypingPlace();
