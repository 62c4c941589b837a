/*
 * Picks a win animation, puts its layer into the scene tree and stores the point lists read from
 * JSON path files. Both runWinAction overloads go through getWinActionID to showWinAction, which
 * clears away an earlier celebration, adds the new layer and then hands it the table through
 * setData. No pointer to the shown layer is kept: removeWinAction finds it again by name. A path
 * has to be loaded before the animation that follows it starts.
 */
#include "celebrate/WinActionFactory.h"

#include <algorithm>
#include <utility>

#include <rapidjson/document.h>

#include "celebrate/WinActionCircle.h"
#include "celebrate/WinActionClassic.h"
#include "celebrate/WinActionFiveStar.h"
#include "celebrate/WinActionLayer.h"
#include "celebrate/WinActionSpade.h"
#include "celebrate/WinActionSquare.h"
#include "celebrate/WinActionTrigon.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/NumberConvert.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "player/GameData.h"
#include "ui/UIHelper.h"

namespace {

constexpr int kFixedGames = 6;  // the first six finished games show 0..5 in turn

// Leaves out untouched on failure. The range test is made on the double because the caller narrows
// x and y to float afterwards. The value passed in must be a JSON object, since FindMember asserts
// otherwise.
bool readNumber(const rapidjson::Value& object, const char* name, double& out) {
    const auto it = object.FindMember(name);
    // Beyond float range (1e300) a point's place would turn into an infinity.
    if (it == object.MemberEnd() || !it->value.IsNumber() || !engine::isFiniteFloat(it->value.GetDouble())) {
        return false;
    }
    out = it->value.GetDouble();
    return true;
}

}  // namespace

WinActionFactory* WinActionFactory::getInstance() {
    static WinActionFactory* instance = new WinActionFactory();
    return instance;
}

void WinActionFactory::init() {
    m_lastId = -1;
}

WinActionType WinActionFactory::getWinActionID() {
    const int games = GameData::getInstance()->getGameCountAll();
    if (games <= kFixedGames) {
        // Counts 0 and 1 both give animation 0, 2 gives 1 and 6 gives 5. m_lastId is not written
        // on this branch, so the first random choice may repeat the animation shown just before
        // it.
        return std::max(games, 1) - 1;
    }
    std::vector<WinActionType> candidates;
    candidates.reserve(kWinActionCount);
    for (WinActionType id = 0; id < kWinActionCount; ++id) {
        // Leaving the last choice out beforehand keeps the draw uniform over the rest without
        // redrawing: with m_lastId 2 the list starts 0, 1, 3, and index 2 yields animation 3. At
        // -1 nothing is left out.
        if (id != m_lastId) {
            candidates.push_back(id);
        }
    }
    const int index = engine::Random::range(0, static_cast<int>(candidates.size()) - 1);
    m_lastId = candidates[static_cast<std::size_t>(index)];
    return m_lastId;
}

WinActionLayer* WinActionFactory::createWinActionLayer(WinActionType type) {
    switch (type) {
    case WIN_ACTION_SQUARE:
        return WinActionSquare::create();
    case WIN_ACTION_CIRCLE:
        return WinActionCircle::create();
    case WIN_ACTION_FIVE_STAR:
        return WinActionFiveStar::create();
    case WIN_ACTION_SPADE:
        return WinActionSpade::create();
    case WIN_ACTION_CLASSIC:
        return WinActionClassic::create();
    default:
        return WinActionTrigon::create();
    }
}

WinActionLayer* WinActionFactory::runWinAction(const std::vector<CardColor>& suits,
                                               const std::vector<engine::Vec2>& positions, const engine::Vec2& stock,
                                               engine::Node* parent) {
    return showWinAction(getWinActionID(), suits, positions, stock, parent);
}

WinActionLayer* WinActionFactory::runWinAction(const std::vector<CardColor>& suits,
                                               const std::vector<engine::Vec2>& positions, const engine::Vec2& stock,
                                               BaseLayer::CloseCallback onClose, engine::Node* parent) {
    WinActionLayer* layer = runWinAction(suits, positions, stock, parent);
    if (layer != nullptr) {
        // The animation is already running here. An ending inside setData would reach close() with
        // no callback set, so endings have to come later than that call.
        layer->setCloseCallback(std::move(onClose));
    }
    return layer;
}

WinActionLayer* WinActionFactory::showWinAction(WinActionType type, const std::vector<CardColor>& suits,
                                                const std::vector<engine::Vec2>& positions, const engine::Vec2& stock,
                                                engine::Node* parent) {
    // Comes before the new layer is added, because both bear the same name and a later search
    // could not tell them apart.
    removeWinAction();
    if (parent == nullptr) {
        parent = engine::Director::getInstance()->getRunningScene();
    }
    if (parent == nullptr) {
        engine::log("Korrath Error: no running scene for the win action %d by WinActionFactory::runWinAction", type);
        return nullptr;
    }
    WinActionLayer* layer = createWinActionLayer(type);
    if (layer == nullptr) {
        engine::log("Korrath Error: the win action %d cannot be created by WinActionFactory::runWinAction", type);
        return nullptr;
    }
    layer->setName(WinActionLayer::kLayerName);
    layer->setWinActionID(type);
    // Shape centres and path points are window coordinates used directly in the layer, so the
    // parent's origin has to match the window's for them to land in place.
    layer->setPosition(engine::Vec2::zero());
    // In the tree before the cards are laid out, so that world points convert into the layer.
    parent->addChild(layer, kLayerZOrder);
    layer->setData(suits, positions, stock);
    return layer;
}

bool WinActionFactory::removeWinAction() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    engine::Node* layer = UIHelper::seekNodeByName(scene, WinActionLayer::kLayerName);
    if (layer == nullptr) {
        return false;
    }
    layer->removeFromParent();
    return true;
}

void WinActionFactory::preloadWinActionPath(WinActionType type, const std::string& file) {
    // The new points are gathered in a local list and stored at the end, so the early returns
    // leave earlier points of this type as they were. An array without one usable point still
    // replaces them with an empty path.
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::log("Korrath Error: %s is not a path object by WinActionFactory::preloadWinActionPath", file.c_str());
        return;
    }
    const auto points = document.FindMember("points");
    if (points == document.MemberEnd() || !points->value.IsArray()) {
        engine::log("Korrath Error: %s has no points array by WinActionFactory::preloadWinActionPath", file.c_str());
        return;
    }
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    std::vector<WinActionPath> path;
    path.reserve(points->value.Size());
    int skipped = 0;
    for (const rapidjson::Value& element : points->value.GetArray()) {
        double x = 0.0;
        double y = 0.0;
        double time = 0.0;
        // A point without a time is dropped too, although the spade animation steps by index and
        // reads x and y alone.
        if (!element.IsObject() || !readNumber(element, "x", x) || !readNumber(element, "y", y) ||
            !readNumber(element, "time", time)) {
            ++skipped;
            continue;
        }
        // The file's origin is the window centre: in a 720 x 1280 window the point (10, -20)
        // becomes (370, 620).
        path.push_back({static_cast<float>(x) + win.width / 2.0f, static_cast<float>(y) + win.height / 2.0f, time});
    }
    if (skipped > 0) {
        engine::log("Korrath Error: %d malformed points skipped in %s by WinActionFactory::preloadWinActionPath",
                    skipped, file.c_str());
    }
    m_paths[type] = std::move(path);
    engine::log("QQQ load win action spade path json finish");
}

const std::vector<WinActionPath>& WinActionFactory::getPath(WinActionType type) const {
    static const std::vector<WinActionPath> kEmpty;
    const auto it = m_paths.find(type);
    // The static empty list gives a missing type something to refer to that outlives the call.
    return it != m_paths.end() ? it->second : kEmpty;
}
