// SPDX-License-Identifier: GPL-3.0-or-later
// What a text that names a source means: a device, an address, a video file, the test picture; and how it may be shown.
#pragma once

#include <QString>

namespace vaktor {

/// How the names of cameras begin that the desktop hands out; behind it stands the camera's own name there.
inline constexpr QLatin1String kParPipeWire{"pipewire:"};
inline constexpr QLatin1String kParLibcamera{"libcamera:"};
bool EstDuBureau(const QString& texte);

/// What stands where a password was.
QString MarqueMotDePasse();

/// Whether a text is a host and nothing more: "192.168.1.20", "camera.local", "user:password@camera:8554". A bare word,
/// which may be a device's stable name or a film, is none unless it carries a port or a user.
bool EstHoteSeul(const QString& texte);

/// `adresse` with the password of "scheme://user:password@host" and of query fields like "?pwd=..." replaced by
/// MarqueMotDePasse(). In doubt more is hidden, never less. A path or a word comes back as it is.
QString MasqueAdresse(const QString& adresse);

/// Kinds of sources that a driver can be given.
enum class GenreSource { kPeripherique, kReseau, kFichier, kTest, kBureau };

struct SourceCapture {
  GenreSource Genre = GenreSource::kPeripherique;
  /// kPeripherique: node path or stable name, empty for the first capture driver. kReseau: the address without the
  /// credentials of its authority, or a host and port without a scheme (common_addresses.h). kFichier: the path. kTest:
  /// empty. kBureau: kParPipeWire or kParLibcamera with the camera's name.
  QString Lieu;
  QString Utilisateur;  ///< kReseau: percent-decoded, may be empty
  QString MotDePasse;   ///< kReseau: percent-decoded; goes to the network element and nowhere else
  QString Description;  ///< as the user would name it, secrets taken out

  bool operator==(const SourceCapture&) const = default;
};

/// "": the first capture driver; "test"; "pipewire:" and "libcamera:" with a name, a camera of the desktop's;
/// "rtsp://", "rtsps://", "http://", "https://" addresses; "file://" addresses; a host alone that is no file; a path
/// below /dev is a device; any other whole path is a file, without a look at it, and so is the name of an ordinary
/// file; a text without a slash and without a suffix is the stable name of a device; anything else is taken for a file.
/// Schemes in any letter case.
SourceCapture ComprendSource(const QString& texte);

}  // namespace vaktor
