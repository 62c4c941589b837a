#pragma once

/// Registers the daily challenge screens with LayerHandler: the calendar (DIALOG_CHALLENGE), the
/// cup room (DIALOG_CHALLENGE_EXHIBIT), the month-complete celebration (DIALOG_CHALLENGE_WIN) and
/// the daily result (DIALOG_CHALLENGE_REWARD), and the layout node types "Armature" and
/// "Particle" their layouts use. Called by the table scene when it starts; calling
/// it again changes nothing.
void registerChallengeDialogs();
