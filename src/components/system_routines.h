#pragma once

#include <QVariantList>

#include "platform/prompter.h"

namespace components {

/// Shows a message of the built-in catalogue, captioned by the one that the first six characters of `msgId`
/// name.
platform::Button ShowMsgByID(const QString& msgId, const QVariantList& args, platform::MessageKind kind,
                             const std::vector<platform::Button>& buttons = {platform::Button::OK});

/// Deletes the files of `dir` that match the wildcard `filter`, in whatever case. With "*.*" everything goes,
/// subfolders and `dir` included. A link is deleted, never followed. What cannot be deleted is reported to
/// the user, and the work goes on. Throws for an empty folder name.
void DeleteDirFiles(const QString& dir, const QString& filter);

}  // namespace components
