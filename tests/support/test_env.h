// Shared set-up for headless tests: test mode, a scratch copy of the runtime
// folder, a display on the dummy driver and the game's tables at their start
// values.
#pragma once
#include <string>

#include "support/scratch_dir.h"
#include "support/scripted_player.h"
#include "support/wav_writer.h"

namespace testenv {

// The program as it stands right after start-up's tables are made, before any
// file is read or display opened: test mode on (once per process); input, the
// scripted player, hooks and logs cleared; the virtual clock at 0; the seams
// installed; settings, bindings, budgets, frame state, program state, messages,
// scores, the game state and the music player at their start values. Every
// fixture starts (and, where it changed them, ends) with it.
void FreshProgram();
// A scratch folder (ScratchFolder) holding a copy of the staged Files/ (fonts,
// images, sounds), made the platform's base folder; the current folder becomes
// its game folder.
std::string UseScratchInstall();
// Makes an install made by UseScratchInstall the platform's base folder again and
// its game folder current (after a FreshProgram within a test).
void EnterScratchInstall(const std::string& root);
// Starts Debug.txt afresh in the scratch install's Files/ and comes back to its
// game folder, as start-up leaves them.
void OpenScratchDebugLog(const std::string& root);
// The whole content of a file (empty when it is missing).
std::string ReadFile(const std::string& path);
// Opens a dummy display of the given size with the virtual surface set as the
// display setup would, without the engine test.
void OpenTestDisplay(int width, int height);
// The real word bank, unpacked once per process, and the letter tables.
void LoadWordBankOnce();
// Runs fn, expecting the process to end; returns the exit status (-1 if it did not end).
template <typename Fn>
int RunUntilExit(Fn fn);

}  // namespace testenv

#include "platform/system.h"

template <typename Fn>
int testenv::RunUntilExit(Fn fn) {
    try {
        fn();
    } catch (const platform::ProcessEnded& end) {
        return end.status;
    }
    return -1;
}
