// The only way the program ends: stores a game in progress, saves settings and
// scores, shows the thank-you page until any input, and exits with status 0.
// When a signal asked the program to end, it ends right after saving.
#pragma once

[[noreturn]] void ClosingScreen();
