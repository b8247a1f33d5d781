// The rain weather: while it is current, density rain emitters (the particle item
// inclementWeatherPS, "ET_PS_RAIN_WEATHER" by default) and one rain sound (soundName, "ET_S_RAIN")
// follow the camera, distance units (at most 100) toward the top centre of the screen. Names
// that no scene server holds are skipped: the weather works without the effect.
//
// The thunderstorm adds lightning: every minThunderPeriod..maxThunderPeriod ms a flash of
// minThunderDuty..maxThunderDuty ms whitens every colour and fades back, and up to three light
// effects (lightEffectName1..N) appear 300 units above the ground ahead of the camera.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ServerItemHandle.h"
#include "Engine/Weather/Weather.h"

class SgNode;

class WeatherInclement : public Weather {
public:
    static constexpr int kMinDensity = 1, kMaxDensity = 10;
    static constexpr float kMaxDistance = 100.0f;

    ~WeatherInclement() override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void Init() override;
    // The weather update, then the effect nodes move to the effect position.
    int Update(float intensity, float timeOfDaySeconds) override;
    // The effect position from the camera; 1.
    int PlaceEffects() override;
    // Removes the effect nodes; 1.
    int Deactivate() override;
    void Activate() override { CreateEffects(); }
    // The emitters and the sound as children of the scene's root, linked into its grid.
    virtual void CreateEffects();

    int GetDensity() const { return m_density; }
    float GetDistance() const { return m_distance; }
    const CVector& GetEffectPosition() const { return m_effectPosition; }
    int GetEffectNodeCount() const { return int(m_effectNodes.size()); }

protected:
    // The node of a server item as a child of the scene root, or null when no server holds the
    // name or there is no scene.
    static SgNode* CreateRootNode(ServerItemHandle handle);
    // The handle of the named item; false when no server holds it.
    static bool FindItem(const CStr& name, ServerItemHandle& handle);

private:
    CStr m_particleName;
    CStr m_soundName;
    int m_density = 5;
    float m_distance = 20.0f;
    CVector m_effectPosition{0.0f, 0.0f, 0.0f};
    tkx::Vector<SgNode*> m_effectNodes;
};

class WeatherThunderstorm : public WeatherInclement {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void Init() override;
    // The rain's update, the lightning's height over the ground and the flash at the kernel
    // timer's time.
    int Update(float intensity, float timeOfDaySeconds) override;
    int PlaceEffects() override;
    // The rain's effects; the next update flashes at once.
    void Activate() override;
    // The weather's colour, whitened while a flash lasts.
    int ComputeColor(int type, int timeOfDay) override;

    // The flash and the lightning effects at the time now (ms).
    void StepThunder(int now);

    bool IsThundering() const { return m_thundering; }
    float GetFlashFactor() const { return m_flashFactor; }
    int GetDuty() const { return m_duty; }
    int GetPeriod() const { return m_period; }
    int GetLightEffectHandleCount() const { return int(m_lightEffectHandles.size()); }
    int GetLightEffectCount() const { return m_lightEffectCount; }

private:
    // rand() % max raised to min; a max of 0 or less gives min.
    static int RandomBetween(int min, int max);
    void DrawDutyAndPeriod();
    void SpawnLightning();

    int m_lastThunder = 0;
    int m_period = 0;
    int m_duty = 0;
    int m_thunderStart = 0;
    bool m_thundering = false;
    float m_flashFactor = 0.0f;
    tkx::Vector<ServerItemHandle> m_lightEffectHandles;
    int m_lightEffectCount = 1;
    tkx::Vector<CStr> m_lightEffectNames;
    int m_maxThunderDuty = 600;
    int m_minThunderDuty = 300;
    int m_minThunderPeriod = 30000;
    int m_maxThunderPeriod = 60000;
    CVector m_lightningPosition{0.0f, 0.0f, 0.0f};
};
