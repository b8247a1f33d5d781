// A data server whose items are made by id from the "model" elements of one descriptor file (the
// sounds and music servers). Every level load hands it the ids its lists request;
// ReconcileRequests keeps the items still requested, in place, drops the others, and makes the
// missing ones from the descriptor. Items are appended in descriptor order, not request order.
// The typed server says what its descriptor is, makes an item from an element and frees what
// an item owns.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/scene/servers/DataServer.h"

class DescriptorServer : public DataServer {
public:
    // Releases every item and empties the list. A typed server's destructor calls it, so that
    // its own ReleaseItem runs.
    bool Deactivate() override;

    struct DescriptorFile {
        CStr path;
        const char* rootTag;          // the document element
        const char* unreadablePrefix;  // logged before the path when the file can't be read
        const char* missingPrefix;     // logged before the path for a request left unloaded
    };

protected:
    // Drops the items no request names (matching ids exactly) and flags the requests of the
    // items kept; then, unless every request is flagged, reads the descriptor (file protocol of
    // the first request only) and calls MakeItem for each element whose id no item holds, once
    // per unflagged request of that id (a true result flags it). Progress is reported per
    // element; each request left unflagged is logged at the error level.
    void ReconcileRequests(DescriptorList& requests, const DescriptorFile& descriptor);

    // Reads the descriptor and finds its document element; false when the file can't be read
    // (logged) or has no such element.
    static bool OpenDescriptor(const DescriptorFile& descriptor, ref_ptr<tkx::cmn::XmlFile>& document,
                               ref_ptr<tkx::cmn::XmlNode>& root);
    // The error line of a request that no item answers.
    static void LogMissing(const DescriptorFile& descriptor, const CStr& id);

    // Makes the item of one descriptor element for a request of its id; true: the request is
    // loaded.
    virtual bool MakeItem(tkx::cmn::XmlNode* element, const CStr& id) = 0;
    // Frees the item's payload and whatever the server made for it.
    virtual void ReleaseItem(Item& item) = 0;

private:
    void DropUnrequestedItems(DescriptorList& requests);
    void MakeRequestedItems(DescriptorList& requests, tkx::cmn::XmlFile* document, tkx::cmn::XmlNode* root);
};
