// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSet>

#include "platform/capture/choice/common_addresses.h"

namespace vaktor {
namespace {

QStringList Lieux(const QString& texte) {
  QStringList lieux;
  for (const SourceCapture& source : AdressesPossibles(ComprendSource(texte))) lieux.append(source.Lieu);
  return lieux;
}

TEST(HoteSeul, IsNeitherADeviceNorAFilmNorAnAddress) {
  for (const char* hote : {"192.168.1.20", "192.168.1.20:8554", "camera.local", "Camera.LAN/", "localhost", "[fe80::1]",
                           "[fe80::1]:554", "admin:secret@192.168.1.20", "admin@garage", "garage:8080"}) {
    EXPECT_TRUE(EstHoteSeul(QLatin1String(hote))) << hote;
    EXPECT_EQ(ComprendSource(QLatin1String(hote)).Genre, GenreSource::kReseau) << hote;
  }
  for (const char* autre :
       {"", "test", "film.avi", "192.168.1", "garage", "/dev/video0", "uvcvideo|Cam|usb-0000:00:14.0-1", "rtsp://a",
        "/home/me/a@b", "dir/film@home", "usb-Cam_1234-video-index0"}) {
    EXPECT_FALSE(EstHoteSeul(QLatin1String(autre))) << autre;
  }
}

TEST(HoteSeul, ShowsNoPassword) {
  EXPECT_EQ(MasqueAdresse(QStringLiteral("admin:secret@192.168.1.20")),
            QStringLiteral("admin:") + MarqueMotDePasse() + QStringLiteral("@192.168.1.20"));
  for (const SourceCapture& source : AdressesPossibles(ComprendSource(QStringLiteral("admin:s3@cret@cam.local")))) {
    EXPECT_FALSE(source.Description.contains(QLatin1String("cret"))) << qUtf8Printable(source.Description);
    EXPECT_EQ(source.Utilisateur, QStringLiteral("admin"));
    EXPECT_EQ(source.MotDePasse, QStringLiteral("s3@cret"));
    EXPECT_FALSE(source.Lieu.contains(QLatin1Char('@')));
  }
}

TEST(AdressesPossibles, AreThoseOfBothKindsForAHostAndOfItsOwnForAScheme) {
  const QStringList toutes = Lieux(QStringLiteral("192.168.1.20"));
  EXPECT_EQ(toutes.first(), QStringLiteral("rtsp://192.168.1.20/Streaming/Channels/101"));
  EXPECT_TRUE(toutes.contains(QStringLiteral("rtsp://192.168.1.20/axis-media/media.amp")));
  EXPECT_TRUE(toutes.contains(QStringLiteral("http://192.168.1.20:8080/video")));
  EXPECT_EQ(QSet<QString>(toutes.begin(), toutes.end()).size(), toutes.size()) << "none is tried twice";

  const QStringList rtsp = Lieux(QStringLiteral("rtsp://camera/"));
  EXPECT_EQ(rtsp.first(), QStringLiteral("rtsp://camera/")) << "as it was typed";
  EXPECT_GT(rtsp.size(), 5);
  EXPECT_TRUE(std::all_of(rtsp.begin(), rtsp.end(), [](const QString& l) { return l.startsWith("rtsp://camera/"); }));
  const QStringList chiffrees = Lieux(QStringLiteral("rtsps://camera"));
  EXPECT_TRUE(std::all_of(chiffrees.begin(), chiffrees.end(), [](const QString& l) {
    return l.startsWith("rtsps://");
  })) << "what was to be encrypted stays so";
}

TEST(AdressesPossibles, KeepAPortThatWasTyped) {
  for (const QString& lieu : Lieux(QStringLiteral("camera.local:8554")))
    EXPECT_TRUE(lieu.contains(QLatin1String("//camera.local:8554/"))) << qUtf8Printable(lieu);
}

TEST(AdressesPossibles, LeaveWhatHasAPathAlone) {
  for (const char* texte : {"rtsp://camera/live", "http://camera/?action=stream", "http://camera?action=stream", "test",
                            "/dev/video0", "film.avi"})
    EXPECT_EQ(AdressesPossibles(ComprendSource(QLatin1String(texte))).size(), 1) << texte;
}

TEST(AdresseComplete, IsUnderstoodAsTheSameSource) {
  for (const char* texte : {"rtsp://camera/live", "rtsp://a%40b:s%2Fc%3Ad@camera:8554/live?x=1", "http://u@camera/v",
                            "rtsp://u:half%2540price@camera/v"}) {
    const SourceCapture source = ComprendSource(QLatin1String(texte));
    const SourceCapture encore = ComprendSource(AdresseComplete(source));
    EXPECT_EQ(encore.Lieu, source.Lieu);
    EXPECT_EQ(encore.Utilisateur, source.Utilisateur);
    EXPECT_EQ(encore.MotDePasse, source.MotDePasse);
  }
}

}  // namespace
}  // namespace vaktor
