/*
 * Chooses a localised title picture by trying folder names in order of preference, and keeps the
 * sprite in step with the current language. Both init and resetSprite take the frame name from
 * getLanguageTitle, which reads the language from MultiLangManager at each call. The notification
 * registered in init leads back to resetSprite, so a language change runs the same choice again.
 */
#include "lang/MultiLangSprite.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "lang/LangMessages.h"
#include "lang/MultiLangManager.h"

namespace {

const char* titleFile(LanguageTitle title) {
    switch (title) {
        case TITLE_NEW_BEST:
            return "newbest.png";
        case TITLE_CLASSIC_CHALLENGE:
            return "classic_challenge_title.png";
        case TITLE_CLASSIC_CUP:
            return "classic_cup_title.png";
        case TITLE_REWARD:
            return "reward.png";
    }
    return nullptr;
}

}  // namespace

MultiLangSprite* MultiLangSprite::create(LanguageTitle title) {
    return engine::createObject<MultiLangSprite>(title);
}

MultiLangSprite::~MultiLangSprite() {
    // The observer's lambda holds a bare this pointer, so the registration must end before the
    // sprite's memory goes.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool MultiLangSprite::init(LanguageTitle title) {
    m_title = title;
    const std::string frame = getLanguageTitle(title);
    // The name can be the unchecked last choice of the chain, so its existence is tested here.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
        if (!initWithSpriteFrameName(frame)) {
            return false;
        }
    } else {
        engine::log("Korrath Error: no sprite frame %s for title %d by MultiLangSprite::init", frame.c_str(),
                    static_cast<int>(title));
        // A plain init keeps the sprite usable without a picture, so it can still react to a later
        // language change.
        if (!engine::Sprite::init()) {
            return false;
        }
    }
    // Registered last, so an init that fails leaves no observer behind. The lambda reads m_title
    // when it runs, so a title set later through resetSprite is kept.
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgAppChangeLanguage,
                                                           [this](engine::Ref*) { resetSprite(m_title); });
    return true;
}

void MultiLangSprite::resetSprite(LanguageTitle title) {
    m_title = title;
    const std::string frame = getLanguageTitle(title);
    // Without a matching frame the previous picture stays, while m_title already holds the new
    // title.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
        setSpriteFrame(frame);
    }
}

std::string MultiLangSprite::getLanguageTitle(LanguageTitle title) {
    const char* file = titleFile(title);
    if (file == nullptr) {
        engine::log("Korrath Error: unknown title %d by MultiLangSprite::getLanguageTitle", static_cast<int>(title));
        return std::string();
    }
    std::vector<std::string> folders;
    const GameLanguage language = MultiLangManager::getInstance()->getCurLanguageType();
    switch (language) {
        case LANG_ENGLISH:
            folders = {"english"};
            break;
        case LANG_CHINESE_TRADITION:
            folders = {"chinese_tradition", "chinese", "english"};
            break;
        case LANG_JAPANESE:
            folders = {"japanese", "chinese_tradition", "chinese", "english"};
            break;
        default:
            folders = {MultiLangManager::toString(language, false), "english"};
            break;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Stops before the last folder, whose name is returned untested. With only chinese/reward.png
    // loaded, Japanese skips two folders and returns that name; English has one folder, so the
    // loop never runs.
    for (std::size_t i = 0; i + 1 < folders.size(); ++i) {
        const std::string candidate = folders[i] + "/" + file;
        if (frames->hasSpriteFrame(candidate)) {
            return candidate;
        }
    }
    return folders.back() + "/" + file;
}

std::string MultiLangSprite::getMultiLangSpriteFrame(const std::string& name) {
    return "language/" + MultiLangManager::getInstance()->getCurLangString() + "/" + name;
}
