/*
 * Defines the shared font, image and sound handles; every handle starts at 0 (not loaded) and both
 * scales at 1.0.
 */
#include "shared/assets.h"

int Fonts[20];
int FontGrid[100];
double FontScale = 1.0;
double SmallFontScale = 1.0;
int IconsImage = 0, IconsImageSharp = 0;
int LogoImage = 0, SiteLogoImage = 0;
int BadgesImage = 0;
int BadgeSound = 0;
int CommonAssetsLoaded = 0;
int GfxImage = 0, StarImage = 0, SwapImage = 0, CrossImage = 0;
