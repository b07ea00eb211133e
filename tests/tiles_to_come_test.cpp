// The tiles still to come: the bag's letters counted, blanks included.
#include "wordgame/tiles_to_come.h"

#include <gtest/gtest.h>

#include "platform/system.h"
#include "support/test_env.h"

namespace {

TEST(TilesToCome, CountsTheBagAloneDownToEmpty) {
    testenv::FreshProgram();
    FillLetterTables();
    platform::SeedRnd(11);
    FillTileBag();
    std::array<int, kBlankLetter + 1> full = TilesToCome();
    for (int letter = 1; letter <= kBlankLetter; ++letter) EXPECT_EQ(full[letter], LetterCount[letter]) << letter;

    // Drawn tiles are on the rack, no longer to come.
    int drawn[kBlankLetter + 1] = {};
    for (int i = 0; i < kRackTiles; ++i) ++drawn[DrawTile()];
    std::array<int, kBlankLetter + 1> left = TilesToCome();
    for (int letter = 1; letter <= kBlankLetter; ++letter)
        EXPECT_EQ(left[letter], LetterCount[letter] - drawn[letter]) << letter;

    while (DrawTile() != kNoTile) {
    }
    for (int count : TilesToCome()) EXPECT_EQ(count, 0);
}

}  // namespace
