/*
 * Defines the identity constants and program-wide state, and derives the game folder from the week
 * number.
 */
#include "shared/program_state.h"

const std::string GameName = "Wordloom";
const std::string GameSubtitle = "";
const int WeekNumber = 250;
std::string AppTitleText;
std::string Credits[100];
int CreditCount = 1;

int GameState = kTitleScreen;
int64_t GameStartTime = 0;
int MouseMode = 1;
int CurrentGameMode = 0, CurrentLevel = 0, CurrentGameFlags = 0;
int BadgeCount = 16;

int SettingsOpen = 0;
int SettingsSlide = -300;

std::string GameFolder() {
    // Zero-pads, then keeps the last three digits: 250 gives "000250", then "250/".
    std::string number = "000" + std::to_string(WeekNumber);
    return number.substr(number.size() - 3) + "/";
}
