#include "wordgame/tiles_to_come.h"

std::array<int, kBlankLetter + 1> TilesToCome() {
    std::array<int, kBlankLetter + 1> count{};
    // The bag's entries 1..TilesLeft; a count out of range reads as far as the bag goes.
    int left = TilesLeft < 0 ? 0 : TilesLeft > 199 ? 199 : TilesLeft;
    for (int n = 1; n <= left; ++n)
        if (TileBag[n] >= 1 && TileBag[n] <= kBlankLetter) ++count[TileBag[n]];
    return count;
}
