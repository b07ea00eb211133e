/*
 * Defines the settings table; every entry starts at zero.
 */
#include "shared/settings.h"

int Settings[100];
