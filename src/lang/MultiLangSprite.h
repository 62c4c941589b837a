#pragma once

#include <string>

#include "engine/render/Sprite.h"

/// The localised title pictures.
enum LanguageTitle : int {
    TITLE_NEW_BEST = 0,           // "newbest.png"
    TITLE_CLASSIC_CHALLENGE = 1,  // "classic_challenge_title.png"
    TITLE_CLASSIC_CUP = 2,        // "classic_cup_title.png"
    TITLE_REWARD = 3,             // "reward.png"
};

/// A sprite showing one localised title picture, re-chosen on kMsgAppChangeLanguage.
///
/// The frame of a title F in language C is the first existing sprite frame of:
///   English                  english/F
///   traditional Chinese      chinese_tradition/F, chinese/F, english/F
///   Japanese                 japanese/F, chinese_tradition/F, chinese/F, english/F
///   any other language       C/F, english/F
/// (C the language's file name); when none exists the last name is used all the same. A sprite
/// whose frame does not exist yet starts empty (logged) and shows its picture once a language
/// change finds one.
class MultiLangSprite : public engine::Sprite {
public:
    static MultiLangSprite* create(LanguageTitle title);

    ~MultiLangSprite() override;

    using engine::Sprite::init;
    bool init(LanguageTitle title);

    /// Stores the title and shows its frame when it exists.
    void resetSprite(LanguageTitle title);
    LanguageTitle getTitle() const { return m_title; }

    /// The frame name of the title in the current language (the chain above); "" for an
    /// unknown title.
    static std::string getLanguageTitle(LanguageTitle title);
    /// "language/<current file name>/<name>": the localised images of the layers.
    static std::string getMultiLangSpriteFrame(const std::string& name);

private:
    LanguageTitle m_title = TITLE_NEW_BEST;
};
