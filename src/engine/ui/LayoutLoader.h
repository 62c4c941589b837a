// LayoutLoader: layout files (the ".csb" files of the screens) into node trees and timelines.
//
// The format (JSON) is documented for designers in assets/LAYOUT_FORMAT.md. Files are read with
// FileUtils::getStringFromFile, so search paths and the data-decode hook apply. A file that
// cannot be read or is malformed gives null and one log line
// "LayoutLoader: <file>: <where>: <what is wrong>"; missing pictures or fonts are logged and
// leave the widget without them (the tree is still made).
//
// Node types the loader does not make itself (skeletal animations "Armature", particle
// systems "Particle", or any other) come from factories registered by the modules that own
// them. Without a factory, "Armature" and "Particle" nodes become plain nodes (logged) so that
// the rest of the screen still works; other unknown types are an error.
#pragma once

#include <functional>
#include <string>

#include <rapidjson/fwd.h>

#include "engine/math/Size.h"

namespace engine {

class ActionTimeline;
class Node;

class LayoutLoader {
public:
    /// The value of the file's optional "format" member, and the version this loader reads.
    static constexpr const char* kFormat = "brambleton-layout";
    static constexpr int kVersion = 1;

    /// Makes the node of one layout-file node object (`json`, with its "type"); returns an
    /// autoreleased node, or null to fail the file (log the reason). The loader then applies the
    /// common members (name, tag, position, anchor, size, scale, rotation, opacity, colour,
    /// visibility, z-order, layout) and adds the children; the factory reads its own members.
    using NodeFactory = std::function<Node*(const rapidjson::Value& json, const std::string& fileName)>;

    /// Registers (or replaces) the factory of a node type. Main thread.
    static void registerNodeFactory(const std::string& type, NodeFactory factory);
    static void unregisterNodeFactory(const std::string& type);
    /// Null when none is registered.
    static const NodeFactory* findNodeFactory(const std::string& type);

    /// The file's tree as designed (autoreleased); null (logged) on failure.
    static Node* createNode(const std::string& fileName);
    /// The same with the root sized to `rootSize` and the percent/edge layout of every node
    /// applied against its parent's final size (for example the visible size: the screen then
    /// fits any aspect).
    static Node* createNode(const std::string& fileName, const Size& rootSize);
    /// The file's timeline, not playing (autoreleased); null (logged) when the file cannot be
    /// read or its timeline is malformed. A file without a timeline gives an empty one.
    static ActionTimeline* createTimeline(const std::string& fileName);

private:
    static Node* load(const std::string& fileName, const Size* rootSize);
};

}  // namespace engine
