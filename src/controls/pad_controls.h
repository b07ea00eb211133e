// A game pad stands in for the framework's pad layout of controls, for the screens
// that steer with the bound controls (the pause menu): its d-pad and left stick
// are up (control 0), left (3), right (5) and down (8), its A is button 1 (10).
// The binding table is left as the player set it.
#pragma once

// True while any pad holds what stands for the control.
bool PadHoldsControl(int control);
