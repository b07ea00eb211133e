/*
 * Caches the top-play search. A key made of the sorted rack letters, the target direction and the
 * target score decides whether FindGameBestPlay runs again. Each run is counted and noted as the
 * standing top play.
 */
#include "wordgame/rack_coach.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "wordgame/tile_bag.h"
#include "wordgame/turn_log.h"
#include "wordgame/word_rules.h"

namespace {

// What the standing top play was found for.
struct SearchKey {
    std::array<int, kRackTiles> rack{};
    int direction = 0, target = 0;
    bool operator==(const SearchKey&) const = default;
};

bool known = false;
SearchKey searched;
long long searches = 0;

SearchKey KeyNow() {
    SearchKey key;
    std::copy(RackLetter + 1, RackLetter + 1 + kRackTiles, key.rack.begin());
    // The search reads the letters, not their order: a shuffle asks for none.
    std::sort(key.rack.begin(), key.rack.end());
    key.direction = TargetDirection;
    key.target = TargetScore;
    return key;
}

}  // namespace

void KeepTopPlayCurrent() {
    const SearchKey key = KeyNow();
    // known is false at the start and after ForgetTopPlay, so the first call after either searches
    // even for an equal key.
    if (known && key == searched) return;
    known = true;
    searched = key;
    ++searches;
    const BestPlay best = FindGameBestPlay();
    NoteStandingTopPlay(TopPlay{best.found, ShownWord(best), best.score});
}

void ForgetTopPlay() { known = false; }

bool NoWordMeetsTarget() { return RackTileCount() > 0 && !StandingTopPlay().found; }

long long TopPlaySearches() { return searches; }

std::string ShownWord(const BestPlay& play) {
    std::string shown = play.word;
    for (size_t i = 0; i < shown.size() && i < 32; ++i)
        if (play.blankMask >> i & 1) shown[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(shown[i])));
    return shown;
}
