// The SQLite writer: writes that share a commit stay independent, and none returns before its
// transaction is committed.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/storage/GroupCommit.h"
#include "server/storage/SqliteConnection.h"
#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

TEST(GroupCommit, AFailedWriteRollsBackAloneAndTheRestAreCommitted) {
    auto folder = MakeTempFolder("group");
    auto file = folder / "db.sqlite";
    SqliteConnection setup(file);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, writer INTEGER NOT NULL)", {});
    {
        GroupCommit writer(std::make_unique<SqliteConnection>(file));
        std::vector<std::thread> threads;
        std::vector<int> failed(40, 0);
        for (int w = 0; w < 40; ++w) {
            threads.emplace_back([&, w] {
                try {
                    writer.Run([w](SqlConnection& db) {
                        for (int i = 0; i < 5; ++i)
                            db.Execute("INSERT INTO t (id, writer) VALUES (?, ?)",
                                       {int64_t{w * 10 + i}, int64_t{w}});
                        // Every third writer fails after its inserts: they must vanish.
                        if (w % 3 == 0) throw StorageError("refused");
                    });
                } catch (const StorageError&) {
                    failed[w] = 1;
                }
            });
        }
        for (auto& t : threads)
            t.join();
        for (int w = 0; w < 40; ++w)
            EXPECT_EQ(failed[w], w % 3 == 0) << w;
        // Returned means committed: another connection sees it at once.
        auto rows = setup.Execute("SELECT writer, COUNT(*) FROM t GROUP BY writer", {}).rows;
        ASSERT_EQ(rows.size(), 26u);
        for (const auto& row : rows) {
            EXPECT_NE(std::stoi(*row[0]) % 3, 0);
            EXPECT_EQ(*row[1], "5");
        }
        // A write that breaks a constraint fails alone too.
        EXPECT_THROW(writer.Run([](SqlConnection& db) {
            db.Execute("INSERT INTO t (id, writer) VALUES (11, 1)", {});
        }),
                     StorageError);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wg::server::test
