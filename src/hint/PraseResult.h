#pragma once

/// The outcome of a solver play-out (TreeNode::start): the number of wins reached. The play-out
/// stops as soon as it is 1. A plain value; start from the zeroed record.
struct PraseResult {
    int count = 0;
};
