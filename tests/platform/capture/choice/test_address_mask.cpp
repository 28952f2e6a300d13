// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/capture/choice/named_source.h"

namespace vaktor {
namespace {

const QString kM = MarqueMotDePasse();

TEST(MasqueAdresse, HidesThePasswordAndKeepsTheRest) {
  EXPECT_EQ(MasqueAdresse("rtsp://anna:secret@cam.local:554/live?ch=1"),
            "rtsp://anna:" + kM + "@cam.local:554/live?ch=1");
}

TEST(MasqueAdresse, HidesTheTailOfAPasswordThatHoldsItsOwnSigns) {
  const QString masquee = MasqueAdresse("rtsp://anna:a@b/c:d@cam/live");
  EXPECT_EQ(masquee, "rtsp://anna:" + kM + "@cam/live");
}

TEST(MasqueAdresse, HidesPasswordsOfTheQuery) {
  EXPECT_EQ(MasqueAdresse("http://cam/video.cgi?user=anna&pwd=secret&x=2"),
            "http://cam/video.cgi?user=anna&pwd=" + kM + "&x=2");
  EXPECT_EQ(MasqueAdresse("http://cam/v?Password=s"), "http://cam/v?Password=" + kM);
  EXPECT_EQ(MasqueAdresse("http://cam/v?x=1&api_token=s#top"), "http://cam/v?x=1&api_token=" + kM + "#top");
}

// As cheap cameras have them, some within the path.
TEST(MasqueAdresse, HidesPasswordsByTheNamesThatCamerasGiveThem) {
  EXPECT_EQ(MasqueAdresse("http://cam/snap.cgi?-usr=admin&-pwd=secret"), "http://cam/snap.cgi?-usr=admin&-pwd=" + kM);
  EXPECT_EQ(MasqueAdresse("http://cam/v?user-password=a&login.pass=b"),
            "http://cam/v?user-password=" + kM + "&login.pass=" + kM);
  EXPECT_EQ(MasqueAdresse("rtsp://cam/user=admin_password=tlJwpbo6_channel=1_stream=0.sdp"),
            "rtsp://cam/user=admin_password=" + kM);
  EXPECT_EQ(MasqueAdresse("rtsp://cam/user=admin&password=s&channel=1&stream=0.sdp"),
            "rtsp://cam/user=admin&password=" + kM + "&channel=1&stream=0.sdp");
  EXPECT_EQ(MasqueAdresse("http://cam/videostream.cgi?loginuse=admin&loginpas=s"),
            "http://cam/videostream.cgi?loginuse=admin&loginpas=" + kM);
  EXPECT_EQ(MasqueAdresse("http://cam/snap?usr=a&pw1=s"), "http://cam/snap?usr=a&pw1=" + kM);
}

TEST(MasqueAdresse, LeavesWhatHoldsNoPassword) {
  for (const QString texte :
       {"rtsp://cam:554/live", "rtsp://anna@cam/live", "/films/a:b@c.avi", "test", "", "http://cam/?size=640"})
    EXPECT_EQ(MasqueAdresse(texte), texte);
}

}  // namespace
}  // namespace vaktor
