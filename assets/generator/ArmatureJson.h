#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

/// One armature of a skeleton file (assets/ARMATURE_FORMAT.md), built in code and written as the
/// file's JSON text. Units are the format's: points with y up, degrees clockwise, opacity and
/// colour 0–255, frames of the armature's frame rate.
///
/// Only the values a pose or keyframe sets are written, so a keyframe that leaves a value out
/// keeps the previous one, as the format says. The text is checked with the engine's own reader
/// before it is handed out, so a malformed skeleton fails the build rather than the game.
class ArmatureJson {
public:
    enum class Tween { Linear, EaseIn, EaseOut, EaseInOut, Hold };

    /// A bone's setup pose or one keyframe: chained setters, each value optional.
    class Key {
    public:
        explicit Key(double frame = 0.0) : m_frame(frame) {}
        Key& at(double x, double y);
        Key& rotation(double degrees);
        Key& scale(double both);
        Key& scale(double x, double y);
        Key& opacity(double alpha);
        Key& colour(int r, int g, int b);
        Key& z(int order);
        Key& display(int index);
        Key& tween(Tween tween);

        double frame() const { return m_frame; }
        /// The members as JSON pairs without braces; the frame only when `withFrame`.
        std::string fields(bool withFrame) const;

    private:
        double m_frame;
        std::optional<double> m_x, m_y, m_rotation, m_scaleX, m_scaleY, m_opacity;
        std::optional<std::array<int, 3>> m_colour;
        std::optional<int> m_z, m_display;
        std::optional<Tween> m_tween;
    };

    /// A picture a bone can show, its centre at (x, y) of the bone's space.
    struct Display {
        std::string frame;
        double x = 0.0;
        double y = 0.0;
        double scale = 1.0;
        double rotation = 0.0;
    };

    using Track = std::vector<Key>;

    ArmatureJson(std::string name, double frameRate) : m_name(std::move(name)), m_frameRate(frameRate) {}

    /// The content rectangle the game sizes the armature by (x, y of its lower-left corner).
    void setBounds(double x, double y, double width, double height);
    /// Adds a bone; `parent` must have been added before ("" for a root bone).
    void addBone(const std::string& name, const std::string& parent, std::vector<Display> displays, Key setup = Key());
    /// Adds a movement of `duration` frames; every keyframe track names an added bone.
    void addMovement(const std::string& name, double duration, bool loop,
                     std::vector<std::pair<std::string, Track>> tracks);

    const std::string& name() const { return m_name; }
    std::vector<std::string> boneNames() const;

    /// The whole file (this one armature, its sheets found beside the file as name0.plist ...).
    /// Empty, with a message on stderr, when the engine's reader refuses it.
    std::string fileText() const;

private:
    struct Bone {
        std::string name;
        std::string parent;
        std::vector<Display> displays;
        Key setup;
    };
    struct Movement {
        std::string name;
        double duration;
        bool loop;
        std::vector<std::pair<std::string, Track>> tracks;
    };

    std::string m_name;
    double m_frameRate;
    std::optional<std::array<double, 4>> m_bounds;
    std::vector<Bone> m_bones;
    std::vector<Movement> m_movements;
};

}  // namespace assetgen
