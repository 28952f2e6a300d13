// An address as it may be shown: its password hidden.
#pragma once

#include <QString>

namespace vaktor {

/// What stands where a password was.
QString MarqueMotDePasse();

/// `adresse` with the password of "scheme://user:password@host" and of query fields like "?pwd=..." replaced by
/// MarqueMotDePasse(). In doubt more is hidden, never less. A path or a word comes back as it is.
QString MasqueAdresse(const QString& adresse);

}  // namespace vaktor
