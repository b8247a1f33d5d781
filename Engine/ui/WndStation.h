// The window station is the root window of the interface and its event router. Exactly one
// exists (GetWndStation); it covers the whole interface screen, draws nothing itself and keeps
// the interface's run-time state: focus, active window, mouse capture, the window under the
// mouse, the tooltip's owner, the open combo box, the modal stack, the registry of live windows
// with their serial numbers, the deferred and delete queues and the cursors.
//
// The application hands it every event it does not consume (OnEvent): keys go along the focus
// chain, mouse input to the capture or the window under the mouse, the toolkit's own events
// (39-48, their windows named by serial) to their handlers; what no window takes goes to
// OnUnhandledEvent, which the application implements. Once a frame on the main thread the
// application calls ProcessDeferred, then UpdateWindows just before the frame is handed to the
// render pass, whose Render draws the tree and the cursor.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/ui/Cursor.h"
#include "Engine/ui/IUiStrings.h"
#include "Engine/ui/Wnd.h"

#include <map>
#include <memory>
#include <unordered_map>

class IWndGfx;
class IWndHost;
class IWndSounds;

// Ids of the string table's default entries.
inline constexpr const char* kUiStringOk = "ok";
inline constexpr const char* kUiStringCancel = "cancel";
inline constexpr const char* kUiStringYes = "yes";
inline constexpr const char* kUiStringNo = "no";
inline constexpr const char* kUiStringError = "error";

class WndStation : public Wnd, public tkx::IUiStrings {
public:
    static constexpr const char* kDefaultCursorPath = "data\\cursors\\default.cursor";

    explicit WndStation(IWndHost* host);
    ~WndStation() override;

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* GetStationClass() { return &s_class; }

    // Asserts "0": the station is created by its constructor only.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    void ProcessDeferred() override;
    // Receives what the interface does not consume.
    virtual int OnUnhandledEvent(const tkx::ApplicationEvent& event) = 0;
    virtual Wnd* SetCapture(Wnd* window);
    virtual tkx::Cursor* GetDefaultCursor() { return m_curDefault.get(); }

    // Loads the default cursor, the default strings and the resource file. The interface server
    // is the application's to set up (SetGfx).
    bool Init(const CStr& resourcePath, const CStr& schemaPath);
    void Done();
    void SetGfx(IWndGfx* gfx) { m_gfx = gfx; }
    IWndGfx* GetGfx() const { return m_gfx; }
    // The animation sounds; null keeps windows silent.
    void SetSounds(IWndSounds* sounds) { m_sounds = sounds; }
    IWndSounds* GetSounds() const { return m_sounds; }
    IWndHost* GetHost() const { return m_host; }

    int OnEvent(const tkx::ApplicationEvent& event);
    int OnKeyEvent(const tkx::ApplicationEvent& event);
    int OnMouseEvent(const tkx::ApplicationEvent& event);

    // Focus, activation, capture and hover.
    Wnd* GetFocus() const { return m_focus; }
    Wnd* SetFocus(Wnd* window);
    Wnd* GetActiveWindow() const { return m_active; }
    bool SetActiveWindow(Wnd* window);
    Wnd* GetCapture() const { return m_capture; }
    Wnd* GetCursorWindow() const { return m_hover; }
    void SetHoverWindow(Wnd* window);
    Wnd* GetTooltipOwner() const { return m_tooltipOwner; }
    Wnd* GetClickWnd() const { return m_clickWnd; }
    Wnd* GetOpenComboBox() const { return m_openComboBox; }
    const CVector2& GetMousePos() const { return m_mousePos; }
    void SetMousePos(const CVector2& position) { m_mousePos = position; }

    // Modal windows.
    int DoModal(Wnd* window);
    void EndModalNow(Wnd* window, int result);
    bool IsModal(const Wnd* window) const;
    bool HasModal() const { return !m_modalStack.empty(); }
    Wnd* GetTopModal() const { return m_modalStack.empty() ? nullptr : m_modalStack.back(); }
    void EndAllModals();
    int GetModalResult() const { return m_modalResult; }

    // Registry of live windows.
    void RegisterWindow(Wnd* window);
    void UnregisterWindow(Wnd* window);
    // serial -1 accepts any serial; null is never alive.
    bool IsAlive(const Wnd* window, int serial = -1) const;
    Wnd* GetWindowBySerial(int serial) const;

    // Called before a child leaves the tree: clears every reference the station holds into
    // the window's subtree.
    void ForgetWindow(Wnd* parent, Wnd* window);

    int PostWndEvent(Wnd* sender, Wnd* target, int type, const tkx::AIParam* param, bool immediate);
    int PressKey(Wnd* window, int key, int scan);

    // Queues (main thread only).
    void QueueDeferred(Wnd* window);
    void UnqueueDeferred(Wnd* window);
    void DeleteLater(Object* object);
    bool IsProcessingDeferred() const { return m_inDeferred; }
    bool IsFlushingDeletes() const { return m_flushingDeletes; }
    // While set (the application's shutdown), DeleteLater deletes at once.
    void SetDestroyAtOnce(bool atOnce) { m_destroyAtOnce = atOnce; }
    bool IsDestroyAtOnce() const { return m_destroyAtOnce; }

    void HideTooltip();
    void SetOpenComboBox(Wnd* box);

    bool AreAnimationsEnabled() const { return m_animationsEnabled; }
    void EnableAnimations(bool enable) { m_animationsEnabled = enable; }
    void ResetAnimations();
    void CompleteRemovals(Wnd* window);

    bool DetectDoubleClick(Wnd* window, const CVector2& point, int state, CVector2& first);
    bool CheckSingleClick(Wnd* window, bool arm, const CVector2& point);

    // The deepest visible window under the point (root coordinates), or null (see the source).
    Wnd* FindWindowAt(Wnd* root, const CVector2& point, bool includeHidden) const;
    // The window itself, or the top modal window when it lies outside it.
    Wnd* InputTarget(Wnd* window) const;

    // Update walk (main thread, once a frame before the render pass): every window's Update
    // with the frame's real start time and length.
    void UpdateWindows();
    void UpdateWindows(uint32_t now, int frameMs);
    // Drawing (render pass).
    void DrawWindow(Wnd* window, const UiRect& clip);
    void Render();
    const tkx::Cursor& GetCurrentCursor() const { return m_currentCursor; }

    // The interface string table: ids (case-sensitive, the empty one included) to the texts
    // shown. Filled with the five defaults, then from resource files (root "resource", elements
    // "string" with "id" and "value"); a later entry of an id replaces the earlier one.
    void InitDefaultStrings();
    // Reads a resource file into the table: true for an empty path (nothing read); false, logged
    // and the table unchanged when the file can't be read or has no "resource" root.
    bool Create(const CStr& path);
    bool GetString(const CStr& id, CStr& value) const override;
    CStr GetStringValue(const CStr& id) const override;
    // Every ^id^ replaced by GetStringValue (id); a caret without a partner stays.
    CStr ExpandStrings(const CStr& text) const;

private:
    struct DrawItem {
        Wnd* window;
        UiRect clip;
        CVector2 origin;
        bool drawn;
        bool childrenPushed;
        UiDrawContext context;
    };

    Wnd* MouseTarget(const CVector2& point) const;
    int HandleUiEvent(const tkx::ApplicationEvent& event, bool& handled);
    int DeliverWndEvent(const tkx::ApplicationEvent& event);
    void ResetClickDetection();
    void PrepareDeviceForUi();
    void DrawCursor(bool changed);
    void ForEachBelow(Wnd* root, void (*visit)(Wnd*, void*), void* data);
    bool IsInStation(const Wnd* window) const;
    void RemoveFromModalStack(const Wnd* window);
    void Impulses(const tkx::ApplicationEvent& event, Wnd* target);
    uint32_t Now() const;

    IWndHost* m_host;
    IWndGfx* m_gfx = nullptr;
    Wnd* m_hover;
    Wnd* m_capture = nullptr;
    Wnd* m_focus;
    Wnd* m_active;
    Wnd* m_tooltipOwner = nullptr;
    Wnd* m_clickWnd = nullptr;
    Wnd* m_openComboBox = nullptr;
    tkx::Vector<Wnd*> m_modalStack;
    int m_modalResult = 0;
    std::unique_ptr<tkx::Cursor> m_curDefault;
    tkx::Cursor m_currentCursor;
    bool m_animationsEnabled = true;
    CVector2 m_mousePos {100, 100};
    template <class Key, class Value>
    using HashMap = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                       tkx::KernelAllocator<std::pair<const Key, Value>>>;
    HashMap<const Wnd*, int> m_windowToSerial;
    HashMap<int, Wnd*> m_serialToWindow;
    int m_nextSerial = 0;
    bool m_inDeferred = false;
    bool m_inDeferredQueue = false;
    bool m_flushingDeletes = false;
    bool m_destroyAtOnce = false;
    tkx::Vector<Object*> m_deleteQueue;
    tkx::Vector<Wnd*> m_deferredQueue;
    tkx::Vector<DrawItem> m_drawStack;
    tkx::Vector<Wnd*> m_updateStack;
    std::map<CStr, CStr, std::less<CStr>, tkx::KernelAllocator<std::pair<const CStr, CStr>>> m_strings;
    IWndSounds* m_sounds = nullptr;

    // Double- and single-click detection, one set for all windows.
    int m_clickPhase = 0;
    uint32_t m_clickTime = 0;
    CVector2 m_clickFirst {-1, -1};
    bool m_singlePending = false;
    uint32_t m_singleTime = 0;
    CVector2 m_singlePoint {0, 0};
};
