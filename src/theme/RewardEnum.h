#pragma once

/// What a reward effect brings the player.
enum RewardEnum : int {
    REWARD_GOLD = 0,
    REWARD_MAGIC = 1,  // the magic wand booster
};
