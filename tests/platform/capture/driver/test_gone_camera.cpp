// SPDX-License-Identifier: GPL-3.0-or-later
// A start whose remembered camera is gone: the user is asked for another one, and by whom not.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/capture/dialogs/source_dialog.h"
#include "platform/capture/streams/capture_delays.h"
#include "support/driver_fixture.h"

namespace vaktor {
namespace {

const QString kMorte = QStringLiteral("http://anna:tresSecret@127.0.0.1:1/x");

class CameraPartie : public PiloteSurSource {
 protected:
  static DialogueSource* Question() {
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
      auto* question = qobject_cast<DialogueSource*>(fenetre);
      if (question != nullptr && question->isVisible()) return question;
    }
    return nullptr;
  }
  /// What the user does when the question comes.
  void ALaQuestion(std::function<void(DialogueSource&)> geste) {
    Regard_.callOnTimeout([this, geste = std::move(geste)] {
      DialogueSource* question = Question();
      if (question == nullptr) return;
      Regard_.stop();
      ++Questions_;
      geste(*question);
    });
    Regard_.start(50);
  }
  static void Clique(const DialogueSource& question, const char* bouton) {
    QTest::mouseClick(question.findChild<QPushButton*>(QLatin1String(bouton)), Qt::LeftButton);
  }

  QTimer Regard_;
  int Questions_ = 0;
};

TEST_F(CameraPartie, ARememberedAddressThatIsDeadLetsTheUserChooseAndTheChoiceIsConnected) {
  ASSERT_TRUE(Memoire_.RetientSource(kMorte));
  ALaQuestion([](const DialogueSource& question) {
    const QString etat = question.findChild<QWidget*>(QStringLiteral("LblEtatSource"))->accessibleName();
    EXPECT_TRUE(etat.contains(DitRaison({Motif::kPorteFermee, {}}, Langue::kAnglais))) << qUtf8Printable(etat);
    EXPECT_FALSE(etat.contains("tresSecret"));
    auto* liste = question.findChild<QListWidget*>(QStringLiteral("ListeSources"));
    liste->setCurrentItem(liste->findItems(QStringLiteral("Test picture"), Qt::MatchStartsWith).first());
    Clique(question, "BtnUtiliser");
  });
  EXPECT_TRUE(Connecte(QString()));
  EXPECT_EQ(Questions_, 1);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(Pilote_->Genre(), GenreSource::kTest);
  EXPECT_EQ(Memoire_.Source(), "test");
  EXPECT_TRUE(SaisitProchaine(*Pilote_));
}

TEST_F(CameraPartie, WhoClosesTheQuestionHasNoCameraAndTheReasonOfTheOneThatWasAskedFor) {
  ASSERT_TRUE(Memoire_.RetientSource(kMorte));
  ALaQuestion([](const DialogueSource& question) { Clique(question, "BtnFermerSource"); });
  EXPECT_FALSE(Connecte(QString()));
  EXPECT_EQ(Questions_, 1);
  EXPECT_EQ(Pilote_->Explication(), DitRaison({Motif::kPorteFermee, {}}, Langue::kAnglais));
  EXPECT_EQ(Memoire_.Source(), kMorte);
  EXPECT_FALSE(Pilote_->ImagePrete());
}

TEST_F(CameraPartie, TheEndOfTheProgramEndsTheQuestion) {
  ASSERT_TRUE(Memoire_.RetientSource(kMorte));
  ALaQuestion([this](const DialogueSource&) { Pilote_->Deconnecte(); });
  EXPECT_FALSE(Connecte(QString()));
  EXPECT_EQ(Questions_, 1);
  EXPECT_EQ(Question(), nullptr);
}

TEST_F(CameraPartie, NobodyIsAskedForWhatWasNamedAtTheStart) {
  ASSERT_TRUE(Memoire_.RetientSource(QStringLiteral("test")));
  ALaQuestion([](const DialogueSource& question) { Clique(question, "BtnFermerSource"); });
  EXPECT_FALSE(Connecte(kMorte));
  EXPECT_EQ(Questions_, 0);
}

TEST_F(CameraPartie, NobodyIsAskedByAStartThatNobodyWatches) {
  ASSERT_TRUE(Memoire_.RetientSource(kMorte));
  ALaQuestion([](const DialogueSource& question) { Clique(question, "BtnFermerSource"); });
  PiloteGStreamer pilote(
      QString(), Memoire_, [] { return Langue::kAnglais; }, nullptr);
  pilote.ConnecteSansAttendre();
  QElapsedTimer depuis;
  depuis.start();
  while (pilote.Explication().isEmpty() && depuis.elapsed() < 10'000) QTest::qWait(50);
  QTest::qWait(300);
  EXPECT_FALSE(pilote.Explication().isEmpty());
  EXPECT_EQ(Questions_, 0);
}

// Another camera in its place would look as if all were well.
TEST_F(CameraPartie, AChoiceThatCannotBeReadIsAskedForAndNotGuessed) {
  ASSERT_TRUE(QDir().mkdir(Fichier("capture.ini")));
  ALaQuestion([this](const DialogueSource& question) {
    const QString etat = question.findChild<QWidget*>(QStringLiteral("LblEtatSource"))->accessibleName();
    EXPECT_TRUE(etat.contains(Fichier("capture.ini"))) << qUtf8Printable(etat);
    Clique(question, "BtnFermerSource");
  });
  EXPECT_FALSE(Connecte(QString()));
  EXPECT_EQ(Questions_, 1);
  EXPECT_EQ(Pilote_->Pourquoi().Quoi, Motif::kMemoire);
  EXPECT_TRUE(Connecte(QStringLiteral("test"))) << "one that is named";
}

TEST_F(CameraPartie, AStartThatNobodyLooksAtReadsTheChoiceAgainUntilItCan) {
  ASSERT_TRUE(QDir().mkdir(Fichier("capture.ini")));
  // The driver lives longer than this test and notes up to its end.
  const auto notes = std::make_shared<QStringList>();
  Pilote_ = std::make_unique<PiloteGStreamer>(
      QString(), Memoire_, [] { return Langue::kAnglais; }, nullptr,
      [notes](const QString& ligne) { *notes << ligne; });
  Pilote_->ConnecteSansAttendre();
  EXPECT_TRUE(Pilote_->SignalPerdu());
  EXPECT_TRUE(Pilote_->Explication().contains(Fichier("capture.ini")));
  QTest::qWait(2 * static_cast<int>(DelaisCapture::kRelecture.count()) + 500);
  EXPECT_EQ(notes->size(), 1) << "not at each try";
  EXPECT_FALSE(Pilote_->ImagePrete());
  ASSERT_TRUE(QDir().rmdir(Fichier("capture.ini")));
  ASSERT_TRUE(Memoire_.RetientSource(QStringLiteral("test")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Pilote_->ImagePrete(); }, 20000));
  EXPECT_EQ(Pilote_->Genre(), GenreSource::kTest);
}

TEST_F(CameraPartie, ACameraThatWasSwitchedOffMeanwhileStaysOff) {
  ASSERT_TRUE(QDir().mkdir(Fichier("capture.ini")));
  Pilote_ = std::make_unique<PiloteGStreamer>(
      QString(), Memoire_, [] { return Langue::kAnglais; }, nullptr);
  Pilote_->ConnecteSansAttendre();
  Pilote_->Deconnecte();
  ASSERT_TRUE(QDir().rmdir(Fichier("capture.ini")));
  ASSERT_TRUE(Memoire_.RetientSource(QStringLiteral("test")));
  QTest::qWait(static_cast<int>(DelaisCapture::kRelecture.count()) + 2000);
  EXPECT_FALSE(Pilote_->ImagePrete());
}

}  // namespace
}  // namespace vaktor
