// What was chosen in the source dialog counts for ./run too: a camera that it adds would beat it.
#include "platform/capture/choice/address_mask.h"
#include "platform/capture/choice/capture_memory.h"
#include "scripts/made_up_machine.h"

namespace vaktor {
namespace {

using CameraRetenue = MachineInventee;

TEST_F(CameraRetenue, AnAddressIsLeftAndShownWithoutItsPassword) {
  Retient("rtsp://anna:se%25cret@cam.local/live");
  const Decision decision = Choisit({"/alarm"});
  EXPECT_EQ(decision.Arguments, QStringList{"/alarm"});
  EXPECT_EQ(decision.Dit,
            "Camera: rtsp://anna:" + MarqueMotDePasse() + "@cam.local/live, as chosen in the source dialog.\n");
  Branche(0, {});
  EXPECT_EQ(Choisit({"/alarm"}).Dit, decision.Dit) << "it is the address that will be opened";
}

TEST_F(CameraRetenue, AFilmIsLeftAndToldWhenItIsGone) {
  Ecrit("/un film.avi", "x");
  const QString film = Machine("/un film.avi");
  MemoireCapture(Machine("/reglages/capture.ini")).RetientSource(film);
  EXPECT_EQ(Choisit().Dit, "Camera: the film " + film + ", as chosen in the source dialog.\n");
  EXPECT_EQ(Choisit().Arguments, QStringList());
  ASSERT_TRUE(QFile::remove(film));
  EXPECT_TRUE(Choisit().Dit.contains("It is not there any more"));
  EXPECT_EQ(Choisit().Arguments, QStringList()) << "the program says so too, and shows no other picture instead";
}

TEST_F(CameraRetenue, TheBuiltInPictureIsLeft) {
  Retient("test");
  EXPECT_EQ(Choisit().Dit, "Camera: the built-in picture, as chosen in the source dialog.\n");
  EXPECT_EQ(Choisit().Arguments, QStringList());
}

TEST_F(CameraRetenue, ADeviceIsFoundByItsLink) {
  Branche(0, {.Nom = "First"});
  Branche(4, {.Nom = "Fourth"});
  Lie("/dev/video4", "/dev/v4l/by-id/usb-Maker_Fourth-video-index0");
  Retient("/dev/v4l/by-id/usb-Maker_Fourth-video-index0");
  EXPECT_EQ(Choisit().Dit, "Camera: /dev/video4, Fourth, as chosen in the source dialog.\n");
  EXPECT_EQ(Choisit().Arguments, QStringList());
}

TEST_F(CameraRetenue, EqualOnesAreToldApartByTheirPlaceOnTheBus) {
  Branche(0, {.Nom = "Twin", .Prise = "1"});
  Branche(2, {.Nom = "Twin", .Prise = "2.4"});
  Branche(3, {.Nom = "Twin", .Rang = "2", .Prise = "2.4"});
  Retient("uvcvideo%7CTwin%7Cusb-0000:00:14.0-2.4");
  EXPECT_EQ(Choisit().Dit, "Camera: /dev/video2, Twin, as chosen in the source dialog.\n");
  Retient("uvcvideo|Twin|usb-0000:00:14.0-2.4#2");
  EXPECT_EQ(Choisit().Dit, "Camera: /dev/video3, Twin, as chosen in the source dialog.\n");
}

TEST_F(CameraRetenue, OnABusThatIsNotUsbDriverAndCardDo) {
  Branche(0, {.Nom = "First"});
  Branche(1, {.Nom = "Second"});
  Retient("uvcvideo|Second|platform:xyz");
  EXPECT_EQ(Choisit().Dit, "Camera: /dev/video1, Second, as chosen in the source dialog.\n");
}

TEST_F(CameraRetenue, AnUnpluggedDeviceLeavesItsPlaceToTheFirstOne) {
  Retient("uvcvideo|Twin|usb-0000:00:14.0-3");
  EXPECT_EQ(Choisit().Arguments, QStringList{"/camera:test"}) << "there is none";
  Branche(0, {.Nom = "First", .Prise = "1"});
  EXPECT_EQ(Choisit().Dit,
            "Camera: /dev/video0, First; the one that was chosen in the source dialog is not connected.\n");
  EXPECT_EQ(Choisit().Arguments, QStringList());
}

TEST_F(CameraRetenue, ADemonstrationRemembersNothing) {
  Retient("rtsp://cam/live");
  EXPECT_EQ(Choisit({}, {}).Arguments, QStringList{"/camera:test"});
}

TEST_F(CameraRetenue, ADamagedMemoryIsAnEmptyOne) {
  for (const QByteArray octets : {"[Source]\nrtsp://cam/live\n[Formats]\n=MJPG 640x480 30/1\n", "rtsp://cam/live\n",
                                  "[Source]\nrtsp://cam/live\n[Formats]\nname=what is this\n", "[Source]\n", ""}) {
    Ecrit("/reglages/capture.ini", octets);
    EXPECT_EQ(MemoireCapture(Machine("/reglages/capture.ini")).Source(), "") << octets.data();
    EXPECT_EQ(Choisit().Arguments, QStringList{"/camera:test"}) << octets.data();
  }
}

TEST_F(CameraRetenue, LiesInTheFolderOfTheProgramsSettings) {
  const QString commandes = QStringLiteral("fichier_memoire \"$@\"");
  EXPECT_EQ(Dit("camera.sh", commandes), Machine("/chez/.config/vaktor/capture.ini"));
  EXPECT_EQ(Dit("camera.sh", "XDG_CONFIG_HOME=/conf; " + commandes), "/conf/vaktor/capture.ini");
  EXPECT_EQ(Dit("camera.sh", "XDG_CONFIG_HOME=conf; " + commandes), Machine("/chez/.config/vaktor/capture.ini"));
  EXPECT_EQ(Dit("camera.sh", commandes, {"/dossier:/a", "/alarm", "/DOSSIER:/b c"}), "/b c/capture.ini");
}

// The script has the program's rules in its own words.
TEST_F(CameraRetenue, AddressesAreShownAsTheProgramShowsThem) {
  for (const QString adresse :
       {"rtsp://anna:secret@cam.local:554/live?ch=1", "rtsp://anna:a@b/c:d@cam/live", "rtsp://anna@cam/live",
        "http://cam/video.cgi?user=anna&pwd=secret&x=2", "http://cam/v?Password=s", "http://cam/?size=640",
        "http://cam/v?x=1&api_token=s#top", "http://cam/v?a=1;KEY=2;b=3", "rtsp://cam:554/live", "/films/a:b@c.avi",
        "http://a:b@c/?auth=d@e", "http://cam/?mail=a@b&pass=c:d@e", "x:http://a:b@c/", "test", ""})
    EXPECT_EQ(Dit("camera.sh", "masque_adresse \"$1\"", {adresse}), MasqueAdresse(adresse)) << qPrintable(adresse);
}

}  // namespace
}  // namespace vaktor
