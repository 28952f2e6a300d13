// SPDX-License-Identifier: GPL-3.0-or-later
// What a network camera may send, and what nobody takes from it.
#include <QProcess>

#include "support/network_camera.h"

namespace vaktor {
namespace {

struct Envoi {
  const char* Nom;
  QStringList Codage;  ///< of ffmpeg; its last word is the file
  bool Pris;
};

void PrintTo(const Envoi& envoi, std::ostream* flux) { *flux << envoi.Nom; }

class EnvoisReseau : public PiloteReseau, public testing::WithParamInterface<Envoi> {};

TEST_P(EnvoisReseau, AreThoseOfCameras) {
  QStringList arguments{"-v", "error", "-nostdin", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1"};
  arguments += GetParam().Codage;
  const QString film = Fichier(qUtf8Printable(arguments.takeLast()));
  arguments.append(film);
  ASSERT_EQ(QProcess::execute(QStringLiteral("ffmpeg"), arguments), 0);
  Camera_->DonneFichier(Lit(film));
  EXPECT_EQ(Connecte(Adresse("http://")), GetParam().Pris);
  EXPECT_EQ(EstSansDecodeur(), !GetParam().Pris);
  Pilote_->Deconnecte();
  // As a film it is read all the same, but for lists: the user has it on disk.
  const bool liste = film.endsWith(QLatin1String("m3u8"));
  EXPECT_EQ(Connecte(film), !liste);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnvoisReseau,
    testing::Values(Envoi{"H264InTransportStream", {"-c:v", "libx264", "-f", "mpegts", "a.ts"}, true},
                    Envoi{"Av1InMatroska", {"-c:v", "libaom-av1", "-cpu-used", "8", "-frames:v", "5", "a.mkv"}, true},
                    Envoi{"H265InMp4", {"-c:v", "libx265", "-x265-params", "log-level=none", "a.mp4"}, true},
                    Envoi{"Vp9InWebm", {"-c:v", "libvpx-vp9", "-deadline", "realtime", "a.webm"}, true},
                    Envoi{"JpegInMatroska", {"-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "b.mkv"}, true},
                    Envoi{"FlashVideo", {"-c:v", "flv", "a.flv"}, false},
                    Envoi{"MsMpeg4InAvi", {"-c:v", "msmpeg4", "a.avi"}, false},
                    Envoi{"Mpeg2InTransportStream", {"-c:v", "mpeg2video", "-f", "mpegts", "b.ts"}, false},
                    Envoi{"ProresInQuicktime", {"-c:v", "prores", "a.mov"}, false},
                    Envoi{"TheoraInOgg", {"-c:v", "libtheora", "a.ogv"}, false},
                    Envoi{"Playlist", {"-c:v", "libx264", "-f", "hls", "a.m3u8"}, false}),
    [](const auto& cas) { return std::string(cas.param.Nom); });

// Its port speaks HTTP: what is asked of it by RTSP first gets no answer that is one.
TEST_F(PiloteReseau, AHostAloneIsFoundUnderAUsualAddress) {
  ASSERT_TRUE(Connecte(QStringLiteral("user:secret@127.0.0.1:%1").arg(Camera_->Port())));
  EXPECT_TRUE(Pilote_->DescriptionSource().startsWith(QStringLiteral("http://user:")));
  EXPECT_FALSE(Pilote_->DescriptionSource().contains(QStringLiteral("secret")));
  EXPECT_TRUE(Pilote_->AdresseEnService().startsWith(QStringLiteral("http://user:secret@127.0.0.1:")));
  EXPECT_TRUE(SaisitProchaine(*Pilote_));
}

}  // namespace
}  // namespace vaktor
