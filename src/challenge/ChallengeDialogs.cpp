/*
 * Connects four dialog ids to the classes that LayerHandler creates for them. The layout node
 * factories are registered first, so the handler does not learn of these dialogs before the node
 * types their layouts use are known.
 */
#include "challenge/ChallengeDialogs.h"

#include "challenge/ChallengeDialog.h"
#include "challenge/ChallengeExhibitDialog.h"
#include "challenge/ChallengeRewardDialog.h"
#include "challenge/ChallengeWinDialog.h"
#include "engine/anim/AnimLayoutNodes.h"
#include "ui/LayerHandler.h"

void registerChallengeDialogs() {
    // The calendar and the month-complete layouts hold armatures and particle systems.
    engine::AnimLayoutNodes::registerFactories();
    LayerHandler::registerDialogClass<ChallengeDialog>(DIALOG_CHALLENGE);
    LayerHandler::registerDialogClass<ChallengeExhibitDialog>(DIALOG_CHALLENGE_EXHIBIT);
    LayerHandler::registerDialogClass<ChallengeWinDialog>(DIALOG_CHALLENGE_WIN);
    LayerHandler::registerDialogClass<ChallengeRewardDialog>(DIALOG_CHALLENGE_REWARD);
}
