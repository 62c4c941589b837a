#include "ConfigsPlist.h"

#include "AssetFile.h"

namespace assetgen {
namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> ConfigsPlist::searchPaths() {
    return {""};
}

std::string ConfigsPlist::text() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "\t<key>SearchPaths</key>\n"
        "\t<array>\n";
    for (const std::string& path : searchPaths()) {
        xml += path.empty() ? "\t\t<string></string>\n" : "\t\t<string>" + escaped(path) + "</string>\n";
    }
    xml +=
        "\t</array>\n"
        "</dict>\n"
        "</plist>\n";
    return xml;
}

bool ConfigsPlist::write(const std::string& outFolder) {
    return AssetFile::writeData(outFolder + "/Configs/Configs.plist", text());
}

}  // namespace assetgen
