/*
 * Drives the device's query objects on the recording backend through creation, begin and end,
 * polling, reference counting, device loss and device destruction. GetStatus() gives 0 for a query
 * the device could not provide, 2 while the answer is pending, 1 once it is there and 3 when the
 * poll fails. The tag of a result tells its kind, with 0 for no result. Queries from Make() are
 * released once at the end of the test, so a test that drops the last reference itself must first
 * take the query off the list.
 */
#include "RecordingDeviceFixture.h"

#include "dxrender9/Query.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class QueryTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    void TearDown() override
    {
        // This also runs after the test that destroys the device, so a query object has to outlive
        // its device.
        for (tkx::Query* query : m_queries)
            query->Release();
    }
    tkx::Query* Make(D3DQUERYTYPE type)
    {
        m_queries.push_back(m_device->CreateQuery(type));
        return m_queries.back();
    }

    std::vector<tkx::Query*> m_queries;
};

TEST_F(QueryTest, UnsupportedTypesGiveAHarmlessQueryInStateZero)
{
    // VCACHE is a known type the adapter does not offer; the other two have no result kind.
    for (D3DQUERYTYPE type : {D3DQUERYTYPE_VCACHE, D3DQUERYTYPE_RESOURCEMANAGER, D3DQUERYTYPE_PIXELTIMINGS}) {
        // An unsupported type still gives an object with one reference, so callers need no null
        // check; beginning and ending it reaches no backend call.
        tkx::Query* query = Make(type);
        EXPECT_FALSE(query->IsValid());
        EXPECT_EQ(0, query->GetStatus());
        EXPECT_EQ(1, query->GetRefCount());
        EXPECT_EQ(type, query->GetType());
        query->Begin();
        query->End();
        EXPECT_EQ(0, query->GetResult()->tag);
    }
    EXPECT_EQ(0u, Calls().Count("CreateQuery"));
    EXPECT_EQ(0u, Calls().Count("Query::Issue"));
}

TEST_F(QueryTest, OcclusionQueryPollsUntilTheGpuAnswers)
{
    tkx::Query* query = Make(D3DQUERYTYPE_OCCLUSION);
    ASSERT_TRUE(query->IsValid());
    query->Begin();
    query->End();
    // The scripted S_FALSE answers one read and leaves the query pending; the next read succeeds.
    Calls().Script("Query::GetData", S_FALSE);
    EXPECT_EQ(2, query->GetStatus());
    EXPECT_EQ(1, query->GetStatus());
    Calls().Script("Query::GetData", S_FALSE);
    Calls().Script("Query::GetData", S_FALSE);
    // Clearing removes the recorded calls but not the scripted answers. One S_FALSE goes to the
    // first poll without data, the other to the first read of 4 bytes with the flush flag, and the
    // third read succeeds.
    Calls().Clear();
    const tkx::QueryResult* result = query->GetResult();
    EXPECT_EQ(std::vector<std::string>({"Query::GetData(0,0,0)", "Query::GetData(1,4,1)", "Query::GetData(1,4,1)"}),
              Calls().Texts());
    EXPECT_EQ(2, result->tag);
    uint32_t pixels = 0;
    // The result is held as raw bytes, so the count is copied out. Two reads by GetStatus() and
    // three by GetResult() make five.
    std::memcpy(&pixels, result->data, sizeof pixels);
    EXPECT_EQ(5u, pixels);  // the double counts its reads: the fifth answered
}

TEST_F(QueryTest, BeginIssuesOnlyForTypesThatTakeIt)
{
    struct Case {
        D3DQUERYTYPE type;
        size_t issues;  // Begin then End
        int32_t tag;
    };
    // Occlusion and disjoint queries span a range and issue twice; the others issue at the end
    // alone. The tag follows the type of the answer: 1 for a boolean, 2 for a 32-bit count, 3 for
    // a 64-bit value.
    const Case cases[] = {
        {D3DQUERYTYPE_OCCLUSION, 2, 2},         {D3DQUERYTYPE_EVENT, 1, 1},         {D3DQUERYTYPE_TIMESTAMP, 1, 3},
        {D3DQUERYTYPE_TIMESTAMPDISJOINT, 2, 1}, {D3DQUERYTYPE_TIMESTAMPFREQ, 1, 3},
    };
    for (const Case& c : cases) {
        Calls().Clear();
        tkx::Query* query = Make(c.type);
        query->Begin();
        query->End();
        EXPECT_EQ(c.issues, Calls().Count("Query::Issue")) << c.type;
        EXPECT_EQ(c.tag, query->GetResult()->tag) << c.type;
    }
}

TEST_F(QueryTest, AFailedPollLeavesTheResultAlone)
{
    tkx::Query* query = Make(D3DQUERYTYPE_OCCLUSION);
    Calls().Script("Query::GetData", D3DERR_DEVICELOST);
    EXPECT_EQ(3, query->GetStatus());
    // A lost device ends the wait in GetResult(), which would otherwise keep polling, and the tag
    // stays 0.
    Calls().Script("Query::GetData", D3DERR_DEVICELOST);
    EXPECT_EQ(0, query->GetResult()->tag);
}

TEST_F(QueryTest, TheLastReleaseLeavesTheRegistryAndTheReport)
{
    tkx::Query* event = Make(D3DQUERYTYPE_EVENT);
    tkx::Query* occlusion = Make(D3DQUERYTYPE_OCCLUSION);
    // The test drops the last reference itself, and TearDown() must not release the query again.
    m_queries.pop_back();
    EXPECT_EQ(2, occlusion->AddRef());
    EXPECT_EQ(1, occlusion->Release());
    EXPECT_EQ(0, occlusion->Release());
    EXPECT_EQ(1u, Calls().Count("Query::Destroy"));
    test::LogCapture log;
    m_device->ReportQueries();
    // Type 8 is the event query, which still holds its one reference.
    EXPECT_EQ(std::vector<std::string>({"Warning: Query with type 8 is not released (refs = 1)"}), log.texts());
    EXPECT_EQ(1, event->GetRefCount());
}

TEST_F(QueryTest, AfterAResetExistingQueriesComeBackInStateOne)
{
    tkx::Query* occlusion = Make(D3DQUERYTYPE_OCCLUSION);
    tkx::Query* unsupported = Make(D3DQUERYTYPE_VCACHE);
    // Puts the query into state 3 first, so that state 1 after the reset is known to come from the
    // reset.
    Calls().Script("Query::GetData", D3DERR_DEVICELOST);
    EXPECT_EQ(3, occlusion->GetStatus());
    m_device->OnLostDeviceQueries();
    EXPECT_EQ(1u, Calls().Count("Query::Destroy"));
    EXPECT_FALSE(occlusion->IsValid());
    occlusion->Begin();  // nothing to issue while the device is lost
    EXPECT_EQ(0u, Calls().Count("Query::Issue"));
    Calls().Clear();
    m_device->OnResetDeviceQueries();
    // One creation for two queries: the unsupported one had no device object before the loss and
    // gets none now.
    EXPECT_EQ(1u, Calls().Count("CreateQuery"));
    EXPECT_TRUE(occlusion->IsValid());
    EXPECT_EQ(1, occlusion->GetStatus());
    EXPECT_FALSE(unsupported->IsValid());
    EXPECT_EQ(0, unsupported->GetStatus());
}

TEST_F(QueryTest, AFailedCreationAssertsAndLeavesAQueryThatDoesNothing)
{
    test::AssertRecorder asserts;
    Calls().Script("CreateQuery", D3DERR_OUTOFVIDEOMEMORY);
    tkx::Query* query = Make(D3DQUERYTYPE_OCCLUSION);
    // The failure is reported by an assertion with the text of the failed expression, yet the
    // caller still receives an object whose calls do nothing.
    EXPECT_EQ(std::vector<std::string>({"newQuery->CreateQuery()"}), asserts.texts());
    EXPECT_FALSE(query->IsValid());
    query->Begin();
    query->End();
    EXPECT_EQ(0, query->GetResult()->tag);
    EXPECT_EQ(0u, Calls().Count("Query::Issue"));
}

TEST_F(QueryTest, QueriesAliveAtDeviceDestructionAreReportedAndStaySafe)
{
    Make(D3DQUERYTYPE_TIMESTAMP);
    test::LogCapture log;
    m_device->Release();
    // The pointer is cleared because the device is gone. Its destruction reports the open query,
    // type 10 for a timestamp, and destroys the backend object, which leaves the query invalid but
    // still readable.
    m_device = nullptr;
    EXPECT_TRUE(Logged(log, "Warning: Query with type 10 is not released (refs = 1)"));
    EXPECT_EQ(1u, Calls().Count("Query::Destroy"));
    EXPECT_FALSE(m_queries[0]->IsValid());
}

}  // namespace
