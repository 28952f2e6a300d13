// SPDX-License-Identifier: GPL-3.0-or-later
// The source dialog: where the pictures come from. Worked with mouse and keys.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include "platform/capture/dialogs/source_dialog_fixture.h"

namespace vaktor {
namespace {

TEST_F(SourceTest, ListsTheDevicesTheTestPictureAndAFieldForTheRest) {
  Ouvre();
  EXPECT_EQ(Lignes(), (QStringList{"Camera A   (/dev/video0)   - at work", "Camera B   (/dev/video2)",
                                   "Test picture (no camera)", "Network camera or video file"}));
  EXPECT_EQ(Controle<QListWidget>("ListeSources")->currentRow(), 0);
}

TEST_F(SourceTest, ACameraOfTheDesktopIsOpenedByItsNameThereAndRemembered) {
  Acces_.DuBureau_ = {{"Front door", "pipewire:door"}};
  Pilote_.ApresSource_ = [this](const QString& source) {
    Pilote_.Genre_ = GenreSource::kBureau;
    Pilote_.Noeud_.clear();
    Pilote_.Description_ = source;
  };
  Ouvre();
  EXPECT_EQ(Lignes().at(2), "Front door   (through the desktop)");
  CliqueSource(2);
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_, QStringList{"pipewire:door"});
  EXPECT_EQ(Memoire_.Source(), "pipewire:door");
  EXPECT_TRUE(Lignes().at(2).endsWith("at work"));
  EXPECT_FALSE(Lignes().at(0).endsWith("at work"));
  EXPECT_TRUE(ToutTexte().contains("The desktop shares this camera"));
}

TEST_F(SourceTest, AnotherDeviceIsOpenedByItsStableNameAndRemembered) {
  Pilote_.ApresSource_ = [this](const QString&) {
    Pilote_.Noeud_ = "/dev/video2";
    Pilote_.Description_ = "/dev/video2";
  };
  Ouvre();
  CliqueSource(1);
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_, QStringList{"stable-b"});
  EXPECT_EQ(Memoire_.Source(), "stable-b");
  EXPECT_EQ(Etat(), "The picture now comes from: Camera B (/dev/video2)");
  EXPECT_TRUE(Lignes().at(1).endsWith("at work"));
  EXPECT_FALSE(Lignes().at(0).endsWith("at work"));
}

TEST_F(SourceTest, ASourceThatIsScaledDownIsToldAtOnce) {
  for (const Langue langue : kLangues) {
    Pilote_.Format_ = {"MJPG", 640, 480, 30, 1};
    Pilote_.ApresSource_ = [this](const QString&) {
      Pilote_.Noeud_ = "/dev/video2";
      Pilote_.Format_ = {"MJPG", 3840, 2160, 30, 1};
    };
    Ouvre(langue);
    CliqueSource(1);
    Clique("BtnUtiliser");
    EXPECT_TRUE(Etat().contains("Camera B (/dev/video2)")) << Etat().toStdString();
    EXPECT_TRUE(Etat().contains(QString::fromUtf8("3840 × 2160"))) << Etat().toStdString();
    EXPECT_GT(Etat().indexOf(QString::fromUtf8("1920 × 1080")), Etat().indexOf(QString::fromUtf8("3840 × 2160")))
        << "from the one to the other: " << Etat().toStdString();
    EXPECT_EQ(Memoire_.Source(), "stable-b") << "it is the user's choice all the same";
  }
}

TEST_F(SourceTest, ARefusedDeviceIsToldByItsNameAndTheOldOneGoesOn) {
  Memoire_.RetientSource("stable-a");
  Pilote_.Accepte_ = false;
  Ouvre(Langue::kFrancais);
  CliqueSource(1);
  Clique("BtnUtiliser");
  EXPECT_EQ(Etat(), QString::fromUtf8("Camera B\nAucune image n'est venue. L'ancienne source continue."));
  EXPECT_EQ(Memoire_.Source(), "stable-a");
  EXPECT_TRUE(Lignes().at(0).contains("en service"));
}

TEST_F(SourceTest, TheTestPictureByKeyboard) {
  Pilote_.ApresSource_ = [this](const QString&) { Pilote_.Genre_ = GenreSource::kTest; };
  Ouvre();
  auto* liste = Controle<QListWidget>("ListeSources");
  liste->setFocus();
  QTest::keyClick(liste, Qt::Key_Down);
  QTest::keyClick(liste, Qt::Key_Down);
  QTest::keyClick(Controle<QPushButton>("BtnUtiliser"), Qt::Key_Space);
  EXPECT_EQ(Pilote_.Sources_, QStringList{"test"});
  EXPECT_EQ(Memoire_.Source(), "test");
  EXPECT_TRUE(Controle<QLabel>("LblSansReglages")->text().startsWith("The test picture has no settings"));
  EXPECT_FALSE(Controle<QPushButton>("BtnDefauts")->isEnabled());
}

TEST_F(SourceTest, ATypedAddressIsMeantAndItsPasswordIsShownNowhereAfterwards) {
  Pilote_.ApresSource_ = [this](const QString&) {
    Pilote_.Genre_ = GenreSource::kReseau;
    Pilote_.Description_ = "rtsp://anna@cam/live";
  };
  Ouvre();
  QTest::keyClicks(Controle<QLineEdit>("TxtAdresse"), "rtsp://anna:secret@cam/live");
  EXPECT_EQ(Controle<QListWidget>("ListeSources")->currentRow(), 3);
  QTest::keyClick(Controle<QLineEdit>("TxtAdresse"), Qt::Key_Return);
  EXPECT_TRUE(Dialogue_->isVisible());
  EXPECT_EQ(Pilote_.Sources_, QStringList{"rtsp://anna:secret@cam/live"});
  EXPECT_EQ(Memoire_.Source(), "rtsp://anna:secret@cam/live");
  EXPECT_FALSE(ToutTexte().contains("secret"));
  EXPECT_TRUE(Controle<QLabel>("LblSansReglages")->text().startsWith("The settings of a network camera"));
}

TEST_F(SourceTest, ARefusedAddressIsToldWithoutItsPassword) {
  Pilote_.Accepte_ = false;
  Ouvre();
  QTest::keyClicks(Controle<QLineEdit>("TxtAdresse"), "rtsp://anna:secret@cam/live");
  Clique("BtnUtiliser");
  EXPECT_TRUE(Etat().startsWith("rtsp://anna:" + MarqueMotDePasse() + "@cam/live\nNo picture came."));
  EXPECT_EQ(Memoire_.Source(), "");
  EXPECT_EQ(Controle<QLineEdit>("TxtAdresse")->text(), "rtsp://anna:secret@cam/live") << "to be corrected";
}

TEST_F(SourceTest, AFilmThatNothingHereDecodesIsRefusedInItsOwnWords) {
  Pilote_.Accepte_ = false;
  Pilote_.Raison_ = {Motif::kSansDecodeur, {}};
  Ouvre();
  QTest::keyClicks(Controle<QLineEdit>("TxtAdresse"), "/films/a.wmv");
  Clique("BtnUtiliser");
  EXPECT_EQ(Etat(), "/films/a.wmv\nNothing installed here can read this kind of film. The earlier source goes on.");
}

// A camera that says nothing is waited for many seconds: the dialog can be left, and nothing else can be begun.
TEST_F(SourceTest, WhileASourceIsTriedOnlyCloseCanBePressedAndItEndsTheTrialFirst) {
  bool pendant = false;
  Pilote_.PendantEssai_ = [&] {
    pendant = true;
    EXPECT_EQ(Etat(), "Connecting. \"Close\" gives it up.");
    EXPECT_FALSE(Controle<QPushButton>("BtnUtiliser")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>("BtnActualiser")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>("BtnDefauts")->isEnabled());
    Acces_.Peripheriques_.clear();
    Acces_.Branchement_();
    EXPECT_EQ(Lignes().size(), 4) << "the list stays until it is over";
    Clique("BtnFermerSource");
    EXPECT_TRUE(Pilote_.Abandonnee_);
    EXPECT_TRUE(Dialogue_->isVisible()) << "until the driver has come back";
  };
  Ouvre();
  CliqueSource(1);
  Clique("BtnUtiliser");
  EXPECT_TRUE(pendant);
  EXPECT_FALSE(Dialogue_->isVisible());
  EXPECT_EQ(Memoire_.Source(), "");
}

TEST_F(SourceTest, AfterATrialThatFailedAnotherCanBeMade) {
  Pilote_.Accepte_ = false;
  Ouvre();
  CliqueSource(1);
  Clique("BtnUtiliser");
  EXPECT_TRUE(Controle<QPushButton>("BtnUtiliser")->isEnabled());
  Pilote_.Accepte_ = true;
  Clique("BtnUtiliser");
  EXPECT_EQ(Memoire_.Source(), "stable-b");
}

TEST_F(SourceTest, ACameraThatIsPluggedInAppearsInTheOpenDialogAndWhatIsPickedStaysPicked) {
  Ouvre();
  CliqueSource(1);
  Acces_.Peripheriques_.prepend({"/dev/video1", "Camera C", "stable-c"});
  ASSERT_TRUE(Acces_.Branchement_ != nullptr);
  Acces_.Branchement_();
  EXPECT_TRUE(Lignes().at(0).startsWith("Camera C"));
  EXPECT_EQ(Controle<QListWidget>("ListeSources")->currentRow(), 2);
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_, QStringList{"stable-b"});
}

TEST_F(SourceTest, AskedForAtAConnectionItSaysWhyMarksNothingAndEndsWithWhatIsChosen) {
  Memoire_.RetientSource("rtsp://anna:secret@cam/live");
  Pilote_.Genre_ = GenreSource::kReseau;
  Ouvre(Langue::kFrancais);
  Dialogue_->DemandeAutreSource("rtsp://anna:x@cam/live", {Motif::kHoteInconnu, {}});
  EXPECT_EQ(Etat(), QString::fromUtf8("rtsp://anna:x@cam/live\nAucune machine ne porte ce nom : vérifiez l'adresse. "
                                      "Choisissez une autre source, ou corrigez l'adresse."));
  EXPECT_EQ(Lignes().filter("en service"), QStringList());
  EXPECT_EQ(Controle<QListWidget>("ListeSources")->currentRow(), 3) << "where an address is typed";
  Pilote_.Accepte_ = false;
  Pilote_.Raison_ = {Motif::kOccupee, {}};
  CliqueSource(0);
  Clique("BtnUtiliser");
  EXPECT_EQ(Etat(), QString::fromUtf8("Camera A\nUn autre programme utilise la caméra : fermez-le."))
      << "nothing goes on behind it";
  EXPECT_TRUE(Dialogue_->isVisible());
  Pilote_.Accepte_ = true;
  Clique("BtnUtiliser");
  EXPECT_FALSE(Dialogue_->isVisible());
  EXPECT_EQ(Memoire_.Source(), "stable-a");
}

TEST_F(SourceTest, ADescriptionThatHoldsAPasswordIsMaskedHereToo) {
  Pilote_.Genre_ = GenreSource::kReseau;
  Pilote_.Description_ = "rtsp://anna:secret@cam/live";
  Ouvre();
  EXPECT_FALSE(ToutTexte().contains("secret"));
}

TEST_F(SourceTest, TheRememberedAddressIsShownMaskedAndUsedWhole) {
  Memoire_.RetientSource("rtsp://anna:secret@cam/live");
  Ouvre();
  EXPECT_FALSE(ToutTexte().contains("secret"));
  CliqueSource(3);
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_, QStringList{"rtsp://anna:secret@cam/live"});
}

TEST_F(SourceTest, AChangedAddressNeverGetsTheRememberedPassword) {
  Memoire_.RetientSource("rtsp://anna:secret@cam/live");
  Ouvre();
  auto* adresse = Controle<QLineEdit>("TxtAdresse");
  adresse->setFocus();
  QTest::keyClick(adresse, Qt::Key_End);
  QTest::keyClicks(adresse, "2");
  Clique("BtnUtiliser");
  EXPECT_TRUE(Pilote_.Sources_.isEmpty());
  EXPECT_TRUE(Etat().contains("password included"));
}

TEST_F(SourceTest, NothingTypedIsTold) {
  Ouvre();
  CliqueSource(3);
  Clique("BtnUtiliser");
  EXPECT_TRUE(Pilote_.Sources_.isEmpty());
  EXPECT_EQ(Etat(), "Please enter an address or the path of a file first.");
}

TEST_F(SourceTest, ATypedPathIsMadeWhole) {
  Ouvre();
  auto* adresse = Controle<QLineEdit>("TxtAdresse");
  QTest::keyClicks(adresse, "film.avi");
  Clique("BtnUtiliser");
  adresse->clear();
  QTest::keyClicks(adresse, "~/film.avi");
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_, (QStringList{QDir::currentPath() + "/film.avi", QDir::homePath() + "/film.avi"}));
}

TEST_F(SourceTest, ATypedDevicePathIsRememberedByItsStableName) {
  Ouvre();
  QTest::keyClicks(Controle<QLineEdit>("TxtAdresse"), "/dev/video2");
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_, QStringList{"stable-b"});
}

TEST_F(SourceTest, AFileCanBeLookedFor) {
  QFile film(Dossier_.filePath("film.avi"));
  ASSERT_TRUE(film.open(QIODevice::WriteOnly));
  Ouvre(Langue::kFrancais);
  QTimer::singleShot(0, Dialogue_.get(), [&] {
    auto* choix = Dialogue_->findChild<QFileDialog*>("DialogueFichier");
    ASSERT_NE(choix, nullptr);
    EXPECT_EQ(choix->labelText(QFileDialog::Accept), "Ouvrir");
    EXPECT_TRUE(choix->testOption(QFileDialog::DontUseNativeDialog)) << "it would speak the language of the session";
    EXPECT_EQ(choix->directory(), QDir::home()) << "there is no folder of films";
    choix->setDirectory(Dossier_.path());
    choix->selectFile(film.fileName());
    QMetaObject::invokeMethod(choix, "accept");
  });
  Clique("BtnParcourir");
  EXPECT_EQ(Controle<QLineEdit>("TxtAdresse")->text(), film.fileName());
  EXPECT_EQ(Controle<QListWidget>("ListeSources")->currentRow(), 3);
}

TEST_F(SourceTest, AnotherFileIsLookedForBesideTheOneThatIsShown) {
  Pilote_.Genre_ = GenreSource::kFichier;
  Pilote_.Adresse_ = Dossier_.filePath("film.avi");
  Ouvre();
  bool vu = false;
  QTimer::singleShot(0, Dialogue_.get(), [&] {
    auto* choix = Dialogue_->findChild<QFileDialog*>("DialogueFichier");
    ASSERT_NE(choix, nullptr);
    vu = choix->directory() == QDir(Dossier_.path());
    choix->reject();
  });
  Clique("BtnParcourir");
  EXPECT_TRUE(vu);
}

TEST_F(SourceTest, WithoutAnyCameraItSaysSoAndTheLineCannotBeUsed) {
  Acces_.Peripheriques_.clear();
  Pilote_.Genre_ = GenreSource::kFichier;
  Pilote_.Description_ = "/films/a.avi";
  Ouvre();
  EXPECT_EQ(Lignes(), (QStringList{"No camera is plugged in.", "Test picture (no camera)",
                                   "Network camera or video file : /films/a.avi   - at work"}));
  CliqueSource(0);
  EXPECT_EQ(Controle<QListWidget>("ListeSources")->currentRow(), 2);
  EXPECT_TRUE(Controle<QLabel>("LblSansReglages")->text().startsWith("A video file has no settings"));
}

TEST_F(SourceTest, ADeviceThatDoesNotAnswerIsToldAndCannotBePicked) {
  Acces_.Muets_ = {"/dev/video4"};
  Ouvre();
  EXPECT_EQ(Lignes().at(2), "/dev/video4 does not answer.");
  EXPECT_FALSE(Controle<QListWidget>("ListeSources")->item(2)->flags() & Qt::ItemIsEnabled);
}

TEST_F(SourceTest, WhereTheOnlyCameraDoesNotAnswerItIsNotSaidThatNoneIsPluggedIn) {
  Acces_.Peripheriques_.clear();
  Acces_.Muets_ = {"/dev/video0"};
  Ouvre(Langue::kFrancais);
  EXPECT_EQ(Lignes().first(), QString::fromUtf8("/dev/video0 ne répond pas."));
  EXPECT_FALSE(ToutTexte().contains(QString::fromUtf8("Aucune caméra")));
  EXPECT_EQ(Controle<QLabel>("LblSansReglages")->text(), QString::fromUtf8("/dev/video0 ne répond pas."));
}

TEST_F(SourceTest, RefreshShowsACameraThatWasPluggedInMeanwhile) {
  Ouvre();
  Acces_.Peripheriques_.append({"/dev/video4", "Camera C", "stable-c"});
  Clique("BtnActualiser");
  EXPECT_EQ(Lignes().at(2), "Camera C   (/dev/video4)");
}

TEST_F(SourceTest, ASourceThatCannotBeRememberedIsTold) {
  Memoire_ = MemoireCapture("/dev/null/capture.ini");
  Ouvre();
  CliqueSource(1);
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_.size(), 1);
  EXPECT_TRUE(Etat().contains("could not be saved"));
}

TEST_F(SourceTest, EscapeAndTheButtonClose) {
  Ouvre();
  QTest::keyClick(Dialogue_.get(), Qt::Key_Escape);
  EXPECT_FALSE(Dialogue_->isVisible());
  Ouvre();
  Clique("BtnFermerSource");
  EXPECT_FALSE(Dialogue_->isVisible());
  EXPECT_TRUE(Pilote_.Sources_.isEmpty());
}

}  // namespace
}  // namespace vaktor
