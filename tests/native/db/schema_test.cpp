#include "db/database.h"
#include "temp_data_home.h"

#include <gtest/gtest.h>

namespace vurna::db {
namespace {

using testing::TempDataHome;

class SchemaTest : public TempDataHome {};

TEST_F(SchemaTest, FirstStartCreatesTheFileAndTables) {
    auto pool = init_db();
    ASSERT_TRUE(pool) << pool.error().debug();
    EXPECT_TRUE(std::filesystem::exists(root() / "vurna" / "vurna.db"));
    auto tables = pool.value().fetch_one_scalar(
        make_query("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    ASSERT_TRUE(tables) << tables.error().display();
    EXPECT_EQ(tables.value(), 8);
}

} // namespace
} // namespace vurna::db
