#include "engine/anim/ArmatureFileReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/math/NumberConvert.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

constexpr float kDefaultFrameRate = 60.0f;

// "12", "12.5": a frame number for an error message (any float, never cast to int).
std::string frameText(float frame) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(frame));
    return text;
}

// Walks one document; the first problem found is kept in m_error and ends the walk.
class Parser {
public:
    explicit Parser(std::string& error) : m_error(error) {}

    bool readFile(const Json& root, ArmatureFile& out) {
        if (!root.IsObject()) {
            return fail("the root is not an object");
        }
        if (root.HasMember("version")) {
            const Json& v = root["version"];
            if (!v.IsInt() || v.GetInt() != 1) {
                return fail("unsupported \"version\" (only 1 is known)");
            }
        }
        float frameRate = kDefaultFrameRate;
        if (!number(root, "frameRate", frameRate, "file") || !positiveRate(frameRate, "file")) {
            return false;
        }
        if (root.HasMember("sheets")) {
            const Json& sheets = root["sheets"];
            if (!sheets.IsArray()) {
                return fail("\"sheets\" is not an array");
            }
            for (const Json& s : sheets.GetArray()) {
                if (!s.IsString() || s.GetStringLength() == 0) {
                    return fail("\"sheets\" holds an entry that is not a file name");
                }
                out.sheets.emplace_back(s.GetString(), s.GetStringLength());
            }
            out.sheetsGiven = true;
        }
        const auto armatures = root.FindMember("armatures");
        if (armatures == root.MemberEnd() || !armatures->value.IsArray() || armatures->value.Empty()) {
            return fail("no \"armatures\" array, or it is empty");
        }
        std::set<std::string> names;
        for (const Json& a : armatures->value.GetArray()) {
            ArmatureData data;
            if (!readArmature(a, frameRate, data)) {
                return false;
            }
            if (!names.insert(data.name).second) {
                return fail("armature \"" + data.name + "\" appears twice");
            }
            out.armatures.push_back(std::move(data));
        }
        return true;
    }

private:
    bool fail(const std::string& message) {
        m_error = message;
        return false;
    }

    bool positiveRate(float rate, const std::string& where) {
        return rate > 0.0f ? true : fail(where + ": \"frameRate\" must be above 0");
    }

    // Leaves `out` as it is when the key is absent. Numbers beyond float range (1e300) are refused.
    bool number(const Json& object, const char* key, float& out, const std::string& where) {
        const auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            return true;
        }
        if (!it->value.IsNumber() || !toFloat(it->value.GetDouble(), out)) {
            return fail(where + ": \"" + key + "\" is not a number");
        }
        return true;
    }

    bool integer(const Json& object, const char* key, int& out, const std::string& where) {
        const auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            return true;
        }
        if (!it->value.IsInt()) {
            return fail(where + ": \"" + key + "\" is not an integer");
        }
        out = it->value.GetInt();
        return true;
    }

    bool string(const Json& object, const char* key, std::string& out, const std::string& where) {
        const auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            return true;
        }
        if (!it->value.IsString()) {
            return fail(where + ": \"" + key + "\" is not a string");
        }
        out.assign(it->value.GetString(), it->value.GetStringLength());
        return true;
    }

    bool tween(const Json& object, TweenType& out, const std::string& where) {
        std::string name;
        if (!string(object, "tween", name, where)) {
            return false;
        }
        if (name.empty() && !object.HasMember("tween")) {
            return true;
        }
        static const struct {
            const char* name;
            TweenType type;
        } kTweens[] = {{"linear", TweenType::Linear},
                       {"hold", TweenType::Hold},
                       {"easeIn", TweenType::EaseIn},
                       {"easeOut", TweenType::EaseOut},
                       {"easeInOut", TweenType::EaseInOut}};
        for (const auto& t : kTweens) {
            if (name == t.name) {
                out = t.type;
                return true;
            }
        }
        return fail(where + ": unknown \"tween\" \"" + name + "\"");
    }

    // The keys of a pose that the object gives; the others keep the values `pose` came with.
    bool pose(const Json& object, BonePose& p, std::size_t displayCount, const std::string& where) {
        float scale = 0.0f;
        if (object.HasMember("scale")) {
            if (!number(object, "scale", scale, where)) {
                return false;
            }
            p.scaleX = scale;
            p.scaleY = scale;
        }
        if (!number(object, "x", p.x, where) || !number(object, "y", p.y, where) ||
            !number(object, "rotation", p.rotation, where) || !number(object, "scaleX", p.scaleX, where) ||
            !number(object, "scaleY", p.scaleY, where) || !number(object, "opacity", p.opacity, where) ||
            !integer(object, "display", p.displayIndex, where) || !integer(object, "z", p.z, where)) {
            return false;
        }
        if (p.opacity < 0.0f || p.opacity > 255.0f) {
            return fail(where + ": \"opacity\" must lie in 0..255");
        }
        if (object.HasMember("color")) {
            const Json& c = object["color"];
            if (!c.IsArray() || c.Size() != 3) {
                return fail(where + ": \"color\" is not [r, g, b]");
            }
            float* channels[3] = {&p.red, &p.green, &p.blue};
            for (rapidjson::SizeType i = 0; i < 3; ++i) {
                if (!c[i].IsInt() || c[i].GetInt() < 0 || c[i].GetInt() > 255) {
                    return fail(where + ": \"color\" values must be integers in 0..255");
                }
                *channels[i] = static_cast<float>(c[i].GetInt());
            }
        }
        if (p.displayIndex < -1 || p.displayIndex >= static_cast<int>(displayCount)) {
            return fail(where + ": \"display\" " + std::to_string(p.displayIndex) + " is not -1 or the index of one of " +
                        std::to_string(displayCount) + " displays");
        }
        return true;
    }

    bool display(const Json& entry, DisplayData& d, const std::string& where) {
        if (entry.IsString()) {
            d.frameName.assign(entry.GetString(), entry.GetStringLength());
        } else if (entry.IsObject()) {
            if (!string(entry, "frame", d.frameName, where)) {
                return false;
            }
            float scale = 0.0f;
            if (entry.HasMember("scale")) {
                if (!number(entry, "scale", scale, where)) {
                    return false;
                }
                d.scaleX = scale;
                d.scaleY = scale;
            }
            if (!number(entry, "x", d.x, where) || !number(entry, "y", d.y, where) ||
                !number(entry, "rotation", d.rotation, where) || !number(entry, "scaleX", d.scaleX, where) ||
                !number(entry, "scaleY", d.scaleY, where)) {
                return false;
            }
        } else {
            return fail(where + ": a display is neither a frame name nor an object");
        }
        return d.frameName.empty() ? fail(where + ": a display has no \"frame\"") : true;
    }

    bool readBone(const Json& b, ArmatureData& armature, BoneData& bone, const std::string& where) {
        if (!b.IsObject()) {
            return fail(where + ": a bone is not an object");
        }
        if (!string(b, "name", bone.name, where) || bone.name.empty()) {
            return m_error.empty() ? fail(where + ": a bone has no \"name\"") : false;
        }
        const std::string boneWhere = where + ", bone \"" + bone.name + "\"";
        if (armature.findBone(bone.name) >= 0) {
            return fail(boneWhere + ": the name appears twice");
        }
        std::string parent;
        if (!string(b, "parent", parent, boneWhere)) {
            return false;
        }
        if (!parent.empty()) {
            bone.parent = armature.findBone(parent);
            if (bone.parent < 0) {
                return fail(boneWhere + ": parent \"" + parent + "\" is not a bone listed before it");
            }
        }
        if (b.HasMember("displays")) {
            const Json& displays = b["displays"];
            if (!displays.IsArray()) {
                return fail(boneWhere + ": \"displays\" is not an array");
            }
            for (const Json& d : displays.GetArray()) {
                DisplayData data;
                if (!display(d, data, boneWhere)) {
                    return false;
                }
                bone.displays.push_back(std::move(data));
            }
        }
        if (bone.displays.empty()) {
            bone.setup.displayIndex = -1;
        }
        return pose(b, bone.setup, bone.displays.size(), boneWhere);
    }

    bool readMovement(const Json& m, const ArmatureData& armature, float frameRate, MovementData& movement,
                      const std::string& where) {
        if (!m.IsObject()) {
            return fail(where + ": a movement is not an object");
        }
        if (!string(m, "name", movement.name, where) || movement.name.empty()) {
            return m_error.empty() ? fail(where + ": a movement has no \"name\"") : false;
        }
        const std::string mWhere = where + ", movement \"" + movement.name + "\"";
        movement.frameRate = frameRate;
        movement.duration = -1.0f;
        TweenType defaultTween = TweenType::Linear;
        if (!number(m, "frameRate", movement.frameRate, mWhere) || !positiveRate(movement.frameRate, mWhere) ||
            !number(m, "duration", movement.duration, mWhere) || !tween(m, defaultTween, mWhere)) {
            return false;
        }
        if (m.HasMember("duration") && movement.duration < 0.0f) {
            return fail(mWhere + ": \"duration\" is negative");
        }
        if (m.HasMember("loop")) {
            if (!m["loop"].IsBool()) {
                return fail(mWhere + ": \"loop\" is not true or false");
            }
            movement.loop = m["loop"].GetBool();
        }
        movement.trackOfBone.assign(armature.bones.size(), -1);
        float lastFrame = 0.0f;
        if (m.HasMember("bones")) {
            const Json& bones = m["bones"];
            if (!bones.IsObject()) {
                return fail(mWhere + ": \"bones\" is not an object of bone names");
            }
            for (const auto& member : bones.GetObject()) {
                const std::string boneName(member.name.GetString(), member.name.GetStringLength());
                const std::string tWhere = mWhere + ", bone \"" + boneName + "\"";
                const int boneIndex = armature.findBone(boneName);
                if (boneIndex < 0) {
                    return fail(tWhere + ": no such bone");
                }
                if (movement.trackOfBone[static_cast<std::size_t>(boneIndex)] >= 0) {
                    return fail(tWhere + ": keyframes given twice");
                }
                const BoneData& bone = armature.bones[static_cast<std::size_t>(boneIndex)];
                BoneTrack track;
                track.bone = boneIndex;
                if (!keyframes(member.value, bone, defaultTween, track, tWhere)) {
                    return false;
                }
                lastFrame = std::fmax(lastFrame, track.keyframes.back().frame);
                movement.trackOfBone[static_cast<std::size_t>(boneIndex)] = static_cast<int>(movement.tracks.size());
                movement.tracks.push_back(std::move(track));
            }
        }
        if (movement.duration < 0.0f) {
            movement.duration = lastFrame;
        } else if (lastFrame > movement.duration) {
            return fail(mWhere + ": a keyframe lies after the movement's \"duration\"");
        }
        return true;
    }

    bool keyframes(const Json& list, const BoneData& bone, TweenType defaultTween, BoneTrack& track,
                   const std::string& where) {
        if (!list.IsArray() || list.Empty()) {
            return fail(where + ": the keyframes are not a non-empty array");
        }
        BonePose previous = bone.setup;
        for (const Json& k : list.GetArray()) {
            if (!k.IsObject()) {
                return fail(where + ": a keyframe is not an object");
            }
            BoneKeyframe key;
            key.frame = -1.0f;
            key.pose = previous;
            key.tween = defaultTween;
            if (!number(k, "frame", key.frame, where)) {
                return false;
            }
            const std::string kWhere = where + ", frame " + frameText(key.frame);
            if (key.frame < 0.0f) {
                return fail(where + ": a keyframe has no \"frame\" or a negative one");
            }
            if (!track.keyframes.empty() && key.frame <= track.keyframes.back().frame) {
                return fail(kWhere + ": keyframes are not in increasing frame order");
            }
            if (!tween(k, key.tween, kWhere) || !pose(k, key.pose, bone.displays.size(), kWhere)) {
                return false;
            }
            previous = key.pose;
            track.keyframes.push_back(key);
        }
        return true;
    }

    bool readArmature(const Json& a, float frameRate, ArmatureData& data) {
        if (!a.IsObject()) {
            return fail("an armature is not an object");
        }
        if (!string(a, "name", data.name, "armature") || data.name.empty()) {
            return m_error.empty() ? fail("an armature has no \"name\"") : false;
        }
        const std::string where = "armature \"" + data.name + "\"";
        if (!number(a, "frameRate", frameRate, where) || !positiveRate(frameRate, where)) {
            return false;
        }
        if (a.HasMember("bounds")) {
            const Json& b = a["bounds"];
            float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            bool ok = b.IsArray() && b.Size() == 4;
            for (rapidjson::SizeType i = 0; ok && i < 4; ++i) {
                ok = b[i].IsNumber() && toFloat(b[i].GetDouble(), v[i]);
            }
            if (!ok || v[2] < 0.0f || v[3] < 0.0f) {
                return fail(where + ": \"bounds\" is not [x, y, width, height] with sizes of 0 or more");
            }
            data.hasBounds = true;
            data.bounds = Rect(v[0], v[1], v[2], v[3]);
        }
        const auto bones = a.FindMember("bones");
        if (bones == a.MemberEnd() || !bones->value.IsArray() || bones->value.Empty()) {
            return fail(where + ": no \"bones\" array, or it is empty");
        }
        for (const Json& b : bones->value.GetArray()) {
            BoneData bone;
            if (!readBone(b, data, bone, where)) {
                return false;
            }
            data.bones.push_back(std::move(bone));
        }
        if (a.HasMember("movements")) {
            const Json& movements = a["movements"];
            if (!movements.IsArray()) {
                return fail(where + ": \"movements\" is not an array");
            }
            for (const Json& m : movements.GetArray()) {
                MovementData movement;
                if (!readMovement(m, data, frameRate, movement, where)) {
                    return false;
                }
                if (data.findMovement(movement.name) != nullptr) {
                    return fail(where + ": movement \"" + movement.name + "\" appears twice");
                }
                data.movements.push_back(std::move(movement));
            }
        }
        return true;
    }

    std::string& m_error;
};

}  // namespace

bool ArmatureFileReader::parse(const std::string& text, ArmatureFile& out, std::string& error) {
    error.clear();
    out = ArmatureFile();
    rapidjson::Document document;
    // Iterative: deeply nested malformed input cannot exhaust the stack. Comments and trailing
    // commas are allowed, as in layout files.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;
    document.Parse<kFlags>(text.c_str(), text.size());
    if (document.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                std::to_string(document.GetErrorOffset());
        return false;
    }
    Parser parser(error);
    return parser.readFile(document, out);
}

}  // namespace engine
