#include "util/MessageInfo.h"

MessageInfo* MessageInfo::create(int value, const std::string& text) {
    MessageInfo* info = engine::createObject<MessageInfo>();
    if (info != nullptr) {
        info->m_value = value;
        info->m_text = text;
    }
    return info;
}

MessageInfo* MessageInfo::createWithDate(int value, const std::tm& date) {
    MessageInfo* info = create(value);
    if (info != nullptr) {
        info->setDate(date);
    }
    return info;
}

void MessageInfo::setDate(const std::tm& date) {
    m_date = date;
    m_hasDate = true;
}
