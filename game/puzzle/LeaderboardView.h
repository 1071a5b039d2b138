#pragma once
// The leaderboard menu of Today's Puzzle: asks the server for the day's board each time it
// opens and shows its top rows (the player's own highlighted, and added under them when it is
// further down), the number of players and "you beat N % of players today"; a guest is asked
// to sign in to enter.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Label.h"
#include "services/gameservices/Puzzle.h"

class LeaderboardView : public wg::Component {
public:
    static constexpr const char* kMenuName = "Leaderboard";
    static constexpr size_t kRows = 10;

    struct Row {
        wg::Ref<wg::GameObject> root;
        wg::Ref<wg::ui::Label> rank;
        wg::Ref<wg::ui::Label> name;
        wg::Ref<wg::ui::Label> score;
        wg::Ref<wg::GameObject> highlight;
    };
    wg::Ref<wg::ui::Label> heading;
    wg::Ref<wg::ui::Label> footer;
    std::vector<Row> rows;  // kRows of the top, then one for the player's own place

    // The footer's line for a board, as the player reads it.
    static std::string FooterText(const wg::services::PuzzleLeaderboard& board, bool signedIn);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Show(const wg::services::PuzzleLeaderboard& board);
    void ShowNotice(const std::string& text);

    std::optional<wg::Task<wg::services::PuzzleLeaderboard>> asking_;
    bool read_ = false;
};
