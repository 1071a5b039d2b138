// The daily leaderboard's reads on a full day: 100,000 entries of one puzzle (and as many of
// the day before, which the index must keep out of the way), scores with many ties. Measured:
// the board a player asks for (the top 100 with names, the number of players, the player's own
// entry, rank and the entries below it, in one snapshot) and a standing alone, as an entry's
// answer reads it. On SQLite, then on a throwaway PostgreSQL cluster where the machine has one.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "server/ServicesServer.h"
#include "server/auth/TokenCrypto.h"
#include "server/puzzle/PuzzleStore.h"
#include "tests/server/PostgresCluster.h"

namespace {

using wg::server::GameStore;
using wg::server::PuzzleStore;
using wg::server::SqlConnection;
using wg::server::SqlValue;

constexpr int kEntriesPerDay = 100'000;
constexpr int64_t kPuzzle = 15;
constexpr int kRowsPerInsert = 500;

std::string PlayerId(int i) {
    char id[40];
    std::snprintf(id, sizeof id, "%032x", i);
    return id;
}

// Players and two days of entries, in statements of many rows each, and their score counts as
// the entries would have kept them.
void Seed(GameStore& store) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> score(0, 400);  // about 250 players share each score
    store.WriteTransaction([&](SqlConnection& db) {
        for (int first = 0; first < kEntriesPerDay; first += kRowsPerInsert) {
            std::string players =
                "INSERT INTO players (player_id, provider, subject, created_at_ms)"
                " VALUES ";
            std::string entries =
                "INSERT INTO puzzle_entries (puzzle, player_id, submission_id, score,"
                " finished_at_ms, result_json) VALUES ";
            std::vector<SqlValue> playerValues, entryValues;
            for (int i = first; i < first + kRowsPerInsert; ++i) {
                players += i > first ? ", (?, 'bench', ?, 0)" : "(?, 'bench', ?, 0)";
                playerValues.insert(playerValues.end(), {PlayerId(i), PlayerId(i)});
                for (int64_t puzzle : {kPuzzle - 1, kPuzzle}) {
                    entries += entryValues.empty() ? "(?, ?, 's', ?, ?, '{}')"
                                                   : ", (?, ?, 's', ?, ?, '{}')";
                    entryValues.insert(entryValues.end(),
                                       {puzzle, PlayerId(i), int64_t{score(random)}, int64_t{i}});
                }
            }
            db.Execute(players, playerValues);
            db.Execute(entries, entryValues);
        }
        db.Execute(
            "INSERT INTO puzzle_scores (puzzle, score, entries)"
            " SELECT puzzle, score, COUNT(*) FROM puzzle_entries GROUP BY puzzle, score");
    });
}

struct SeededStore {
    std::unique_ptr<GameStore> store;
    std::unique_ptr<PuzzleStore> puzzles;
};

SeededStore Open(const std::string& database) {
    SeededStore seeded{wg::server::OpenStore(database, 4), nullptr};
    seeded.puzzles = std::make_unique<PuzzleStore>(*seeded.store);
    Seed(*seeded.store);
    // A day's entries arrive over hours, and the database's own maintenance (autovacuum) keeps
    // up with them; a bulk seed is brought to that state at once.
    auto db = seeded.store->ReadConnection();
    db->Execute(db->Dialect() == wg::server::SqlDialect::Postgres ? "VACUUM ANALYZE" : "ANALYZE");
    return seeded;
}

void Leaderboard(benchmark::State& state, PuzzleStore& puzzles) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> player(0, kEntriesPerDay - 1);
    for (auto _ : state) {
        auto board = puzzles.ReadLeaderboard(kPuzzle, 100, PlayerId(player(random)));
        benchmark::DoNotOptimize(board);
        if (board.top.size() != 100 || board.players != kEntriesPerDay || !board.ownStanding)
            state.SkipWithError("the board is not what was seeded");
    }
}

void Standing(benchmark::State& state, PuzzleStore& puzzles) {
    std::mt19937 random(13);
    std::uniform_int_distribution<int> score(0, 400);
    for (auto _ : state)
        benchmark::DoNotOptimize(puzzles.StandingOf(kPuzzle, score(random)));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto folder = wg::server::test::MakeTempFolder("bench-puzzle");
    SeededStore sqlite = Open("sqlite:" + (folder / "services.sqlite").string());
    benchmark::RegisterBenchmark("Leaderboard/sqlite", Leaderboard, std::ref(*sqlite.puzzles))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Standing/sqlite", Standing, std::ref(*sqlite.puzzles))
        ->Unit(benchmark::kMillisecond);
    wg::server::test::PostgresCluster cluster;
    SeededStore postgres;
    if (cluster.Available()) {
        postgres = Open(cluster.NewDatabase());
        benchmark::RegisterBenchmark("Leaderboard/postgres", Leaderboard,
                                     std::ref(*postgres.puzzles))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Standing/postgres", Standing, std::ref(*postgres.puzzles))
            ->Unit(benchmark::kMillisecond);
    } else {
        std::fprintf(stderr, "PostgreSQL skipped: %s\n", cluster.WhyNot().c_str());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    postgres = {};
    sqlite = {};
    std::filesystem::remove_all(folder);
}
