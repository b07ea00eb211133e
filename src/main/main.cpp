// The program's entry: everything happens in StartUp, which never returns.
// --help and --version answer on standard output and end there, before anything
// opens a display or touches a file; every other argument is ignored.
#include <cstdio>
#include <cstring>

#include "main/start_up.h"

#ifndef WORDLOOM_VERSION
#define WORDLOOM_VERSION "(unreleased)"
#endif

namespace {

// Kept in step with the manual page, wordloom(6).
const char kHelp[] =
    "Usage: wordloom [--help | --version]\n"
    "\n"
    "Wordloom, a word game of letter tiles: build words from a rack of nine tiles\n"
    "on a row of thirteen bonus slots; each word must score more than, or less\n"
    "than, the one before it. Other arguments are ignored and the game starts.\n"
    "\n"
    "Keys on every screen:\n"
    "  F1       how to play\n"
    "  Tab      settings\n"
    "  F11      screenshot\n"
    "  F12      statistics\n"
    "  Escape   pause menu in a game; leave from the title screen\n"
    "  Alt+F4   quit\n"
    "On the title screen:\n"
    "  D        the daily game: today's tiles, the same for every player\n"
    "  H        switch the score list between ordinary and daily games\n"
    "After a daily game, Ctrl+C at the name entry copies its result.\n"
    "\n"
    "Without a mouse: Enter starts a game on the title. In a game, type a letter\n"
    "to lay its tile after the word (? a blank), Backspace and Delete lift tiles,\n"
    "Left and Right slide the word, Enter plays it, Space shuffles the rack, and\n"
    "F3 twice within two seconds swaps the rack. A game pad plays too: the d-pad\n"
    "or stick picks a rack tile, A lays it, B lifts, the shoulders slide, X plays,\n"
    "Y shuffles, Start pauses, Back shows how to play.\n"
    "\n"
    "Files:\n"
    "  A writable Files/ folder beside the program holds everything (portable).\n"
    "  Otherwise the game's data is read from share/wordloom/Files/ of the install\n"
    "  (/usr/share/wordloom/Files/ for the package), and the settings (Setup.ini),\n"
    "  log (Debug.txt), screenshots, scores (250/scores.dat) and the game in\n"
    "  progress (250/game.dat) are written to $XDG_DATA_HOME/wordloom/Files/\n"
    "  (by default ~/.local/share/wordloom/Files/).\n"
    "\n"
    "Exit status: 0 after a normal close, 1 when no display or renderer can be\n"
    "opened. See wordloom(6).\n";

// A failed write (a closed or full standard output) is not an answer given.
int Answer(const char* text) {
    const bool written = std::fputs(text, stdout) >= 0;
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return Answer(kHelp);
        if (std::strcmp(argv[i], "--version") == 0) return Answer("Wordloom " WORDLOOM_VERSION "\n");
    }
    StartUp();
    return 0;
}
