#pragma once

// A throw-away resource folder for the localisation tests: the language list, string tables and
// localised sprite sheets a test writes, a clean settings store, and the language manager
// started again on them.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/render/RenderTestSupport.h"
#include "lang/MultiLangManager.h"
#include "player/GameData.h"

namespace langtest {

class LangFolder : public rendertest::ResourceFolder {
protected:
    using Items = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        ResourceFolder::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->createDirectory(m_root + "data");
        files->createDirectory(m_root + "language");
        engine::UserDefault::getInstance()->clear();
        GameData::getInstance()->init();
    }
    void TearDown() override {
        engine::UserDefault::getInstance()->clear();
        ResourceFolder::TearDown();
    }

    void writeSupport(const std::string& json) { writeText("data/language_support.json", json); }

    /// "language/<file>.xml" with the items in order (texts are written as given, so escape them).
    void writeTable(const std::string& file, const Items& items) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<string>\n";
        for (const auto& [key, value] : items) {
            xml += "  <item key=\"" + key + "\" value=\"" + value + "\"/>\n";
        }
        writeText("language/" + file + ".xml", xml + "</string>\n");
    }

    /// "<base>.plist" and "<base>.png": one 8 x 8 frame per name, side by side.
    void writeSheet(const std::string& base, const std::vector<std::string>& frames) {
        std::string entries;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            entries += "<key>" + frames[i] + "</key><dict><key>frame</key><string>{{" + std::to_string(8 * i) +
                       ",0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                       "<key>sourceSize</key><string>{8,8}</string></dict>";
        }
        writeText(base + ".plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
                      entries + "</dict></dict></plist>");
        writePng(base + ".png", solid(static_cast<int>(8 * frames.size()), 8, engine::Color4B(90, 90, 200, 255)));
    }

    /// Runs the manager's init with "key_app_language" set to `stored` (none when negative).
    static MultiLangManager* startWith(int stored) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->clear();
        if (stored >= 0) {
            store->setIntegerForKey("key_app_language", stored);
        }
        MultiLangManager* manager = MultiLangManager::getInstance();
        manager->init();
        return manager;
    }
};

}  // namespace langtest
