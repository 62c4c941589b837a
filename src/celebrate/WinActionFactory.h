#pragma once

#include <map>
#include <string>
#include <vector>

#include "celebrate/WinActionPath.h"
#include "celebrate/WinActionType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "model/Card.h"
#include "ui/BaseLayer.h"

namespace engine {
class Node;
}
class WinActionLayer;

/// Chooses and shows the win celebration, and keeps the pre-loaded animation paths.
///
/// The choice (getWinActionID): for the first six finished games (GameData::getGameCountAll,
/// the current win counted) the animations 0..5 in turn; from the seventh on a uniform random
/// one that is never the previous random choice of this run of the app.
///
/// A process-wide singleton: created on first use by getInstance() and never destroyed. Main
/// thread only.
class WinActionFactory : public engine::Ref {
public:
    /// Z-order of the celebration over its parent.
    static constexpr int kLayerZOrder = 10001;

    static WinActionFactory* getInstance();

    /// Forgets the previous random choice.
    void init();
    /// The animation for this win (see the class note); advances the no-repeat memory.
    WinActionType getWinActionID();
    /// The previous random choice, -1 when none.
    int getLastId() const { return m_lastId; }

    /// Shows the chosen animation for a won table: suits and positions of foundations 0..3
    /// (world points), stock the world point where the cards end up. Removes a celebration that
    /// is still shown first. The layer is added to `parent` (the running scene when null) at
    /// z-order 10001 and named "WinActionLayer"; returned (owned by its parent), or null when
    /// there is nowhere to add it. Set its close callback (BaseLayer::setCloseCallback), or use
    /// the overload below: it runs once, when the player skips or the animation ends.
    WinActionLayer* runWinAction(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                                 const engine::Vec2& stock, engine::Node* parent = nullptr);
    WinActionLayer* runWinAction(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                                 const engine::Vec2& stock, BaseLayer::CloseCallback onClose,
                                 engine::Node* parent = nullptr);
    /// The same with a given animation instead of the choice (tools, tests, the developer panel).
    WinActionLayer* showWinAction(WinActionType type, const std::vector<CardColor>& suits,
                                  const std::vector<engine::Vec2>& positions, const engine::Vec2& stock,
                                  engine::Node* parent = nullptr);
    /// Removes the celebration shown in the running scene (found at any depth by its name)
    /// without its close callback; true when there was one (the back key is then used up).
    bool removeWinAction();

    /// Reads a path file into the store for `type` (replacing its points); a missing,
    /// unparsable or wrongly shaped file stores nothing (logged). The points are taken
    /// relative to the current window centre, so call it once the design size is set.
    void preloadWinActionPath(WinActionType type, const std::string& file);
    /// The points of `type`; empty when none were loaded. Valid until the next load of that type.
    const std::vector<WinActionPath>& getPath(WinActionType type) const;

    /// A new, initialised animation layer of that number (the triangle for an unknown one);
    /// autoreleased, no data yet.
    static WinActionLayer* createWinActionLayer(WinActionType type);

private:
    WinActionFactory() = default;
    ~WinActionFactory() override = default;  // never called: the singleton lives until the process ends

    int m_lastId = -1;
    std::map<WinActionType, std::vector<WinActionPath>> m_paths;
};
