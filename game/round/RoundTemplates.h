#pragma once
// The templates the round spawns from the object pool: "Prefabs/Tile", the floating texts
// "Prefabs/PointsPrefab", "Prefabs/TimePrefab", "Prefabs/FailMessagePrefab", and the end
// panel's list entry "Prefabs/WinWordPrefab".
void RegisterRoundTemplates();
