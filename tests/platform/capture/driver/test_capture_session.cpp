// SPDX-License-Identifier: GPL-3.0-or-later
// A camera's life over streams that the test plays: which are opened, when, and how often.
#include "platform/capture/driver/capture_session_bench.h"
#include "platform/capture/streams/capture_delays.h"

namespace vaktor::essai {
namespace {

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
  scenario->Suites = {Scenario::Suite::kBavard, Scenario::Suite::kMuet};
  const auto session = Joue(scenario, QStringLiteral("rtsp://localhost/x"));
  EXPECT_FALSE(Attends([&] { return session->EstFinie(); }, DelaisCapture::kConnexionReseau - 3s));
  EXPECT_EQ(scenario->Nombre(), 1U);
  ASSERT_TRUE(Attends([&] { return session->EstFinie(); }, 10s));
  EXPECT_EQ(session->Pourquoi().Quoi, Motif::kSansImageEntiere);
  EXPECT_EQ(scenario->Nombre(), 1U) << "no time is left for another, whose silence would be told instead";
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

// It is as good as over when its one picture is seen, and says so no second time.
TEST(SessionCapture, OnePictureAtATimeIsASeriesToo) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->Suites = {Scenario::Suite::kUneImage};
  const auto session = Joue(scenario, kReseau);
  ASSERT_TRUE(DonneUneImage(*session, 3s));
  EXPECT_TRUE(Attends([&] { return session->Derniere().Numero() >= 3; }, 10s));
  EXPECT_EQ(session->Derniere().Prend(0).Reprises, 0U);
  EXPECT_TRUE(session->Arrete(1s));
}

TEST(SessionCapture, OfASeriesItsLogTellsOnceUntilItIsLost) {
  const auto scenario = std::make_shared<Scenario>();
  using Suite = Scenario::Suite;
  scenario->Suites = {Suite::kUneImage, Suite::kUneImage, Suite::kRefuse, Suite::kUneImage};
  SessionCapture::Demande demande;
  demande.Source = ComprendSource(QStringLiteral("http://localhost/x"));
  std::mutex verrou;
  QStringList lignes;
  demande.Note = [&](const QString& ligne) {
    const std::lock_guard garde(verrou);
    lignes.append(ligne.section(QStringLiteral(": "), 1).section(u' ', 0, 1));
  };
  const auto session =
      SessionCapture::Lance(std::move(demande), [scenario](DerniereImage& derniere, const DemandeFlux&) {
        return std::make_unique<FluxJoue>(derniere, scenario);
      });
  EXPECT_TRUE(Attends([&] { return session->Derniere().Numero() >= 4; }, 20s));
  EXPECT_TRUE(session->Arrete(1s));
  EXPECT_EQ(lignes.join(u','), "picture after,at its,no picture:,picture after,at its");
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
}  // namespace vaktor::essai
