/*
 * Shows one thing at a time, an image, a single item model or a whole object, by swapping three
 * child views made once in CreateFromPattern. SetObject and ShowPrototype choose the view by kind
 * and can call each other: an object without a view of its own is shown by its prototype, and a
 * prototype of a vehicle or gun is made into a temporary object that goes back through SetObject.
 * The window owns that temporary object through m_tempObjectId and removes it on clearing,
 * detaching and destruction. CreateFromPattern must succeed first, because the show methods use
 * the views after checking just IsValid.
 */
#include "Game/uiWindows/CommonWindows/ContextModelWnd.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Engine/ui/ImageWnd.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"
#include "GameLogic/Objects/QuestItemPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/WarePrototypeInfo.h"

#include <cstring>

tkx::Class ContextModelWnd::s_class = {"ContextModelWnd", sizeof(ContextModelWnd),
                                       tkx::CreateInstanceOf<ContextModelWnd>, &Wnd::StaticClass};

namespace {

constexpr uint32_t kModelViewStyle = WS_VISIBLE;
constexpr uint32_t kImageViewStyle = WS_VISIBLE | WS_NOT_TARGET;
constexpr const char* kTempObjectName = "TempObj";

// Must accept the same kinds as the prototype overload below. An object whose prototype passes
// there but which fails here would go from SetObject to ShowPrototype to ShowTempObject and back
// to SetObject without end.
bool IsShownWhole(const ai::Obj& object)
{
    return dynamic_cast<const ai::Vehicle*>(&object) || dynamic_cast<const ai::Gun*>(&object) ||
           dynamic_cast<const ai::CompoundGun*>(&object);
}

bool IsShownWhole(const ai::PrototypeInfo& prototype)
{
    return prototype.IsKindOf(ai::Vehicle::StaticClass()) || prototype.IsKindOf(ai::Gun::StaticClass()) ||
           prototype.IsKindOf(ai::CompoundGun::StaticClass());
}

bool IsCabinOrBasket(const ai::PrototypeInfo& prototype)
{
    return prototype.IsKindOf(ai::Cabin::StaticClass()) || prototype.IsKindOf(ai::Basket::StaticClass());
}

// Gives an empty name for a null prototype or one that is no physic body; ShowItemModel refuses
// that name.
CStr ModelFileOf(const ai::PrototypeInfo* prototype)
{
    const auto* body = dynamic_cast<const ai::PhysicBodyPrototypeInfo*>(prototype);
    return body ? body->GetModelFile() : CStr();
}

}  // namespace

ContextModelWnd::ContextModelWnd() = default;

ContextModelWnd::~ContextModelWnd()
{
    DestroyTempObject();
    // Null when no interface manager runs, in which case there is no registry to take the views
    // out of.
    IUiManager* ui = RunningUiManager();
    for (Wnd* view : {static_cast<Wnd*>(m_imageView.get()), static_cast<Wnd*>(m_itemView.get()),
                      static_cast<Wnd*>(m_complexView.get())})
        if (ui && view && view->GetRegistryId() >= 0)
            ui->DestroyWindow(view->GetRegistryId());
}

Object* ContextModelWnd::Clone() const { return FreshInstance<ContextModelWnd>(); }

// Takes a pattern of any window class, since just its style, rectangle, id and pane settings are
// used.
bool ContextModelWnd::CreateFromPattern(Wnd* pattern, bool replace)
{
    if (!pattern) {
        tkx::LogLine(tkx::LOG_INFO, "ContextModelWnd::ContextModelWnd error - invalid patternWnd");
        return false;
    }
    Wnd* parent = pattern->GetParentWnd();
    if (!parent) {
        tkx::LogLine(tkx::LOG_INFO, "ContextModelWnd::ContextModelWnd error - invalid parent for pattern");
        return false;
    }
    if (!Create(CStr(), pattern->GetStyle(), pattern->GetRect(), pattern->GetId())) {
        tkx::LogLine(tkx::LOG_INFO, "ContextModelWnd::CreateFromPattern error - cannot create");
        return false;
    }
    SetPaneName(pattern->GetPaneName());
    SetPaneFlags(pattern->GetPaneFlags());
    parent->AddChild(this);
    if (replace)
        ReleasePattern(pattern);
    // The views come after Create because MakeView sizes them from m_rect.
    m_imageView = dynamic_cast<ImageWnd*>(MakeView("ImageWnd"));
    m_itemView = dynamic_cast<ItemModelWnd*>(MakeView("ItemModelWnd"));
    m_complexView = dynamic_cast<ComplexModelWnd*>(MakeView("ComplexModelWnd"));
    if (!m_imageView || !m_itemView || !m_complexView) {
        tkx::LogLine(tkx::LOG_INFO, "ContextModelWnd: error - fail to init because of a bad resource");
        return false;
    }
    // Set once the three views exist, so that code past the IsValid check can use them without
    // testing for null.
    SetStateFlag(kStateValid, true);
    return true;
}

// The raw pointer returned outlives the local reference because the view has been added to the
// registry by then. Null means that no view was left registered.
Wnd* ContextModelWnd::MakeView(const char* className)
{
    ref_ptr<Wnd> view(windowskeleton::NewWindowOfClass(className));
    if (!view)
        return nullptr;
    // The view fills this window: its rectangle in this window's own coordinates.
    const UiRect area {0.0f, 0.0f, m_rect.width, m_rect.height};
    bool created = false;
    // The model views have their own creation call with a texture, so the class decides how the
    // view is created. Any other class leaves created false and the view is dropped.
    if (auto* item = dynamic_cast<ItemModelWnd*>(view.get()))
        created = item->CreateWithTexture(-1, kModelViewStyle, area, 0, -1);
    else if (auto* complex = dynamic_cast<ComplexModelWnd*>(view.get()))
        created = complex->CreateWithTexture(-1, kModelViewStyle, area, 0, -1);
    else if (dynamic_cast<ImageWnd*>(view.get()) && view->Create(CStr(), kImageViewStyle, area, 0)) {
        view->SetStyle(kImageViewStyle);
        created = true;
    }
    IUiManager* ui = RunningUiManager();
    int id = -1;
    // Kept over the registry's clearing between levels: the view lives as long as this window,
    // whose destructor takes it out of the registry.
    if (!created || !ui || !ui->AddWindow(view, &id, true, false))
        return nullptr;
    // The complex view also listens for part changes, because it shows a live vehicle; the other
    // two need just the frame event.
    const bool complex = dynamic_cast<ComplexModelWnd*>(view.get()) != nullptr;
    if (!ui->SubscribeWindow(id, complex ? std::vector<int> {UIE_FRAME_SHOWN, UIE_APP_66545}
                                         : std::vector<int> {UIE_FRAME_SHOWN})) {
        // The view is already registered at this point, so it has to be taken out again before
        // giving up.
        ui->DestroyWindow(id);
        return nullptr;
    }
    return view.get();
}

bool ContextModelWnd::OnAttach()
{
    // OnDetach removed any temporary object, so the remembered prototype is shown from scratch and
    // a new object is made if it needs one.
    if (m_prototypeIndex != -1)
        ShowPrototype(m_prototypeIndex, true);
    return Wnd::OnAttach();
}

bool ContextModelWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    // Comes after the base's detach, because the complex view may have been showing this object's
    // scene nodes.
    DestroyTempObject();
    m_objectId = ai::INVALID_ID;
    return result;
}

bool ContextModelWnd::Done(int)
{
    Clear();
    return true;
}

void ContextModelWnd::Clear()
{
    DestroyTempObject();
    m_objectId = ai::INVALID_ID;
    DetachCurrentView();
}

// The view is taken off this window but stays registered, ready for the next ShowView.
void ContextModelWnd::DetachCurrentView()
{
    if (m_currentView && IsDirectChild(m_currentView.get()))
        DetachChild(m_currentView.get());
    m_currentView = nullptr;
}

// False also for a view that is already a child, so callers detach the current view first.
bool ContextModelWnd::ShowView(Wnd* view)
{
    if (!view || IsDirectChild(view))
        return false;
    AddChild(view);
    m_currentView = view;
    return true;
}

bool ContextModelWnd::SetObject(bool reset, ai::ObjId id)
{
    if (!IsValid())
        return false;
    // When asked to show the temporary object itself without a reset, just the view is detached;
    // Clear would remove the very object about to be shown.
    if (reset || m_tempObjectId == ai::INVALID_ID || id != m_tempObjectId)
        Clear();
    else
        DetachCurrentView();
    ai::Obj* object = id != ai::INVALID_ID && ai::theObjects ? ai::theObjects->GetEntityByObjId(id) : nullptr;
    // Asking for INVALID_ID means show nothing and succeeds, while an id whose object is gone
    // fails. The old content is cleared in both cases.
    if (!object)
        return id == ai::INVALID_ID;
    bool shown = false;
    if (IsShownWhole(*object)) {
        const auto* body = dynamic_cast<const ai::PhysicBody*>(object);
        // A body without a scene node gives the complex view nothing to copy, so its model is
        // shown by name instead. A compound gun is exempt because its nodes are those of its
        // sub-guns.
        if (body && !body->GetNode() && !dynamic_cast<const ai::CompoundGun*>(object)) {
            shown = ShowItemModel(body->GetModelName(), 0);
        } else {
            // If the view is not attached yet this just stores the id, and attaching it through
            // ShowView takes the snapshot.
            m_complexView->SetObject(id);
            shown = ShowView(m_complexView.get());
        }
    } else if (dynamic_cast<const ai::Cabin*>(object) || dynamic_cast<const ai::Basket*>(object)) {
        shown = ShowItemModel(ModelFileOf(object->GetPrototypeInfo()), PartSkin(*object));
    } else {
        // No reset, as the clearing was done above. On success this also remembers the prototype,
        // so a later OnAttach shows it again.
        shown = ShowPrototype(object->GetPrototypeId(), false);
    }
    if (shown)
        m_objectId = id;
    return shown;
}

// The skin of the vehicle that owns the part. A part without such an owner is shown in the skin of
// the player's vehicle, or in skin 0 if there is none.
int ContextModelWnd::PartSkin(const ai::Obj& part)
{
    const auto* body = dynamic_cast<const ai::PhysicBody*>(&part);
    const ai::Vehicle* vehicle = body ? dynamic_cast<const ai::Vehicle*>(body->GetOwner()) : nullptr;
    if (!vehicle)
        vehicle = GetPlayerVehicle();
    return vehicle ? vehicle->GetSkin() : 0;
}

bool ContextModelWnd::ShowPrototype(int prototypeIndex, bool reset)
{
    if (!IsValid())
        return false;
    if (reset)
        Clear();
    // -1 means no prototype: with reset it empties the window, and it counts as success.
    if (prototypeIndex == -1)
        return true;
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    // With 200 prototypes the indices 0 to 199 pass.
    if (!prototypes || prototypeIndex < 0 || prototypeIndex >= prototypes->GetCount())
        return false;
    const ai::PrototypeInfo* prototype = prototypes->GetPrototypeInfo(prototypeIndex);
    if (!prototype)
        return false;
    bool shown = false;
    // A prototype that matches none of these kinds leaves shown false, and the remembered index
    // does not change.
    if (IsCabinOrBasket(*prototype))
        shown = ShowItemModel(ModelFileOf(prototype), 0);
    else if (IsShownWhole(*prototype))
        shown = ShowTempObject(prototypeIndex);
    else if (const auto* gadget = dynamic_cast<const ai::GadgetPrototypeInfo*>(prototype))
        shown = ShowItemModel(gadget->GetModelFile(), gadget->GetSkinNum());
    else if (const auto* ware = dynamic_cast<const ai::WarePrototypeInfo*>(prototype))
        shown = ShowItemModel(ware->GetModelFile(), 0);
    else if (const auto* questItem = dynamic_cast<const ai::QuestItemPrototypeInfo*>(prototype))
        shown = ShowItemModel(questItem->GetModelFile(), 0);
    if (shown)
        m_prototypeIndex = prototypeIndex;
    return shown;
}

bool ContextModelWnd::ShowTempObject(int prototypeIndex)
{
    DestroyTempObject();
    if (!ai::theObjects)
        return false;
    // A vehicle is built, so that it has the scene nodes the view shows, and kept out of play.
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    const ai::PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(prototypeIndex) : nullptr;
    const bool vehicle = prototype && prototype->IsKindOf(ai::Vehicle::StaticClass());
    const ai::ObjId made = vehicle ? MakePreviewVehicle(prototypeIndex, kTempObjectName)
                                   : ai::theObjects->CreateObject(prototypeIndex, kTempObjectName, ai::INVALID_ID);
    // The creation can also return an id with no object behind it; nothing is recorded then.
    if (made == ai::INVALID_ID || !ai::theObjects->GetEntityByObjId(made))
        return false;
    m_tempObjectId = made;
    // The id is recorded first and reset is false, so SetObject recognises its own temporary
    // object and keeps it.
    return SetObject(false, made);
}

void ContextModelWnd::DestroyTempObject()
{
    if (m_tempObjectId == ai::INVALID_ID)
        return;
    // The object may have been removed elsewhere or the container may be gone; the id is forgotten
    // either way.
    if (ai::Obj* temp = ai::theObjects ? ai::theObjects->GetEntityByObjId(m_tempObjectId) : nullptr)
        temp->Remove();
    m_tempObjectId = ai::INVALID_ID;
}

bool ContextModelWnd::ShowItemModel(const CStr& modelName, int skin)
{
    if (!IsValid() || modelName.IsEmpty())
        return false;
    // The result is not needed: success here means that the model was set.
    ShowView(m_itemView.get());
    const bool set = m_itemView->SetModel(modelName, 0, -1);
    // A skin of -1 means none was chosen and becomes skin 0.
    m_itemView->SetSkin(skin == -1 ? 0 : skin);
    return set;
}

bool ContextModelWnd::ShowImage(const CStr& fileName)
{
    if (!IsValid())
        return false;
    // Also detaches the image view when it is the current one; otherwise ShowView would find it
    // already a child and report failure.
    Clear();
    m_imageView->SetImage(fileName);
    return ShowView(m_imageView.get());
}

bool ContextModelWnd::ShowTexture(int texture)
{
    if (!IsValid())
        return false;
    Clear();
    m_imageView->SetTexture(texture);
    return ShowView(m_imageView.get());
}
