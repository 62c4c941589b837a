/*
 * Loads the sheets, then the skeletons, and last calls MultiLangManager::getInstance() just to
 * bring the manager into being; the pointer it returns is dropped.
 */
#include "app/SharedResources.h"

#include "lang/MultiLangManager.h"
#include "util/ResourceHandler.h"

void loadSharedResources() {
    ResourceHandler* resources = ResourceHandler::getInstance();
    for (const char* sheet : {"common", "cards", "GameScene"}) {
        resources->toloadPlistWithFileName(sheet);
    }
    for (const char* armature : {"anim/CardCollect", "anim/claimwand", "anim/magicwand", "anim/coin_light"}) {
        resources->toloadArmatureWithFileName(armature);
    }
    MultiLangManager::getInstance();
}
