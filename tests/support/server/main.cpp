/*
 * Runs the tests' filing server as a program of its own, for trying uploads by hand. The command
 * line is read first and must name exactly one folder; the options then set the clock, the port
 * and the server's rules before Qt's event loop takes over. A standard exception thrown during
 * this set-up reaches main, which prints it to stderr and returns a failure code.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/paths.h"
#include "support/server/filing_server.h"

namespace {

void Print(const QString& line) {
    std::printf("%s\n", qUtf8Printable(line));
    // Into a pipe or a file, stdout is fully buffered: without the flush, a program waiting for
    // the address would not see it yet.
    std::fflush(stdout);
}

/// A period is open for filing only early in the month after it, so an example's period needs a day of its
/// own.
void FixToday(const QString& day) {
    const QDate date = QDate::fromString(day, Qt::ISODate);
    // A day that the calendar lacks, such as 2024-02-30, is as invalid here as a misspelt one.
    if (!date.isValid()) {
        throw std::invalid_argument("--today wants a date like 2024-03-10, not " + day.toStdString());
    }
    constexpr int kMorning = 9;
    platform::FixClock(QDateTime(date, QTime(kMorning, 0)));
}

int Serve(const QCommandLineParser& options) {
    // The clock is fixed before the server exists, so that even its construction sees the chosen
    // day.
    if (options.isSet("today")) {
        FixToday(options.value("today"));
    }
    platform::SetProgramFolder(QFileInfo(options.positionalArguments().front()).absoluteFilePath());
    // Without --port the value is empty and toUShort() gives 0.
    support::FilingServer server(options.value("port").toUShort());
    server.onAnswered = [](const support::WebRequest& request, const support::WebReply& reply) {
        constexpr int kShown = 100;
        Print(request.target + " -> " + QString::fromUtf8(reply.body).simplified().left(kShown));
    };
    server.ConfigureClient();
    server.Change([&](support::FilingRules& rules) {
        if (options.isSet("newest")) {
            rules.version = options.value("newest");
        }
        for (const QString& ban : options.values("refuse")) {
            rules.refusedInBatch[ban] = "2209";
        }
    });
    for (const QString& path : options.values("drop")) {
        server.FailNext(path, {.delivery = support::WebReply::Delivery::Dropped});
    }
    Print("Serving https://" + server.Host() + "; every account's password is " + support::kAccountPassword);
    // The server is a local of this function, so it lives until the event loop ends.
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        "A made-up filing server, to try uploads against. It points the settings of the given installation, "
        "and "
        "this user's ssl_ip, at itself: never give it one that files for real.");
    options.addHelpOption();
    options.addPositionalArgument("folder", "The installed program folder.");
    options.addOptions({{"port", "Listen on this port instead of a free one.", "number"},
                        {"newest", "Announce this program version as the newest.", "version"},
                        {"refuse", "Refuse this business in batches.", "BAN"},
                        {"drop", "Drop the reply to the next request for this path.", "path"},
                        {"today", "Take this day for today, in replies and filings.", "YYYY-MM-DD"}});
    options.process(application);
    // showHelp() ends the program, so Serve() can take the front argument without checking that
    // there is one.
    if (options.positionalArguments().size() != 1) {
        options.showHelp(EXIT_FAILURE);
    }
    try {
        return Serve(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "filing_server: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
