// Reading the radio's samples and sounds files. Every fault inside a file is logged and
// reported as a critical error, and loading goes on with the values as read.
#include "Game/music/RadioEngine.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/music/ApplicationSound.h"
#include "Game/music/Sound2D.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "sound/ISoundManager.h"

using namespace tkx;
using namespace tkx::cmn;

namespace {

// The elements of a group's phrases and the situations of their keys.
struct Situation {
    const char* element;
    // Middle piece of the keys in m_items; it has to match the situation word in the text given to
    // PostMessage, or the phrase is not found.
    const char* key;
};
constexpr Situation kSituations[] = {{"Enemy", "enemy"}, {"Neutral", "neutral"}};

// Logs before asserting, so the text is in the log by the time the assertion points the reader
// there.
void ReportError(const CStr& text)
{
    LogLine(LOG_ERROR, text);
    Assert(false, "Critical error, see log");
}

// Returns null after logging the reason when the file can't be read. The callers hold the result
// in a ref_ptr and give up loading on null.
XmlFile* ReadRadioFile(const CStr& path, const char* kind)
{
    CStr error;
    XmlFile* document = ReadXmlFile(path.c_str(), &error);
    if (!document)
        LogLine(LOG_ERROR, CStr("Error reading ") + kind + " file '" + path + "': " + error);
    return document;
}

// Starts from an empty string, which is what the callers test for when a name or an id is
// required.
CStr Attribute(const XmlNode* node, const char* name)
{
    CStr value;
    ReadXmlString(value, node, name);
    return value;
}

}  // namespace

// The instance is published before the sound setting is read, so GetInstance finds the engine with
// sound off too, just with nothing loaded.
void RadioEngine::Init()
{
    s_instance = this;
    if (!CVAR(snd_Enable).GetB())
        return;
    const CStr& samplesPath = CVAR(snd_pathToRadioSamples).GetS();
    ref_ptr<XmlFile> samples(ReadRadioFile(samplesPath, "RadioSamples"));
    if (!samples)
        return;
    // Samples come before groups because LoadPhrases checks the sample ids of a phrase against
    // m_samples. In the other order each id would be reported as invalid.
    LoadSamples(*samples, samplesPath);
    const CStr& soundsPath = CVAR(snd_pathToRadioSounds).GetS();
    ref_ptr<XmlFile> sounds(ReadRadioFile(soundsPath, "RadioSounds"));
    if (!sounds)
        return;
    LoadGroups(*sounds, soundsPath);
    // Queued messages name keys and sample ids of the tables just replaced, so they are dropped
    // together with the channel and the current text.
    m_queue.clear();
    m_channel = -1;
    m_currentText = CStr();
}

// The old table goes first, so a document without the root element leaves no samples.
void RadioEngine::LoadSamples(XmlFile& document, const CStr& path)
{
    m_samples.clear();
    ref_ptr<XmlNode> root(document.CreateNode(XML_EMPTY));
    if (!document.FirstChild(root.get(), "RadioSamples"))
        return;
    ISoundManager* sound = ApplicationSound();
    ai::ForEachChildElement(&document, root.get(), "Sample", [&](XmlNode* element) {
        // -1 stands for a missing id. Faults are reported but the element is still stored: one
        // without an id lands under -1, and a duplicate id replaces the earlier sample.
        int id = -1;
        ReadXmlInt(id, element, "id");
        if (id == -1)
            ReportError(CStr("Error: no id for some sample in ") + path);
        else if (m_samples.count(id))
            ReportError(CStr("Error: duplicate sample id: '") + CStr(id) + "' in " + path);
        RadioSample sample;
        sample.text = Attribute(element, "text");
        sample.importantText = Attribute(element, "importantText");
        // Without a sound manager the sample keeps sound -1, but its id and texts are still there
        // for the checks in LoadPhrases.
        if (sound)
            sample.sound = sound->CreateSound(Attribute(element, "sound").c_str(), kSound2D, kSound2DGroup,
                                              kMaxPlaybacks, kPriority);
        m_samples[id] = sample;
    });
}

void RadioEngine::LoadGroups(XmlFile& document, const CStr& path)
{
    m_items.clear();
    m_groupOfBelong.clear();
    ref_ptr<XmlNode> root(document.CreateNode(XML_EMPTY));
    if (!document.FirstChild(root.get(), "RadioSounds"))
        return;
    ai::ForEachChildElement(&document, root.get(), "Group",
                            [&](XmlNode* group) { LoadGroup(document, *group, path); });
}

void RadioEngine::LoadGroup(XmlFile& document, XmlNode& group, const CStr& path)
{
    const CStr name = Attribute(&group, "name");
    if (name.IsEmpty())
        ReportError(CStr("Error: empty group name in ") + path);
    Vector<int> belongs;
    ParseIntList(Attribute(&group, "belongs").c_str(), belongs);
    if (belongs.empty())
        ReportError(CStr("Error: no belongs for group '") + name + "' in " + path);
    for (int belong : belongs) {
        // A belong maps to one group. When two groups list the same belong, the error is logged
        // and the group read later gets it.
        if (m_groupOfBelong.count(belong))
            ReportError(CStr("Error: duplicate belong ") + CStr(belong) + " for radio sound group '" + name + "'");
        m_groupOfBelong[belong] = name;
    }
    for (const Situation& situation : kSituations) {
        ref_ptr<XmlNode> phrases = ai::FirstChildElement(&document, &group, situation.element);
        // An absent block comes back as a null node, not a null pointer. It is no error: a group
        // may have phrases for just one situation.
        if (!phrases->IsNull())
            LoadPhrases(document, *phrases, name, situation.key, path);
    }
}

// The phrases of one situation, keyed group_situation_id.
void RadioEngine::LoadPhrases(XmlFile& document, XmlNode& phrases, const CStr& groupName, const char* situation,
                              const CStr& path)
{
    ai::ForEachChildElement(&document, &phrases, "Sound", [&](XmlNode* phrase) {
        const CStr id = Attribute(phrase, "id");
        if (id.IsEmpty())
            ReportError(CStr("Error: id is empty for '") + situation + "' block of group '" + groupName + "' in " + path);
        // The probability starts at 0 percent before the attribute is read.
        RadioSoundItem item;
        ReadXmlInt(item.probability, phrase, "probability");
        ParseIntList(Attribute(phrase, "samples").c_str(), item.samples);
        if (item.samples.empty())
            ReportError(CStr("Error: no ids for item '") + id + "' of group '" + groupName + "' in " + path);
        // An unknown id is reported but stays in the item's list.
        for (int sample : item.samples)
            if (!m_samples.count(sample))
                ReportError(CStr("Error: invalid radio sample id: ") + CStr(sample) + " in " + path);
        // Group "raiders", block "Enemy" and id "attack" give the key "raiders_enemy_attack". A
        // repeated id in the same block replaces the earlier phrase.
        m_items[groupName + "_" + situation + "_" + id] = item;
    });
}
