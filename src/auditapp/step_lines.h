#pragma once

#include <QString>
#include <functional>

// The lines that the program log holds for every step that a command line names, with windows or without.
namespace auditapp {

/// The codes, in capitals, of the steps that the command line runs; the console program knows them without
/// the table of the windows' steps.
const QStringList& StepCodes();

/// "QavAudit_Open_0", then the code between "<" and ">": a step has been asked for.
void LogStepAsked(const QString& code);

/// Runs the step between "QavAudit_Open_<code>_Begin" and "QavAudit_Open_<code>_End". A step that throws
/// leaves no end line.
void RunBetweenStepLines(const QString& code, const std::function<void()>& step);

}  // namespace auditapp
