/*
 * Runs the deal solver one round at a time: a delayed step on a layer adds the node, start plays
 * the table out through TreeNode, a won deal is saved, and a posted message asks for the next
 * round. start notes the deal's codes before playing, since the play-out moves the cards and the
 * layout cannot be read afterwards. The export file id in DealManager ties the rounds together: it
 * names the next file and, once high enough, ends the loop.
 */
#include "hint/ParseGame.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstdio>

#include "deal/DealManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "hint/HintMessages.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"
#include "platform/PlatformFunc.h"
#include "util/Base64.h"
#include "util/StringHelper.h"

namespace {

constexpr int kDeckSize = 52;
// What is left of 52 cards after piles of 1 to 7 cards have taken 28.
constexpr int kStockSize = 24;

// 52 valid card codes, each once: what DealManager::parseJson accepts.
bool isDeck(const std::vector<std::string>& codes) {
    if (codes.size() != static_cast<std::size_t>(kDeckSize)) {
        return false;
    }
    std::array<bool, 64> seen{};
    for (const std::string& code : codes) {
        const Card card = DealManager::parseCard(code);
        if (card.isInvalidCard() || code.size() != 2) {
            return false;
        }
        // Only a successfully parsed card reaches this index, and its code must stay below 64.
        // With exactly 52 entries and none repeated, the whole deck is present.
        bool& slot = seen[static_cast<std::size_t>(DealManager::getCardHex(card))];
        if (slot) {
            return false;
        }
        slot = true;
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose runs even after a short write, and its result counts because buffered bytes may be
    // written out only then.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());  // a cut-off deal file would read as a broken deal
        return false;
    }
    return true;
}

}  // namespace

ParseGame* ParseGame::create() {
    return engine::createObject<ParseGame>();
}

bool ParseGame::scheduleOn(engine::Node* layer) {
    if (!PlatformFunc::isInDebugModel()) {
        engine::log("Korrath Error: ParseGame::scheduleOn the deal solver runs in debug builds only");
        return false;
    }
    if (layer == nullptr) {
        engine::log("Korrath Error: ParseGame::scheduleOn without a layer");
        return false;
    }
    layer->removeChildByName(kNodeName);
    // Once: a repeating step would play the finished table again and export its deal again.
    layer->scheduleOnce(
        [layer](float /*dt*/) {
            // Cleared again here, since a game of that name may have been added during the delay.
            layer->removeChildByName(kNodeName);
            engine::RefPtr<ParseGame> game(ParseGame::create());
            game->setName(kNodeName);
            layer->addChild(game.get());
            // The handler of the message start() posts removes this node from the layer; the
            // reference held here keeps it alive until start() has returned.
            game->start();
        },
        kStepDelay, kTimerKey);
    return true;
}

int ParseGame::start() {
    DealManager* deal = DealManager::getInstance();
    const std::vector<std::string> dealt = getTableDealCodes();  // before the play-out moves cards

    m_root = std::make_unique<TreeNode>(0, 0);
    PraseResult result;
    m_root->start(result);

    // Stays true for a lost deal, so only a failed export stops the loop.
    bool exported = true;
    if (result.count > 0) {
        std::vector<std::string> codes = Split2String(deal->getCardsString(), ",");
        // An empty dealt means the table did not hold a fresh layout; the cards string is then
        // taken as it stands, and exportFile still tests that it is a deck.
        if (!dealt.empty() && codes != dealt) {
            // The cards string is only rebuilt for shuffled decks; a fixed deal leaves the
            // previous one in it.
            engine::log(
                "Korrath Error: ParseGame::start the cards string is not the deal on the table; exporting the "
                "table's deal");
            codes = dealt;
        }
        exported = exportFile(codes);
    }
    if (!exported) {
        // The next deal would fail the same way; stop instead of playing on forever.
        engine::log("Korrath Error: ParseGame::start stops: a won deal could not be exported");
    } else if (deal->getExportFileId() < kExportFileLimit) {
        // A successful export has already raised the id: a win at 1999 makes it 2000 and posts
        // nothing, while a loss at 1999 asks for another game. After the post only the local
        // result is read.
        engine::NotificationCenter::getInstance()->postNotification(kMsgTestGameLive);
    }
    return result.count;
}

bool ParseGame::exportFile(const std::vector<std::string>& codes) {
    DealManager* deal = DealManager::getInstance();
    const std::string path =
        engine::FileUtils::getInstance()->getWritablePath() + "draw_" + Int2String(deal->getExportFileId()) + ".json";
    engine::log("Korrath %s", ("save data path :: " + path).c_str());
    if (!isDeck(codes)) {
        engine::log("Korrath Error: ParseGame::exportFile needs 52 different card codes, got %d codes",
                    static_cast<int>(codes.size()));
        engine::log("export file fail");
        return false;
    }

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const std::string& code : codes) {
        writer.String(code.c_str(), static_cast<rapidjson::SizeType>(code.size()));
    }
    writer.EndArray();

    if (!writeFile(path, wirkSaveData(std::string(buffer.GetString(), buffer.GetSize())))) {
        engine::log("export file fail");
        return false;
    }
    // Raised only once the file is complete, so a failed export keeps its number for the next try:
    // with id 7, draw_7.json is written and the id becomes 8.
    deal->setExportFileId(deal->getExportFileId() + 1);
    engine::log("export file success");
    return true;
}

std::vector<std::string> ParseGame::getTableDealCodes() {
    const DealManager* deal = DealManager::getInstance();
    const HandCardArea& hand = *deal->getHandArea();
    if (deal->getCollectArea()->getCardsNum() != 0 || !hand.getOpenQueue().isEmpty() ||
        hand.getCloseQueue().size() != kStockSize) {
        return {};
    }
    std::vector<std::string> codes;
    codes.reserve(kDeckSize);
    for (int i = 0; i < PlaceCardArea::kQueueCount; ++i) {
        const CardQueue pile = deal->getPlaceArea()->getQueue(i);
        if (pile.size() != i + 1) {
            return {};
        }
        for (int k = 0; k < pile.size(); ++k) {
            // Only a face-up card below the top rules the layout out. The top itself may lie
            // either way, so the codes can be read before or after the tops are turned.
            if (pile[k].open && k != pile.size() - 1) {
                return {};
            }
            codes.push_back(DealManager::getCardString(pile[k]));
        }
    }
    const CardQueue stock = hand.getCloseQueue();
    for (int k = 0; k < stock.size(); ++k) {
        codes.push_back(DealManager::getCardString(stock[k]));
    }
    // Rejects a layout that has the right counts but holds an invalid or repeated card.
    return isDeck(codes) ? codes : std::vector<std::string>();
}
