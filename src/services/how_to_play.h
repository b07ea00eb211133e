// "How to play": a card for newcomers that F1 (or a game pad's Back) brings up on
// any screen that ends its frames through the frame service. It is modal: the screen under it stands still
// (shown as it was) until F1, Escape or a click closes the card, and the press that
// closes it is let go before the screen runs again, so it never reaches the screen.
#pragma once

constexpr int kHowToPlayKey = 112;  // F1 (Windows virtual-key code)

// Called once at the start of every EndFrame: on F1, shows the card until it is
// closed. Does nothing while the card is already showing.
void HowToPlayOnF1();
// True while the card is showing.
bool HowToPlayOpen();
// Ends the card at the next check (tests; a card that is not showing stays shut).
void CloseHowToPlay();
