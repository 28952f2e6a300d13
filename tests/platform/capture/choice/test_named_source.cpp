// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <QTemporaryFile>

#include "platform/capture/choice/named_source.h"
#include "support/dead_folder.h"

namespace vaktor {
namespace {

TEST(ComprendSource, TellsTheKindsApart) {
  EXPECT_EQ(ComprendSource({}).Genre, GenreSource::kPeripherique);
  EXPECT_EQ(ComprendSource(QStringLiteral("/dev/video7")).Genre, GenreSource::kPeripherique);
  EXPECT_EQ(ComprendSource(QStringLiteral("uvcvideo|A camera|usb-0000:00:14.0-1")).Genre, GenreSource::kPeripherique);
  for (const char* bureau : {"pipewire:door", "libcamera:a b", "pipewire:123"}) {
    const SourceCapture source = ComprendSource(bureau);
    EXPECT_EQ(source.Genre, GenreSource::kBureau) << bureau;
    EXPECT_EQ(source.Lieu, bureau) << "no host and port";
  }
  EXPECT_EQ(ComprendSource(QStringLiteral("Test")).Genre, GenreSource::kTest);
  EXPECT_EQ(ComprendSource(QStringLiteral("RTSP://cam/1")).Genre, GenreSource::kReseau);
  EXPECT_EQ(ComprendSource(QStringLiteral("https://cam/v.mjpg")).Genre, GenreSource::kReseau);
  EXPECT_EQ(ComprendSource(QStringLiteral("/gone/film.avi")).Genre, GenreSource::kFichier);
  EXPECT_EQ(ComprendSource(QStringLiteral("film.avi")).Genre, GenreSource::kFichier);
  EXPECT_EQ(ComprendSource(QStringLiteral("file:///a%20b.avi")).Lieu, QStringLiteral("/a b.avi"));
}

TEST(ComprendSource, TakesAnExistingFileForAFileWhateverItsName) {
  QTemporaryFile fichier;
  ASSERT_TRUE(fichier.open());
  EXPECT_EQ(ComprendSource(fichier.fileName()).Genre, GenreSource::kFichier);
}

TEST(ComprendSource, TakesTheCredentialsOutOfTheAddress) {
  const SourceCapture source = ComprendSource(QStringLiteral("rtsp://jean:p%40ss@cam:554/live?x=1"));
  EXPECT_EQ(source.Lieu, QStringLiteral("rtsp://cam:554/live?x=1"));
  EXPECT_EQ(source.Utilisateur, QStringLiteral("jean"));
  EXPECT_EQ(source.MotDePasse, QStringLiteral("p@ss"));
  EXPECT_FALSE(source.Description.contains(QStringLiteral("p%40ss")));
  EXPECT_TRUE(source.Description.contains(QStringLiteral("jean")));
}

// Passwords that nobody encoded: the part before the last "@" is all credentials.
TEST(ComprendSource, ShowsNothingOfAPasswordWithSpecialCharacters) {
  const SourceCapture source = ComprendSource(QStringLiteral("http://u:a/b@c#d@cam/x?user=u&pwd=secret"));
  EXPECT_EQ(source.Lieu, QStringLiteral("http://cam/x?user=u&pwd=secret"));
  EXPECT_EQ(source.MotDePasse, QStringLiteral("a/b@c#d"));
  for (const char* secret : {"a/b", "c#d", "secret"}) {
    EXPECT_FALSE(source.Description.contains(QLatin1String(secret))) << secret;
  }
}

TEST(ComprendSource, LeavesAnAddressWithoutCredentialsAsItIs) {
  const SourceCapture source = ComprendSource(QStringLiteral("http://cam/v?at=a@b"));
  EXPECT_EQ(source.Lieu, QStringLiteral("http://cam/v?at=a@b"));
  EXPECT_TRUE(source.Utilisateur.isEmpty());
  EXPECT_TRUE(source.MotDePasse.isEmpty());
}

// A film on a disk whose server has gone is asked for on the thread of the windows: only its own thread may wait for
// it.
TEST(ComprendSource, AWholePathIsAFileAndIsNotLookedFor) {
  DossierMort mort;
  if (!mort.EstMonte()) GTEST_SKIP() << mort.Raison();
  const auto dit = std::async(std::launch::async, [film = mort.Chemin("/film")] { return ComprendSource(film).Genre; });
  const bool aussitot = dit.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  mort.Reveille();
  EXPECT_TRUE(aussitot);
}

TEST(ComprendSource, AWholePathIsAFileWhateverItIsCalled) {
  EXPECT_EQ(ComprendSource(QStringLiteral("/films/a|b")).Genre, GenreSource::kFichier);
}

TEST(EstDuBureau, IsToldByItsBeginningAndIsNoHost) {
  EXPECT_TRUE(EstDuBureau(QStringLiteral("pipewire:123")));
  EXPECT_TRUE(EstDuBureau(QStringLiteral("libcamera:door")));
  EXPECT_FALSE(EstDuBureau(QStringLiteral("/films/pipewire:a")));
  EXPECT_FALSE(EstHoteSeul(QStringLiteral("pipewire:123"))) << "a name, and no port";
  EXPECT_TRUE(EstHoteSeul(QStringLiteral("camera:123")));
}

}  // namespace
}  // namespace vaktor
