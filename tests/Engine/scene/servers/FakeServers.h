// A typed data server for the server tests: it loads an item from any "file:" reference
// without opening the file (payload null, path and file reference the named file), reuses the
// index of a known id, reads its descriptors the simple servers' way and writes what the list
// loader asks of it into a shared event list.
#pragma once
#include "Core/Log.h"
#include "Engine/scene/servers/DataServer.h"

#include <set>
#include <string>
#include <vector>

namespace servertest {

class FakeDataServer : public DataServer {
public:
    explicit FakeDataServer(std::vector<std::string>* events = nullptr, std::string name = "")
        : m_events(events), m_name(std::move(name)) {}

    int LoadItem(const char* fileSpec, const CStr& id) override
    {
        const int existing = GetItemByName(id, false);
        if (existing != -1)
            return existing;
        int protocol = kNoProtocol, offset = 0;
        if (!ParseProtocol(fileSpec, protocol, offset) || protocol != kFileProtocol) {
            tkx::LogLine(tkx::LOG_INFO, CStr("protocol is not supported ") + CStr(protocol));
            return -1;
        }
        if (refused.count(id.c_str()))
            return -1;
        const CStr path(fileSpec + offset);
        return AppendItem(nullptr, path, path, id);
    }
    void ReadItems(DescriptorList& descriptors) override { LoadRequestedItems(descriptors); }
    int RenderItem(int item, const void*) override
    {
        const CStr* text = GetProgressText();
        Record("RenderItem " + std::to_string(item) + " " + (text ? text->c_str() : "(no text)"));
        return 0;
    }
    void Refresh() override { Record("Refresh"); }

    // Items made at run time (no file reference).
    int AddRuntimeItem(const char* id) { return AppendItem(nullptr, CStr(), CStr(), id); }

    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (int i = 0; i < GetItemCount(); ++i)
            ids.push_back(GetItemName(i).c_str());
        return ids;
    }

    std::set<std::string> refused;

private:
    void Record(const std::string& what)
    {
        if (m_events)
            m_events->push_back(m_name + ": " + what);
    }

    std::vector<std::string>* m_events;
    std::string m_name;
};

}  // namespace servertest
