#include "engine/ui/ActionTimeline.h"

#include <cstdint>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    const float value = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

bool isDiscrete(TimelineProperty property) {
    return property == TimelineProperty::Visible || property == TimelineProperty::Frame;
}

void setPicture(Node* node, const TimelineKeyframe& key) {
    const Widget::TextureResType type = key.imageIsFile ? Widget::TextureResType::Local : Widget::TextureResType::Plist;
    if (auto* view = dynamic_cast<ImageView*>(node)) {
        view->loadTexture(key.image, type);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextureNormal(key.image, type);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (key.imageIsFile) {
            sprite->setTexture(key.image);
        } else {
            sprite->setSpriteFrame(key.image);
        }
    } else {
        log("ActionTimeline: \"%s\" shows no picture; frame \"%s\" ignored", node->getName().c_str(),
            key.image.c_str());
    }
}

}  // namespace

ActionTimeline* ActionTimeline::create(TimelineData* data) {
    return createObject<ActionTimeline>(data);
}

bool ActionTimeline::init(TimelineData* data) {
    if (data == nullptr) {
        return false;
    }
    m_data = RefPtr<TimelineData>(data);
    m_endFrame = data->duration;
    return true;
}

ActionTimeline* ActionTimeline::clone() const {
    return create(m_data.get());
}

Node* ActionTimeline::findNode(Node* root, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    Node* found = nullptr;
    std::deque<Node*> queue{root};
    while (!queue.empty() && found == nullptr) {
        Node* node = queue.front();
        queue.pop_front();
        if (node->getName() == first) {
            found = node;
            break;
        }
        for (Node* child : node->getChildren()) {
            queue.push_back(child);
        }
    }
    std::size_t from = slash;
    while (found != nullptr && from != std::string::npos) {
        const std::size_t next = path.find('/', from + 1);
        found = found->getChildByName(path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1));
        from = next;
    }
    return found;
}

void ActionTimeline::bind() {
    m_bindings.clear();
    for (const TimelineTrack& track : m_data->tracks) {
        Node* node = findNode(m_target, track.node);
        if (node == nullptr) {
            log("ActionTimeline: no node \"%s\" under \"%s\"; its track is skipped", track.node.c_str(),
                m_target->getName().c_str());
            continue;
        }
        m_bindings.push_back(Binding{RefPtr<Node>(node), &track, -1});
    }
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind();
    if (m_hasPlay) {
        applyFrame(m_currentFrame);
    }
}

void ActionTimeline::stop() {
    m_bindings.clear();
    m_playing = false;
    Action::stop();
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, m_data->duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    m_startFrame = std::clamp(startFrame, 0, m_data->duration);
    m_endFrame = std::max(m_startFrame, std::clamp(endFrame, 0, m_data->duration));
    m_loop = loop;
    m_elapsed = 0.0;
    m_currentFrame = m_startFrame;
    m_hasPlay = true;
    m_playing = true;
    m_done = false;
    m_endReached = false;
    ++m_playId;
    if (m_target != nullptr) {
        applyFrame(m_currentFrame);
    }
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    m_currentFrame = std::clamp(frame, 0, m_data->duration);
    m_playing = false;
    ++m_playId;
    if (m_target != nullptr) {
        applyFrame(m_currentFrame);
    }
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
    const TimelineAnimation* animation = m_data->findAnimation(animationName);
    if (animation == nullptr) {
        log("ActionTimeline: no animation \"%s\"", animationName.c_str());
        return false;
    }
    gotoFrameAndPlay(animation->start, animation->end, loop);
    return true;
}

bool ActionTimeline::fireLastFrame() {
    if (!m_lastFrameCallback) {
        return true;
    }
    const unsigned id = m_playId;
    RefPtr<ActionTimeline> keep(this);
    LastFrameCallback callback = m_lastFrameCallback;  // the callback may replace itself
    callback();
    return id == m_playId && m_target != nullptr;
}

void ActionTimeline::step(float dt) {
    if (!m_playing || m_target == nullptr) {
        return;
    }
    m_elapsed += static_cast<double>(dt) * static_cast<double>(m_speed);
    const double fps = static_cast<double>(m_data->fps);
    // 64-bit frame counts: a timeline built in code may span up to the largest int, whose period
    // (span + 1) would overflow an int; the frame count is clamped before it is converted.
    const std::int64_t span = static_cast<std::int64_t>(m_endFrame) - m_startFrame;
    const double frames = std::floor(m_elapsed * fps + 1e-4);
    std::int64_t k = frames > 0.0 ? static_cast<std::int64_t>(std::min(frames, 4.0e18)) : 0;
    if (!m_loop) {
        if (k >= span) {
            applyFrame(m_endFrame);
            m_playing = false;
            m_done = true;
            fireLastFrame();
            return;
        }
        applyFrame(m_startFrame + static_cast<int>(k));
        return;
    }
    const std::int64_t period = span + 1;
    while (k >= period) {
        const bool skippedEnd = !m_endReached;
        m_endReached = false;
        k -= period;
        m_elapsed -= static_cast<double>(period) / fps;
        if (skippedEnd && !fireLastFrame()) {
            return;
        }
    }
    applyFrame(m_startFrame + static_cast<int>(k));
    if (k == span && !m_endReached) {
        m_endReached = true;
        fireLastFrame();
    }
}

void ActionTimeline::applyFrame(int frame) {
    m_currentFrame = frame;
    for (Binding& binding : m_bindings) {
        apply(binding, frame);
    }
}

void ActionTimeline::apply(Binding& binding, int frame) {
    const std::vector<TimelineKeyframe>& keys = binding.track->keyframes;
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                        [](int f, const TimelineKeyframe& key) { return f < key.frame; });
    if (after == keys.begin()) {
        return;  // before the first keyframe
    }
    const int index = static_cast<int>(after - keys.begin()) - 1;
    const TimelineKeyframe& key = keys[static_cast<std::size_t>(index)];
    Node* node = binding.node.get();
    const TimelineProperty property = binding.track->property;
    if (isDiscrete(property)) {
        if (index == binding.lastKey) {
            return;
        }
        binding.lastKey = index;
        if (property == TimelineProperty::Visible) {
            node->setVisible(key.flag);
        } else {
            setPicture(node, key);
        }
        return;
    }
    const TimelineKeyframe* next = after != keys.end() ? &*after : nullptr;
    float t = 0.0f;
    if (next != nullptr) {
        t = TimelineData::ease(key.easing,
                               static_cast<float>(frame - key.frame) / static_cast<float>(next->frame - key.frame));
    }
    const TimelineKeyframe& to = next != nullptr ? *next : key;
    const Vec2 vec = key.vec + (to.vec - key.vec) * t;
    switch (property) {
        case TimelineProperty::Position: node->setPosition(vec); break;
        case TimelineProperty::Scale: node->setScaleXY(vec.x, vec.y); break;
        case TimelineProperty::Rotation: node->setRotation(vec.x); break;
        case TimelineProperty::Opacity:
            node->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(vec.x), 0L, 255L)));
            break;
        case TimelineProperty::Color:
            node->setColor(Color3B(lerpByte(key.color.r, to.color.r, t), lerpByte(key.color.g, to.color.g, t),
                                   lerpByte(key.color.b, to.color.b, t)));
            break;
        case TimelineProperty::Visible:
        case TimelineProperty::Frame: break;
    }
}

}  // namespace engine
