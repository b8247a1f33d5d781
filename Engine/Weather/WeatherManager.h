// The weather manager of the World. Load creates every weather of the global weather file
// (weather_ConfigFile, "data\Weather.xml") by its class name, keeps those that the level's
// weather detail file (WeatherDetail.xml) names, with that file's clouds textures, and makes
// one of them current at random; ApplyCurrentWeather then sets the time of day from the phase
// times at noon, the colours, the sun, the shadows, the terrain's texture grids, the clouds and
// the weather's post effect. Scripts switch weathers at once (SetWeather) or with the colours
// blended over a period (ChangeToWeather). The manager draws the sky dome (clouds, and stars at
// night) and answers the renderers' colour, distance, shadow and wind queries; saved games keep
// the weather's name and the time of day in the element "WeatherState".
//
// The global file: root "Weather", one "WeatherCommonSets" (sunriseTime, dayTime, sunsetTime,
// nightTime in hours, starsTexture), and one "WeatherItem" per weather (name, class and the
// weather's own keys, Weather.h). The level file: root "Weather" with "WeatherItem" children
// whose name enables that weather and whose "ColorType" children name its clouds textures.
//
// Everything runs on the main thread but UpdateSkyDome and RenderSky, which run in the render
// pass while the main thread waits; UpdateSkyDome writes only the clouds offset and the sky
// vertices. Update sets the application's clear colour to the frame's fog.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/Weather/Weather.h"
#include "Engine/world/WorldServices.h"

#include <cstdint>

class World;

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class WeatherManager final : public IWorldWeather {
public:
    // The sky dome: a grid of 20 x 20 vertices, two triangles per cell.
    static constexpr int kSkySide = 20;
    static constexpr int kSkyVertexCount = kSkySide * kSkySide;
    static constexpr int kSkyTriangleCount = 2 * (kSkySide - 1) * (kSkySide - 1);
    static constexpr int kSkyIndexCount = 3 * kSkyTriangleCount;
    static constexpr float kNoon = 43200.0f;

    // One sky vertex (vertex type 14, 32 bytes): position, colour (alpha only), clouds and stars
    // coordinates.
    struct SkyVertex {
        float x, y, z;
        uint32_t color;
        float u0, v0, u1, v1;
    };
    static_assert(sizeof(SkyVertex) == 32);

    explicit WeatherManager(World& world);
    ~WeatherManager() override;
    WeatherManager(const WeatherManager&) = delete;
    WeatherManager& operator=(const WeatherManager&) = delete;

    // The "Sky" vertex buffer and the index buffer of the dome.
    void CreateSkyBuffers() override;
    // False when the weather file cannot be read, parsed or has no root.
    bool Load(const CStr& path) override;
    // False when there is no weather at all.
    bool ApplyCurrentWeather() override;
    void Update() override;
    void Unload() override;

    // The level weather at index becomes current at once (a colour blend under way goes on
    // towards it); an index outside the list is logged and changes nothing.
    void SetWeather(int index);
    // The same with the colours blended from the previous weather over period seconds (a period
    // of 0 or less switches at once), on the game's clock, or the frame clock without a game.
    void ChangeToWeather(int index, int period);
    int GetWeatherCount() const { return int(m_levelWeathers.size()); }
    // The level weather of that exact name, or null (logged).
    Weather* FindWeather(const CStr& name);
    // Switches to the named weather; an unknown name is logged and keeps the current one.
    void SetWeatherByName(const CStr& name);
    void SelectRandomWeather();

    // Packed 0xFFRRGGBB, blended while a transition runs; white without a weather.
    uint32_t GetColor(int type) override;
    int GetTimeOfDay() override { return m_timeOfDay; }
    CVector GetWind() override;
    bool GetShadowVisibility() override;
    float GetShadowTransparency() override;
    float GetDistanceFactor() override;
    void GetWaterWaveHeights(float& big, float& small) override;
    WaterWeather GetWaterWeather() override;
    float GetTransitionFactor() const { return m_transitionFactor; }
    void PlaceEffects() override;

    // The sky vertices of this frame and the clouds' scroll (render pass).
    void UpdateSkyDome() override;
    void RenderSky(bool reflection) override;
    // The vertex of the dome at row r, column k for the level size, dome top and clouds offset.
    static SkyVertex MakeSkyVertex(int row, int column, int levelSize, float top, float scroll);
    // The dome's 16-bit indices.
    static void MakeSkyIndices(uint16_t* indices);

    // "WeatherState": WeatherName and DayTime.
    int SaveState(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // The saved weather and time of day (0..3; another value is logged and ignored). 1.
    int LoadState(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // The global weather file with every weather; 1 (a failure is logged).
    int SaveConfig(const CStr& path);

    // Phase starts in seconds after midnight: 0 sunrise, 1 day, 2 sunset, 3 night.
    float GetPhaseTime(int phase) const { return m_phaseTimes[phase]; }
    void SetPhaseTime(int phase, float seconds) { m_phaseTimes[phase] = seconds; }
    Weather* GetCurrent() const { return m_current; }
    Weather* GetWeather(int index) const { return m_levelWeathers[size_t(index)]; }
    // The time of day the phase times give at noon.
    static int TimeOfDayAtNoon(const float phaseTimes[Weather::kTimeOfDayCount]);

private:
    bool ReadCommonSets(tkx::cmn::XmlFile* file, const CStr& path);
    void CreateWeathers(tkx::cmn::XmlFile* file, tkx::cmn::XmlFile* level);
    Weather* CreateWeather(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* item);
    void MakeCurrent(Weather* weather);
    // The clock a transition runs on: the game time in ms, or the frame clock (the kernel
    // timer's time at the last frame step) where no game gives one.
    int64_t TransitionClock();
    void ComputeColors();
    // Sun, shadows, terrain grids, clouds for the current time of day.
    void ApplyTimeOfDay();
    void LoadCloudsTexture();
    void StartPostEffect();
    void ReleaseTextures();
    // Releases and deletes every weather; no weather is current.
    void ReleaseWeathers();
    float SkyDomeTop(int levelSize) const;

    World& m_world;
    tkx::Vector<Weather*> m_allWeathers;
    tkx::Vector<Weather*> m_levelWeathers;
    Weather* m_current = nullptr;
    Weather* m_previous = nullptr;
    float m_skyScroll = 0.0f;
    int m_starsTexture = -1;
    CStr m_starsTextureName;
    int m_cloudsTexture = -1;
    int m_timeOfDay = Weather::kDay;
    float m_phaseTimes[Weather::kTimeOfDayCount] = {};
    int m_skyVertexBuffer = -1;
    int m_skyIndexBuffer = -1;
    int m_transitionPeriod = 0;
    int64_t m_transitionStart = 0;
    float m_transitionFactor = 0.0f;
    // The zero sky dome divider is logged once per load.
    mutable bool m_skyDividerLogged = false;
};
