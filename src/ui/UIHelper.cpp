#include "ui/UIHelper.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"

UIHelper* UIHelper::getInstance() {
    static UIHelper* instance = new UIHelper();
    return instance;
}

void UIHelper::setTouchEnable(bool enabled) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene != nullptr) {
        scene->removeChildByTag(kTouchBlockerTag);
    }
    m_clickGate = enabled;
    if (enabled || scene == nullptr) {
        return;
    }
    engine::ImageView* blocker =
        engine::ImageView::create("common_img_alpha.png", engine::Widget::TextureResType::Plist);
    blocker->setScale9Enabled(true);
    blocker->setCapInsets(engine::Rect(4.0f, 4.0f, 1.0f, 1.0f));
    blocker->ignoreContentAdaptWithSize(false);
    const engine::Size& size = director->getWinSize();
    blocker->setContentSize(size);
    blocker->setPosition(size.width / 2.0f, size.height / 2.0f);
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    scene->addChild(blocker, kTouchBlockerZOrder, kTouchBlockerTag);
}
