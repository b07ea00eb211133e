/*
 * Builds the window title from the week number, game name and subtitle, and fills the shared
 * credit table with fixed lines from slot 1 on.
 */
#include "main/identity.h"

#include "shared/program_state.h"

void SetIdentity() {
    AppTitleText = "#" + std::to_string(WeekNumber) + " : " + GameName + " " + GameSubtitle;
    static const char* const lines[] = {
        "A Game by Marrowby",
        "velloc.example | marrowby.example",
        "",
        "Game",
        "Made with Torvane",
        "using Marrowby's Framework",
        "",
        "Graphics",
        "Font : SVBasicManual by Pell Ostrander",
        "Font : Blue Highway by Harrow Type",
        "Font : Acknowledge TT by Nils Caraway",
        "All other graphics by Marrowby",
        "",
        "Sound",
        "Title Music by Marrowby",
        "Sound Effects by Marrowby",
    };
    CreditCount = 1;
    // Slot 0 is left untouched and CreditCount ends one past the last line: the 16 lines fill
    // slots 1..16 and leave it at 17.
    for (const char* line : lines) Credits[CreditCount++] = line;
}
