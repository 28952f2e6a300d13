// SPDX-License-Identifier: GPL-3.0-or-later
// The source dialog: what a grabber listens to, and a network camera that is named by its host.
#include "platform/capture/dialogs/source_dialog_fixture.h"

namespace vaktor {
namespace {

class EntreesTest : public SourceTest {
 protected:
  EntreesTest() {
    Pilote_.NomStable_ = QStringLiteral("stable-a");
    Acces_.Reglages_["/dev/video0"] = {
        {kReglageEntree, "Input", ReglageCamera::Sorte::kMenu, 0, 2, 1, 0, 0, {"Webcam", "TV", "S-Video"}, true},
        {kReglageNorme, "Standard", ReglageCamera::Sorte::kMenu, 0, 1, 1, 0, 0, {"PAL", "NTSC"}, true}};
  }
  void Choisit(quint32 numero, int rang) const {
    Controle<QComboBox>(QStringLiteral("ReglageMenu(%1)").arg(numero))->setCurrentIndex(rang);
    QTest::qWait(1);  // it is told out of the event loop
  }
};

TEST_F(EntreesTest, AnInputIsRememberedAndTheCameraOpenedAnew) {
  Ouvre(Langue::kFrancais);
  EXPECT_TRUE(ToutTexte().contains(QStringLiteral("Norme")));
  Choisit(kReglageEntree, 2);
  EXPECT_EQ(Pilote_.Sources_, QStringList{"stable-a"});
  EXPECT_EQ(Memoire_.Entree("stable-a"), (EntreeCamera{2, std::nullopt}));
  EXPECT_TRUE(Acces_.Appels_.isEmpty()) << "a device that runs would refuse it";
  Choisit(kReglageNorme, 1);
  EXPECT_EQ(Memoire_.Entree("stable-a"), (EntreeCamera{2, 1}));
  EXPECT_EQ(Memoire_.Entree("stable-b"), EntreeCamera());
  Choisit(kReglageEntree, 1);
  EXPECT_EQ(Memoire_.Entree("stable-a"), (EntreeCamera{1, std::nullopt}))
      << "the standards of another input are others";
}

TEST_F(EntreesTest, AnInputThatGivesNoPictureIsLeft) {
  Memoire_.RetientEntree("stable-a", {0, 1});
  Pilote_.Accepte_ = false;
  Ouvre();
  Choisit(kReglageEntree, 2);
  EXPECT_EQ(Memoire_.Entree("stable-a"), (EntreeCamera{0, 1}));
  EXPECT_EQ(Pilote_.Sources_.size(), 2) << "the old one goes on";
  EXPECT_TRUE(Etat().contains(QStringLiteral("Input"))) << qUtf8Printable(Etat());
}

// A grabber without a signal is waited for many seconds. A second order would fall into the first.
TEST_F(EntreesTest, WhileAnInputIsTriedOnlyCloseCanBePressedAndTheOldOneIsHadBack) {
  Memoire_.RetientEntree("stable-a", {0, 1});
  int essais = 0;
  Pilote_.PendantEssai_ = [&] {
    if (++essais > 1) return;
    EXPECT_FALSE(Controle<QPushButton>("BtnUtiliser")->isEnabled());
    EXPECT_FALSE(Controle<QComboBox>(QStringLiteral("ReglageMenu(%1)").arg(kReglageEntree))->isEnabled());
    Clique("BtnFermerSource");
    EXPECT_TRUE(Dialogue_->isVisible()) << "until the driver has come back";
  };
  Ouvre();
  Choisit(kReglageEntree, 2);
  EXPECT_EQ(essais, 2) << "with the one that it had";
  EXPECT_EQ(Memoire_.Entree("stable-a"), (EntreeCamera{0, 1}));
  EXPECT_FALSE(Dialogue_->isVisible());
}

TEST_F(EntreesTest, ACameraThatIsSwitchedOffWhileAnInputIsTriedStaysOff) {
  Pilote_.Accepte_ = false;
  Pilote_.PendantEssai_ = [&] { Pilote_.NomStable_.clear(); };
  Ouvre();
  Choisit(kReglageEntree, 2);
  EXPECT_EQ(Pilote_.Sources_.size(), 1);
}

TEST_F(EntreesTest, DefaultsLeaveTheInputAlone) {
  Ouvre();
  Clique("BtnDefauts");
  EXPECT_TRUE(Pilote_.Sources_.isEmpty());
  EXPECT_TRUE(Acces_.Appels_.isEmpty());
}

TEST_F(SourceTest, AHostIsRememberedByTheAddressThatAnswered) {
  Pilote_.ApresSource_ = [this](const QString&) {
    Pilote_.Genre_ = GenreSource::kReseau;
    Pilote_.Noeud_.clear();
    Pilote_.Adresse_ = QStringLiteral("rtsp://admin:secret@192.0.2.7/stream1");
    Pilote_.Description_ = MasqueAdresse(Pilote_.Adresse_);
  };
  Ouvre();
  Controle<QLineEdit>("TxtAdresse")->setFocus();
  QTest::keyClicks(Controle<QLineEdit>("TxtAdresse"), "admin:secret@192.0.2.7");
  Clique("BtnUtiliser");
  EXPECT_EQ(Pilote_.Sources_, QStringList{"admin:secret@192.0.2.7"});
  EXPECT_EQ(Memoire_.Source(), Pilote_.Adresse_);
  EXPECT_TRUE(Etat().contains(QStringLiteral("192.0.2.7/stream1"))) << "which one it is: " << qUtf8Printable(Etat());
  EXPECT_FALSE(ToutTexte().contains(QStringLiteral("secret")));
}

}  // namespace
}  // namespace vaktor
