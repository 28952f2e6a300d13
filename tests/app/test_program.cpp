// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable, from the command line to its end.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "support/memory_image.h"

namespace vaktor {
namespace {

using essai::NeLaisseAucuneImage;

class Programme : public testing::Test {
 protected:
  Programme() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A channel of its own, in a folder that goes with the test.
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), Dossier.path());
    Processus.setProcessEnvironment(environnement);
    Processus.setProcessChannelMode(QProcess::MergedChannels);
  }

 public:
  ~Programme() override {
    if (Processus.state() == QProcess::NotRunning) return;
    Processus.kill();
    Processus.waitForFinished();
  }

 protected:
  void Lance(QStringList arguments) {
    arguments.append(QStringLiteral("/dossier:") + Dossier.path());
    Processus.start(QStringLiteral(VAKTOR_EXECUTABLE), arguments);
    ASSERT_TRUE(Processus.waitForStarted());
  }
  // Waits for something that the program does, far longer than it ever takes.
  template <typename Condition>
  bool Attend(Condition condition) {
    QElapsedTimer temps;
    temps.start();
    while (!condition()) {
      if (temps.elapsed() > 30000 || Processus.waitForFinished(20)) return condition();
    }
    return true;
  }
  QString Reglage(const QString& cle) const {
    QFile fichier(Dossier.filePath(QStringLiteral("vaktor.ini")));
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    const QStringList lignes = QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n'));
    for (const QString& ligne : lignes) {
      if (ligne.startsWith(cle + QLatin1Char('='))) return ligne.mid(cle.size() + 1).remove(QLatin1Char('"'));
    }
    return {};
  }

  QByteArray Octets() const {
    QFile fichier(Dossier.filePath(QStringLiteral("vaktor.ini")));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
  }
  /// The store but for the inboxes of the run, which each start writes anew.
  QByteArray OctetsSansPoignees() const {
    QByteArrayList lignes = Octets().split('\n');
    lignes.removeIf([](const QByteArray& ligne) { return ligne.startsWith("HWNDVK="); });
    return lignes.join('\n');
  }
  void EcritOctets(const QByteArray& octets) const {
    QFile fichier(Dossier.filePath(QStringLiteral("vaktor.ini")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    ASSERT_EQ(fichier.write(octets), octets.size());
  }

  QTemporaryDir Dossier;
  QProcess Processus;
};

TEST_F(Programme, ComesUpWritesOnlyBelowItsFolderAndEndsOnTerm) {
  Lance({QStringLiteral("/camera:test"), QStringLiteral("/alarm")});
  // The size of the test picture reaches the store with the first frame: the whole road to the monitor works.
  ASSERT_TRUE(Attend([this] { return Reglage(QStringLiteral("width")) == QStringLiteral("640"); }))
      << Processus.readAll().toStdString();
  EXPECT_TRUE(QDir(Dossier.path()).exists(QStringLiteral("Temp/FTP")));
  EXPECT_TRUE(QDir(Dossier.path()).exists(QStringLiteral("intrus")));
  EXPECT_EQ(Processus.state(), QProcess::Running);
  EXPECT_TRUE(NeLaisseAucuneImage(Processus.processId()));
  Processus.terminate();
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_EQ(Processus.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(Processus.exitCode(), 0);
  // Started and not yet saved when it ended: the gauge of the start is, by the shutdown.
  EXPECT_FALSE(Reglage(QStringLiteral("seuil")).isEmpty());
}

// Our windows are written in Arial, or what stands for it. The desktop's own font is loaded by the first control that
// is made without a font, and stays.
TEST_F(Programme, LoadsNoFontBesidesThatOfItsWindows) {
  Lance({QStringLiteral("/camera:test"), QStringLiteral("/alarm")});
  ASSERT_TRUE(Attend([this] { return Reglage(QStringLiteral("width")) == QStringLiteral("640"); }))
      << Processus.readAll().toStdString();
  QFile carte(QStringLiteral("/proc/%1/maps").arg(Processus.processId()));
  ASSERT_TRUE(carte.open(QIODevice::ReadOnly));
  QSet<QString> familles;
  for (const QByteArray& ligne : carte.readAll().split('\n')) {
    const QString chemin = QString::fromUtf8(ligne.mid(ligne.indexOf('/')));
    if (chemin.startsWith(QLatin1Char('/')) && chemin.endsWith(QStringLiteral(".ttf"))) {
      familles.insert(QFileInfo(chemin).completeBaseName().section(QLatin1Char('-'), 0, 0));
    }
  }
  EXPECT_EQ(familles.size(), 1) << QStringList(familles.values()).join(QLatin1Char(' ')).toStdString();
}

TEST_F(Programme, HelpAndVersionNeedNoScreen) {
  for (const char* argument : {"--help", "--version"}) {
    QProcessEnvironment sans = QProcessEnvironment::systemEnvironment();
    sans.remove(QStringLiteral("DISPLAY"));
    sans.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Processus.setProcessEnvironment(sans);
    Processus.start(QStringLiteral(VAKTOR_EXECUTABLE), {QLatin1String(argument)});
    ASSERT_TRUE(Processus.waitForFinished(30000));
    EXPECT_EQ(Processus.exitCode(), 0);
    const QByteArray dit = Processus.readAll();
    EXPECT_TRUE(dit.contains("Vaktor"));
    EXPECT_EQ(dit.contains("/camera:"), QLatin1String(argument) == QLatin1String("--help")) << argument;
  }
}

TEST_F(Programme, WithoutAScreenItSaysSoAndWhatItDoesNotUnderstand) {
  QProcessEnvironment sans = QProcessEnvironment::systemEnvironment();
  for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    sans.remove(QLatin1String(nom));
  Processus.setProcessEnvironment(sans);
  Processus.start(QStringLiteral(VAKTOR_EXECUTABLE), {QStringLiteral("--nonsense")});
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_EQ(Processus.exitStatus(), QProcess::NormalExit) << "and does not fall";
  EXPECT_EQ(Processus.exitCode(), 1);
  const QByteArray dit = Processus.readAll();
  EXPECT_TRUE(dit.contains("\"--nonsense\" is not known")) << dit.toStdString();
  EXPECT_TRUE(dit.contains("there is no screen here")) << dit.toStdString();
}

TEST_F(Programme, AScreenThatTheUserNamesIsTried) {
  QProcessEnvironment sans = QProcessEnvironment::systemEnvironment();
  for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    sans.remove(QLatin1String(nom));
  Processus.setProcessEnvironment(sans);
  for (const char* argument : {"-platform", "--platform"}) {
    Processus.start(QStringLiteral(VAKTOR_EXECUTABLE),
                    {QLatin1String(argument), QStringLiteral("offscreen"), QStringLiteral("/camera:test"),
                     QStringLiteral("/dossier:") + Dossier.path()});
    EXPECT_FALSE(Processus.waitForFinished(2000)) << argument << Processus.readAll().toStdString();
    Processus.terminate();
    EXPECT_TRUE(Processus.waitForFinished(30000));
  }
  // That there is none is the toolkit's to find out.
  for (const char* argument : {"-display", "--display"}) {
    Processus.start(QStringLiteral(VAKTOR_EXECUTABLE), {QLatin1String(argument), QStringLiteral(":4711")});
    ASSERT_TRUE(Processus.waitForFinished(30000));
    EXPECT_FALSE(Processus.readAll().contains("there is no screen here")) << argument;
  }
  Processus.start(QStringLiteral(VAKTOR_EXECUTABLE), {QStringLiteral("-platform")});
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_TRUE(Processus.readAll().contains("there is no screen here")) << "none is named";
}

TEST_F(Programme, HelpSpeaksTheLanguageOfTheSession) {
  for (const auto& [session, mot] : {std::pair{"fr_FR.UTF-8", "détecteur"}, std::pair{"de_DE.UTF-8", "detector"}}) {
    QProcessEnvironment avec = QProcessEnvironment::systemEnvironment();
    avec.insert(QStringLiteral("LC_ALL"), QLatin1String(session));
    Processus.setProcessEnvironment(avec);
    Processus.start(QStringLiteral(VAKTOR_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(Processus.waitForFinished(30000));
    EXPECT_TRUE(Processus.readAll().contains(mot)) << session;
  }
}

// ./run decides by its status.
TEST_F(Programme, TellsWhichCameraItWillHave) {
  QFile memoire(Dossier.filePath(QStringLiteral("capture.ini")));
  ASSERT_TRUE(memoire.open(QIODevice::WriteOnly));
  memoire.write("[Source]\nrtsp://anna:secret@cam/live\n[Formats]\n");
  memoire.close();
  Lance({QStringLiteral("--cameras")});
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_EQ(Processus.exitCode(), 0);
  const QByteArray dit = Processus.readAll();
  EXPECT_TRUE(dit.startsWith("Camera: rtsp://anna:")) << dit.constData();
  EXPECT_FALSE(dit.contains("secret"));
  if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty()) return;
  ASSERT_TRUE(memoire.remove());
  Lance({QStringLiteral("--cameras")});
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_EQ(Processus.exitCode(), 3) << "there is none";
}

TEST_F(Programme, UnknownArgumentIsToldAndTheProgramComesUp) {
  Lance({QStringLiteral("/camera:test"), QStringLiteral("--hlep"), QStringLiteral("-platform"),
         QStringLiteral("offscreen"), QStringLiteral("/alarm")});
  ASSERT_TRUE(Attend([this] { return Reglage(QStringLiteral("width")) == QStringLiteral("640"); }));
  const QByteArray dit = Processus.readAll();
  EXPECT_TRUE(dit.contains("\"--hlep\"")) << dit.toStdString();
  EXPECT_FALSE(dit.contains("platform")) << "the toolkit's own: " << dit.toStdString();
  Processus.terminate();
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_EQ(Processus.exitCode(), 0);
}

TEST_F(Programme, StartThatFailsIsToldAndHasAStatus) {
  QFile fichier(Dossier.filePath(QStringLiteral("vaktor.ini")));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write("[%general]\nskin=\"7\"\n");
  fichier.close();
  Lance({});
  QByteArray dit;
  // The box waits for somebody to read it; here a signal stands for the answer.
  ASSERT_TRUE(Attend([&] {
    dit += Processus.readAll();
    return dit.contains("Vaktor ne peut pas");
  })) << dit.toStdString();
  Processus.terminate();
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_EQ(Processus.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(Processus.exitCode(), 1);
}

// A whole store of a user, damaged in one value, and the start arguments: behind the message the camera used to open,
// and its first frame saved start values over everything that had not been read.
TEST_F(Programme, StartWithADamagedValueChangesNoOtherKeyOfTheStore) {
  Lance({});
  ASSERT_TRUE(Attend([this] { return !Reglage(QStringLiteral("rapportnombrephoto")).isEmpty(); }));
  Processus.terminate();
  ASSERT_TRUE(Processus.waitForFinished(30000));
  Processus.readAll();
  const QMap<QByteArray, QByteArray> personnels = {
      {"smtpserveur", "mail.example.org"}, {"smtpuser", "somebody"}, {"destination", "a@example.org"},
      {"ftp", "ftp.example.org"},          {"user", "somebody"},     {"pass", "098100102"}};
  for (const QByteArray& abime : {QByteArray("skin=\"7\""), QByteArray("qualitephoto=\"much\"")}) {
    QByteArrayList lignes = Octets().split('\n');
    int changes = 0;
    for (QByteArray& ligne : lignes) {
      const QByteArray cle = ligne.left(ligne.indexOf('='));
      if (personnels.contains(cle)) ligne = cle + "=\"" + personnels.value(cle) + '"', ++changes;
      if (cle == abime.left(abime.indexOf('='))) ligne = abime, ++changes;
    }
    ASSERT_EQ(changes, 8) << Octets().toStdString();
    EcritOctets(lignes.join('\n'));
    const QByteArray avant = OctetsSansPoignees();
    Lance({QStringLiteral("/camera:test"), QStringLiteral("/alarm"), QStringLiteral("/surve")});
    QByteArray dit;
    ASSERT_TRUE(Attend([&] {
      dit += Processus.readAll();
      return dit.contains("Vaktor ne peut pas");
    })) << dit.toStdString();
    EXPECT_TRUE(dit.contains(abime.left(abime.indexOf('=')))) << dit.toStdString();
    // The start arguments act after a second, a first frame comes at once.
    EXPECT_FALSE(Processus.waitForFinished(3000)) << "the message stands until it is answered";
    EXPECT_EQ(OctetsSansPoignees(), avant);
    Processus.terminate();
    ASSERT_TRUE(Processus.waitForFinished(30000));
    EXPECT_EQ(Processus.exitCode(), 1);
    EXPECT_EQ(OctetsSansPoignees(), avant);
    QByteArray repare = Octets();
    repare.replace(abime, abime.left(abime.indexOf('=')) + "=\"2\"");
    EcritOctets(repare);
  }
}

// A camera in the network that accepts and then says nothing holds the start arguments for seconds.
TEST_F(Programme, ClosingWhileTheStartArgumentsConnectACameraEndsThere) {
  QTcpServer camera;
  ASSERT_TRUE(camera.listen(QHostAddress::LocalHost));
  Lance({QStringLiteral("/camera:rtsp://127.0.0.1:%1/").arg(camera.serverPort()), QStringLiteral("/alarm"),
         QStringLiteral("/surve")});
  ASSERT_TRUE(camera.waitForNewConnection(60000));
  Processus.terminate();
  ASSERT_TRUE(Processus.waitForFinished(30000)) << "a message stands, or a second connection is tried";
  EXPECT_EQ(Processus.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(Processus.exitCode(), 0);
  EXPECT_EQ(Reglage(QStringLiteral("width")), QStringLiteral("287")) << "no frame has come";
}

// Whatever is lost on the way out, the process ends, and its status tells it to who started it.
TEST_F(Programme, SettingsThatCannotBeSavedAtTheEndGiveAStatus) {
  Lance({QStringLiteral("/camera:test"), QStringLiteral("/alarm")});
  ASSERT_TRUE(Attend([this] { return Reglage(QStringLiteral("width")) == QStringLiteral("640"); }))
      << Processus.readAll().toStdString();
  // The gauge moves at each search, so that there is something to save; a folder in the file's place takes no file.
  const QString fichier = Dossier.filePath(QStringLiteral("vaktor.ini"));
  ASSERT_TRUE(QFile::remove(fichier));
  ASSERT_TRUE(QDir().mkpath(fichier + QStringLiteral("/in the way")));
  QThread::sleep(3);
  Processus.terminate();
  ASSERT_TRUE(Processus.waitForFinished(30000));
  EXPECT_EQ(Processus.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(Processus.exitCode(), 1) << Processus.readAll().toStdString();
}

}  // namespace
}  // namespace vaktor
