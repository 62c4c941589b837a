#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/Ref.h"
#include "engine/math/Size.h"
#include "engine/ui/EdgeLayout.h"

namespace engine {

class LayoutFields;
class Node;
class PageView;
class ScrollView;
class TimelineData;
struct TimelineTrack;

/// Turns the parsed JSON of one layout file into nodes and timeline data (for LayoutLoader).
/// One reader per file read; the first error stops it and error() says where and what.
class LayoutReader {
public:
    /// Deeper trees are refused (a guard against malformed files).
    static constexpr int kMaxDepth = 64;

    explicit LayoutReader(std::string fileName);
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    /// The tree of the file's "root" object (autoreleased), laid out; null on failure. With a
    /// root size the root takes it before the layout runs.
    Node* readTree(const rapidjson::Value& root, const Size* rootSize);
    /// The file's "timeline" object (autoreleased); null on failure.
    TimelineData* readTimeline(const rapidjson::Value& timeline);
    const std::string& error() const { return m_error; }

private:
    struct PendingLayout {
        RefPtr<Node> node;
        EdgeLayout layout;
    };

    Node* readNode(const rapidjson::Value& json, const std::string& where, int depth);
    Node* makeNode(const std::string& type, const rapidjson::Value& json, const LayoutFields& fields);
    bool readCommon(Node& node, const LayoutFields& fields);
    bool readLayout(Node& node, const LayoutFields& fields);
    bool addChildren(Node& parent, const rapidjson::Value& json, const std::string& where, int depth);
    void applyLayouts();
    bool readTrack(const rapidjson::Value& json, const std::string& where, TimelineTrack& track);
    bool fail(const std::string& where, const std::string& reason);

    std::string m_fileName;
    std::string m_error;
    std::vector<PendingLayout> m_layouts;  // parents before children
    std::vector<RefPtr<PageView>> m_pageViews;
    struct InnerSize {
        RefPtr<ScrollView> view;
        Size size;  // as the file asks; the view makes it at least its own size
    };
    std::vector<InnerSize> m_innerSizes;
};

}  // namespace engine
