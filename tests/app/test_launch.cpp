// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() runs it, in this process: what only the launch ties together.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>

#include "app/launch.h"

namespace vaktor {
namespace {

constexpr int kPatience = 60'000;  // milliseconds; a limit for a test that fails

/// Looks again and again from inside the program's own event loop, until it says that it has seen enough.
std::function<bool()>& Regard() {
  static std::function<bool()> regard;
  return regard;
}

QWidget* Fenetre(const char* nom) {
  for (QWidget* fenetre : QApplication::topLevelWidgets())
    if (fenetre->objectName() == QLatin1String(nom)) return fenetre;
  return nullptr;
}

void SuitLeDepart() {
  if (!Regard()) return;
  auto* minuterie = new QTimer(qApp);
  auto* reste = new int(kPatience / 20);
  QObject::connect(minuterie, &QTimer::timeout, qApp, [minuterie, reste] {
    if (--*reste > 0 && !Regard()()) return;
    minuterie->stop();
    delete reste;
    Regard() = nullptr;
    if (Fenetre("Form1") != nullptr && Fenetre("Form1")->isVisible())
      Fenetre("Form1")->close();
    else
      QCoreApplication::exit(99);
  });
  minuterie->start(20);
}
Q_COREAPP_STARTUP_FUNCTION(SuitLeDepart)

class Lancement : public testing::Test {
 protected:
  int Lance(std::function<bool()> regard) {
    Regard() = std::move(regard);
    QByteArray dossier = "/dossier:" + QFile::encodeName(Dossier.path());
    QByteArray programme = "Vaktor";
    std::array<char*, 4> arguments = {programme.data(), dossier.data(), Camera.data(), nullptr};
    return LanceVaktor(3, arguments.data());
  }
  static bool EstLa() { return Fenetre("Form1") != nullptr && Fenetre("Form1")->isVisible(); }

  QTemporaryDir Dossier;
  QByteArray Camera = "/camera:test";
};

// A failure that leaves a click is told in a box, and the program goes on. Only the launch ties the guard to the box.
TEST_F(Lancement, AFailureOutOfAClickIsToldInABoxAndTheProgramGoesOn) {
  QString dit;
  bool clique = false;
  const int statut = Lance([&] {
    if (!EstLa()) return false;
    if (!clique) {
      clique = true;
      const QString fichier = Dossier.filePath("vaktor.ini");
      QFile::remove(fichier);
      QDir().mkpath(fichier + "/in the way");
      Fenetre("Form1")->findChild<QLineEdit*>("TextSujet")->setText("Somebody");
      QTimer::singleShot(0, qApp, [] { Fenetre("Form1")->findChild<QAbstractButton*>("Bouton(4)")->click(); });
      return false;
    }
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (boite == nullptr) return false;
    dit = boite->text();
    boite->accept();
    QDir(Dossier.filePath("vaktor.ini")).removeRecursively();
    return true;
  });
  EXPECT_EQ(statut, 0);
  EXPECT_TRUE(dit.contains("Vaktor continue")) << dit.toStdString();
}

TEST_F(Lancement, TheWindowsHaveTheProgramsLookAndTheFormOfTheSoundComes) {
  qputenv("QT_STYLE_OVERRIDE", "Windows");  // as on a desktop with a taste of its own
  bool son = false, icone = false, bureau = true, clair = false;
  QString style, version;
  Lance([&] {
    if (auto* splash = Fenetre("frmSplash"))
      if (auto* etiquette = splash->findChild<QWidget*>("lblVersion")) version = etiquette->property("text").toString();
    if (!EstLa()) return false;
    icone = !QApplication::windowIcon().isNull();
    bureau = QApplication::quitOnLastWindowClosed();
    clair = QApplication::palette().color(QPalette::Base) == QColor(Qt::white) &&
            QApplication::palette().color(QPalette::Button) == QColor(226, 228, 232);
    style = QApplication::style()->name();
    QTest::mouseClick(Fenetre("Form1")->findChild<QWidget*>("BoutonGris(6)"), Qt::LeftButton);
    son = Fenetre("FormSound") != nullptr && Fenetre("FormSound")->isVisible();
    return true;
  });
  EXPECT_TRUE(son);
  EXPECT_TRUE(icone);
  EXPECT_FALSE(bureau);
  EXPECT_TRUE(clair);
  EXPECT_EQ(style.toLower(), "fusion");
  EXPECT_EQ(version, QStringLiteral("Version ") + VAKTOR_VERSION);
}

// What the system shows of a program is these very bytes.
TEST_F(Lancement, TheAddressOfACameraWithAPasswordIsNotShownToTheMachine) {
  const QByteArray ou = "http://anna:tresSecret@127.0.0.1:9/x";
  Camera = "/camera:" + ou;
  Lance([&] { return EstLa(); });
  EXPECT_EQ(Camera, "/camera:" + QByteArray(ou.size(), '*'));
}

TEST(MotsCaches, OfTheWordsOnlyThoseOfACameraThatHaveAPassword) {
  for (const QByteArray mot : {"/camera:http://127.0.0.1:9/x?pwd=tresSecret", "/CAMERA:anna:tresSecret@127.0.0.1:9",
                               "/camera:rtsp://u:p%40s@h/1"}) {
    QByteArray programme = "/camera:a@h", lu = mot;
    std::array<char*, 3> mots = {programme.data(), lu.data(), nullptr};
    CacheMotsDePasse(2, mots.data());
    EXPECT_EQ(lu, mot.first(8) + QByteArray(mot.size() - 8, '*'));
    EXPECT_EQ(programme, "/camera:a@h") << "the program itself";
  }
  for (const QByteArray mot : {"/camera:test", "/camera:", "/camera:rtsp://h/1", "/dossier:/home/a@b", "/alarm", ""}) {
    QByteArray programme = "Vaktor", lu = mot;
    std::array<char*, 3> mots = {programme.data(), lu.data(), nullptr};
    CacheMotsDePasse(2, mots.data());
    EXPECT_EQ(lu, mot);
  }
}

}  // namespace
}  // namespace vaktor

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
