#pragma once

// Messages of the theme choices. ThemesManager itself posts and observes none: whoever changes a
// choice through it posts the matching message after the change. None carries an object.

/// Posted by the themes dialog after a table choice and when it closes; heard by the themes
/// dialog (reselects its items) and the table background.
inline constexpr const char* kMsgThemeCardTable = "msg_theme_card_table";
/// Posted by the themes dialog after a card back choice and when it closes; heard by the themes
/// dialog and the card sprites (face-down cards redraw).
inline constexpr const char* kMsgThemeCardBack = "msg_theme_card_back";
/// Posted by the themes dialogs after a card face choice or purchase; heard by the themes dialog
/// and the card sprites (face-up cards redraw).
inline constexpr const char* kMsgThemeCardFace = "msg_theme_card_face";
/// Posted by the themes dialog after an effect choice; heard by the themes dialog and the table
/// background effect.
inline constexpr const char* kMsgThemeCardEffect = "msg_theme_card_effect";
/// Posted by the table scene after the player's photo became the table (table id 0); heard by
/// the themes dialog (shows and selects its custom item).
inline constexpr const char* kMsgAppCustomThemesDialog = "msg_app_custom_themes_dialog";
