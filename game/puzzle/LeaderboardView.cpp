/*
 * Polls its way from opening to a filled table. OnEnable restarts the state and asks for the day's
 * puzzle; OnFrame then waits for that puzzle, asks for the board by its number, waits for the
 * answer and hands it to Show. The held task and the read flag mark how far an opening has got, so
 * nothing blocks the frame and reopening the menu starts over.
 */
#include "game/puzzle/LeaderboardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "services/gameservices/GameServicesClient.h"

namespace {

wg::services::GameServicesClient& Client() {
    return wg::services::GameServices::Client();
}

void Fill(LeaderboardView::Row& row, int64_t rank, const std::string& name, int32_t score,
          bool you) {
    if (row.root) row.root->SetActive(true);
    if (row.rank) row.rank->SetText(std::to_string(rank) + ".");
    if (row.name) row.name->SetText(name);
    if (row.score) row.score->SetText(std::to_string(score));
    if (row.highlight) row.highlight->SetActive(you);
}

}  // namespace

std::string LeaderboardView::FooterText(const wg::services::PuzzleLeaderboard& board,
                                        bool signedIn) {
    // The signed-out case is tested first, so a guest gets the sign-in line whatever the board
    // says about a player. One player gives "1 player", zero gives "0 players".
    const std::string players =
        std::to_string(board.players) + (board.players == 1 ? " player" : " players");
    if (!signedIn) return players + " today. Sign in to enter Today's Puzzle!";
    if (!board.you) return players + " today. Play Today's Puzzle to join them!";
    return "You beat " + std::to_string(board.you->standing.beatPercent) + "% of players today";
}

void LeaderboardView::OnEnable() {
    TodaysPuzzle::Refresh();
    asking_.reset();
    read_ = false;
    ShowNotice("Loading...");
}

void LeaderboardView::OnFrame() {
    if (read_) return;
    if (!asking_) {
        // Offline does not end the wait: the state is looked at again next frame, so a puzzle that
        // becomes Ready later still leads to a read.
        if (TodaysPuzzle::State() == TodaysPuzzle::Status::Offline) {
            ShowNotice("The leaderboard needs a connection");
        } else if (TodaysPuzzle::State() == TodaysPuzzle::Status::Ready) {
            if (heading)
                heading->SetText("Today's Puzzle #" +
                                 std::to_string(TodaysPuzzle::Puzzle().number));
            asking_ = Client().ReadPuzzleLeaderboard(TodaysPuzzle::Puzzle().number);
        }
        return;
    }
    if (!asking_->IsDone()) return;
    // Set before Result(), which can throw, so a failed read shows its notice once instead of
    // being tried again every frame.
    read_ = true;  // once per opening
    try {
        Show(asking_->Result());
    } catch (const std::exception& e) {
        wg::Log::Warning(std::string("The leaderboard could not be read: ") + e.what());
        ShowNotice("The leaderboard needs a connection");
    }
}

void LeaderboardView::Show(const wg::services::PuzzleLeaderboard& board) {
    size_t shown = 0;
    bool ownShown = false;
    // Stops at kRows even when more rows are wired, because the row after them is kept for the
    // player's own place.
    for (; shown < board.top.size() && shown < kRows && shown < rows.size(); ++shown) {
        const auto& entry = board.top[shown];
        Fill(rows[shown], entry.rank, entry.displayName, entry.score, entry.you);
        ownShown = ownShown || entry.you;
    }
    // Hides that extra row too, so this has to run before the own place is filled. With 3 entries
    // and 11 rows, rows 0 to 2 are filled and 3 to 10 hidden; row 10 comes back only if the player
    // is on the board but not among those 3.
    for (size_t i = shown; i < rows.size(); ++i) {
        if (rows[i].root) rows[i].root->SetActive(false);
    }
    if (board.you && !ownShown && rows.size() > kRows)
        Fill(rows[kRows], board.you->standing.rank, board.you->displayName, board.you->score, true);
    if (footer) footer->SetText(FooterText(board, Client().IsSignedIn()));
}

void LeaderboardView::ShowNotice(const std::string& text) {
    for (Row& row : rows) {
        if (row.root) row.root->SetActive(false);
    }
    if (footer) footer->SetText(text);
}
