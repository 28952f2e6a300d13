// SPDX-License-Identifier: GPL-3.0-or-later
// What the capture driver remembers between two runs: the source the user picked and the format of each device. A file
// of its own in the user's configuration folder, apart from the settings of the program; an address may hold a
// password, so the file is the user's alone (mode 0600). It is text in the manner of an INI file:
//
//   [Source]
//   rtsp://user:pass@host/stream        one line, percent-encoded where a character would break it
//   [Formats]
//   STABLE NAME=MJPG 640x480 30/1       coding ("-": unknown), size, frames per second as a fraction
//   [Inputs]
//   STABLE NAME=2 0                     of a grabber: input, and standard of it, as places in its lists ("-": its own)
#pragma once

#include <QString>
#include <optional>

#include "platform/capture/choice/camera_format.h"
#include "platform/folders/work_in_turn.h"

namespace vaktor {

/// What a grabber listens to, as places in its lists; none: whatever it stands at.
struct EntreeCamera {
  std::optional<qint32> Entree, Norme;
  bool operator==(const EntreeCamera&) const = default;
};

/// Any thread; copies are one. No question waits longer than TravauxEnFile says, whatever the disk does.
class MemoireCapture {
 public:
  /// `fichier`: full path; made, with its folder, when something is first remembered. The file is read at each question
  /// and replaced as a whole at each change: a crash leaves the old or the new one. Lines that are none of ours are
  /// passed over, and the file is kept beside as "NAME.damaged" before it is replaced. One that is there and cannot be
  /// read, or whose disk does not answer, holds nothing, and is not replaced.
  explicit MemoireCapture(const QString& fichier);

  QString Source() const;  ///< stable name, address, file or "test"; empty: the first capture driver
  /// Why nobody knows which source was picked: the file with the system's words, where it cannot be read, or alone,
  /// where it is damaged and holds none. Empty when it is known, or none was picked.
  QString Empechement() const;
  /// False: it could not be written, or what stood there not be read; that still stands. What a disk has not answered
  /// in time may still come into being when it does.
  bool RetientSource(const QString& source);
  std::optional<FormatCamera> Format(const QString& nomStable) const;
  bool RetientFormat(const QString& nomStable, const FormatCamera& format);
  EntreeCamera Entree(const QString& nomStable) const;
  bool RetientEntree(const QString& nomStable, const EntreeCamera& entree);

 private:
  QString Fichier_;
  TravauxEnFile Travaux_;
};

}  // namespace vaktor
