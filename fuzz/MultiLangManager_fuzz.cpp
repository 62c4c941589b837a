// The language files: a string table (XML) loaded over the current one and its texts drawn in a
// label, the support list ("data/language_support.json") as the language manager reads it at
// launch, and locale names as the desktop gives them. The first byte picks the reader.
#include "FuzzSupport.h"
#include "engine/render/Label.h"
#include "lang/CStrinCfg.h"
#include "lang/GameLanguage.h"
#include "lang/MultiLangLabelTTF.h"
#include "lang/MultiLangManager.h"

namespace {

void stringTable(const std::string& text) {
    fuzz::writeScratchFile("language/fuzz.xml", text);
    CStrinCfg::setStringFile("language/fuzz.xml");
    CStrinCfg* table = CStrinCfg::getInstance();
    if (!table->loadString()) {
        return;
    }
    // A key of the file: the text of the first item's key attribute, when there is one.
    const std::string plain = fuzz::asRead(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const std::size_t at = plain.find("key=\"");
    const std::size_t end = at == std::string::npos ? at : plain.find('"', at + 5);
    const std::string key = end == std::string::npos ? "k" : plain.substr(at + 5, end - at - 5);
    const std::string value = getLocalString(key.c_str());
    engine::Node* labels = engine::Node::create();
    for (engine::Node* label : {static_cast<engine::Node*>(MultiLangLabelTTF::create(key, 28.0f)),
                                static_cast<engine::Node*>(engine::Label::createWithTTF(value, "fonts/arial.ttf", 24.0f))}) {
        if (label != nullptr) labels->addChild(label);
    }
    fuzz::runInScene(labels, 1);
}

void supportList(const std::string& text) {
    fuzz::writeScratchFile("data/language_support.json", text);
    MultiLangManager* languages = MultiLangManager::getInstance();
    languages->init();
    FUZZ_CHECK(static_cast<int>(languages->getDisplayNameList().size()) <= MultiLangManager::kMaxDisplayLanguages);
    for (const int language : {-1, 0, 13, 27, 28, 1000}) {
        languages->isLanguageSupport(language);
        languages->getLanguageFont(language);
        languages->getLanguageTitleFont(language);
        MultiLangManager::toString(language, true);
        MultiLangManager::toString(language, false);
    }
    languages->loadLanguage(static_cast<int>(text.size() % 30) - 1, false);
    FUZZ_CHECK(languages->getCurLanguageType() >= LANG_ENGLISH &&
               languages->getCurLanguageType() < MultiLangManager::kLanguageCount);
    languages->getCurLangString();
    languages->getCurLangSortString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: stringTable(text); break;
        case 1: supportList(text); break;
        default: {
            const GameLanguage language = languageFromLocale(text);
            FUZZ_CHECK(language >= LANG_ENGLISH && language < MultiLangManager::kLanguageCount);
            MultiLangManager::languageFromSupportKey(text);
            break;
        }
    }
    fuzz::drainPool();
    return 0;
}
