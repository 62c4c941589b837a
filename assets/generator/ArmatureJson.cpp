#include "ArmatureJson.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/ArmatureFileReader.h"

namespace assetgen {
namespace {

// Three decimals at most, no trailing zeros: frames and points need no more.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::fabs(value) < 5e-4 ? 0.0 : value);
    std::string s(text);
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

const char* tweenName(ArmatureJson::Tween tween) {
    switch (tween) {
    case ArmatureJson::Tween::EaseIn: return "easeIn";
    case ArmatureJson::Tween::EaseOut: return "easeOut";
    case ArmatureJson::Tween::EaseInOut: return "easeInOut";
    case ArmatureJson::Tween::Hold: return "hold";
    case ArmatureJson::Tween::Linear: break;
    }
    return "linear";
}

void addField(std::string& out, const char* key, const std::string& value) {
    if (!out.empty()) {
        out += ", ";
    }
    out += quoted(key) + ": " + value;
}

}  // namespace

ArmatureJson::Key& ArmatureJson::Key::at(double x, double y) {
    m_x = x;
    m_y = y;
    return *this;
}

ArmatureJson::Key& ArmatureJson::Key::rotation(double degrees) {
    m_rotation = degrees;
    return *this;
}

ArmatureJson::Key& ArmatureJson::Key::scale(double both) {
    return scale(both, both);
}

ArmatureJson::Key& ArmatureJson::Key::scale(double x, double y) {
    m_scaleX = x;
    m_scaleY = y;
    return *this;
}

ArmatureJson::Key& ArmatureJson::Key::opacity(double alpha) {
    m_opacity = alpha;
    return *this;
}

ArmatureJson::Key& ArmatureJson::Key::colour(int r, int g, int b) {
    m_colour = std::array<int, 3>{r, g, b};
    return *this;
}

ArmatureJson::Key& ArmatureJson::Key::z(int order) {
    m_z = order;
    return *this;
}

ArmatureJson::Key& ArmatureJson::Key::display(int index) {
    m_display = index;
    return *this;
}

ArmatureJson::Key& ArmatureJson::Key::tween(Tween tween) {
    m_tween = tween;
    return *this;
}

std::string ArmatureJson::Key::fields(bool withFrame) const {
    std::string out;
    if (withFrame) {
        addField(out, "frame", number(m_frame));
    }
    if (m_x) {
        addField(out, "x", number(*m_x));
    }
    if (m_y) {
        addField(out, "y", number(*m_y));
    }
    if (m_rotation) {
        addField(out, "rotation", number(*m_rotation));
    }
    if (m_scaleX) {
        addField(out, "scaleX", number(*m_scaleX));
    }
    if (m_scaleY) {
        addField(out, "scaleY", number(*m_scaleY));
    }
    if (m_opacity) {
        addField(out, "opacity", number(*m_opacity));
    }
    if (m_colour) {
        const auto& c = *m_colour;
        addField(out, "color",
                 "[" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + "]");
    }
    if (m_z) {
        addField(out, "z", std::to_string(*m_z));
    }
    if (m_display) {
        addField(out, "display", std::to_string(*m_display));
    }
    if (m_tween) {
        addField(out, "tween", quoted(tweenName(*m_tween)));
    }
    return out;
}

void ArmatureJson::setBounds(double x, double y, double width, double height) {
    m_bounds = std::array<double, 4>{x, y, width, height};
}

void ArmatureJson::addBone(const std::string& name, const std::string& parent, std::vector<Display> displays,
                           Key setup) {
    m_bones.push_back(Bone{name, parent, std::move(displays), std::move(setup)});
}

void ArmatureJson::addMovement(const std::string& name, double duration, bool loop,
                               std::vector<std::pair<std::string, Track>> tracks) {
    m_movements.push_back(Movement{name, duration, loop, std::move(tracks)});
}

std::vector<std::string> ArmatureJson::boneNames() const {
    std::vector<std::string> names;
    for (const Bone& bone : m_bones) {
        names.push_back(bone.name);
    }
    return names;
}

std::string ArmatureJson::fileText() const {
    std::string out = "{\n  \"version\": 1,\n  \"frameRate\": " + number(m_frameRate) + ",\n  \"armatures\": [{\n";
    out += "    \"name\": " + quoted(m_name) + ",\n";
    if (m_bounds) {
        const auto& b = *m_bounds;
        out += "    \"bounds\": [" + number(b[0]) + ", " + number(b[1]) + ", " + number(b[2]) + ", " + number(b[3]) +
               "],\n";
    }
    out += "    \"bones\": [\n";
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const Bone& bone = m_bones[i];
        std::string fields;
        addField(fields, "name", quoted(bone.name));
        if (!bone.parent.empty()) {
            addField(fields, "parent", quoted(bone.parent));
        }
        const std::string setup = bone.setup.fields(false);
        if (!setup.empty()) {
            fields += ", " + setup;
        }
        std::string displays;
        for (const Display& d : bone.displays) {
            std::string display;
            addField(display, "frame", quoted(d.frame));
            if (d.x != 0.0 || d.y != 0.0) {
                addField(display, "x", number(d.x));
                addField(display, "y", number(d.y));
            }
            if (d.scale != 1.0) {
                addField(display, "scale", number(d.scale));
            }
            if (d.rotation != 0.0) {
                addField(display, "rotation", number(d.rotation));
            }
            displays += (displays.empty() ? "" : ", ") + std::string("{") + display + "}";
        }
        addField(fields, "displays", "[" + displays + "]");
        out += "      {" + fields + "}" + (i + 1 < m_bones.size() ? ",\n" : "\n");
    }
    out += "    ],\n    \"movements\": [\n";
    for (std::size_t m = 0; m < m_movements.size(); ++m) {
        const Movement& movement = m_movements[m];
        out += "      {\"name\": " + quoted(movement.name) + ", \"duration\": " + number(movement.duration) +
               ", \"loop\": " + (movement.loop ? "true" : "false") + ", \"bones\": {\n";
        for (std::size_t t = 0; t < movement.tracks.size(); ++t) {
            const auto& track = movement.tracks[t];
            out += "        " + quoted(track.first) + ": [";
            for (std::size_t k = 0; k < track.second.size(); ++k) {
                out += (k == 0 ? "{" : ",\n          {") + track.second[k].fields(true) + "}";
            }
            out += std::string("]") + (t + 1 < movement.tracks.size() ? ",\n" : "\n");
        }
        out += std::string("      }}") + (m + 1 < m_movements.size() ? ",\n" : "\n");
    }
    out += "    ]\n  }]\n}\n";

    engine::ArmatureFile parsed;
    std::string error;
    if (!engine::ArmatureFileReader::parse(out, parsed, error)) {
        std::fprintf(stderr, "assetgen: the armature %s is malformed: %s\n", m_name.c_str(), error.c_str());
        return std::string();
    }
    return out;
}

}  // namespace assetgen
