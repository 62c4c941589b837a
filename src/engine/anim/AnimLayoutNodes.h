#pragma once

#include <string>

#include <rapidjson/fwd.h>

namespace engine {

class Node;

/// The layout-file node types "Armature" and "Particle" (LayoutLoader factories). Members, next
/// to the common ones the loader applies (assets/ARMATURE_FORMAT.md and PARTICLE_FORMAT.md
/// describe the files):
///
/// - "Armature": "armature" (string, required: the registered armature's name), "file" (string:
///   an ".ExportJson" registered first when the armature is not known yet), "movement" (string:
///   played at once), "loop" (bool: with "movement", loop or play once; absent: the movement's
///   own setting).
/// - "Particle": "file" (string, required: the particle plist), "positionType" ("free",
///   "relative" or "grouped"; absent: the file's), "active" (bool, default true: false makes
///   the system stopped until the game resets it).
///
/// A member of the wrong kind fails the layout file (logged). An armature that is not
/// registered, or a particle file that cannot be read, is logged and a plain node stands in, so
/// the rest of the screen still works.
class AnimLayoutNodes {
public:
    /// Registers both factories with LayoutLoader. Call once at start-up, before the first
    /// layout file is loaded; calling again changes nothing.
    static void registerFactories();

    static Node* createArmature(const rapidjson::Value& json, const std::string& layoutFile);
    static Node* createParticle(const rapidjson::Value& json, const std::string& layoutFile);
};

}  // namespace engine
