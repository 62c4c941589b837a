#pragma once

#include <string>
#include <vector>

/// A screen's layout file and the nodes its code looks up in it, for the layout test. A node is a
/// path: the first name searched breadth-first from the layout root, the rest child by child
/// ("root/okBtn/txt").
struct LayoutNodeList {
    std::string layoutFile;
    std::vector<std::string> nodePaths;
};
