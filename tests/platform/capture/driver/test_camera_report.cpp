// SPDX-License-Identifier: GPL-3.0-or-later
// Which camera a start will have, told before it: over devices and a memory of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "platform/capture/choice/capture_memory.h"
#include "platform/capture/choice/named_source.h"
#include "platform/capture/devices/device_access.h"
#include "platform/capture/driver/camera_report.h"
#include "support/ordinary_user.h"

namespace vaktor {
namespace {

class RapportDesCameras : public testing::Test {
 protected:
  void Branche(int numero, const QString& nom, const QString& bus = QStringLiteral("usb-1"), const QString& lien = {}) {
    const QString noeud = Dossier_.filePath(QStringLiteral("video%1").arg(numero));
    ASSERT_TRUE(QFile(noeud).open(QIODevice::WriteOnly));
    const QString modele = QStringLiteral("uvcvideo|") + nom;
    Cameras_.append({noeud, nom, modele, modele + QLatin1Char('|') + bus, lien});
  }
  QString Noeud(int rang) const { return Cameras_.at(rang).Noeud; }
  RapportCameras Decrit(const QString& ou = {}) const {
    QuestionsV4L2 questions;
    questions.Noeuds = [this] {
      QStringList noeuds = Autres_;
      for (const CandidatVideo& camera : Cameras_) noeuds.append(camera.Noeud);
      return noeuds;
    };
    questions.Sonde = [this](const QString& noeud) -> std::optional<CandidatVideo> {
      for (const CandidatVideo& camera : Cameras_)
        if (camera.Noeud == noeud) return camera;
      return std::nullopt;
    };
    return DecritCameras(ou, Memoire_, AccesV4L2(questions, {}));
  }

  QTemporaryDir Dossier_;
  MemoireCapture Memoire_{Dossier_.filePath(QStringLiteral("capture.ini"))};
  QList<CandidatVideo> Cameras_;
  QStringList Autres_;  // nodes that are no camera
};

TEST_F(RapportDesCameras, WithoutAnyThereIsNone) {
  EXPECT_EQ(Decrit().Texte, "Camera: none is connected.\n");
  EXPECT_FALSE(Decrit().YEnAUne);
}

TEST_F(RapportDesCameras, OneWhoseDriverHangsIsNotToldAsUnplugged) {
  std::promise<void> libere;
  QuestionsV4L2 questions;
  questions.Noeuds = [] { return QStringList{QStringLiteral("/dev/video0")}; };
  questions.Sonde = [attend = libere.get_future().share()](const QString&) -> std::optional<CandidatVideo> {
    attend.wait();
    return std::nullopt;
  };
  {
    const AccesV4L2 acces(questions, {.Liste = std::chrono::milliseconds(200)});
    const RapportCameras rapport = DecritCameras({}, Memoire_, acces);
    EXPECT_EQ(rapport.Texte, "Camera: there is one, but its driver does not answer. Unplug it and plug it in again.\n");
    EXPECT_FALSE(rapport.YEnAUne);
  }
  libere.set_value();
}

TEST_F(RapportDesCameras, TheFirstOneIsTakenAndTheOthersAreNamed) {
  Branche(2, "Second");
  Branche(10, "Tenth");
  EXPECT_EQ(Decrit().Texte, "Camera: " + Noeud(0) + ", Second.\nAlso connected: " + Noeud(1) + ", Tenth.\n");
  EXPECT_TRUE(Decrit().YEnAUne);
}

TEST_F(RapportDesCameras, OneThatMayNotBeOpenedIsToldAndNotTaken) {
  const QString noeud = Dossier_.filePath("video0");
  ASSERT_TRUE(QFile(noeud).open(QIODevice::WriteOnly));
  Autres_ = {noeud};
  EXPECT_EQ(Decrit().Texte, "Camera: none is connected.\n") << "a node for something else";
  ASSERT_EQ(::chmod(qPrintable(noeud), 0), 0);
  ASSERT_EQ(::chmod(qPrintable(Dossier_.path()), 0755), 0);
  {
    const UtilisateurOrdinaire ordinaire;
    if (!UtilisateurOrdinaire::Reussi()) GTEST_SKIP() << "nothing is refused to root";
    const RapportCameras refus = Decrit();
    EXPECT_TRUE(refus.Texte.startsWith("Camera: there is one, but you may not open it. (As root: adduser "));
    EXPECT_FALSE(refus.YEnAUne);
  }
  Branche(1, "Open");
  EXPECT_EQ(Decrit().Texte, "Camera: " + Noeud(0) + ", Open.\n");
}

TEST_F(RapportDesCameras, OneThatIsNamedStandsAndIsShownWithoutItsPassword) {
  Memoire_.RetientSource("test");
  EXPECT_EQ(Decrit("/films/a b.avi").Texte, "Camera: /films/a b.avi, as asked.\n");
  EXPECT_EQ(Decrit("rtsp://anna:secret@cam/").Texte,
            "Camera: rtsp://anna:" + MarqueMotDePasse() + "@cam/, as asked.\n");
  EXPECT_TRUE(Decrit("x").YEnAUne);
}

TEST_F(RapportDesCameras, WhatWasChosenInTheDialogCounts) {
  Branche(0, "First");
  Memoire_.RetientSource("rtsp://anna:se%25cret@cam.local/live");
  EXPECT_EQ(Decrit().Texte,
            "Camera: rtsp://anna:" + MarqueMotDePasse() + "@cam.local/live, as chosen in the source dialog.\n");
  Memoire_.RetientSource("test");
  EXPECT_EQ(Decrit().Texte, "Camera: the built-in picture, as chosen in the source dialog.\n");
}

TEST_F(RapportDesCameras, AFilmThatIsGoneIsTold) {
  const QString film = Dossier_.filePath("un film.avi");
  ASSERT_TRUE(QFile(film).open(QIODevice::WriteOnly));
  Memoire_.RetientSource(film);
  EXPECT_EQ(Decrit().Texte, "Camera: the film " + film + ", as chosen in the source dialog.\n");
  ASSERT_TRUE(QFile::remove(film));
  EXPECT_TRUE(Decrit().Texte.contains("It is not there any more"));
  EXPECT_TRUE(Decrit().YEnAUne) << "no other picture is shown instead";
}

TEST_F(RapportDesCameras, ADeviceIsFoundByEitherOfItsNames) {
  Branche(0, "First");
  Branche(4, "Fourth", "usb-2.4", "/dev/v4l/by-id/usb-Maker_Fourth-video-index0");
  for (const char* nom : {"uvcvideo|Fourth|usb-2.4", "/dev/v4l/by-id/usb-Maker_Fourth-video-index0"}) {
    Memoire_.RetientSource(nom);
    EXPECT_TRUE(Decrit().Texte.startsWith("Camera: " + Noeud(1) + ", Fourth, as chosen in the source dialog.\n"))
        << nom;
  }
}

TEST_F(RapportDesCameras, AnUnpluggedDeviceLeavesItsPlaceToTheOnlyOneAndAmongSeveralTheUserIsAsked) {
  Memoire_.RetientSource("uvcvideo|Twin|usb-3");
  EXPECT_FALSE(Decrit().YEnAUne);
  Branche(0, "First");
  EXPECT_EQ(Decrit().Texte,
            "Camera: " + Noeud(0) + ", First; the one that was chosen in the source dialog is not connected.\n");
  Branche(1, "Second");
  EXPECT_TRUE(Decrit().YEnAUne);
  EXPECT_EQ(Decrit().Texte,
            "Camera: the one that was chosen in the source dialog is not connected. You will be asked which one to "
            "take.\nAlso connected: " +
                Noeud(0) + ", First.\nAlso connected: " + Noeud(1) + ", Second.\n");
}

TEST_F(RapportDesCameras, ADevicesOwnNameGivesTheTerminalNoCommands) {
  Branche(0, QStringLiteral("Bad\u001b[2J"));
  EXPECT_EQ(Decrit().Texte, "Camera: " + Noeud(0) + ", Bad?[2J.\n");
}

}  // namespace
}  // namespace vaktor
