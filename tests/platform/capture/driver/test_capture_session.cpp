// SPDX-License-Identifier: GPL-3.0-or-later
// A camera's life over streams that the test plays: which are opened, when, and how often.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/capture/driver/capture_session.h"
#include "platform/capture/streams/capture_delays.h"

namespace vaktor {
namespace {

using namespace std::chrono_literals;

// What the streams of one session do, one after the other.
struct Scenario {
  enum class Suite {
    kRefuse,
    kMuet,
    kCale,
    kErreur,
    kFin,
    kCoule,
    kSansMemoire,
    kPlusDeMemoire,
    kBavard,      // something comes, and never a picture
    kMotDePasse,  // the login is refused
    kOccupee,
  };

  std::mutex Verrou;
  std::vector<Suite> Suites;
  std::vector<DerniereImage::Horloge::time_point> Ouvertures;
  std::atomic<int> Vivants = 0;

  Suite Prochaine() {
    const std::lock_guard verrou(Verrou);
    Ouvertures.push_back(DerniereImage::Horloge::now());
    const size_t rang = std::min(Ouvertures.size(), Suites.size()) - 1;
    return Suites[rang];
  }
  size_t Nombre() {
    const std::lock_guard verrou(Verrou);
    return Ouvertures.size();
  }
};

class FluxJoue : public FluxImages {
 public:
  FluxJoue(DerniereImage& derniere, std::shared_ptr<Scenario> scenario)
      : Derniere_(derniere), Scenario_(std::move(scenario)) {
    ++Scenario_->Vivants;
  }
  ~FluxJoue() override { --Scenario_->Vivants; }

  bool Ouvre() override {
    Suite_ = Scenario_->Prochaine();
    if (Suite_ == Scenario::Suite::kSansMemoire) throw std::bad_alloc();
    return Suite_ != Scenario::Suite::kRefuse && Suite_ != Scenario::Suite::kMotDePasse &&
           Suite_ != Scenario::Suite::kOccupee;
  }
  bool Recoit() const override { return Suite_ == Scenario::Suite::kBavard; }
  bool EstDecrit() const override { return Suite_ != Scenario::Suite::kMotDePasse; }
  Raison Pourquoi() const override {
    if (Suite_ == Scenario::Suite::kMotDePasse) return {Motif::kMotDePasse, {}};
    return {Suite_ == Scenario::Suite::kOccupee ? Motif::kOccupee : Motif::kInconnu, {}};
  }
  Etat Surveille(const std::stop_token& arret, std::chrono::milliseconds delai) override {
    const bool donne = Suite_ != Scenario::Suite::kMuet && Suite_ != Scenario::Suite::kBavard &&
                       (Images_ < 3 || Suite_ == Scenario::Suite::kCoule);
    if (donne) {
      ++Images_;
      Derniere_.Depose(QImage(4, 4, QImage::Format_RGB32));
    } else if (Suite_ == Scenario::Suite::kPlusDeMemoire) {
      throw std::bad_alloc();
    } else if (Suite_ == Scenario::Suite::kErreur) {
      return Etat::kErreur;
    } else if (Suite_ == Scenario::Suite::kFin) {
      return Etat::kFini;
    }
    std::unique_lock verrou(Verrou_);
    Reveil_.wait_for(verrou, arret, donne ? std::min<std::chrono::milliseconds>(delai, 20ms) : delai,
                     [] { return false; });
    return Etat::kCoule;
  }

 private:
  DerniereImage& Derniere_;
  std::shared_ptr<Scenario> Scenario_;
  Scenario::Suite Suite_ = Scenario::Suite::kCoule;
  int Images_ = 0;
  std::mutex Verrou_;
  std::condition_variable_any Reveil_;
};

std::shared_ptr<SessionCapture> Joue(const std::shared_ptr<Scenario>& scenario, const QString& source,
                                     bool persiste = false) {
  SessionCapture::Demande demande;
  demande.Source = ComprendSource(source);
  demande.Persiste = persiste;
  return SessionCapture::Lance(std::move(demande), [scenario](DerniereImage& derniere, const DemandeFlux&) {
    return std::make_unique<FluxJoue>(derniere, scenario);
  });
}

bool Attends(const std::function<bool()>& condition, std::chrono::milliseconds limite) {
  const auto fin = DerniereImage::Horloge::now() + limite;
  while (!condition() && DerniereImage::Horloge::now() < fin) std::this_thread::sleep_for(10ms);
  return condition();
}

/// As the driver waits: until a frame is there, or there will be none.
bool DonneUneImage(const SessionCapture& session, std::chrono::milliseconds limite) {
  Attends([&] { return session.DonneDesImages() || session.EstFinie(); }, limite);
  return session.DonneDesImages();
}

const QString kReseau = QStringLiteral("http://localhost/x");

TEST(SessionCapture, LeavesNothingOpenWhenTheSourceRefuses) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kRefuse};
  const auto session = Joue(scenario, kReseau);
  EXPECT_FALSE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(scenario->Vivants, 0);
  EXPECT_EQ(scenario->Nombre(), 1U);
}

TEST(SessionCapture, GivesUpASilentSourceWhenAsked) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kMuet};
  const auto session = Joue(scenario, kReseau);
  EXPECT_FALSE(DonneUneImage(*session, 200ms));
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(scenario->Vivants, 0);
}

// Out of its thread it would end the program.
TEST(SessionCapture, WantOfMemoryIsACameraThatIsLostAndIsTriedAgain) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kPlusDeMemoire, Scenario::Suite::kSansMemoire, Scenario::Suite::kCoule};
  const auto session = Joue(scenario, kReseau);
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(Attends([&] { return scenario->Nombre() == 3 && session->Derniere().Numero() > 5; }, 12s));
  EXPECT_EQ(scenario->Vivants, 1);
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(scenario->Vivants, 0);
}

TEST(SessionCapture, WantOfMemoryAtTheFirstOpeningIsASourceThatCannotBeOpened) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kSansMemoire};
  const auto session = Joue(scenario, kReseau);
  EXPECT_FALSE(DonneUneImage(*session, 6s));
  EXPECT_TRUE(session->EstFinie());
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(scenario->Vivants, 0);
  EXPECT_EQ(scenario->Nombre(), 1U);
}

// No message of any kind: only the newest frame grows old.
TEST(SessionCapture, OpensAStalledCameraAgain) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kCale, Scenario::Suite::kCoule};
  const auto session = Joue(scenario, kReseau);
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(Attends([&] { return session->Derniere().Perdu(); }, 6s));
  EXPECT_EQ(session->Derniere().Prend(0).Reprises, 0U);
  EXPECT_TRUE(Attends([&] { return session->Derniere().Numero() > 3; }, 6s));
  EXPECT_FALSE(session->Derniere().Perdu());
  EXPECT_EQ(session->Derniere().Prend(0).Reprises, 1U) << "what comes now comes after a loss";
  EXPECT_EQ(scenario->Vivants, 1);
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(scenario->Vivants, 0);
}

// The wait for what is gone grows, so that a camera that is away for the night is not knocked at every two seconds.
TEST(SessionCapture, TriesAfterTwoSecondsThenAfterFiveAndAfterALossFromTheBeginning) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kErreur, Scenario::Suite::kRefuse, Scenario::Suite::kErreur,
                      Scenario::Suite::kCoule};
  const auto session = Joue(scenario, kReseau);
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(Attends([&] { return scenario->Nombre() == 4; }, 25s));
  session->Arrete(1s);
  const auto& ouvertures = scenario->Ouvertures;
  EXPECT_GE(ouvertures[1] - ouvertures[0], 1990ms);
  EXPECT_LT(ouvertures[1] - ouvertures[0], 4900ms);
  EXPECT_GE(ouvertures[2] - ouvertures[1], 4990ms);
  EXPECT_GE(ouvertures[3] - ouvertures[2], 1990ms);
  EXPECT_LT(ouvertures[3] - ouvertures[2], 4900ms) << "it had come back";
}

TEST(SessionCapture, TheWaitsBetweenTheRoundsAreThese) {
  const QList<int> secondes{2, 5, 10, 30, 60, 60, 60};
  for (int echecs = 0; echecs < secondes.size(); ++echecs)
    EXPECT_EQ(DelaisCapture::Pause(echecs, Motif::kInconnu), std::chrono::seconds(secondes.at(echecs)));
  EXPECT_EQ(DelaisCapture::Pause(0, Motif::kMotDePasse), 5min);
  EXPECT_EQ(DelaisCapture::Pause(9, Motif::kInterdit), 5min) << "what a camera that has locked itself says";
}

// Cameras lock an address that asks again and again.
TEST(SessionCapture, ARefusedLoginIsNotAskedForAgainSoonNorByAnotherWay) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kMotDePasse};
  const auto session = Joue(scenario, QStringLiteral("rtsp://localhost/x"), true);
  ASSERT_TRUE(Attends([&] { return session->Pourquoi().Quoi == Motif::kMotDePasse; }, 5s));
  std::this_thread::sleep_for(4s);
  EXPECT_EQ(scenario->Nombre(), 1U);
  EXPECT_TRUE(session->Arrete(1s)) << "and a stop does not wait for it";
}

TEST(SessionCapture, TellsItsLogWhatBecomesOfItAndNoPassword) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kErreur, Scenario::Suite::kMotDePasse};
  SessionCapture::Demande demande;
  demande.Source = ComprendSource(QStringLiteral("http://anna:tresSecret@localhost/x"));
  std::mutex verrou;
  QStringList lignes;
  demande.Note = [&](const QString& ligne) {
    const std::lock_guard garde(verrou);
    lignes.append(ligne);
  };
  const auto nombre = [&] {
    const std::lock_guard garde(verrou);
    return lignes.size();
  };
  const auto session =
      SessionCapture::Lance(std::move(demande), [scenario](DerniereImage& derniere, const DemandeFlux&) {
        return std::make_unique<FluxJoue>(derniere, scenario);
      });
  EXPECT_TRUE(Attends([&] { return nombre() >= 3; }, 10s));
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_TRUE(lignes.value(0).contains("picture after ")) << lignes.join(u'\n').toStdString();
  EXPECT_TRUE(lignes.value(1).endsWith(": lost"));
  EXPECT_TRUE(lignes.value(2).endsWith("check them in its address."));
  EXPECT_FALSE(lignes.join(u' ').contains("tresSecret"));
  EXPECT_TRUE(lignes.value(0).contains("@localhost/x: "));
}

TEST(SessionCapture, TellsWhyItHasEnded) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kOccupee};
  const auto session = Joue(scenario, QStringLiteral("/films/x.avi"));
  ASSERT_TRUE(Attends([&] { return session->EstFinie(); }, 5s));
  EXPECT_EQ(session->Pourquoi().Quoi, Motif::kOccupee);
  EXPECT_TRUE(session->Arrete(1s));
}

// A first whole picture may be ten seconds behind the packets: the other way would only begin that wait anew.
TEST(SessionCapture, AWayOnWhichSomethingComesIsNotLeftForAnother) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kBavard};
  const auto session = Joue(scenario, QStringLiteral("rtsp://localhost/x"));
  EXPECT_FALSE(Attends([&] { return session->EstFinie(); }, DelaisCapture::kConnexionReseau - 3s));
  EXPECT_EQ(scenario->Nombre(), 1U);
  ASSERT_TRUE(Attends([&] { return session->EstFinie(); }, 10s));
  EXPECT_EQ(session->Pourquoi().Quoi, Motif::kSansImageEntiere);
  EXPECT_TRUE(session->Arrete(1s));
}

TEST(SessionCapture, PlaysAFileAgainAtItsEndWithoutAWait) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kFin};
  const auto session = Joue(scenario, QStringLiteral("/films/x.avi"));
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(Attends([&] { return scenario->Nombre() >= 4; }, 3s));
  EXPECT_EQ(session->Derniere().Prend(0).Reprises, 0U) << "it was never lost";
  EXPECT_TRUE(session->Arrete(1s));
}

// An address that sends one picture for each connection, for one.
TEST(SessionCapture, ANetworkStreamThatEndsInGoodOrderAndOpensAtOnceWasNeverLost) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kFin};
  const auto session = Joue(scenario, kReseau);
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(Attends([&] { return scenario->Nombre() >= 3 && session->Derniere().Numero() > 6; }, 10s));
  EXPECT_EQ(session->Derniere().Prend(0).Reprises, 0U) << "its pictures are a series";
  EXPECT_TRUE(session->Arrete(1s));
}

TEST(SessionCapture, ANetworkStreamThatDoesNotOpenAgainAtOnceWasLost) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kFin, Scenario::Suite::kRefuse, Scenario::Suite::kCoule};
  const auto session = Joue(scenario, kReseau);
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(Attends([&] { return session->Derniere().Numero() > 3; }, 12s));
  EXPECT_EQ(session->Derniere().Prend(0).Reprises, 1U);
  EXPECT_TRUE(session->Arrete(1s));
}

// A source that was at work before goes on being tried even when it cannot be opened just now.
TEST(SessionCapture, PersistsWhereItIsToldTo) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kRefuse, Scenario::Suite::kCoule};
  const auto session = Joue(scenario, kReseau, true);
  EXPECT_TRUE(DonneUneImage(*session, 6s));
  EXPECT_TRUE(session->Arrete(1s));
}

/// A camera whose node is a file in a folder of the test's own: what is asked, and how often.
class SessionSurPeripherique : public testing::Test {
 protected:
  QuestionsV4L2 Questions() {
    QuestionsV4L2 questions;
    questions.Dossier = Dossier_.path();
    questions.Noeuds = [this] {
      ++Regards_;
      const QStringList noms = QDir(Dossier_.path()).entryList({QStringLiteral("video*")}, QDir::Files);
      return noms.isEmpty() ? QStringList() : QStringList{Noeud()};
    };
    questions.Sonde = [](const QString& noeud) { return CandidatVideo{noeud, "Camera", "m", "m|bus", {}}; };
    questions.Formats = [this](const QString&) { return Offerts_; };
    return questions;
  }
  QString Noeud() const { return Dossier_.filePath(QStringLiteral("video0")); }
  void Branche() const { ASSERT_TRUE(QFile(Noeud()).open(QIODevice::WriteOnly)); }
  void Debranche() const { ASSERT_TRUE(QFile::remove(Noeud())); }
  std::shared_ptr<SessionCapture> Lance(const std::shared_ptr<Scenario>& scenario, SessionCapture::Demande demande) {
    demande.Source = ComprendSource(QString());
    return SessionCapture::Lance(
        std::move(demande),
        [scenario, this](DerniereImage& derniere, const DemandeFlux& flux) {
          const std::lock_guard verrou(scenario->Verrou);
          Demandes_.append(flux.Format);
          return std::make_unique<FluxJoue>(derniere, scenario);
        },
        Questions());
  }

  QTemporaryDir Dossier_;
  QList<FormatCamera> Offerts_;  // set before the start
  std::atomic<int> Regards_ = 0;
  QList<FormatCamera> Demandes_;  // the scenario's lock
};

// Opening its node each two seconds would keep other cameras awake for as long as this one is away.
TEST_F(SessionSurPeripherique, AnUnpluggedCameraIsAwaitedWithoutALookAndTakenWhenItsNodeComes) {
  Branche();
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kErreur, Scenario::Suite::kCoule};
  const auto session = Lance(scenario, {});
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  Debranche();
  ASSERT_TRUE(Attends([&] { return session->Derniere().Perdu(); }, 10s));
  std::this_thread::sleep_for(DelaisCapture::kApresBranchement + DelaisCapture::kPauses.front());
  const int regards = Regards_;
  std::this_thread::sleep_for(2 * DelaisCapture::kPauses.front() + 500ms);
  EXPECT_EQ(Regards_, regards) << "nothing was plugged in";
  const quint64 images = session->Derniere().Numero();
  Branche();
  EXPECT_TRUE(Attends([&] { return session->Derniere().Numero() > images + 1; }, 15s));
  EXPECT_GT(session->Derniere().Prend(0).Reprises, 0U);
  EXPECT_TRUE(session->Arrete(1s));
}

TEST_F(SessionSurPeripherique, AStopDoesNotWaitForWhatIsPluggedIn) {
  Branche();
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kErreur};
  const auto session = Lance(scenario, {});
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  Debranche();
  std::this_thread::sleep_for(DelaisCapture::kApresBranchement + 2 * DelaisCapture::kPauses.front() + 500ms);
  EXPECT_TRUE(session->Arrete(1s));
}

// What was tried last and gave nothing is not what is known: all of it is tried again.
TEST_F(SessionSurPeripherique, ASessionThatGoesOnTryingTriesEverythingAgainUntilSomethingIsKnown) {
  Branche();
  const FormatCamera voulu{QStringLiteral("YUYV"), 640, 480, 30, 1};
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kRefuse, Scenario::Suite::kRefuse, Scenario::Suite::kErreur,
                      Scenario::Suite::kCoule};
  SessionCapture::Demande demande;
  demande.Persiste = true;
  demande.Format = voulu;
  const auto session = Lance(scenario, demande);
  ASSERT_TRUE(Attends([&] { return scenario->Nombre() >= 2; }, 3s));
  EXPECT_TRUE(session->Noeud().isEmpty()) << "it is only being tried";
  ASSERT_TRUE(Attends([&] { return scenario->Nombre() >= 4 && session->Derniere().Numero() > 4; }, 12s));
  EXPECT_EQ(session->Noeud(), Noeud());
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(Demandes_, (QList<FormatCamera>{voulu, FormatCamera(), voulu, voulu}))
      << "refused, both again, then the one that has worked";
}

// At another port it may have less bandwidth: not even a format that somebody has chosen for it is there for ever.
TEST_F(SessionSurPeripherique, WhatItOffersIsTriedAgainWhenTheFormatThatWorkedDoesNotAnyMore) {
  Branche();
  const FormatCamera voulu{QStringLiteral("YUYV"), 640, 480, 30, 1};
  const FormatCamera autre{QStringLiteral("MJPG"), 320, 240, 30, 1};
  Offerts_ = {autre};
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kErreur, Scenario::Suite::kRefuse, Scenario::Suite::kCoule};
  SessionCapture::Demande demande;
  demande.Format = voulu;
  demande.FormatImpose = true;
  const auto session = Lance(scenario, demande);
  ASSERT_TRUE(Attends([&] { return scenario->Nombre() >= 3 && session->Derniere().Numero() > 4; }, 12s));
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(Demandes_, (QList<FormatCamera>{voulu, voulu, autre}));
}

// Seconds, where plugins were installed: they are not taken from the camera's time.
TEST(SessionCapture, TheTimeOfTheFirstStartIsNotTheCameras) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kCoule};
  const auto pret = std::make_shared<std::atomic<bool>>(false);
  SessionCapture::Demande demande;
  demande.Source = ComprendSource(kReseau);
  demande.Prepare = [pret] { pret->wait(false); };
  const auto session =
      SessionCapture::Lance(std::move(demande), [scenario](DerniereImage& derniere, const DemandeFlux&) {
        return std::make_unique<FluxJoue>(derniere, scenario);
      });
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(session->EstPrete());
  EXPECT_EQ(scenario->Nombre(), 0U);
  *pret = true;
  pret->notify_all();
  EXPECT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(session->EstPrete());
  EXPECT_TRUE(session->Arrete(1s));
}

// Of several that say nothing each has a part of the time, and all of them together no more than one connection.
TEST(SessionCapture, ASilentSourceIsGivenUpWithinTheTimeOfOneConnection) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kMuet};
  const auto debut = DerniereImage::Horloge::now();
  const auto session = Joue(scenario, QStringLiteral("rtsp://localhost/x"));
  ASSERT_TRUE(Attends([&] { return session->EstFinie(); }, DelaisCapture::kConnexionReseau + 8s));
  ASSERT_EQ(scenario->Nombre(), 2U);
  EXPECT_LT(scenario->Ouvertures[1] - debut, DelaisCapture::kConnexionReseau * 2 / 3) << "it has its share of the time";
  EXPECT_TRUE(session->Arrete(1s));
}

// The one that was chosen is not plugged in: nobody has to be asked where there is only one other.
TEST(SessionCapture, TheOnlyCameraTakesThePlaceOfTheChosenOneAndOfSeveralNone) {
  for (const int nombre : {0, 1, 2}) {
    QuestionsV4L2 questions;
    questions.Noeuds = [nombre] { return QStringList{"/dev/video0", "/dev/video1"}.mid(0, nombre); };
    questions.Sonde = [](const QString& noeud) { return CandidatVideo{noeud, "Camera", noeud, noeud + "|bus", {}}; };
    questions.Formats = [](const QString&) { return QList<FormatCamera>(); };
    for (const bool seule : {true, false}) {
      const auto scenario = std::make_shared<Scenario>();
      scenario->Suites = {Scenario::Suite::kCoule};
      SessionCapture::Demande demande;
      demande.Source = ComprendSource(QStringLiteral("uvcvideo|Gone|usb-9"));
      demande.OuLaSeule = seule;
      const auto session = SessionCapture::Lance(
          std::move(demande),
          [scenario](DerniereImage& derniere, const DemandeFlux&) {
            return std::make_unique<FluxJoue>(derniere, scenario);
          },
          questions);
      EXPECT_EQ(DonneUneImage(*session, 3s), seule && nombre == 1) << nombre;
      EXPECT_EQ(session->EstAutre(), seule && nombre == 1) << nombre;
      EXPECT_EQ(session->Pourquoi().Quoi, seule && nombre == 1 ? Motif::kInconnu : Motif::kAbsente) << nombre;
      EXPECT_TRUE(session->Arrete(1s));
    }
  }
}

TEST_F(SessionSurPeripherique, ACameraThatIsTheChosenOneIsNoOther) {
  Branche();
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kCoule};
  SessionCapture::Demande demande;
  demande.OuLaSeule = true;
  const auto session = Lance(scenario, demande);
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_FALSE(session->EstAutre()) << "nothing was chosen";
  EXPECT_TRUE(session->Arrete(1s));
}

// A device that is left to itself may give a picture of which the detection cannot hold the samples.
TEST(SessionCapture, ADeviceIsNeverLeftToChooseATooLargeFirstFormat) {
  const FormatCamera grand{QStringLiteral("MJPG"), 3840, 2160, 30, 1};
  const FormatCamera voulu{QStringLiteral("YUYV"), 640, 480, 30, 1};
  const FormatCamera autre{QStringLiteral("MJPG"), 1280, 720, 30, 1};
  QuestionsV4L2 questions;
  questions.Noeuds = [] { return QStringList{QStringLiteral("/dev/video0")}; };
  questions.Sonde = [](const QString& noeud) { return CandidatVideo{noeud, "Camera", "m", "m|bus", {}}; };
  questions.Formats = [=](const QString&) { return QList<FormatCamera>{grand, voulu, autre}; };
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kRefuse};
  const auto demandes = std::make_shared<QList<FormatCamera>>();
  SessionCapture::Demande demande;
  demande.Source = ComprendSource(QString());
  const auto session = SessionCapture::Lance(
      std::move(demande),
      [=](DerniereImage& derniere, const DemandeFlux& flux) {
        demandes->append(flux.Format);
        return std::make_unique<FluxJoue>(derniere, scenario);
      },
      questions);
  EXPECT_FALSE(DonneUneImage(*session, 10s));
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(*demandes, (QList<FormatCamera>{voulu, autre}));
}

TEST(SessionCapture, HoldsTheDoorNoLongerThanItIsTold) {
  // A stream that hangs in the system when it is closed.
  class FluxPendu : public FluxImages {
   public:
    explicit FluxPendu(std::shared_ptr<std::atomic<bool>> lache) : Lache_(std::move(lache)) {}
    ~FluxPendu() override { Lache_->wait(false); }
    bool Ouvre() override { return true; }
    Etat Surveille(const std::stop_token&, std::chrono::milliseconds) override { return Etat::kErreur; }

   private:
    std::shared_ptr<std::atomic<bool>> Lache_;
  };
  const auto lache = std::make_shared<std::atomic<bool>>(false);
  SessionCapture::Demande demande;
  demande.Source = ComprendSource(kReseau);
  const auto session = SessionCapture::Lance(
      std::move(demande), [lache](DerniereImage&, const DemandeFlux&) { return std::make_unique<FluxPendu>(lache); });
  EXPECT_FALSE(DonneUneImage(*session, 100ms));
  EXPECT_FALSE(session->Arrete(100ms));
  *lache = true;
  lache->notify_all();
  EXPECT_TRUE(session->Arrete(3s));
}

}  // namespace
}  // namespace vaktor
