// The cinematic camera takes over the game camera for scripted scenes. A scene is a sequence of
// shots (items): an item moves the camera along a named camera path (CameraPath.h) for a given
// time, or flies it around a point on a sphere. Scripts and game code fill in the current item
// (path, aim, look-to, relative base, flags), queue a copy of it with Play, PlayFromPoint or
// FlyAround, repeat for further items, and start the sequence with Start.
//
// The application makes the one instance by the class name "Cinematic" and keeps it for the
// run. The game's per-frame driver owns the fades: it advances the state word (the clocks and
// the state below, 0 starting, 1 start fade, 2 playing, 3 end fade, 4 ending, 5 idle), calls
// Update while IsStateActive, ends items and starts the next; GetStateDuration tells it how long
// each state lasts. While an item plays, Update writes the application camera's position and
// angles and sets the game speed from the path's zoom.
//
// Named paths are loaded from path files into a library (LoadFromFile), looked up first in the
// cinematic folder, which the level load sets to the level's folder. The path editing mode edits
// the current item's path at a current point and draws it over the world (CinematicOverlay.h).
// Main thread only, but for the overlay's drawing.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/cvar/CVar.h"
#include "Core/stringtkx.h"
#include "Engine/Cinematic/CameraPath.h"
#include "Engine/Cinematic/CinematicOverlay.h"

struct CameraParams;
struct ScriptMethod;

// Azimuth phi and elevation theta in radians, and the radius, of a fly-around place.
struct FlyAroundPlace {
    float phi = 0.0f;
    float theta = 0.0f;
    float radius = 0.0f;
};

// One shot, copied by value into and out of the queue.
struct CinematicItem {
    enum Flags : int { kFadeAtStart = 1, kFadeAtEnd = 2, kNoCinemaPanel = 4 };
    enum PlayMode : int { PLAY_NONE = 0, PLAY_PATH = 1, PLAY_FLY_AROUND = 2 };

    int m_flags = 0;
    // The camera always faces the aim point.
    bool m_lookTo = false;
    // The object to aim at (-1 none); the fixed aim point serves while it is no live physic object.
    int m_aimId = -1;
    CVector m_aimPoint{0.0f, 0.0f, 0.0f};
    // The object whose frame the path is relative to (-1 none).
    int m_baseId = -1;
    bool m_relativeRotations = false;
    bool m_relativePoints = false;
    int m_playMode = PLAY_NONE;
    // At the end of the path the item does not end by itself.
    bool m_waitWhenStop = false;
    // Stored with its end copies; m_fullTime is the item's play time in seconds.
    CameraPath m_path;
    // The path's name (empty after a failed SelectPath), or the name given to FlyAround.
    CStr m_name;
    FlyAroundPlace m_flyEnd;
    FlyAroundPlace m_flyStart;
    // The camera springs toward the path instead of jumping (from the second item of a sequence).
    bool m_lerpFromPrevious = false;
};

class Cinematic : public Object {
public:
    enum State : int {
        CINE_STARTING = 0,
        CINE_START_FADE = 1,
        CINE_PLAYING = 2,
        CINE_END_FADE = 3,
        CINE_ENDING = 4,
        CINE_IDLE = 5,
    };

    Cinematic();
    ~Cinematic() override;
    Cinematic(const Cinematic&) = delete;
    Cinematic& operator=(const Cinematic&) = delete;
    // Copying is not supported: asserts and gives a new, empty cinematic.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    static const ScriptMethod s_scriptMethods[];

    // The application's camera state in a saved game; the cinematic keeps nothing there.
    virtual void ReadStateFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    virtual void WriteStateToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

    // The current item.
    void SetFlags(int flags) { m_item.m_flags = flags; }
    int GetFlags() const { return m_item.m_flags; }
    void SetAimToId(int id) { m_item.m_aimId = id; }
    // A fixed aim point; the aim object is forgotten.
    void SetAim(const CVector& point);
    void SetLookTo(bool lookTo) { m_item.m_lookTo = lookTo; }
    void SetWaitWhenStop(bool wait) { m_item.m_waitWhenStop = wait; }
    bool GetWaitWhenStop() const { return m_item.m_waitWhenStop; }
    void SetBaseToId(int id) { m_item.m_baseId = id; }
    void SetRelativePoints(bool relative) { m_item.m_relativePoints = relative; }
    void SetRelativeRotations(bool relative) { m_item.m_relativeRotations = relative; }
    void SetLerpFromPreviousItem(bool lerp) { m_item.m_lerpFromPrevious = lerp; }
    void SetSkippable(bool skippable) { m_skippable = skippable; }
    // The points of the path with their end copies; the item's length and time stay.
    void SetPath(const CameraPath& path);
    // Stop, then the loaded path of that name as the current path; false (its points cleared,
    // the name emptied) when none is loaded.
    bool SelectPath(const CStr& name);
    // SelectPath, then the leading end copy gets the position and the rotation.
    void SetPathFromPos(const CVector& position, const Quaternion& rotation, const CStr& name);
    // '\' becomes '/', letters are lowered, and a '/' ends a folder that is not empty.
    void SetFolder(const CStr& folder);
    const CStr& GetFolder() const { return m_folder; }
    // Adds the paths of a path file to the library, replacing those of the same names; a path
    // with a point that is not finite is logged and left out. False (logged) when the file can't
    // be read, parsed or has no root "Paths".
    bool LoadFromFile(const CStr& fileName);
    // The loaded path, or a shared empty one that callers must not change.
    const CameraPath& FindPath(const CStr& name) const;

    // PlayFromPoint(seconds, 1).
    void Play(float seconds);
    // Queues the current item as a path item of that play time, played from stored point n;
    // nothing is queued (and nothing plays) for n < 1 or a path too short for it.
    void PlayFromPoint(float seconds, int n);
    // Queues the current item as a flight around the aim point from position: phi and theta
    // are turns added to where the camera is now, a negative radius keeps its distance.
    void FlyAround(float phi, float theta, float radius, float seconds, const CVector& position, const CStr& name);
    // Takes the first queued item as the current one and enters CINE_STARTING; false when
    // nothing is queued. Counts the started items in either case.
    bool Start();
    bool StartIfQueued();
    bool HasQueuedItems() const { return !m_queue.empty(); }
    // An empty queue, a default current item, the idle state; the folder, the library, the
    // debug mode, the current point and the skippable flag stay.
    void LoadDefaults();
    // Game speed 1 and, unless in the debug mode, nothing plays.
    void Stop();

    bool IsPlaying() const { return m_item.m_playMode != CinematicItem::PLAY_NONE; }
    // Seconds left of the current item; -1 while nothing plays.
    float GetTimeLeft() const;
    bool IsStateActive() const;
    // Seconds that a state lasts: the fade period for the fading states (0, 1 by the start bit,
    // 3, 4 by the end bit, all of them once a skip is requested), 0 otherwise.
    float GetStateDuration(int state) const;
    bool IsSkippable() const { return m_skippable; }
    // "cinematicFadePeriod": the seconds of a fade, which the game registers with the console.
    tkx::CVar& GetFadePeriodVariable() { return m_fadePeriod; }
    bool IsDebugMode() const { return m_debugMode; }
    CStr GetItemName() const { return m_item.m_name; }
    const CinematicItem& GetItem() const { return m_item; }
    int GetItemsStarted() const { return m_itemsStarted; }
    float GetElapsed() const { return m_elapsed; }

    // One frame of dt seconds of the current item: the camera moves, the game speed follows the
    // path's zoom, and an item past its time ends unless it waits.
    void Update(CameraParams& camera, float dt);
    // Turns the camera toward the aim point for a fly-around item and for a look-to path item
    // that does not spring from the previous one.
    void AimCamera(CameraParams& camera);

    // Path editing mode: the current item's path is edited at its current point (an authored
    // index from 0, -1 before the first selection), its times and length rebuilt after each
    // edit; while the mode is on, Stop and the end of a path item leave the path playing.
    // Switching it on plays the current path and rebuilds it.
    void SetDebugMode(bool on);
    // number counts from 1; clamped to the stored points (end copies included), -1 without any.
    void SetCurrentPoint(int number);
    int GetCurrentPoint() const { return m_currentPoint; }
    // A point of speed 1 at the end, after the current point (which it becomes), or in its place.
    void AddCurrentPoint(const CVector& position, const Quaternion& rotation, float zoom);
    void InsertCurrentPoint(const CVector& position, const Quaternion& rotation, float zoom);
    void MoveCurrentPointToCamera(const CVector& position, const Quaternion& rotation, float zoom);
    void RemoveCurrentPoint();
    // The current path as a document whose root is one "Path" element (empty for a path without
    // points); nothing is written when the file can't be.
    void DumpCurrentPath(const CStr& fileName);
    // The current item's camera point at time t, unsmoothed and unclamped, speed 1; the origin
    // while nothing plays.
    CinematicPoint SamplePoint(float t);
    // The overlay of the current path (CinematicOverlay.h), made and drawn; nothing for a path
    // without points.
    CinematicOverlay BuildDebugOverlay();
    void DrawDebug();

    // The state word, advanced by the game's driver.
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    // Milliseconds of the state clock and the clock value when the current state began.
    int GetStateTime() const { return m_stateTime; }
    void AddStateTime(int milliseconds) { m_stateTime += milliseconds; }
    int GetStateStart() const { return m_stateStart; }
    void SetStateStart(int milliseconds) { m_stateStart = milliseconds; }
    bool IsSkipRequested() const { return m_skipRequested; }
    void SetSkipRequested(bool requested) { m_skipRequested = requested; }
    bool IsEndRequested() const { return m_endRequested; }
    void SetEndRequested(bool requested) { m_endRequested = requested; }

private:
    CVector GetAimPoint() const;
    // The base object's position and rotation; without a live base the id is forgotten and
    // the origin and the identity answer.
    CVector GetBasePosition();
    Quaternion GetBaseRotation();
    void UpdatePathItem(CameraParams& camera, float dt);
    void UpdateFlyAroundItem(CameraParams& camera);
    void FaceAimPoint(CameraParams& camera) const;
    FlyAroundPlace GetFlyAroundPlace(float t) const;
    CVector GetFlyAroundPosition(const FlyAroundPlace& place, const CVector& aim) const;
    // The rebuild after an edit.
    void RebuildPath();

    int m_stateTime = 0;
    int m_stateStart = 0;
    int m_state = CINE_IDLE;
    bool m_skipRequested = false;
    bool m_endRequested = false;
    tkx::CVar m_fadePeriod;
    tkx::Vector<CinematicItem> m_queue;
    CinematicItem m_item;
    CStr m_folder;
    float m_elapsed = 0.0f;
    tkx::Map<CStr, CameraPath> m_paths;
    bool m_debugMode = false;
    int m_currentPoint = -1;
    int m_itemsStarted = 0;
    bool m_skippable = true;
};
