/*
 * Builds armature and particle nodes from JSON objects in layout files. registerFactories hands
 * the two create functions to the loader under their type names. Each of them reads all its
 * members through a Members helper before it creates anything, so a badly typed member returns
 * null without a half-built node. A resource that cannot be used takes the other path: a plain
 * node is returned in its place.
 */
#include "engine/anim/AnimLayoutNodes.h"

#include <rapidjson/document.h>

#include <initializer_list>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"

namespace engine {

namespace {

// Reads the members of one node object; the first wrong one is logged and ends the reading.
class Members {
public:
    // Builds the prefix for log messages, such as Armature "hero", or the bare type when the
    // object has no string name. The JSON value and file name are kept by reference, so this
    // helper must not outlive them.
    Members(const rapidjson::Value& json, const std::string& layoutFile, const char* type)
        : m_json(json), m_file(layoutFile) {
        const auto name = json.FindMember("name");
        m_where = std::string(type) +
                  (name != json.MemberEnd() && name->value.IsString() ? " \"" + std::string(name->value.GetString()) + "\""
                                                                      : std::string());
    }

    bool has(const char* key) const { return m_json.IsObject() && m_json.HasMember(key); }

    // Returns true with out untouched when an optional key is absent, so the caller's initial
    // value serves as the default. A present but empty string is an error even for an optional
    // key.
    bool string(const char* key, std::string& out, bool required) const {
        if (!has(key)) {
            return required ? fail(key, "is required") : true;
        }
        const rapidjson::Value& v = m_json[key];
        if (!v.IsString() || v.GetStringLength() == 0) {
            return fail(key, "must be a non-empty string");
        }
        out.assign(v.GetString(), v.GetStringLength());
        return true;
    }

    bool boolean(const char* key, bool& out) const {
        if (!has(key)) {
            return true;
        }
        if (!m_json[key].IsBool()) {
            return fail(key, "must be true or false");
        }
        out = m_json[key].GetBool();
        return true;
    }

    // Writes the position of the matching word in the list, counting from zero; an absent key
    // leaves out as it was.
    bool choice(const char* key, std::initializer_list<const char*> words, int& out) const {
        std::string word;
        if (!string(key, word, false)) {
            return false;
        }
        // string() rejects empty values, so an empty word here can only mean that the key is
        // absent.
        if (word.empty()) {
            return true;
        }
        int index = 0;
        for (const char* w : words) {
            if (word == w) {
                out = index;
                return true;
            }
            ++index;
        }
        return fail(key, "has the unknown value \"" + word + "\"");
    }

    /// Logs that a plain node stands in, and returns one.
    Node* standIn(const std::string& reason) const {
        log("LayoutLoader: %s: %s: %s; a plain node stands in", m_file.c_str(), m_where.c_str(), reason.c_str());
        return Node::create();
    }

private:
    bool fail(const char* key, const std::string& reason) const {
        log("LayoutLoader: %s: %s: \"%s\" %s", m_file.c_str(), m_where.c_str(), key, reason.c_str());
        return false;
    }

    const rapidjson::Value& m_json;
    const std::string& m_file;
    std::string m_where;
};

}  // namespace

void AnimLayoutNodes::registerFactories() {
    LayoutLoader::registerNodeFactory("Armature", &AnimLayoutNodes::createArmature);
    LayoutLoader::registerNodeFactory("Particle", &AnimLayoutNodes::createParticle);
}

Node* AnimLayoutNodes::createArmature(const rapidjson::Value& json, const std::string& layoutFile) {
    const Members m(json, layoutFile, "Armature");
    std::string name;
    std::string file;
    std::string movement;
    bool loop = false;
    // The chain stops at the first failing member, so one message is logged for each bad object.
    if (!m.string("armature", name, true) || !m.string("file", file, false) || !m.string("movement", movement, false) ||
        !m.boolean("loop", loop)) {
        return nullptr;
    }
    ArmatureDataManager* data = ArmatureDataManager::getInstance();
    // The file is read only when the name is still unknown, so several nodes sharing one armature
    // do not load it again. The result is not checked here: if the name is still missing
    // afterwards, create fails below.
    if (!data->getArmatureData(name) && !file.empty()) {
        data->addArmatureFileInfo(file);
    }
    Armature* armature = Armature::create(name);
    if (armature == nullptr) {
        return m.standIn("armature \"" + name + "\" is not registered");
    }
    if (!movement.empty()) {
        // The loop value alone cannot tell an explicit false from an absent key, hence the has()
        // test: absent gives AsData, true gives Loop, false gives Once.
        const Armature::PlayMode mode =
            !m.has("loop") ? Armature::PlayMode::AsData : (loop ? Armature::PlayMode::Loop : Armature::PlayMode::Once);
        armature->play(movement, mode);  // an unknown movement is logged; the armature stays still
    }
    return armature;
}

Node* AnimLayoutNodes::createParticle(const rapidjson::Value& json, const std::string& layoutFile) {
    const Members m(json, layoutFile, "Particle");
    std::string file;
    // Minus one marks an absent key and keeps the system's own setting.
    int positionType = -1;
    bool active = true;
    if (!m.string("file", file, true) || !m.choice("positionType", {"free", "relative", "grouped"}, positionType) ||
        !m.boolean("active", active)) {
        return nullptr;
    }
    ParticleSystem* system = ParticleSystem::create(file);
    if (system == nullptr) {
        return m.standIn("particle file \"" + file + "\" cannot be used");
    }
    if (positionType >= 0) {
        // The index is cast straight to the enum, so the words passed to choice() must stay in the
        // order of the enumerators: "relative", for example, yields 1.
        system->setPositionType(static_cast<ParticleSystem::PositionType>(positionType));
    }
    if (!active) {
        system->stopSystem();
    }
    return system;
}

}  // namespace engine
