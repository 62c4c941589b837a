#pragma once

// Messages of the interface language.

/// Posted by MultiLangManager::changeLanguage after the new language, its string table and its
/// sprite sheet are loaded; heard by every layer base (re-applies its registered texts and
/// pictures), MultiLangLabelTTF and MultiLangSprite (refresh themselves) and the language rows
/// of the language dialog. No object.
inline constexpr const char* kMsgAppChangeLanguage = "msg_app_change_language";
