#pragma once

#include <QStringList>
#include <cstdint>

// Changes to the basic data of several businesses at once. Each is all or nothing.
namespace basicdata {

/// Gives every branch of the head office this PS_TO_HEAD_MK; returns how many branches there are.
int64_t SetBranchesPsToHead(const QString& headBan, const QString& mark);

/// Deletes the businesses and their invoice books of the work period. Their invoices stay.
void DeleteApplicants(const QStringList& bans);

}  // namespace basicdata
