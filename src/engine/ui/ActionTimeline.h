// ActionTimeline: plays a layout file's timeline on a node tree.
//
// Design note
// - An action (run it with node->runAction), so stopAllActions stops it and pause() holds it.
//   When it starts on a node it binds each track to the node it names, searched under that node
//   (the node itself included): a timeline may run on a sub-node of its file, and tracks of
//   nodes outside that subtree are skipped (logged once).
// - Frames: the timeline counts whole frames at its file's frame rate. A play of frames
//   start..end shows `start` at once (also when the play is started before the action runs: at
//   its start), then one frame more each 1/fps seconds of stepping, so at 60 fps and 60 Hz
//   every step shows the next frame and a once-play of start..end is over after end − start
//   steps. Each frame sets every bound property to its value at that frame: interpolated
//   between the keyframes around it with the earlier keyframe's easing; held after the last
//   keyframe; untouched before the first. Visibility and picture changes apply when their
//   keyframe is reached.
// - Once-play: on the step that shows `end` the last-frame callback runs once and the action is
//   done (the action manager drops it; keep a RefPtr to play it again). Loop: after `end` comes
//   `start` again, forever; the callback runs at the end of every pass.
// - The callback may stop actions, remove nodes or start another play; the timeline checks its
//   state after it. The nodes a running timeline animates are retained until it stops, so a
//   node removed meanwhile is never touched after it is freed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/TimelineData.h"

namespace engine {

class ActionTimeline : public Action {
public:
    using LastFrameCallback = std::function<void()>;

    /// Null when data is null.
    static ActionTimeline* create(TimelineData* data);
    bool init(TimelineData* data);

    /// A copy sharing the data, not started and not playing, without the callback.
    ActionTimeline* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

    /// Plays from `startFrame` to the timeline's last frame.
    void gotoFrameAndPlay(int startFrame, bool loop);
    /// Plays frames startFrame..endFrame (clamped to the timeline; an end before the start is
    /// taken as the start).
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    /// Shows one frame and stops playing.
    void gotoFrameAndPause(int frame);
    /// Plays the named animation; false (logged, nothing changes) when there is none.
    bool play(const std::string& animationName, bool loop);
    void pause() { m_playing = false; }
    void resume() { m_playing = !m_done && m_hasPlay; }
    bool isPlaying() const { return m_playing; }

    int getCurrentFrame() const { return m_currentFrame; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    /// The last frame of the whole timeline.
    int getDuration() const { return m_data->duration; }
    float getFps() const { return m_data->fps; }
    bool isAnimationInfoExists(const std::string& name) const { return m_data->findAnimation(name) != nullptr; }
    const TimelineAnimation* getAnimationInfo(const std::string& name) const { return m_data->findAnimation(name); }
    TimelineData* getData() const { return m_data.get(); }
    /// 1 = the file's frame rate.
    void setTimeSpeed(float speed) { m_speed = speed; }
    float getTimeSpeed() const { return m_speed; }

    void setLastFrameCallFunc(LastFrameCallback callback) { m_lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { m_lastFrameCallback = nullptr; }

private:
    struct Binding {
        RefPtr<Node> node;
        const TimelineTrack* track;
        int lastKey;  // keyframe applied last (discrete properties), −1 none
    };

    void bind();
    void applyFrame(int frame);
    void apply(Binding& binding, int frame);
    /// Runs the callback; false when it started another play or stopped the timeline.
    bool fireLastFrame();
    static Node* findNode(Node* root, const std::string& path);

    RefPtr<TimelineData> m_data;
    std::vector<Binding> m_bindings;
    LastFrameCallback m_lastFrameCallback;
    bool m_hasPlay = false;
    bool m_playing = false;
    bool m_loop = false;
    bool m_done = false;
    bool m_endReached = false;  // the current loop pass has shown its end
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_currentFrame = 0;
    double m_elapsed = 0.0;
    float m_speed = 1.0f;
    unsigned m_playId = 0;
};

}  // namespace engine
