// game.dat: any bytes as the game in progress, read by ReadCheckpointFile. A file
// that is read comes back the same after a write and a read; made the game in
// progress it keeps every rule of the tiles (or is refused for breaking one), and
// taken from the tables again it is the same game.
#include <algorithm>

#include "fuzz_support.h"
#include "platform/testing.h"
#include "wordgame/game_checkpoint.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_rules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::EnableTestMode();
    FillLetterTables();
    EnterScratchFolder("checkpoint");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile(kCheckpointFileName, data, size);
    GameCheckpoint game;
    std::string problem;
    if (ReadCheckpointFile(kCheckpointFileName, game, problem) != CheckpointFile::kRead) return 0;

    if (!WriteCheckpointFile("again.dat", game, problem)) FuzzFailure("could not be written back: " + problem);
    GameCheckpoint again;
    if (ReadCheckpointFile("again.dat", again, problem) != CheckpointFile::kRead)
        FuzzFailure("written back and refused: " + problem);
    if (CheckpointLines(again) != CheckpointLines(game)) FuzzFailure("changed in a write and a read");

    if (RestoreGameInProgress(game, problem)) {
        if (!BrokenTileRule().empty()) FuzzFailure("restored with a broken tile rule: " + BrokenTileRule());
        // The tables keep the played tiles as counts and know nothing of a record.
        GameCheckpoint expected = game;
        std::sort(expected.played.begin(), expected.played.end(),
                  [](char a, char b) { return CheckpointLetterValue(a) < CheckpointLetterValue(b); });
        expected.recorded = 0;
        expected.recordName.clear();
        expected.recordQuit = 0;
        const GameCheckpoint captured = CaptureGameInProgress();
        expected.playedMs = captured.playedMs;
        expected.mode = captured.mode;
        expected.level = captured.level;
        expected.flags = captured.flags;
        if (CheckpointLines(captured) != CheckpointLines(expected)) FuzzFailure("restored as another game");
    }
    GameRecordPending = 0;
    return 0;
}
