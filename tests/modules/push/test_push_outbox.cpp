// SPDX-License-Identifier: GPL-3.0-or-later
// The pushes that wait, in virtual time: what goes first, what is kept, what is told of a server; and their settings.
#include <signal.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <optional>

#include "modules/module_bench.h"
#include "modules/push/mail_and_push.h"
#include "modules/push/push_notices.h"
#include "support/dead_folder.h"
#include "support/file_bytes.h"
#include "support/small_disk.h"
#include "support/tiny_jpeg.h"
#include "support/without_descriptors.h"

namespace vaktor::essai {
namespace {

PushLu Lit(const char* adresse, const char* entete = "") {
  Parametres valeurs;
  valeurs.PushAdresse = QString::fromUtf8(adresse);
  valeurs.PushEntete = QString::fromUtf8(entete);
  return LitPush(valeurs, {});
}

TEST(ReglagesDesPush, TakeAddressesOfTheWebAndNoOthers) {
  EXPECT_EQ(Lit(" https://push.exemple.fr/maison ").Reglages.Adresse, "https://push.exemple.fr/maison");
  EXPECT_EQ(Lit("http://10.0.0.2:8080/x#la").Reglages.Adresse, "http://10.0.0.2:8080/x");
  EXPECT_EQ(Lit("").Manque, ManquePush::kRien) << "no push is wanted";
  EXPECT_TRUE(Lit("").Reglages.Adresse.isEmpty());
  for (const char* fausse : {"push.exemple.fr", "ftp://a/b", "file:///etc/passwd", "https://", "http:// a/"}) {
    EXPECT_EQ(Lit(fausse).Manque, ManquePush::kAdresse) << fausse;
    EXPECT_TRUE(Lit(fausse).Reglages.Adresse.isEmpty()) << fausse;
  }
}

TEST(ReglagesDesPush, TakeOneHeaderAndNoSecondOneBehindALineBreak) {
  EXPECT_EQ(Lit("https://a/", " X-Key: abc ").Reglages.Entete, "X-Key: abc");
  for (const char* faux : {"abc", ": abc", "X Key: abc", "X: a\r\nY: b", "X: a\nb", "X: a\x7f", "\xC3\xA9: a"})
    EXPECT_EQ(Lit("https://a/", faux).Manque, ManquePush::kEntete) << faux;
}

TEST(ReglagesDesPush, HideWhatLetsAPushIn) {
  const QStringList secrets =
      DonneSecretsPush(Lit("https://me:pass@a.fr/hooks/0123?k=4", "Authorization: Bearer t0ken").Reglages);
  EXPECT_EQ(secrets, (QStringList{"pass", "k=4", "hooks/0123", "Bearer t0ken", "t0ken"}));
  EXPECT_TRUE(DonneSecretsPush({}).isEmpty());
}

// A server quotes what it has understood: one step of the path, or one value, and decoded.
TEST(ReglagesDesPush, HideEachPieceThatAServerMayQuote) {
  const QStringList secrets =
      DonneSecretsPush(Lit("https://apikey77:p%40ssword@a.fr/api/ma%20maison/x?to=caf%C3%A9-0123&v=1").Reglages);
  for (const char* piece : {"apikey77", "p@ssword", "p%40ssword", "ma maison", "ma%20maison", "api/ma maison/x",
                            "caf\xC3\xA9-0123", "caf%C3%A9-0123", "to=caf\xC3\xA9-0123&v=1"})
    EXPECT_TRUE(secrets.contains(QString::fromUtf8(piece))) << piece;
  for (const char* mot : {"api", "x", "1", ""}) EXPECT_FALSE(secrets.contains(mot)) << "would blacken every line";
}

class FileDePush : public testing::Test {
 protected:
  static MessagePush Message(const QString& texte, const QByteArray& image = PetitJpeg("x")) {
    return {"t", texte, "p.jpg", image};
  }
  void Ajoute(const QString& texte) { ASSERT_EQ(Sac.Ajoute(Message(texte), Maintenant++, texte), 0); }
  /// What the postman does until it waits: the texts that were tried.
  std::string Tourne() {
    Essais.clear();
    int tours = 0;
    while ((Attente = Facteur.Tour()) == 0 && ++tours < 1000) {
    }
    EXPECT_LT(tours, 1000) << "it never waits";
    return Essais.join(' ').toStdString();
  }

  QTemporaryDir Dossier;
  SacPush Sac{Dossier.filePath("push")};
  qint64 Maintenant = 1'700'000'000'000;
  qint64 Attente = 0;
  QStringList Essais;
  QStringList Coupes;  ///< the texts of those that are cut off on their way
  QList<RapportPush> Rapports;
  std::function<IssuePush(const MessagePush&)> Serveur = [](const MessagePush&) { return IssuePush::kPris; };
  FacteurPush Facteur{Sac, [this] { return Maintenant; },
                      [this](const MessagePush& m) {
                        Essais += m.Image.isEmpty() ? m.Texte + "-" : m.Texte;
                        return ResultatPush{Serveur(m), 0, {}, Coupes.contains(m.Texte)};
                      },
                      [this](const RapportPush& r) { Rapports += r; }};
};

TEST_F(FileDePush, OutlivesItsProcessAndIsItsOwnersAlone) {
  Ajoute("a");
  const QStringList noms = SacPush(Dossier.filePath("push")).Liste();
  ASSERT_EQ(noms.size(), 1);
  EXPECT_EQ(Sac.Lit(noms[0]), Message("a"));
  EXPECT_EQ(QFile(Dossier.filePath("push/" + noms[0])).permissions() & 0x77, 0);
  EXPECT_EQ(QFile(Dossier.filePath("push")).permissions() & 0x77, 0);
}

TEST_F(FileDePush, SendsTheNewestFirst) {
  for (const char* nom : {"a", "b", "c"}) Ajoute(nom);
  EXPECT_EQ(Tourne(), "c b a");
  EXPECT_TRUE(Sac.Liste().isEmpty());
  EXPECT_EQ(Rapports.size(), 3);
  EXPECT_EQ(Attente, FacteurPush::kRienAFaire);
}

TEST_F(FileDePush, WaitsLongerEachTimeForTheServersSakeButNotWithANewPush) {
  Serveur = [](const MessagePush&) { return IssuePush::kPanne; };
  Ajoute("a");
  Ajoute("b");
  for (const qint64 attente : FacteurPush::kAttentes) {
    EXPECT_EQ(Tourne(), "b");
    EXPECT_EQ(Attente, attente);
    EXPECT_EQ(Tourne(), "") << "not before its time";
    Maintenant += attente;
  }
  EXPECT_EQ(Tourne(), "b");
  EXPECT_EQ(Attente, FacteurPush::kAttentes.back()) << "the last wait repeats";
  Ajoute("c");
  Facteur.Recommence();
  EXPECT_EQ(Tourne(), "c");
  EXPECT_EQ(Attente, FacteurPush::kAttentes.front());
  Serveur = [](const MessagePush&) { return IssuePush::kPris; };
  Maintenant += Attente;
  EXPECT_EQ(Tourne(), "c b a");
}

TEST_F(FileDePush, OneThatIsAlwaysCutOffWaitsByItselfAndTheOthersGo) {
  for (const char* nom : {"a", "b", "c"}) Ajoute(nom);
  Coupes << "c";
  Serveur = [this](const MessagePush& m) { return Coupes.contains(m.Texte) ? IssuePush::kPanne : IssuePush::kPris; };
  EXPECT_EQ(Tourne(), "c b a");
  EXPECT_EQ(Attente, FacteurPush::kAttentes[0]);
  EXPECT_EQ(Sac.Liste().size(), 1);
  ASSERT_EQ(Rapports.size(), 3);
  EXPECT_FALSE(Rapports[0].Abandonne);
  EXPECT_EQ(Rapports[0].ProchainEssaiDans, FacteurPush::kAttentes[0]);
  Maintenant += Attente - 1;
  EXPECT_EQ(Tourne(), "") << "not before its time";
  ++Maintenant;
  EXPECT_EQ(Tourne(), "c");
  EXPECT_EQ(Attente, FacteurPush::kAttentes[1]) << "longer each time";
  Facteur.Recommence();
  EXPECT_EQ(Tourne(), "c") << "other settings";
  Maintenant -= 86'400'000;
  EXPECT_EQ(Tourne(), "c") << "and a clock that was set back";
  Coupes.clear();
  Maintenant += Attente;
  EXPECT_EQ(Tourne(), "c");
  EXPECT_TRUE(Sac.Liste().isEmpty());
}

TEST_F(FileDePush, ManyThatAreCutOffInARowSaySomethingAboutTheWay) {
  for (int i = 0; i < 8; ++i) {
    Ajoute(QString::number(i));
    Coupes << QString::number(i);
  }
  Serveur = [](const MessagePush&) { return IssuePush::kPanne; };
  EXPECT_EQ(Tourne(), "7 6 5 4 3");
  EXPECT_EQ(Attente, FacteurPush::kAttentes[0]);
  EXPECT_EQ(Tourne(), "");
  Maintenant += Attente;
  EXPECT_EQ(Tourne(), "2") << "each has its turn";
  EXPECT_EQ(Attente, FacteurPush::kAttentes[1]);
  Maintenant += Attente;
  Serveur = [](const MessagePush& m) { return m.Texte == "1" ? IssuePush::kPris : IssuePush::kPanne; };
  Coupes.removeAll("1");
  EXPECT_EQ(Tourne(), "1 0 7 6 5 4") << "one that passes breaks the row";
}

TEST_F(FileDePush, AClockThatWasSetBackHoldsUpNothing) {
  Serveur = [](const MessagePush&) { return IssuePush::kPanne; };
  Ajoute("a");
  Tourne();
  Maintenant -= 86'400'000;
  EXPECT_EQ(Tourne(), "a");
}

TEST_F(FileDePush, AClockThatWasSetBackDoesNotPutTheNewOneBehindWhatWaits) {
  for (int i = 0; i < SacPush::kNombreMax; ++i) Ajoute("old");
  Maintenant -= 86'400'000;
  Ajoute("new");
  Ajoute("newest");
  Serveur = [](const MessagePush&) { return IssuePush::kPanne; };
  EXPECT_EQ(Tourne(), "newest");
  const QStringList noms = Sac.Liste();
  ASSERT_EQ(noms.size(), SacPush::kNombreMax);
  EXPECT_TRUE(noms[0].endsWith("-newest.push") && noms[1].endsWith("-new.push")) << qUtf8Printable(noms[1]);
}

TEST_F(FileDePush, AHalfThatAKillHasLeftGoesAndOneThatIsBeingWrittenStays) {
  Ajoute("a");
  Maintenant = QDateTime::currentMSecsSinceEpoch();
  const QString moitie = Dossier.filePath("push/000001700000000-x.push.part");
  ASSERT_TRUE(EcritOctets(moitie, "half"));
  Tourne();
  EXPECT_TRUE(QFile::exists(moitie));
  Maintenant += 3'700'000;
  Tourne();
  EXPECT_FALSE(QFile::exists(moitie));
}

TEST_F(FileDePush, WithoutRoomForItsPictureItsWordsAreKeptAndTheReasonTold) {
  const PetitDisque disque(1024 * 1024);
  if (!disque.EstMonte()) GTEST_SKIP() << disque.Raison();
  SacPush sac(disque.Chemin() + "/push");
  const QByteArray grande = PetitJpeg(QByteArray(qsizetype{2} * 1024 * 1024, 'x'));
  int sansImage = 0;
  EXPECT_EQ(sac.Ajoute(Message("a", grande), Maintenant, "a", &sansImage), 0);
  EXPECT_EQ(sansImage, ENOSPC);
  ASSERT_EQ(sac.Liste().size(), 1);
  EXPECT_EQ(sac.Lit(sac.Liste()[0])->Texte, "a");
  sansImage = 0;
  EXPECT_EQ(sac.Ajoute(Message("b"), Maintenant, "b", &sansImage), 0);
  EXPECT_EQ(sansImage, 0);
}

TEST_F(FileDePush, OneThatTheServerDoesNotWantHoldsUpNoOther) {
  Serveur = [](const MessagePush& m) { return m.Texte == "b" ? IssuePush::kRefuse : IssuePush::kPris; };
  Ajoute("a");
  Ajoute("b");
  EXPECT_EQ(Tourne(), "b a");
  ASSERT_EQ(Rapports.size(), 2);
  EXPECT_TRUE(Rapports[0].Abandonne);
  EXPECT_FALSE(Rapports[1].Abandonne);
  EXPECT_TRUE(Sac.Liste().isEmpty());
}

TEST_F(FileDePush, OneThatIsTooLargeGoesWithoutItsPictureAndIsGivenUpOnlyThen) {
  Serveur = [](const MessagePush& m) { return m.Image.isEmpty() ? IssuePush::kPris : IssuePush::kTropGrand; };
  Ajoute("a");
  EXPECT_EQ(Tourne(), "a a-");
  Serveur = [](const MessagePush&) { return IssuePush::kTropGrand; };
  Ajoute("b");
  EXPECT_EQ(Tourne(), "b b-");
  EXPECT_TRUE(Rapports.last().Abandonne);
  EXPECT_TRUE(Sac.Liste().isEmpty());
}

TEST_F(FileDePush, GivesUpWhatIsAWeekOldOnceItWasTriedAndTheOldestOfTooMany) {
  Serveur = [](const MessagePush&) { return IssuePush::kPanne; };
  Ajoute("a");
  EXPECT_EQ(Tourne(), "a");
  Maintenant += SacPush::kAgeMax + 60'000;
  EXPECT_EQ(Tourne(), "a") << "however old";
  Maintenant += FacteurPush::kSursis - 1;
  EXPECT_EQ(Tourne(), "a") << "the network may be back a little later";
  Maintenant += Attente;
  EXPECT_EQ(Tourne(), "");
  EXPECT_TRUE(Sac.Liste().isEmpty());
  EXPECT_TRUE(Rapports.last().Abandonne);
  for (int i = 0; i <= SacPush::kNombreMax; ++i) Ajoute(QString::number(i));
  Facteur.Recommence();
  Tourne();
  EXPECT_EQ(Sac.Liste().size(), SacPush::kNombreMax);
  EXPECT_FALSE(Sac.Liste().last().contains("-0.push"));
}

TEST_F(FileDePush, WhatIsNoPushIsPassedOver) {
  Ajoute("a");
  ASSERT_TRUE(EcritOctets(Dossier.filePath("push/999999999999999-x.push"), "rubbish"));
  EXPECT_EQ(Tourne(), "a");
  EXPECT_TRUE(Sac.Liste().isEmpty());
  ASSERT_EQ(Rapports.size(), 2);
  EXPECT_TRUE(Rapports[0].Abime && Rapports[0].Abandonne) << "and told, so that nobody waits for it";
  EXPECT_FALSE(Rapports[1].Abime);
}

TEST_F(FileDePush, OneThatCannotBeReadJustNowWaits) {
  Ajoute("a");
  ASSERT_TRUE(EcritOctets(Dossier.filePath("push/999999999999999-x.push"), "rubbish"));
  std::optional<SansDescripteur> sans;
  FacteurPush facteur(
      Sac, [this] { return Maintenant; }, [](const MessagePush&) { return ResultatPush{}; },
      [&](const RapportPush& r) {
        Rapports += r;
        sans.emplace();  // the folder has been listed, and the damaged one that is the newest read
      });
  EXPECT_EQ(facteur.Tour(), FacteurPush::kAttentes.front());
  sans.reset();
  EXPECT_EQ(Rapports.size(), 1);
  EXPECT_EQ(Tourne(), "a");
}

TEST_F(FileDePush, APictureThatIsTooLargeIsSentOnceAlsoWhereTheDiskKeepsIt) {
  Serveur = [](const MessagePush& m) { return m.Image.isEmpty() ? IssuePush::kPris : IssuePush::kTropGrand; };
  Ajoute("a");
  ASSERT_TRUE(QDir(Dossier.filePath("push")).mkpath(Sac.Liste().value(0) + ".part/full"));
  EXPECT_EQ(Tourne(), "a a-");
}

TEST_F(FileDePush, APictureThatIsNotWholeIsLeftOut) {
  ASSERT_EQ(Sac.Ajoute(Message("a", PetitJpeg("x").chopped(2)), Maintenant, "a"), 0);
  EXPECT_EQ(Tourne(), "a-");
}

TEST_F(FileDePush, AFileThatIsTooLargeIsNoPush) {
  const QString nom = Dossier.filePath("push/999999999999999-x.push");
  Ajoute("a");
  ASSERT_TRUE(EcritOctets(nom, R"({"title":"t","text":"large","image":""})"
                               "\n"));
  ASSERT_TRUE(QFile::resize(nom, 40LL * 1024 * 1024));
  EXPECT_EQ(Tourne(), "a");
}

TEST_F(FileDePush, OneThatTheDiskKeepsDoesNotGoAgain) {
  Ajoute("a");
  const QString nom = Dossier.filePath("push/" + Sac.Liste().first());
  const QByteArray octets = LitOctets(nom);
  EXPECT_EQ(Tourne(), "a");
  ASSERT_TRUE(EcritOctets(nom, octets));
  EXPECT_EQ(Tourne(), "");
}

TEST_F(FileDePush, OurOwnEndIsNoFailure) {
  Serveur = [](const MessagePush&) { return IssuePush::kInterrompu; };
  Ajoute("a");
  EXPECT_EQ(Tourne(), "a");
  EXPECT_EQ(Attente, FacteurPush::kRienAFaire);
  EXPECT_TRUE(Rapports.isEmpty());
  Serveur = [](const MessagePush&) { return IssuePush::kPris; };
  EXPECT_EQ(Tourne(), "a");
}

TEST(FileDePushPleine, OnADiskThatIsFullTheWordsAreKept) {
  const PetitDisque disque(256 * 1024);
  if (!disque.EstMonte()) GTEST_SKIP() << disque.Raison();
  const SacPush sac(disque.Chemin() + "/push");
  ASSERT_EQ(SacPush(sac).Ajoute({"t", "a", "p.jpg", PetitJpeg(QByteArray(1'000'000, 'x'))}, 1, "a"), 0);
  ASSERT_EQ(sac.Liste().size(), 1);
  EXPECT_EQ(sac.Lit(sac.Liste().first()), (MessagePush{"t", "a", "p.jpg", {}}));
}

TEST(AvisPush, SayWhatIsWrongAndWhereToPutItRight) {
  const std::pair<IssuePush, const char*> cas[] = {
      {IssuePush::kPanne, "push-server"},      {IssuePush::kAcces, "push-login"},
      {IssuePush::kAdresse, "push-address"},   {IssuePush::kCertificat, "push-certificate"},
      {IssuePush::kTropGrand, "push-refused"}, {IssuePush::kRefuse, "push-refused"}};
  QStringList phrases;
  for (const auto& [issue, sujet] : cas) {
    const AvisEchec avis = ComposeAvisPush({issue, 0, "its words"}, "push.exemple.fr");
    EXPECT_EQ(avis.Sujet, sujet);
    EXPECT_EQ(avis.MotsServeur, "its words");
    for (const Langue langue : kLangues) EXPECT_TRUE(avis.Mots.Dit(langue).contains("push.exemple.fr")) << sujet;
    phrases << avis.Mots.Dit(Langue::kAnglais);
  }
  EXPECT_EQ(phrases.removeDuplicates(), 1) << "those that were given up are told alike, and no others";
  EXPECT_TRUE(phrases.at(1).contains("header")) << phrases.at(1).toStdString();
  EXPECT_TRUE(phrases.at(2).contains("at this address")) << phrases.at(2).toStdString();
  EXPECT_EQ(ComposeAvisManque(ManquePush::kAdresse).Sujet, "push-address");
  EXPECT_EQ(ComposeAvisManque(ManquePush::kEntete).Sujet, "push-header");
  const AvisEchec plein = ComposeAvisSac("/home/anna/push", "No space left");
  EXPECT_EQ(plein.MotsServeur, "No space left");
  EXPECT_TRUE(plein.Mots.Dit(Langue::kAnglais).contains("/home/anna/push"));
  EXPECT_EQ(TextePush(Langue::kAnglais, QTime(14, 5, 9)), "Intrusion at 14:05:09");
}

}  // namespace
}  // namespace vaktor::essai
