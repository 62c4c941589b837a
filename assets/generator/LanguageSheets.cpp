#include "LanguageSheets.h"

#include <cstdio>

#include "AssetFile.h"
#include "SheetPacker.h"
#include "Surface.h"
#include "TitlePainter.h"
#include "TitleTexts.h"
#include "lang/MultiLangManager.h"

namespace assetgen {

std::vector<std::string> LanguageSheets::pictureNames() {
    return {"newbest.png", "classic_challenge_title.png", "classic_cup_title.png", "reward.png"};
}

std::string LanguageSheets::withAliases(const std::string& plist, const std::vector<std::string>& names,
                                        const std::string& prefix) {
    std::string out = plist;
    for (const std::string& name : names) {
        const std::string key = "    <key>" + name + "</key>\n";
        const std::size_t start = out.find(key);
        const std::string close = "    </dict>\n";
        const std::size_t end = start == std::string::npos ? std::string::npos : out.find(close, start);
        if (end == std::string::npos) {
            std::fprintf(stderr, "assetgen: no frame %s to alias\n", name.c_str());
            continue;
        }
        const std::string entry = out.substr(start + key.size(), end + close.size() - start - key.size());
        out.insert(end + close.size(), "    <key>" + prefix + name + "</key>\n" + entry);
    }
    return out;
}

bool LanguageSheets::write(const std::string& folder) const {
    using Kind = TitlePainter::Kind;
    const TitlePainter painter(m_resourceFolder + "/fonts/arial.ttf");
    const std::vector<std::string> pictures = pictureNames();
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        const std::string file = MultiLangManager::toString(language, false);
        const TitleTexts& texts = TitleTexts::of(language);
        const struct {
            Kind kind;
            const char* text;
        } titles[] = {{Kind::NewBest, texts.newBest},
                      {Kind::DailyChallenge, texts.dailyChallenge},
                      {Kind::Trophies, texts.trophies},
                      {Kind::Reward, texts.reward}};
        SheetPacker packer;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            Surface picture(TitlePainter::width(titles[i].kind), TitlePainter::height(titles[i].kind));
            {
                Context cr(picture);
                if (!painter.paint(cr, titles[i].kind, titles[i].text)) {
                    std::fprintf(stderr, "assetgen: cannot draw %s of %s\n", pictures[i].c_str(), file.c_str());
                    return false;
                }
            }
            names.push_back(file + "/" + pictures[i]);
            packer.add(names.back(), std::move(picture));
        }
        if (!packer.pack()) {
            return false;
        }
        const std::string base = folder + "/language/" + file;
        const std::vector<unsigned char> png = packer.compose().encodePng();
        if (png.empty() || !AssetFile::writeImage(base + ".png", png) ||
            !AssetFile::writeData(base + ".plist", withAliases(packer.plist(file + ".png"), names, "language/"))) {
            std::fprintf(stderr, "assetgen: cannot write the sheet %s\n", base.c_str());
            return false;
        }
    }
    std::printf("language: %d sheets of %zu titles%s\n", MultiLangManager::kLanguageCount, pictures.size(),
                AssetFile::encryptsImages() ? " (encrypted)" : "");
    return true;
}

}  // namespace assetgen
