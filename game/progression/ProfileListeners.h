#pragma once
// Points the profile's notifications (level-up, experience shown, locked lists rebuilt, coin
// label written) at whichever status bar and menu controller are registered when they fire.
// Safe to call any number of times.
void ConnectProfileToScreens();
