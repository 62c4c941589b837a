#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "theme/RewardEnum.h"
#include "ui/AlterLayer.h"
#include "ui/DialogName.h"

class BaseDialog;

/// Opens, stacks, hides and closes the modal dialogs, one cached instance per DialogName, and
/// offers the transient UI: alert, toast, loading layer, reward effect, the table layer's
/// visibility and the back-key rule.
///
/// Dialog classes plug in with registerDialog (a factory per DialogName); a name without one
/// opens nothing (logged). Opened dialogs are added to the running scene (tag = name, z-order 400
/// or one above the top dialog) and cached; closing parks them invisible at (9999, 9999), z 400,
/// paused. The top dialog is the visible cached dialog with the greatest z-order (the smaller
/// name on a tie); it alone shows its mask.
///
/// The cache retains its dialogs until clear(); a cached dialog that is no longer in the running
/// scene (the scene was replaced without clear) is forgotten on its next open and made anew.
///
/// A reference-counted singleton: created on first use, never destroyed. Main thread only.
class LayerHandler : public engine::Ref {
public:
    /// Returns a new autoreleased dialog, or null when it cannot be made.
    using DialogFactory = std::function<BaseDialog*()>;
    using DialogCallback = std::function<void(engine::Ref* sender)>;

    static constexpr int kDialogBaseZOrder = 400;
    static constexpr float kParkingX = 9999.0f;
    static constexpr float kParkingY = 9999.0f;
    static constexpr int kToastZOrder = 600;
    static constexpr int kLoadZOrder = 700;
    static constexpr const char* kToastLayerName = "ToastLayer";
    static constexpr const char* kLoadLayerName = "LoadLayer";
    static constexpr const char* kGameLayerName = "GameLayer";

    static LayerHandler* getInstance();
    bool init();

    // [SECTION] Dialog classes
    /// Registers (or replaces) the class of a name; 102 is refused (logged). Empty: unregisters.
    static void registerDialog(DialogName name, DialogFactory factory);
    static void unregisterDialog(DialogName name);
    static bool isDialogRegistered(DialogName name);
    /// registerDialog with engine::createObject<T>.
    template <class T>
    static void registerDialogClass(DialogName name) {
        registerDialog(name, [] { return static_cast<BaseDialog*>(engine::createObject<T>()); });
    }

    // [SECTION] Dialogs
    /// Opens the dialog of `name` (made and cached on first use) on top. `param` -2: shown but
    /// not opened (the caller configures it and calls toOpenLayer); any other value is the dialog
    /// parameter and the open cycle starts. Null for 102, a name without a class, a failed init or
    /// without a running scene.
    BaseDialog* open(DialogName name, int param = -1);
    /// Parks the cached dialog.
    void hide(DialogName name);
    /// Parks it and logs the texture-cache summary.
    void close(DialogName name);
    /// Shows a cached dialog again without reopening it; z-order `zOrder` unless it is -1.
    BaseDialog* show(DialogName name, int zOrder = -1);
    BaseDialog* get(DialogName name) const;
    bool isOpen(DialogName name) const;
    bool isShow() const { return m_topDialog != nullptr; }
    /// The top dialog's name, 0 when there is none.
    int getTopName() const;
    BaseDialog* getTopDialog() const { return m_topDialog; }
    void setTopDialog();
    void showOnlyOneMask();
    /// Closes every visible cached dialog without animation and without its close callback.
    void closeAll();
    /// Forgets every cached dialog and the top (nothing is closed).
    void clear();

    // [SECTION] Transient UI
    /// Opens the alert with `text` (a string key) and `type`; `callback` runs when it closes.
    AlterLayer* showAlter(const std::string& text, AlterType type, DialogCallback callback);
    void showToast(const char* text);
    /// A new loading layer (replacing a shown one) over everything; `callback` on its timeout.
    void showLoad(DialogCallback callback);
    void hideLoad();
    void showEffect(RewardEnum kind, int amount, int target, std::function<void()> callback);
    /// The play layer "GameLayer" of the running scene.
    void setGameVisible(bool visible);
    /// The back key: closes the top dialog, or (none, or the win screens 111/119 on top) opens
    /// the quit dialog.
    void quit();

    void _show(BaseDialog* dialog);
    void _hide(BaseDialog* dialog);

private:
    LayerHandler() = default;
    ~LayerHandler() override = default;  // never called: the singleton lives until the process ends

    int nextZOrder() const;
    BaseDialog* create(DialogName name);
    static std::map<int, DialogFactory>& factories();

    std::map<int, engine::RefPtr<BaseDialog>> m_dialogs;  // ascending by name (the tie-break)
    BaseDialog* m_topDialog = nullptr;                    // one of m_dialogs or null
};
