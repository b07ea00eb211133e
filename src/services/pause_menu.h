// The pause menu: a spinning picture of the frozen game with Continue and Quit.
#pragma once

// Returns kPauseContinue for "Continue", kPauseQuit for "Quit" (services/frame_service.h).
int PauseMenu();
