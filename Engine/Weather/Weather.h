// A weather is one "WeatherItem" of data\Weather.xml: the lighting colours of ten colour types
// for the four times of day, the shadow settings, the clouds and their speed, the water look,
// the wind and a post effect per time of day. The weather manager (WeatherManager.h) creates
// the weathers by class name, calls Init, ReadFromXmlNode and, for the level's weathers,
// ReadLevelOverrides; the current one gets Activate, then Update and ComputeColor every frame,
// and Deactivate when another one takes over.
//
// Weather itself is the plain kind; WeatherClear and WeatherFoggy add nothing but a shorter view
// (the foggy one), WeatherInclement and WeatherThunderstorm add rain and lightning. The classes
// are registered with the kernel with their C++ parents, so that the manager accepts only
// classes that are kinds of "Weather".
//
// In the file: one child element per colour type ("Sky", "Fog", ...) with the attributes
// "sunriseColor", "dayColor", "sunsetColor", "nightColor" ("r g b", 0..255); children
// "PostEffect", "ShadowVisibility", "ShadowTransparency" and "cloudsSpeed" with one attribute per
// time of day; the attributes skyDomeFactor and water*; a child "WindInfo".
#pragma once
#include "Core/Object.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

struct WeatherColor {
    float r, g, b;
};

// The colour packed as 0xAARRGGBB: each component truncated toward zero and kept within 0..255
// (the readers do not clamp, and a component out of range must not spill into its neighbour).
uint32_t PackWeatherColor(const WeatherColor& color, uint32_t alpha = 0xFF);

// The wind of a weather: its speed is drawn anew every windChangeVelTime seconds between the
// two velocities, and it turns by up to 90 degrees either way every windChangeDirTime seconds.
struct WeatherWind {
    float maxVelocity = 0.0f;
    float minVelocity = 0.0f;
    float changeVelocityTime = 100000.0f;
    float changeDirectionTime = 100000.0f;
    CVector previous{0.01f, 0.0f, 0.01f};
    CVector wind{0.01f, 0.0f, 0.01f};
    CVector lastChange{0.0f, 0.0f, 0.0f};
    float velocityTimer = 0.0f;
    float directionTimer = 0.0f;
};

class Weather : public Object {
public:
    enum ColorType : int {
        kSky,
        kFog,
        kAmbient,
        kDiffuse,
        kSun,
        kPlant,
        kPlantDiffuse,
        kSpecular,
        kModelAmbient,
        kModelDiffuse,
        kColorTypeCount
    };
    enum TimeOfDay : int { kSunrise, kDay, kSunset, kNight, kTimeOfDayCount };
    static const char* const kColorTypeNames[kColorTypeCount];
    static const char* const kTimeOfDayNames[kTimeOfDayCount];

    Weather();
    ~Weather() override;
    // Weathers are not copied: asserts and gives null.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Reads the WeatherItem element; true.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The mirror image of the reader; true.
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    // The defaults of every field.
    virtual void Init();
    // Called by the manager before it deletes the weather.
    virtual void Release() {}
    // The level's "ColorType" children (name = a time of day) give the clouds textures; 1.
    virtual int ReadLevelOverrides(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    virtual int WriteLevelOverrides(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // The wind by the last frame time; the intensity is kept. The time of day is not read. 1.
    virtual int Update(float intensity, float timeOfDaySeconds);
    // Once a frame from the terrain drawing; the rain kinds place their effects. 1.
    virtual int PlaceEffects() { return 1; }
    // The current colour of the type from the table at the time of day; 1.
    virtual int ComputeColor(int type, int timeOfDay);
    virtual int Deactivate() { return 1; }
    virtual void Activate() {}

    // The wind step of dt seconds.
    void StepWind(float dt);

    const CStr& GetName() const { return m_name; }
    const WeatherColor& GetCurrentColor(int type) const { return m_currentColors[type]; }
    const WeatherColor& GetTableColor(int type, int timeOfDay) const { return m_colorTable[type][timeOfDay]; }
    bool GetShadowVisibility(int timeOfDay) const { return m_shadowVisibility[timeOfDay]; }
    float GetShadowTransparency(int timeOfDay) const { return m_shadowTransparency[timeOfDay]; }
    float GetCloudsSpeed(int timeOfDay) const { return m_cloudsSpeed[timeOfDay]; }
    const CStr& GetPostEffectName(int timeOfDay) const { return m_postEffectNames[timeOfDay]; }
    const CStr& GetCloudsTexture(int timeOfDay) const { return m_cloudsTexture[timeOfDay]; }
    float GetDistanceFactor() const { return m_distanceFactor; }
    float GetIntensity() const { return m_intensity; }
    float GetSkyDomeFactor() const { return m_skyDomeFactor; }
    float GetWaterSpeed() const { return m_waterSpeed; }
    float GetWaterWaveHBig() const { return m_waterWaveHBig; }
    float GetWaterWaveHSmall() const { return m_waterWaveHSmall; }
    float GetWaterWaveSizeBig() const { return m_waterWaveSizeBig; }
    float GetWaterWaveSizeSmall() const { return m_waterWaveSizeSmall; }
    float GetWaterCourseAngle() const { return m_waterCourseAngle; }
    float GetWaterSpecularM() const { return m_waterSpecularM; }
    float GetWaterSpecularS() const { return m_waterSpecularS; }
    const WeatherWind& GetWind() const { return m_wind; }

protected:
    // A float attribute of the element into value when present.
    static void ReadFloatAttribute(float& value, const tkx::cmn::XmlNode* node, const char* name);
    static void WriteFloatAttribute(tkx::cmn::XmlNode* node, const char* name, float value);
    static void WriteIntAttribute(tkx::cmn::XmlNode* node, const char* name, int value);

    WeatherColor m_currentColors[kColorTypeCount];
    float m_distanceFactor = 1.0f;

private:
    void ReadColors(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void ReadPerTimeOfDay(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void WritePerTimeOfDay(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

    CStr m_name;
    WeatherColor m_colorTable[kColorTypeCount][kTimeOfDayCount];
    bool m_shadowVisibility[kTimeOfDayCount];
    float m_shadowTransparency[kTimeOfDayCount];
    float m_cloudsSpeed[kTimeOfDayCount];
    float m_intensity = 1.0f;
    float m_waterSpeed = 0.52f;
    float m_waterWaveHBig = 0.0f, m_waterWaveHSmall = 0.0f;
    float m_waterWaveSizeBig = 1.0f, m_waterWaveSizeSmall = 1.0f;
    float m_waterCourseAngle = 0.0f;
    float m_waterSpecularM = 200.0f, m_waterSpecularS = 0.005f;
    float m_skyDomeFactor = 1.0f;
    WeatherWind m_wind;
    CStr m_postEffectNames[kTimeOfDayCount];
    CStr m_cloudsTexture[kTimeOfDayCount];
};

// The clear weather: the plain kind under its own name.
class WeatherClear : public Weather {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};

// The foggy weather: its distance factor (reduceDistFactor, 0.5 by default) shortens the fog
// and the view.
class WeatherFoggy : public Weather {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
};
