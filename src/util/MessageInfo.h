#pragma once

#include <ctime>
#include <string>

#include "engine/core/Ref.h"

/// The object some broadcast messages carry: an integer (a game type, a reward kind, a flag), a
/// text and an optional date (day of month, month 1..12 and full year are meaningful). Created by
/// the poster; observers read it only while the message is being delivered.
class MessageInfo : public engine::Ref {
public:
    static MessageInfo* create(int value = 0, const std::string& text = std::string());
    static MessageInfo* createWithDate(int value, const std::tm& date);

    int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }
    const std::string& getText() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }

    bool hasDate() const { return m_hasDate; }
    const std::tm& getDate() const { return m_date; }
    void setDate(const std::tm& date);

    bool init() { return true; }

private:
    int m_value = 0;
    std::string m_text;
    bool m_hasDate = false;
    std::tm m_date{};
};
