#pragma once

#include <vector>

#include "engine/math/Vec2.h"

/// The seven tableau column placeholders the table views lay out from, in world points: the
/// top-centre of each column's first card (GameData::getPlacePosVec, recorded by the menu bar).
/// When GameData does not hold seven, evenly spaced columns by the card size and gap are used
/// instead (logged), so a table can still be laid out.
std::vector<engine::Vec2> getTablePlacePositions();
