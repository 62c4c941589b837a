// dialog-shots: draws the dialogs off screen over a dealt table and writes PNGs to look at, each
// screen in English, Arabic, Japanese and Thai (<name>_<code>.png, codes en, ar, ja, th): the win
// dialog (a different wand progress per language, the gift in Arabic), the fail dialog without a
// wand (the ad badge), the game menu, the rate prompt with four stars chosen and on its feedback
// form, the alert with two buttons (reset the statistics) and with one (the mode tip), the gold
// shop, the settings, statistics, language, guide and quit screens, and the daily challenge
// screens (calendar, cup room, daily result, month complete on 18 June 2025) (720 x 1280; the
// settings also at 720 x 1080 with a notch, squeezed, and in a consent region).
//
//   dialog-shots [--resources DIR] OUT_DIR
//
// DIR is the built resource folder (default: ../resources beside this program, which is
// build/resources). The settings store of the run lives in a scratch folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/EndOfGameDialogs.h"
#include "app/GuideDialog.h"
#include "app/SettingsDialogs.h"
#include "challenge/ChallengeDialog.h"
#include "challenge/ChallengeDialogs.h"
#include "challenge/ChallengeManager.h"
#include "challenge/LocalDate.h"
#include "deal/DealManager.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "lang/MultiLangManager.h"
#include "player/GameData.h"
#include "player/GradeDialog.h"
#include "player/RateDialog.h"
#include "player/UDManager.h"
#include "platform/HostBridge.h"
#include "platform/PlatformFunc.h"
#include "theme/ShopDialog.h"
#include "ui/AlterLayer.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "util/ResourceHandler.h"
#include "util/ToolResources.h"
#include "view/CardNode.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIPlaceCardArea.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr float kBottomBarHeight = 150.0f;

struct Shot {
    std::string name;
    GameLanguage language;
    std::function<void(TestHarness&)> show;
    Size design = Size(720.0f, 1280.0f);
    float safeTop = 0.0f;
    bool consentRegion = false;
};

Sprite* createBackground(const Size& visible) {
    Sprite* bg = Sprite::create("background/game_bg_2.jpg");
    if (bg == nullptr) {
        return nullptr;
    }
    const Size& size = bg->getContentSize();
    bg->setScale(std::max(visible.width / size.width, visible.height / size.height));
    bg->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    return bg;
}

/// The menu bar's column geometry, as the menu bar records it for the table views.
void layOutPlaceholders(Node* layout, const Size& visible) {
    GameData* data = GameData::getInstance();
    data->clearPlacePos();
    const float w = CardNode::getCardSize().width;
    const float gap = (visible.width - 7.0f * w) / 8.0f;
    for (int k = 1; k <= 7; ++k) {
        if (Node* queue = UIHelper::seekNodeByName(layout, "Img_Queue" + std::to_string(k))) {
            queue->setPositionX(gap + w / 2.0f + static_cast<float>(k - 1) * (w + gap));
            data->addPlacePos(queue->getParent()->convertToWorldSpace(queue->getPosition()));
        }
    }
}

void dealTable(Scene* scene, TestHarness& harness) {
    DealManager* deal = DealManager::getInstance();
    deal->start(ENTER_RANDOM);
    UIPlaceCardArea* place = UIPlaceCardArea::create(deal->getPlaceArea());
    scene->addChild(UICollectCardArea::create(deal->getCollectArea()), 100);
    scene->addChild(UIHandCardArea::create(deal->getHandArea()), 100);
    scene->addChild(place, 100);
    place->openLastCards();
    harness.stepSeconds(0.5f);
}

/// A won game of 2:34 in 87 steps, both records, `progress` wins of five towards a wand.
void winGame(int progress) {
    GameData* data = GameData::getInstance();
    data->reset(true);
    data->setGameMode(ENTER_WINNING);
    for (int i = 0; i < 87; ++i) {
        data->addStep();
    }
    for (int i = 0; i < 154; ++i) {
        data->addTime(false);
    }
    data->updateBest();
    data->updateWin();
    data->setMagicProgress(progress);
}

void showWin(TestHarness& harness, int progress, float seconds) {
    winGame(progress);
    LayerHandler::getInstance()->open(DIALOG_GAME_WIN, ENTER_WINNING);
    harness.stepSeconds(seconds);
}

/// A touch began and ended on the centre of a widget.
void tapNode(TestHarness& harness, Node* node) {
    if (node == nullptr) {
        return;
    }
    const Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    harness.tap(world);
}

void showRate(TestHarness& harness, bool feedback) {
    auto* rate = dynamic_cast<RateDialog*>(LayerHandler::getInstance()->open(DIALOG_RATE, -1));
    if (rate == nullptr) {
        return;
    }
    // The sheet is decoded in the background: frames run until the view is built (5 s at most).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (rate->getStar(3) == nullptr && std::chrono::steady_clock::now() < deadline) {
        harness.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    harness.stepSeconds(0.6f);
    tapNode(harness, rate->getStar(3));
    harness.stepSeconds(0.2f);
    if (feedback) {
        tapNode(harness, rate->getSendButton());
        harness.stepSeconds(0.2f);
        tapNode(harness, rate->getFeedbackItem(1));
        harness.stepSeconds(0.3f);
    }
}

/// The fail dialog without a wand (its ad badge on the revive button).
void showFail(TestHarness& harness) {
    GameData::getInstance()->updateMagic(-GameData::getInstance()->getMagicNum());
    LayerHandler::getInstance()->open(DIALOG_GAME_FAIL, -1);
    harness.stepSeconds(0.6f);
}

/// The alert with a string key and its buttons.
void showAlert(TestHarness& harness, const std::string& key, AlterType type) {
    LayerHandler::getInstance()->showAlter(key, type, nullptr);
    harness.stepSeconds(0.6f);
}

/// A host that answers only the consent-region question (the settings read it when made).
class ShotHost : public HostBridge {
public:
    bool isGDPRCountry() override { return consentRegion; }
    bool consentRegion = false;
};

/// Statistics of a player some weeks in: both draw modes, both deal kinds.
void playSomeGames() {
    UserDefault* store = UserDefault::getInstance();
    const struct {
        const char* suffix;
        int games, wins, step, time, score;
    } groups[] = {{"", 48, 31, 87, 154, 6420}, {"_r", 23, 9, 102, 3725, 5210}, {"_three", 12, 5, 119, 298, 4980},
                  {"_three_r", 3, 1, 131, 75, 3990}};
    for (const auto& g : groups) {
        store->setIntegerForKey((std::string("key_grade_game_count") + g.suffix).c_str(), g.games);
        store->setIntegerForKey((std::string("key_grade_win_count") + g.suffix).c_str(), g.wins);
        store->setIntegerForKey((std::string("key_grade_best_step") + g.suffix).c_str(), g.step);
        store->setIntegerForKey((std::string("key_grade_best_time") + g.suffix).c_str(), g.time);
        store->setIntegerForKey((std::string("key_grade_best_score") + g.suffix).c_str(), g.score);
    }
    GameData::getInstance()->init();
}

void openAndSettle(TestHarness& harness, DialogName name, int param = -1, float seconds = 0.6f) {
    LayerHandler::getInstance()->open(name, param);
    harness.stepSeconds(seconds);
}

/// The guide's sheet is decoded in the background: frames run until the pages exist (5 s at most).
void showGuide(TestHarness& harness, int page) {
    auto* guide = dynamic_cast<GuideDialog*>(LayerHandler::getInstance()->open(DIALOG_GUIDE, 2));
    if (guide == nullptr) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (guide->getPageView() == nullptr && std::chrono::steady_clock::now() < deadline) {
        harness.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    harness.stepSeconds(0.6f);
    for (int i = 0; i < page; ++i) {
        tapNode(harness, guide->getRightButton());
        harness.stepSeconds(0.7f);
    }
}

/// The settings with the statistics over them (the settings are hidden meanwhile).
void showGrade(TestHarness& harness, bool drawThree) {
    playSomeGames();
    openAndSettle(harness, DIALOG_SETTING);
    openAndSettle(harness, DIALOG_GRADE);
    if (drawThree) {
        if (auto* grade = dynamic_cast<GradeDialog*>(LayerHandler::getInstance()->get(DIALOG_GRADE))) {
            tapNode(harness, grade->getTabButton(GradeDialog::kTabThree));
            harness.stepSeconds(0.3f);
        }
    }
}

// [SECTION] Daily challenge

/// 18 June 2025, noon local time.
std::time_t challengeToday() {
    std::tm noon{};
    noon.tm_year = 2025 - 1900;
    noon.tm_mon = 5;
    noon.tm_mday = 18;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return std::mktime(&noon);
}

/// A calendar since December 2024: December, January and March complete, June won on 12 of its
/// first 18 days.
void fillCalendar() {
    setLocalDateClock(challengeToday);
    std::string december = "2024-12-0";
    for (int d = 1; d <= 31; ++d) {
        december += "-1";
    }
    UserDefault::getInstance()->setStringForKey("key_daily_data", december);
    ChallengeManager* calendar = ChallengeManager::getInstance();
    calendar->init();
    for (int month : {1, 3}) {
        for (int d = 1; d <= DaysInMonth(2025, month); ++d) {
            calendar->updateDailyData(2025, month, d, 1);
        }
    }
    for (int d = 1; d <= 18; ++d) {
        if (d != 4 && d != 7 && d != 11 && d != 13 && d != 17 && d != 18) {
            calendar->updateDailyData(2025, 6, d, 1);
        }
    }
    GameData::getInstance()->setGameDailyDate(2025, 6, 17);
}

/// Frames until the dialog's background sheet has arrived and its view is built (5 s at most).
void waitForCalendar(TestHarness& harness) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto* dialog = dynamic_cast<ChallengeDialog*>(LayerHandler::getInstance()->get(DIALOG_CHALLENGE));
    while (dialog != nullptr && dialog->getCalendar() == nullptr && std::chrono::steady_clock::now() < deadline) {
        harness.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    harness.stepSeconds(0.6f);
}

void showCalendar(TestHarness& harness) {
    LayerHandler::getInstance()->open(DIALOG_CHALLENGE, 1);
    waitForCalendar(harness);
}

void showCupRoom(TestHarness& harness) {
    showCalendar(harness);
    LayerHandler::getInstance()->open(DIALOG_CHALLENGE_EXHIBIT, -1);
    harness.stepSeconds(0.6f);
}

/// The fifth daily win: five crowns and the booster chest open.
void showDailyResult(TestHarness& harness) {
    GameData* data = GameData::getInstance();
    data->reset(true);
    data->setGameMode(ENTER_DAILY);
    for (int i = 0; i < 112; ++i) {
        data->addStep();
    }
    for (int i = 0; i < 203; ++i) {
        data->addTime(false);
    }
    data->updateBest();
    data->setMagicChalProgress(0);
    LayerHandler::getInstance()->open(DIALOG_CHALLENGE_REWARD, -1);
    harness.stepSeconds(4.2f);
}

void showMonthComplete(TestHarness& harness) {
    ResourceHandler::getInstance()->toloadPlistWithFileName("LayerChalleng");
    GameData::getInstance()->setGameDailyDate(2025, 3, 31);
    LayerHandler::getInstance()->open(DIALOG_CHALLENGE_WIN, 2);
    harness.stepSeconds(1.6f);
    GameData::getInstance()->setGameDailyDate(2025, 6, 17);
}


}  // namespace

int main(int argc, char** argv) {
    ShotsArguments args;
    if (!readShotsArguments(argc, argv, "dialog-shots", "[--resources DIR] OUT_DIR", {}, args)) {
        return 2;
    }
    if (!useToolResourceFolder("dialog-shots", args.resources)) {
        return 1;
    }
    const std::string& output = args.output;
    const ScratchFolder scratch("brambleton-dialog-shots");
    fs::create_directories(output);
    UserDefault::getInstance()->openFile(scratch.path() + "settings.sqlite");
    UDManager::getInstance()->init();
    GameData::getInstance()->init();
    registerEndOfGameDialogs();
    registerSettingsDialogs();
    registerChallengeDialogs();
    registerShopDialog();
    fillCalendar();
    auto host = std::make_shared<ShotHost>();
    PlatformFunc::setHost(host);

    const struct {
        const char* code;
        GameLanguage language;
    } languages[] = {{"en", LANG_ENGLISH}, {"ar", LANG_ARABIC}, {"ja", LANG_JAPANESE}, {"th", LANG_THAI}};
    std::vector<Shot> shots;
    // The win dialog's progress differs by language so that each state is seen once.
    const int winProgress[] = {3, 0, 1, 4};
    for (std::size_t i = 0; i < std::size(languages); ++i) {
        const std::string code = languages[i].code;
        const GameLanguage language = languages[i].language;
        const int progress = winProgress[i];
        shots.push_back({"win_" + code, language, [progress](TestHarness& h) { showWin(h, progress, progress == 0 ? 3.0f : 3.2f); }});
        shots.push_back({"fail_" + code, language, showFail});
        shots.push_back({"menu_" + code, language, [](TestHarness& h) { openAndSettle(h, DIALOG_GAME_CTRL); }});
        shots.push_back({"rate_" + code, language, [](TestHarness& h) { showRate(h, false); }});
        shots.push_back({"rate_feedback_" + code, language, [](TestHarness& h) { showRate(h, true); }});
        shots.push_back({"alert_" + code, language, [](TestHarness& h) { showAlert(h, "reset_query", ALTER_TWO_BUTTONS); }});
        shots.push_back({"alert_tip_" + code, language, [](TestHarness& h) { showAlert(h, "mode_tip", ALTER_ONE_BUTTON); }});
        shots.push_back({"shop_" + code, language, [](TestHarness& h) { openAndSettle(h, DIALOG_SHOP, 1); }});
    }
    for (const auto& l : languages) {
        const std::string code = l.code;
        shots.push_back({"settings_" + code, l.language, [](TestHarness& h) { openAndSettle(h, DIALOG_SETTING); }});
        shots.push_back({"grade_" + code, l.language, [](TestHarness& h) { showGrade(h, false); }});
        shots.push_back({"language_" + code, l.language, [](TestHarness& h) { openAndSettle(h, DIALOG_LANGUAGE); }});
        shots.push_back({"guide_" + code, l.language, [](TestHarness& h) { showGuide(h, 0); }});
        shots.push_back({"quit_" + code, l.language, [](TestHarness& h) { openAndSettle(h, DIALOG_QUIT_GAME); }});
    }
    for (const auto& l : languages) {
        const std::string code = l.code;
        shots.push_back({"challenge_" + code, l.language, showCalendar});
        shots.push_back({"challenge_cups_" + code, l.language, showCupRoom});
        shots.push_back({"challenge_result_" + code, l.language, showDailyResult});
        shots.push_back({"challenge_month_" + code, l.language, showMonthComplete});
    }
    shots.push_back({"grade_three_en", LANG_ENGLISH, [](TestHarness& h) { showGrade(h, true); }});
    for (int page = 2; page <= GuideDialog::kPageCount; ++page) {
        shots.push_back({"guide_page" + std::to_string(page) + "_en", LANG_ENGLISH,
                         [page](TestHarness& h) { showGuide(h, page - 1); }});
    }
    shots.push_back({"guide_page6_th", LANG_THAI, [](TestHarness& h) { showGuide(h, 5); }});
    Shot squeezed{"settings_cmp_720x1080_en", LANG_ENGLISH, [](TestHarness& h) { openAndSettle(h, DIALOG_SETTING); }};
    squeezed.design = Size(720.0f, 1080.0f);
    squeezed.safeTop = 60.0f;
    squeezed.consentRegion = true;
    shots.push_back(squeezed);
    int failures = 0;
    for (const Shot& shot : shots) {
        Random::seed(20270102u);
        const Size design = shot.design;
        PlatformFunc::getInstance()->setTopNotchHeight(static_cast<int>(shot.safeTop));
        host->consentRegion = shot.consentRegion;
        TestHarness harness(design, design);
        MultiLangManager::getInstance()->loadLanguage(shot.language, false);
        ResourceHandler* sheets = ResourceHandler::getInstance();
        for (const char* sheet : {"cards", "GameScene", "common"}) {
            sheets->toloadPlistWithFileName(sheet);
        }
        CardNode::setCardScaleAndSize();
        GameData::getInstance()->setBottomLayerH(kBottomBarHeight);
        Scene* scene = Scene::create();
        if (Sprite* bg = createBackground(design)) {
            scene->addChild(bg, -1);
        }
        if (Node* layout = LayoutLoader::createNode("GameScene.csb", design)) {
            scene->addChild(layout);
            layOutPlaceholders(layout, design);
        }
        harness.runScene(scene);
        LayerHandler::getInstance()->clear();
        dealTable(scene, harness);
        shot.show(harness);
        OffscreenCapture capture(static_cast<int>(design.width), static_cast<int>(design.height));
        const std::string target = fs::absolute(fs::path(output) / (shot.name + ".png")).string();
        if (!capture.captureToPNG(target)) {
            std::fprintf(stderr, "dialog-shots: cannot write %s\n", target.c_str());
            ++failures;
        } else {
            std::printf("%s\n", target.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}
