#pragma once

#include <optional>

#include "widgets/choosers/ban_selection.h"

// The choosers over what the databases know. Each gives nothing when the user cancels.
namespace widgets {

/// Any of the businesses with basic data, and a folder to export them to.
std::optional<BanSelection> SelectApplicants(const QString& caption);

/// Any of the agents, and a folder to export them to.
std::optional<BanSelection> SelectAgents(const QString& caption);

/// Any of the businesses that have rows in a table of the period database, and a folder to export them to.
std::optional<BanSelection> SelectBansOfTable(const QString& table, const QString& caption);

/// Exactly one agent, and the folder of the files to upload.
std::optional<BanSelection> SelectOneAgent(const QString& caption);

struct AgentBatchOptions {
    QString folder;  ///< Offered as the user's own folder.
    QString agent;
    QString caption;
    int batchLimit = 0;  ///< Shown as a notice; the caller enforces it.
};

/// Any of the agent's clients that have a declaration file in the folder.
std::optional<BanSelection> SelectSameAgentBAN(const AgentBatchOptions& options);

}  // namespace widgets
