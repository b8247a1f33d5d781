// The cinematic's items, queue and state.
#include "Engine/Cinematic/Cinematic.h"

#include "Core/Assert.h"
#include "Core/script/ScriptMethod.h"

#include <cmath>

tkx::Class Cinematic::s_class = {"Cinematic", sizeof(Cinematic), tkx::CreateInstanceOf<Cinematic>,
                                 &Object::StaticClass, -1, Cinematic::s_scriptMethods};

Cinematic::Cinematic()
{
    m_fadePeriod.Init("cinematicFadePeriod", "1", tkx::CVAR_FLOAT, tkx::CVAR_NORMAL);
}

Cinematic::~Cinematic() = default;

Object* Cinematic::Clone() const
{
    tkx::Assert(false, "0");
    return new Cinematic();
}

void Cinematic::ReadStateFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) {}

void Cinematic::WriteStateToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) {}

void Cinematic::SetAim(const CVector& point)
{
    m_item.m_aimPoint = point;
    m_item.m_aimId = -1;
}

void Cinematic::SetPath(const CameraPath& path)
{
    m_item.m_path.m_points = path.m_points;
    m_item.m_path.AddSplineEnds();
}

void Cinematic::Play(float seconds)
{
    PlayFromPoint(seconds, 1);
}

void Cinematic::PlayFromPoint(float seconds, int n)
{
    // The time has to be in the path before BuildSpline, which spreads it over the points.
    m_item.m_path.m_fullTime = seconds;
    if (n < 1 || m_item.m_path.GetStoredCount() < n - 1) {
        m_item.m_playMode = CinematicItem::PLAY_NONE;
        return;
    }
    // The queue takes a copy, so the point times and the length must be built before the push.
    m_item.m_path.BuildSpline(n, true);
    m_item.m_playMode = CinematicItem::PLAY_PATH;
    // The current item stays as it is after the push: its flags, aim, base and path carry over to
    // the next queued item unless they are set again.
    m_queue.push_back(m_item);
}

void Cinematic::FlyAround(float phi, float theta, float radius, float seconds, const CVector& position,
                          const CStr& name)
{
    m_item.m_path.m_fullTime = seconds;
    // The camera's place is turned into sphere coordinates around the aim point, with y up. An
    // offset of (0, 3, 4) gives distance 5, theta asin(0.6) = 0.64 and phi atan2(4, 0) = 1.57.
    const CVector offset = position - GetAimPoint();
    const float distance = offset.Length();
    // A camera on the aim point starts from azimuth and elevation 0.
    FlyAroundPlace start{0.0f, 0.0f, distance};
    if (distance > 0.0f) {
        // Rounding can push the quotient just past 1, where asin gives NaN, hence the clamp.
        start.theta = std::asin(std::fmax(-1.0f, std::fmin(1.0f, offset.y / distance)));
        // Almost straight above or below the aim point x and z are too small to give a steady
        // azimuth, so phi stays 0.
        if (std::fabs(std::cos(start.theta)) >= 0.01f)
            start.phi = std::atan2(offset.z, offset.x);
    }
    m_item.m_flyStart = start;
    // The end angles are plain sums and are not wrapped, so a phi of 6.28 stays a full turn away
    // from the start instead of collapsing to none.
    m_item.m_flyEnd = {start.phi + phi, start.theta + theta, radius < 0.0f ? distance : radius};
    m_item.m_name = name;
    m_item.m_playMode = CinematicItem::PLAY_FLY_AROUND;
    m_queue.push_back(m_item);
}

bool Cinematic::Start()
{
    ++m_itemsStarted;
    if (m_queue.empty())
        return false;
    m_item = m_queue.front();
    m_queue.erase(m_queue.begin());
    // The clocks and both requests belong to the item before; a skip left set would give the new
    // item fades its flags don't ask for.
    m_stateTime = 0;
    m_stateStart = 0;
    m_state = CINE_STARTING;
    m_skipRequested = false;
    m_endRequested = false;
    m_elapsed = 0.0f;
    return true;
}

bool Cinematic::StartIfQueued()
{
    // The queue is tested first so that an empty one is not counted in m_itemsStarted, as a bare
    // Start would do.
    return !m_queue.empty() && Start();
}

void Cinematic::LoadDefaults()
{
    m_queue.clear();
    // A default item goes through Start so that the clocks and requests are reset there. The count
    // and the state must be set afterwards, since Start leaves them at one more and CINE_STARTING.
    m_queue.push_back(CinematicItem());
    Start();
    m_itemsStarted = 0;
    m_state = CINE_IDLE;
}

float Cinematic::GetTimeLeft() const
{
    return IsPlaying() ? m_item.m_path.m_fullTime - m_elapsed : -1.0f;
}

bool Cinematic::IsStateActive() const
{
    return m_state == CINE_START_FADE || m_state == CINE_PLAYING || m_state == CINE_END_FADE;
}

float Cinematic::GetStateDuration(int state) const
{
    int fadeBit = 0;
    if (state == CINE_STARTING || state == CINE_START_FADE)
        fadeBit = CinematicItem::kFadeAtStart;
    else if (state == CINE_END_FADE || state == CINE_ENDING)
        fadeBit = CinematicItem::kFadeAtEnd;
    // Playing and idle have no fade bit and leave here, so a requested skip gives them no
    // duration.
    if (fadeBit == 0)
        return 0.0f;
    // The condition is the whole "skip or flag" expression, as ?: binds weaker than ||. With only
    // kFadeAtEnd set, states 3 and 4 last the fade period and states 0 and 1 last 0.
    return m_skipRequested || (m_item.m_flags & fadeBit) ? m_fadePeriod.GetF() : 0.0f;
}
