#pragma once

#include <QKeySequence>
#include <QString>
#include <array>
#include <set>

namespace widgets {

/// What the user can ask of a record form, in the order of its buttons.
enum class TRDXActionType {
    cactAppend,
    cactUpdate,
    cactDelete,
    cactClearShow,
    cactQuery,
    cactFirst,
    cactPrior,
    cactNext,
    cactLast,
    cactQuit,
};

/// The action in progress, or the one just done.
enum class TRDXStateType {
    csttAppend,
    csttUpdate,
    csttDelete,
    csttClear,
    csttShow,
    csttQuery,
    csttFirst,
    csttPrior,
    csttNext,
    csttLast,
    csttQuit,
    csttHelp,
    csttNone,
};

using ActionSet = std::set<TRDXActionType>;

/// All ten actions but those named.
ActionSet AllActions(const ActionSet& except = {});

/// How an action shows and is called up.
struct ActionInfo {
    QString caption;  ///< for clear or show, the two captions around a "|"
    QString hint;
    QKeySequence shortCut;
};

const ActionInfo& InfoOf(TRDXActionType action);

/// The text that tells the user that an action is done.
QString GetRDXStateMessage(TRDXStateType state);

}  // namespace widgets
