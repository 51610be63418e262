#pragma once

#include "platform/http_client.h"

// Where the servers are and how they are reached. Hosts are settings of the section [Hosts], as "host" or
// "host:port"; the registry value ssl_ip says which filing server this installation talks to.
namespace upload {

enum class SiteKind { Unknown = 0, Production = 1, Test = 2 };

/// Which of the configured filing hosts ssl_ip names.
SiteKind GetSiteKind();

/// `path` on the host that ssl_ip names. Throws when that is empty.
QString FilingUrl(const QString& path);

/// `path` on the host of the setting `role` ("Filing", "Portal"), or of `role` + "Test" for the test site.
/// Empty for an unknown site and for a host that is not set.
QString SiteUrl(const QString& role, const QString& path);

/// `url` itself. For the empty one that `SiteUrl` may give, throws an error that says what to set.
QString RequireUrl(const QString& url);

/// `path` on the tax portal, whatever the site; empty when its host is not set.
QString PortalUrl(const QString& path);

QString DownloadPageUrl();

/// Options with the proxy of the registry. `brief` is for requests that carry no package and get one minute.
platform::HttpOptions ServerOptions(bool brief = false);

/// Posts an empty form to an address whose query holds the data, and gives the reply's text. A failure is
/// shown and gives an empty text; an address that is not http(s) throws.
QString PostByWinINet(const QString& url);

/// Opens an http(s) address in the browser. False for anything else, which a server may have sent, and when
/// no browser starts.
bool TryOpenPage(const QString& url);
/// The same for a page that the user is waiting for: a failure is shown.
void OpenURLByIE(const QString& url);

/// Opens the tax portal's main page, if it can; nothing depends on it.
void OpenPortal();

/// Opens a file that this program wrote. Throws when no program can be started for it.
void OpenOwnFile(const QString& path);

bool IsWebAddress(const QString& url);

}  // namespace upload
