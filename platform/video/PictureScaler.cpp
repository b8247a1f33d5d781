/*
 * Converts pictures of changing size or pixel format to the fixed output size through one
 * libswscale context, kept between calls.
 */
#include "platform/video/PictureScaler.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace platform {

PictureScaler::~PictureScaler()
{
    sws_freeContext(m_context);
}

bool PictureScaler::Convert(const AVFrame& picture, uint8_t* out, int pitch)
{
    // Unchanged parameters return the old context; otherwise it is freed, so the result must
    // replace m_context.
    m_context = sws_getCachedContext(m_context, picture.width, picture.height, AVPixelFormat(picture.format), m_width,
                                     m_height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_context)
        return false;
    uint8_t* planes[4] = {out, nullptr, nullptr, nullptr};
    const int strides[4] = {pitch, 0, 0, 0};
    return sws_scale(m_context, picture.data, picture.linesize, 0, picture.height, planes, strides) == m_height;
}

}  // namespace platform
