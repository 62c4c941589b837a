#pragma once

#include <functional>
#include <string>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

enum AlterType : int {
    /// Only "okBtn2".
    ALTER_ONE_BUTTON = 1,
    /// "okBtn" and "noBtn".
    ALTER_TWO_BUTTONS = 2,
};

/// The alert (DIALOG_ALTER): a title, a localised message and one or two buttons. Opened by
/// LayerHandler::showAlter, whose callback is the close callback (it runs whichever button
/// closed the alert). With dialog parameter 1 it asks to reset the statistics ("reset_query",
/// two buttons).
class AlterLayer : public BaseDialog {
public:
    using Callback = std::function<void()>;

    static AlterLayer* create();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    /// `text` is a string key, shown localised.
    void setData(const std::string& text, AlterType type);
    const std::string& getText() const { return m_text; }
    AlterType getType() const { return m_type; }
    /// Run once by "okBtn"/"okBtn2" before the alert closes. Every open clears both callbacks
    /// (resetView): set them after showAlter / toOpenLayer.
    void setSureCallback(Callback callback) { m_sureCallback = std::move(callback); }
    /// Run once when the alert is cancelled ("noBtn", "close" or a tap outside).
    void setCancelCallback(Callback callback) { m_cancelCallback = std::move(callback); }

    void initResource() override;
    void initView() override;
    void resetView() override;
    void onClickClosed(engine::Ref* sender) override;
    void onOKClick(engine::Ref* sender);

    engine::Text* getDescText() const { return m_desc; }
    engine::Button* getOkButton() const { return m_okBtn; }
    engine::Button* getOkButton2() const { return m_okBtn2; }
    engine::Button* getNoButton() const { return m_noBtn; }

private:
    engine::Button* initButton(const char* name, const char* key, bool visible, bool sure);

    std::string m_text;
    AlterType m_type = ALTER_TWO_BUTTONS;
    Callback m_sureCallback;
    Callback m_cancelCallback;
    engine::Text* m_desc = nullptr;      // inside the layout while open
    engine::Button* m_okBtn = nullptr;
    engine::Button* m_okBtn2 = nullptr;
    engine::Button* m_noBtn = nullptr;
};
