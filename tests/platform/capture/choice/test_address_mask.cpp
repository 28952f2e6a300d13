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

TEST(MasqueAdresse, LeavesWhatHoldsNoPassword) {
  for (const QString texte :
       {"rtsp://cam:554/live", "rtsp://anna@cam/live", "/films/a:b@c.avi", "test", "", "http://cam/?size=640"})
    EXPECT_EQ(MasqueAdresse(texte), texte);
}

}  // namespace
}  // namespace vaktor
