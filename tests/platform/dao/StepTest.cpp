// Statements run with the upper halves of the AVX registers cleared, whatever ran before them:
// drawing code that leaves them in use slows every plain SSE instruction SQLite runs.
#include "TempDir.h"

#include <dao/Cursor.h>

#include <sqlite3.h>

#if defined(__x86_64__)
#include <cpuid.h>

using namespace dao;

namespace {

// Whether the processor reports which register states are in use (XGETBV with ECX = 1).
bool canReadStateInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_AVX) || !(c & bit_OSXSAVE))
        return false;
    return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2));
}

bool upperHalvesInUse()
{
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return lo & (1u << 2);
}

// What a function built for AVX leaves behind when it returns without vzeroupper.
void leaveUpperHalvesInUse()
{
    asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}

void upperState(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, upperHalvesInUse() ? 1 : 0);
}

} // namespace

TEST_F(DaoTest, StatementsRunWithTheUpperHalvesCleared)
{
    if (!canReadStateInUse())
        GTEST_SKIP() << "the processor does not report which register states are in use";
    ASSERT_EQ(sqlite3_create_function(db->Handle(), "upper_state", 0, SQLITE_UTF8, nullptr, upperState, nullptr,
                                      nullptr),
              SQLITE_OK);
    exec("CREATE TABLE t (v DOUBLE)");
    exec("INSERT INTO t VALUES (1), (2)");

    leaveUpperHalvesInUse();
    if (!upperHalvesInUse())
        GTEST_SKIP() << "the upper halves cannot be left in use here";
    auto cursor = Cursor::Open(db, "SELECT upper_state() FROM t");
    ASSERT_TRUE(cursor);
    std::vector<Value> values;
    leaveUpperHalvesInUse();
    ASSERT_EQ(cursor->Fetch(1, values), 1);
    EXPECT_EQ(values.at(0).AsLong(), 0) << "cursor";

    leaveUpperHalvesInUse();
    auto rs = db->OpenRecordset("SELECT upper_state() AS s FROM t", dbOpenSnapshot);
    ASSERT_TRUE(rs);
    const auto value = rs->GetValue("s");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->AsLong(), 0) << "recordset";

    leaveUpperHalvesInUse();
    ASSERT_TRUE(db->Execute("UPDATE t SET v = upper_state()"));
    EXPECT_EQ(column("SELECT DISTINCT v FROM t"), std::vector<std::string>{"0"}) << "execute";
}
#endif
