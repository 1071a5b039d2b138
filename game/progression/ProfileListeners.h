#pragma once
// Points the profile's notifications (level-up, experience shown, locked lists rebuilt, coin
// label written) at whichever status bar and player notices are current when they fire. Called
// where the status bar and the menus are built; safe to call any number of times.
void ConnectProfileToScreens();
