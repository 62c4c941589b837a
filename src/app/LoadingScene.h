#pragma once

#include <string>
#include <vector>

#include "app/BasicScene.h"

/// One step of the loading list.
struct LoadResourceInfo {
    /// A sprite sheet: name + ".plist" and its texture.
    static constexpr int kSpriteSheet = 2;
    /// A skeletal animation: name + ".ExportJson".
    static constexpr int kArmature = 3;
    /// A built-in task named "1" (the language manager) or "2" (the spade path of the win
    /// animation).
    static constexpr int kTask = 7;

    int kind = kSpriteSheet;
    std::string name;
    bool done = false;  // never set; kept for the record's shape
};

/// The splash: the picture "loading.jpg" covering the window, the skeleton "loading" playing on
/// it, the version label, while the shared sheets and skeletons load one step per frame, the
/// first step 1.0 s after entry. 0.5 s after the last step (or after "msg_game_terms") it makes
/// the table scene the running scene, once. The back key does nothing here.
///
/// The exit hook drops the splash's own picture and skeleton from the caches. Main thread only.
class LoadingScene : public BasicScene {
public:
    static constexpr float kFirstStepDelay = 1.0f;  // seconds after entry
    static constexpr float kStartGameDelay = 0.5f;  // seconds after the last step
    static constexpr const char* kSplashImage = "loading.jpg";
    static constexpr const char* kSplashArmatureFile = "loading.ExportJson";
    static constexpr const char* kSplashArmatureImage = "loading0.png";
    static constexpr const char* kSplashArmature = "loading";
    static constexpr const char* kSplashMovement = "Animation1";
    static constexpr int kVersionLabelZOrder = 99;

    /// Null when the scene cannot be built (logged).
    static LoadingScene* createScene();

    LoadingScene() = default;
    ~LoadingScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    /// The step list of a launch: nine steps, ten on the very first one ("LayerGuide" last).
    static std::vector<LoadResourceInfo> buildSteps(bool firstOpen);
    /// Performs one step synchronously (results are not checked: a missing file is logged by the
    /// resource handler and loading goes on).
    static void runStep(const LoadResourceInfo& step);

    /// Off screen (headless runs, benchmarks): the first step runs on the first frame after entry
    /// and the table follows on the frame after the last step. The steps are the same. Default
    /// off; process-wide.
    static void setSkipWaits(bool skip);

    /// Runs one step per frame; the per-frame timer stops after the last one.
    void updateProgress(float dt);
    /// Records the first-open times on the first launch, forgets the cached dialogs, reads the
    /// theme choices and makes a new table scene the running scene.
    void startGame(float dt);

    const std::vector<LoadResourceInfo>& getSteps() const { return m_steps; }
    std::size_t getStepIndex() const { return m_index; }

protected:
    void initData() override;
    void initRes() override;
    void load(int kind, const std::string& name);

private:
    void scheduleStartGame();

    std::vector<LoadResourceInfo> m_steps;
    std::size_t m_index = 0;
    bool m_gameStarted = false;
};
