#pragma once

#include <QStringList>
#include <functional>

// What all audit steps share: the loop over the chosen businesses, the run log and the summary.
namespace audit {

/// The caption of the audit's message boxes.
inline constexpr char kAuditCaption[] = "審核程式";

/// How a step words its loop. "%1" stands for the BAN.
struct RunTexts {
    QString waiting;
    /// The failure line of a business whose audit threw; empty when the step records none.
    QString exception;
    /// The wait window counts the businesses and has a stop button.
    bool stoppable = false;
    /// Messages go to the program log anyway, so an exception is only logged.
    bool console = false;
};

/// One run of an audit step. Making it names the run log after the present time.
class AuditRun {
public:
    AuditRun();

    /// Clears `platform::gStopFlag` and calls `audit` for each BAN, until the flag is set. An exception ends
    /// the loop: it is shown and logged, and the result is false.
    bool ForEachBusiness(const QStringList& bans, const RunTexts& texts,
                         const std::function<void(const QString& ban)>& audit);

    /// Writes `lines` as the run log, unless there are none.
    void WriteRunLog(const QStringList& lines) const;
    const QString& RunLogName() const { return runLogName_; }

    /// "<subject>件數有3家", the successes, the failures and where the run log is; all but the first line
    /// begin with `indent`.
    QString Summary(const QString& subject, const QString& indent = {}) const;

    bool IsEmpty() const { return successes.isEmpty() && failures.isEmpty(); }

    /// One line for each business, added by the step.
    QStringList successes;
    QStringList failures;

private:
    QString runLogName_;
};

/// Says that a business cannot be audited because it has no basic data.
QString UnknownBusinessText(const QString& ban);

/// The cancel handler of a wait window: asks, and sets the stop flag on Yes.
void StopCheck();

/// From period 11212 on, the registration numbers of some tax offices in `county` are no longer accepted.
bool IsAbolishedOffice(QStringView county, QStringView losn);
/// The notice that lists the businesses with such a number.
QString AbolishedOfficeNotice(const QStringList& bans);

}  // namespace audit
