#include "platform/d3d9gl/GlQuery.h"

#include "platform/d3d9gl/GlDevice.h"

#include <epoxy/gl.h>

#include <cstring>

namespace d3d9gl {

namespace {

constexpr uint64_t kTimestampFrequency = 1000000000;

GLsync Fence(void* fence)
{
    return static_cast<GLsync>(fence);
}

}  // namespace

bool GlQuery::Offers(D3DQUERYTYPE type)
{
    switch (type) {
    case D3DQUERYTYPE_OCCLUSION:
    case D3DQUERYTYPE_EVENT:
    case D3DQUERYTYPE_TIMESTAMP:
    case D3DQUERYTYPE_TIMESTAMPDISJOINT:
    case D3DQUERYTYPE_TIMESTAMPFREQ:
        return true;
    default:
        return false;
    }
}

GlQuery* GlQuery::Create(GlDevice& device, D3DQUERYTYPE type)
{
    return Offers(type) ? new GlQuery(device, type) : nullptr;
}

GlQuery::~GlQuery()
{
    if ((!m_query && !m_fence) || !m_device.Activate())
        return;
    if (m_active)
        glEndQuery(GL_SAMPLES_PASSED);
    if (m_query)
        glDeleteQueries(1, &m_query);
    if (m_fence)
        glDeleteSync(Fence(m_fence));
}

uint32_t GlQuery::GetDataSize()
{
    switch (m_type) {
    case D3DQUERYTYPE_OCCLUSION:
    case D3DQUERYTYPE_EVENT:
    case D3DQUERYTYPE_TIMESTAMPDISJOINT:
        return sizeof(BOOL);
    default:
        return sizeof(uint64_t);
    }
}

HRESULT GlQuery::Issue(uint32_t flags)
{
    if (flags != D3DISSUE_BEGIN && flags != D3DISSUE_END)
        return D3DERR_INVALIDCALL;
    if (!m_device.Activate())
        return D3DERR_DEVICELOST;
    switch (m_type) {
    case D3DQUERYTYPE_OCCLUSION:
        if (flags == D3DISSUE_BEGIN) {
            if (m_active)
                glEndQuery(GL_SAMPLES_PASSED);
            if (!m_query)
                glGenQueries(1, &m_query);
            glBeginQuery(GL_SAMPLES_PASSED, m_query);
            m_active = true;
            m_ended = false;
        } else if (m_active) {
            glEndQuery(GL_SAMPLES_PASSED);
            m_active = false;
            m_ended = true;
        }
        return D3D_OK;
    case D3DQUERYTYPE_EVENT:
        if (flags == D3DISSUE_END) {
            if (m_fence)
                glDeleteSync(Fence(m_fence));
            m_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            m_ended = true;
        }
        return D3D_OK;
    case D3DQUERYTYPE_TIMESTAMP:
        if (flags == D3DISSUE_END) {
            if (!m_query)
                glGenQueries(1, &m_query);
            glQueryCounter(m_query, GL_TIMESTAMP);
            m_ended = true;
        }
        return D3D_OK;
    default:
        return D3D_OK;
    }
}

bool GlQuery::Ready(uint32_t flags)
{
    const bool flush = flags & D3DGETDATA_FLUSH;
    if (m_fence) {
        const GLenum state = glClientWaitSync(Fence(m_fence), flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
        return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
    }
    if (!m_query)
        return true;
    GLuint available = GL_FALSE;
    glGetQueryObjectuiv(m_query, GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available && flush)
        glFlush();
    return available == GL_TRUE;
}

void GlQuery::WriteResult(void* data)
{
    switch (m_type) {
    case D3DQUERYTYPE_OCCLUSION: {
        GLuint samples = 0;
        if (m_ended)
            glGetQueryObjectuiv(m_query, GL_QUERY_RESULT, &samples);
        std::memcpy(data, &samples, sizeof samples);
        break;
    }
    case D3DQUERYTYPE_EVENT: {
        const BOOL signalled = 1;
        std::memcpy(data, &signalled, sizeof signalled);
        break;
    }
    case D3DQUERYTYPE_TIMESTAMP: {
        GLuint64 time = 0;
        if (m_ended)
            glGetQueryObjectui64v(m_query, GL_QUERY_RESULT, &time);
        std::memcpy(data, &time, sizeof time);
        break;
    }
    case D3DQUERYTYPE_TIMESTAMPDISJOINT: {
        const BOOL disjoint = 0;  // GL timestamps never change frequency
        std::memcpy(data, &disjoint, sizeof disjoint);
        break;
    }
    default:
        std::memcpy(data, &kTimestampFrequency, sizeof kTimestampFrequency);
    }
}

HRESULT GlQuery::GetData(void* data, uint32_t size, uint32_t flags)
{
    if ((data && size < GetDataSize()) || (!data && size))
        return D3DERR_INVALIDCALL;
    if (m_active)
        return D3DERR_INVALIDCALL;
    if (!m_device.Activate())
        return D3DERR_DEVICELOST;
    if (m_ended && !Ready(flags))
        return S_FALSE;
    if (data)
        WriteResult(data);
    return S_OK;
}

}  // namespace d3d9gl
