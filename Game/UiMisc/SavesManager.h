// The saved games of the current profile. The application keeps the states of the maps visited
// in the running game in the profile's temporary-maps folder and empties it when the game ends.
// The interface manager makes one by its class name and passes it the quick-save, quick-load,
// profile and frame events; the save and load windows come with their own issue.
#pragma once
#include "Core/Object.h"
#include "Core/stringtkx.h"
#include "Engine/ui/UiEventParam.h"

class SavesManager : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void OnInterfaceEvent(int, const UiEventParam&) {}
    // The texture the save window draws the screenshot of a saved game into.
    void CreateScreenshotTexture() {}

    static constexpr const char* kTemporaryMapsFolder = "__temp_maps";

    // The current profile's folder followed by "\__temp_maps\", made when it is missing; empty
    // without a current profile, and empty with an error line when the folder can't be made.
    static CStr GetPathForTemporaryMaps();
};
