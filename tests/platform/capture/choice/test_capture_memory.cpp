// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/capture/choice/capture_memory.h"
#include "support/dead_folder.h"
#include "support/ordinary_user.h"
#include "support/without_descriptors.h"

namespace vaktor {
namespace {

class MemoireCaptureTest : public testing::Test {
 protected:
  QString Chemin() const { return Dossier_.filePath("sous/dossier/capture.ini"); }
  void Ecrit(const QByteArray& octets) const {
    QDir().mkpath(QFileInfo(Chemin()).path());
    QFile f(Chemin());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
  }
  static constexpr auto kSeulALire =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
  QTemporaryDir Dossier_;
};

const FormatCamera kFormat = {QStringLiteral("MJPG"), 1280, 720, 30000, 1001};

TEST_F(MemoireCaptureTest, KnowsNothingAtFirst) {
  const MemoireCapture memoire(Chemin());
  EXPECT_EQ(memoire.Source(), "");
  EXPECT_EQ(memoire.Format("x"), std::nullopt);
  EXPECT_FALSE(QFile::exists(Chemin()));
}

TEST_F(MemoireCaptureTest, AnotherRunFindsSourceAndFormats) {
  const QString stable = QString::fromUtf8("uvcvideo|Caméra = [n° 1] 100%|usb-0000:00:14.0-1#2");
  const QString source = "rtsp://anna:a%40b=c@cam/x?y=1&z";
  MemoireCapture(Chemin()).RetientSource(source);
  MemoireCapture(Chemin()).RetientFormat(stable, kFormat);
  MemoireCapture(Chemin()).RetientFormat("/dev/v4l/by-id/usb-1", {QString(), 640, 480, 0, 1});
  const MemoireCapture memoire(Chemin());
  EXPECT_EQ(memoire.Source(), source);
  EXPECT_EQ(memoire.Format(stable), kFormat);
  EXPECT_EQ(memoire.Format("/dev/v4l/by-id/usb-1"), (FormatCamera{QString(), 640, 480, 0, 1}));
  EXPECT_EQ(memoire.Format("other"), std::nullopt);
}

TEST_F(MemoireCaptureTest, TheLatestFormatOfADeviceHolds) {
  MemoireCapture memoire(Chemin());
  EXPECT_TRUE(memoire.RetientFormat("a", kFormat));
  EXPECT_TRUE(memoire.RetientFormat("a", {"YUYV", 320, 240, 15, 1}));
  EXPECT_EQ(memoire.Format("a"), (FormatCamera{"YUYV", 320, 240, 15, 1}));
}

TEST_F(MemoireCaptureTest, OddNamesCannotBreakTheFile) {
  for (const QString source : {"[Formats]", "a\nb=MJPG 1x1 1/1", " leading and trailing ", "=", "%41", "\t"}) {
    MemoireCapture(Chemin()).RetientSource(source);
    MemoireCapture(Chemin()).RetientFormat(source, kFormat);
    EXPECT_EQ(MemoireCapture(Chemin()).Source(), source);
    EXPECT_EQ(MemoireCapture(Chemin()).Format(source), kFormat);
  }
}

TEST_F(MemoireCaptureTest, ACodingOfOddSignsComesBackAsItWas) {
  MemoireCapture memoire(Chemin());
  for (const char16_t* codage : {u"MJPG\u0001", u"A/B;C", u"%1%2", u"caméra"}) {
    FormatCamera format = kFormat;
    format.Codage = QString::fromUtf16(codage);
    ASSERT_TRUE(memoire.RetientFormat("x", format));
    EXPECT_EQ(memoire.Format("x"), format);
    EXPECT_EQ(memoire.Empechement(), "");
  }
}

TEST_F(MemoireCaptureTest, ACodingThatWouldBeTooLongWrittenAgainIsNotOurs) {
  Ecrit("[Formats]\na=MJPG" + QByteArray(24, '!') + " 640x480 30/1\nb=MJPG" + QByteArray(20, '!') + " 640x480 30/1\n");
  MemoireCapture memoire(Chemin());
  EXPECT_EQ(memoire.Format("a"), std::nullopt);
  ASSERT_TRUE(memoire.Format("b"));
  ASSERT_TRUE(memoire.RetientFormat("c", kFormat));
  EXPECT_TRUE(memoire.Format("b")) << "64 signs are read again";
  EXPECT_EQ(memoire.Format("c"), kFormat);
}

TEST_F(MemoireCaptureTest, TheFileIsTheUsersAlone) {
  MemoireCapture memoire(Chemin());
  memoire.RetientSource("test");
  EXPECT_EQ(QFile::permissions(Chemin()), kSeulALire);
}

TEST_F(MemoireCaptureTest, AFileThatOthersCouldReadIsClosedToThem) {
  Ecrit("[Source]\ntest\n[Formats]\n");
  QFile::setPermissions(Chemin(), kSeulALire | QFileDevice::ReadOther | QFileDevice::ReadGroup);
  MemoireCapture(Chemin()).RetientSource("rtsp://a:b@c/");
  EXPECT_EQ(QFile::permissions(Chemin()), kSeulALire);
}

TEST_F(MemoireCaptureTest, OfADamagedFileWhatIsUnderstoodHoldsAndTheWholeIsKeptBeside) {
  const QByteArray bon = "[Source]\ntest\n[Formats]\na=MJPG 640x480 30/1\n";
  Ecrit(bon);
  ASSERT_EQ(MemoireCapture(Chemin()).Source(), "test");
  ASSERT_TRUE(MemoireCapture(Chemin()).Format("a").has_value());
  for (const QByteArray& mauvais :
       {bon + "b=MJPG 640x480 30/0\n", bon + "b=MJPG 640x48", bon + "b=MJPG 640x480 99999999999/1\n", bon + "junk\n",
        "x\n" + bon, bon + QByteArray("\0\n", 2), bon + "\xff\xfe\n"}) {
    Ecrit(mauvais);
    EXPECT_EQ(MemoireCapture(Chemin()).Source(), "test") << mauvais.left(80).constData();
    EXPECT_EQ(MemoireCapture(Chemin()).Empechement(), "");
    EXPECT_TRUE(MemoireCapture(Chemin()).Format("a").has_value());
    EXPECT_FALSE(MemoireCapture(Chemin()).Format("b").has_value());
    EXPECT_TRUE(MemoireCapture(Chemin()).RetientFormat("c", kFormat));
    EXPECT_EQ(MemoireCapture(Chemin()).Source(), "test");
    QFile cote(Chemin() + ".damaged");
    ASSERT_TRUE(cote.open(QIODevice::ReadOnly));
    EXPECT_EQ(cote.readAll(), mauvais);
    EXPECT_EQ(cote.permissions(), kSeulALire) << "it may hold a password";
  }
}

TEST_F(MemoireCaptureTest, ADamagedFileWithoutASourceSaysSoUntilOneIsPicked) {
  for (const QByteArray& mauvais : {QByteArray("[Source]\nrtsp://\0x\n", 19), QByteArray("[Source]\n\xff\xfe\n"),
                                    QByteArray("junk\n"), QByteArray(2 << 20, '\n')}) {
    Ecrit(mauvais);
    EXPECT_EQ(MemoireCapture(Chemin()).Source(), "");
    EXPECT_EQ(MemoireCapture(Chemin()).Empechement(), Chemin());
    EXPECT_TRUE(MemoireCapture(Chemin()).RetientSource("neu"));
    EXPECT_EQ(MemoireCapture(Chemin()).Source(), "neu");
    EXPECT_EQ(MemoireCapture(Chemin()).Empechement(), "");
  }
}

// One that is full, or a disk that fails for a moment: what stands there is the address of the user's camera.
TEST_F(MemoireCaptureTest, AFileThatCannotBeReadIsNotNoneAndIsNotWrittenOver) {
  if (SansDescripteur::kTroubleLesVerifications) GTEST_SKIP() << "the sanitizer wants a descriptor";
  MemoireCapture memoire(Chemin());
  ASSERT_TRUE(memoire.RetientSource("rtsp://camera/x"));
  {
    const SansDescripteur sans;
    EXPECT_TRUE(memoire.Empechement().startsWith(Chemin() + ": ")) << qUtf8Printable(memoire.Empechement());
  }
  EXPECT_EQ(memoire.Empechement(), "");
  EXPECT_EQ(memoire.Source(), "rtsp://camera/x");
  ASSERT_TRUE(QFile::remove(Chemin()));
  EXPECT_EQ(memoire.Empechement(), "") << "none was picked";
  ASSERT_TRUE(QDir().mkdir(Chemin()));
  EXPECT_NE(memoire.Empechement(), "");
  EXPECT_FALSE(memoire.RetientSource("test"));
  EXPECT_FALSE(memoire.RetientFormat("a", kFormat));
  EXPECT_TRUE(QFileInfo(Chemin()).isDir());
}

// What is not understood of it is kept beside; what is not known cannot be.
TEST_F(MemoireCaptureTest, AFileThatMayOnlyBeWrittenIsNotWrittenOver) {
  Ecrit("[Source]\nrtsp://camera/x\n[Formats]\n");
  ASSERT_EQ(::chmod(QFile::encodeName(Dossier_.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(Chemin()).path()).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(Chemin()).constData(), 0222), 0);
  {
    const UtilisateurOrdinaire anna;
    if (!UtilisateurOrdinaire::Reussi()) GTEST_SKIP() << "nobody else to be";
    const MemoireCapture memoire(Chemin());
    EXPECT_NE(memoire.Empechement(), "");
    EXPECT_FALSE(MemoireCapture(Chemin()).RetientSource("test"));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(Chemin()).constData(), 0600), 0);
  EXPECT_EQ(MemoireCapture(Chemin()).Source(), "rtsp://camera/x");
}

// A home that a server has, and the server is gone: the window's thread asks, several times in a start.
TEST_F(MemoireCaptureTest, ADiskThatDoesNotAnswerHoldsUpNobodyAndHoldsNoChoice) {
  DossierMort mort;
  if (!mort.EstMonte()) GTEST_SKIP() << mort.Raison();
  MemoireCapture memoire(mort.Chemin("/capture.ini"));
  QElapsedTimer temps;
  temps.start();
  EXPECT_EQ(memoire.Empechement(), mort.Chemin("/capture.ini: Connection timed out"));
  EXPECT_EQ(memoire.Source(), "");
  EXPECT_EQ(memoire.Format("a"), std::nullopt);
  EXPECT_EQ(memoire.Entree("a"), EntreeCamera());
  EXPECT_FALSE(memoire.RetientSource("test"));
  EXPECT_FALSE(memoire.RetientFormat("a", kFormat));
  EXPECT_FALSE(memoire.RetientEntree("a", {1, 1}));
  EXPECT_LT(temps.elapsed(), 20'000) << "without a bound it is for ever";
}

TEST_F(MemoireCaptureTest, SaysWhenItCannotBeWritten) {
  QFile obstacle(Dossier_.filePath("sous"));
  ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));  // a file where the folder should be
  MemoireCapture memoire(Chemin());
  EXPECT_FALSE(memoire.RetientSource("test"));
  EXPECT_FALSE(memoire.RetientFormat("a", kFormat));
  EXPECT_EQ(memoire.Source(), "");
}

TEST_F(MemoireCaptureTest, KeepsWhatAGrabberListensTo) {
  MemoireCapture memoire(Chemin());
  EXPECT_TRUE(memoire.RetientFormat("a", kFormat));
  EXPECT_TRUE(memoire.RetientEntree("a", {2, std::nullopt}));
  EXPECT_TRUE(memoire.RetientEntree("b=c", {std::nullopt, 7}));
  EXPECT_EQ(MemoireCapture(Chemin()).Entree("a"), (EntreeCamera{2, std::nullopt}));
  EXPECT_EQ(MemoireCapture(Chemin()).Entree("b=c"), (EntreeCamera{std::nullopt, 7}));
  EXPECT_EQ(MemoireCapture(Chemin()).Entree("c"), EntreeCamera());
  EXPECT_TRUE(memoire.RetientEntree("a", {}));
  EXPECT_EQ(MemoireCapture(Chemin()).Entree("a"), EntreeCamera());
  EXPECT_EQ(MemoireCapture(Chemin()).Format("a"), kFormat) << "beside it";
  EXPECT_FALSE(memoire.RetientEntree("", {1, 1}));
  Ecrit("[Source]\ntest\n[Inputs]\na=1 x\n");
  EXPECT_EQ(MemoireCapture(Chemin()).Entree("a"), EntreeCamera()) << "damaged";
}

TEST_F(MemoireCaptureTest, ADeviceWithoutAStableNameIsNotRemembered) {
  MemoireCapture memoire(Chemin());
  EXPECT_FALSE(memoire.RetientFormat("", kFormat));
  EXPECT_FALSE(QFile::exists(Chemin()));
}

}  // namespace
}  // namespace vaktor
