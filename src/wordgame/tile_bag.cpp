/*
 * Holds a game's tiles in global arrays indexed from 1. The bag is a stack whose top is
 * TileBag[TilesLeft], each rack position records its letter, slot, position and glide target, and
 * BoardTile maps each slot back to its rack index. Dealing, playing and swapping move tiles
 * between the bag, the rack and PlayedTiles. LiftTile and PlaceTile keep the slot and rack records
 * matching, and BrokenTileRule checks that bookkeeping.
 */
#include "wordgame/tile_bag.h"

#include "wordgame/daily_generator.h"
#include "wordgame/game_layout.h"

int LetterValue[30], LetterCount[30];
int TileBag[200];
int TilesLeft = 0;
int RackLetter[20], RackSlot[20], RackX[20], RackY[20];
double RackTargetX[20], RackTargetY[20];
int BoardBonus[20], BoardTile[20];
int PlayedTiles[30];

namespace {
// Entry 0 is never used, so the 200-entry array holds at most 199 tiles.
constexpr int kBagCapacity = 199;  // entries 1..199 of TileBag

bool ValidRackIndex(int i) { return i >= 1 && i <= kRackTiles; }
bool ValidSlot(int s) { return s >= 1 && s <= kBoardSlots; }
}  // namespace

void SendTileHome(int i) {
    if (!ValidRackIndex(i)) return;
    RackTargetX[i] = RackHomeX(i);
    RackTargetY[i] = RackHomeY();
}

void AimTile(int i, double x, double y) {
    if (!ValidRackIndex(i)) return;
    RackTargetX[i] = x;
    RackTargetY[i] = y;
}

void PutTileAt(int i, int x, int y) {
    if (!ValidRackIndex(i)) return;
    RackX[i] = x;
    RackY[i] = y;
}

void ExchangeRack() {
    for (int i = 1; i <= kRackTiles; ++i) {
        // Each tile comes off the board first, so no slot is left naming a position whose letter
        // goes back to the bag.
        LiftTile(i);
        if (RackLetter[i] > 0) {
            ReturnTile(RackLetter[i]);
            RackLetter[i] = kNoTile;
        }
    }
    ShuffleTileBag();
    for (int i = 1; i <= kRackTiles; ++i) {
        RackLetter[i] = DrawTile();
        SendTileHome(i);
    }
}

void ReorderRack(const std::vector<int>& places, const std::vector<int>& order) {
    int letter[20], x[20], y[20];
    // Every listed tile is copied out before any place is written, so places {1, 2} with order {2,
    // 1} swap the two without reading a tile already overwritten; a place out of range stops the
    // call before anything changes.
    for (int i : places) {
        if (!ValidRackIndex(i)) return;
        letter[i] = RackLetter[i];
        x[i] = RackX[i];
        y[i] = RackY[i];
    }
    for (size_t k = 0; k < places.size() && k < order.size(); ++k) {
        const int to = places[k], from = order[k];
        if (!ValidRackIndex(from)) continue;
        RackLetter[to] = letter[from];
        RackX[to] = x[from];
        RackY[to] = y[from];
        SendTileHome(to);
    }
}

void RestoreTiles(const std::vector<int>& bag, const std::vector<int>& played, const std::vector<int>& rack) {
    ClearBoard();
    TilesLeft = 0;
    // The last entry given ends on top and is the first DrawTile takes; entries beyond 199 are
    // dropped.
    for (int letter : bag)
        if (TilesLeft < kBagCapacity) TileBag[++TilesLeft] = letter;
    for (int& count : PlayedTiles) count = 0;
    for (int letter : played)
        if (letter >= 1 && letter <= kBlankLetter) ++PlayedTiles[letter];
    for (int i = 1; i <= kRackTiles; ++i) {
        RackLetter[i] = i <= static_cast<int>(rack.size()) ? rack[i - 1] : kNoTile;
        RackSlot[i] = 0;
        SendTileHome(i);
        // The position is set as well as the target, so restored tiles appear at home at once
        // instead of gliding there.
        RackX[i] = RackHomeX(i);
        RackY[i] = RackHomeY();
    }
}

void FillLetterTables() {
    //                      A  B  C  D  E   F  G  H  I  J  K  L  M  N  O  P  Q   R  S  T  U  V  W  X  Y  Z   blank
    static const int value[28] = {0, 1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10, 0};
    static const int count[28] = {0, 9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2, 6, 8, 2, 1, 6, 4, 6, 4, 2, 2, 1, 2, 1, 2};
    for (int letter = 1; letter <= 27; ++letter) {
        LetterValue[letter] = value[letter];
        LetterCount[letter] = count[letter];
    }
}

void SetBonusLayout() {
    static const int layout[14] = {0,           kTripleWord,  kPlainSlot, kTripleLetter, kPlainSlot,
                                   kDoubleLetter, kPlainSlot, kDoubleWord, kPlainSlot,   kDoubleLetter,
                                   kPlainSlot,  kTripleLetter, kPlainSlot, kTripleWord};
    for (int s = 1; s <= kBoardSlots; ++s) BoardBonus[s] = layout[s];
}

void ClearBoard() {
    for (int s = 0; s < 20; ++s) BoardTile[s] = 0;
}

void FillTileBag() {
    // FillLetterTables must have run first, since the counts come from LetterCount.
    int n = 0;
    for (int letter = 1; letter <= 27; ++letter)
        for (int k = 0; k < LetterCount[letter] && n < kBagCapacity; ++k) TileBag[++n] = letter;
    TilesLeft = n;
    // A full bag goes with no used tiles, so clearing PlayedTiles here keeps every letter's total
    // equal to its count.
    for (int& played : PlayedTiles) played = 0;
    ShuffleTileBag();
}

// Every shuffle (the deal's and the swap's) draws from the game's generator, so a
// daily game's bag follows its plays alone.
void ShuffleTileBag() {
    for (int i = 1; i <= TilesLeft; ++i) {
        // Position i swaps with a position from 1 to i taken from GameRand, so the same generator
        // state gives the same bag order.
        int j = GameRand(1, i);
        int t = TileBag[i];
        TileBag[i] = TileBag[j];
        TileBag[j] = t;
    }
}

int DrawTile() {
    if (TilesLeft <= 0) return kNoTile;
    return TileBag[TilesLeft--];
}

void ReturnTile(int letter) {
    // Only real tiles go back, and never past the end of the bag.
    if (letter < 1 || letter > kBlankLetter || TilesLeft >= kBagCapacity) return;
    TileBag[++TilesLeft] = letter;
}

void DealRack() {
    for (int i = 1; i <= kRackTiles; ++i) {
        RackSlot[i] = 0;
        // When the bag is empty, the position gets kNoTile and counts as holding no tile.
        RackLetter[i] = DrawTile();
        SendTileHome(i);
        RackX[i] = RackHomeX(i);
        RackY[i] = RackHomeY();
    }
}

void LiftTile(int i) {
    if (!ValidRackIndex(i) || RackSlot[i] == 0) return;
    // The slot is cleared only when it names this tile, so a slot held by another tile is left
    // alone.
    if (ValidSlot(RackSlot[i]) && BoardTile[RackSlot[i]] == i) BoardTile[RackSlot[i]] = 0;
    RackSlot[i] = 0;
}

bool PlaceTile(int i, int s) {
    if (!ValidRackIndex(i) || !ValidSlot(s) || RackLetter[i] < 1) return false;
    // A taken slot is refused even when this very tile lies there; the tile's slot then stays as
    // it was.
    if (BoardTile[s] != 0) return false;
    // A tile lies on one slot only: moving it frees the slot it came from.
    LiftTile(i);
    BoardTile[s] = i;
    RackSlot[i] = s;
    RackTargetX[i] = SlotX(s);
    RackTargetY[i] = SlotY();
    return true;
}

void RefillUsedTiles() {
    for (int i = 1; i <= kRackTiles; ++i) {
        if (RackSlot[i] == 0) continue;
        RackSlot[i] = 0;
        SendTileHome(i);
        // The used letter is counted as played before the draw, and the position is not moved, so
        // the new tile starts where the old one lay.
        if (RackLetter[i] >= 1 && RackLetter[i] <= kBlankLetter) ++PlayedTiles[RackLetter[i]];
        RackLetter[i] = DrawTile();
    }
    ClearBoard();
}

int RackTileCount() {
    int count = 0;
    for (int i = 1; i <= kRackTiles; ++i)
        if (RackLetter[i] >= 0) ++count;
    return count;
}

std::string BrokenTileRule() {
    // The checks run in order: slot numbers are checked in range before they index BoardTile, and
    // rack letters before they index seen.
    if (TilesLeft < 0 || TilesLeft > 100) return "bag count " + std::to_string(TilesLeft);
    for (int i = 1; i <= kRackTiles; ++i) {
        int letter = RackLetter[i], s = RackSlot[i];
        if (letter != kNoTile && (letter < 1 || letter > kBlankLetter))
            return "rack " + std::to_string(i) + " holds letter " + std::to_string(letter);
        if (s < 0 || s > kBoardSlots) return "rack " + std::to_string(i) + " on slot " + std::to_string(s);
        if (s != 0 && letter == kNoTile) return "empty rack position " + std::to_string(i) + " on the board";
        if (s != 0 && BoardTile[s] != i) return "rack " + std::to_string(i) + " not on its slot";
    }
    for (int s = 1; s <= kBoardSlots; ++s) {
        int i = BoardTile[s];
        if (i < 0 || i > kRackTiles) return "slot " + std::to_string(s) + " holds rack " + std::to_string(i);
        if (i != 0 && RackSlot[i] != s) return "slot " + std::to_string(s) + " and rack " + std::to_string(i) + " disagree";
    }
    int seen[30] = {};
    for (int n = 1; n <= TilesLeft; ++n) {
        if (TileBag[n] < 1 || TileBag[n] > kBlankLetter) return "bag entry " + std::to_string(n) + " is no letter";
        ++seen[TileBag[n]];
    }
    for (int i = 1; i <= kRackTiles; ++i)
        if (RackLetter[i] != kNoTile) ++seen[RackLetter[i]];
    for (int letter = 1; letter <= kBlankLetter; ++letter)
        if (seen[letter] + PlayedTiles[letter] != LetterCount[letter])
            return "letter " + std::to_string(letter) + " counted " + std::to_string(seen[letter] + PlayedTiles[letter]);
    return "";
}
