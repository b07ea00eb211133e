// Start-up: the program's identity, tables, debug log, setup file, word bank and
// display, then the title screen.
#pragma once

// The program's entry. Does not return: the program ends in the closing screen.
[[noreturn]] void StartUp();
