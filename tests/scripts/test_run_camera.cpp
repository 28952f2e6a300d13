// Which of a machine's cameras ./run names, and when it adds the built-in picture.
#include "scripts/made_up_machine.h"

namespace vaktor {
namespace {

const QStringList kImageTest{QStringLiteral("/camera:test")};

using CameraDeLancement = MachineInventee;

TEST_F(CameraDeLancement, WithoutAnyTheBuiltInPictureIsAdded) {
  const Decision decision = Choisit({"/alarm"});
  EXPECT_EQ(decision.Arguments, QStringList{"/alarm"} + kImageTest);
  EXPECT_TRUE(decision.Dit.startsWith("Camera: none is connected.\nAdding /camera:test")) << qPrintable(decision.Dit);
}

TEST_F(CameraDeLancement, TheFirstOneIsNamedAndNothingAdded) {
  Branche(10, {.Nom = "Tenth"});
  Branche(2, {.Nom = "Second"});
  const Decision decision = Choisit();
  EXPECT_EQ(decision.Dit, "Camera: /dev/video2, Second.\n");
  EXPECT_EQ(decision.Arguments, QStringList());
}

TEST_F(CameraDeLancement, AMetadataNodeIsNoCamera) {
  Branche(0, {.Nom = "Metadata", .Capacites = ":", .Rang = "0"});
  EXPECT_EQ(Choisit().Arguments, kImageTest) << "udev knows that it gives no pictures";
  Branche(1, {.Nom = "Pictures", .Rang = "1"});
  EXPECT_EQ(Choisit().Dit, "Camera: /dev/video1, Pictures.\n") << "of any rank, where udev says so";
}

TEST_F(CameraDeLancement, WithoutUdevTheFirstNodeOfACameraIsTheOne) {
  Branche(0, {.Nom = "Metadata", .Capacites = {}, .Rang = "1"});
  EXPECT_EQ(Choisit().Arguments, kImageTest);
  Branche(1, {.Nom = "Pictures", .Capacites = {}});
  EXPECT_EQ(Choisit().Dit, "Camera: /dev/video1, Pictures.\n");
}

TEST_F(CameraDeLancement, OneThatMayNotBeOpenedIsToldAndNotTaken) {
  Branche(0, {});
  ASSERT_EQ(::chmod(qPrintable(Machine("/dev/video0")), 0), 0);
  Ordinaire_ = true;
  const Decision refus = Choisit();
  if (Code_ == 99) GTEST_SKIP() << "root cannot become anybody else here, and nothing is refused to root";
  EXPECT_TRUE(refus.Dit.startsWith("Camera: there is /dev/video0, but you may not open it.")) << qPrintable(refus.Dit);
  EXPECT_EQ(refus.Arguments, kImageTest);

  Branche(1, {.Nom = "Open"});
  ASSERT_EQ(::chmod(qPrintable(Machine("/dev/video1")), 0666), 0);
  EXPECT_EQ(Choisit().Dit, "Camera: /dev/video1, Open.\n");
}

TEST_F(CameraDeLancement, OneThatTheUserNamesStands) {
  Branche(0, {});
  Retient("test");
  for (const QString argument : {"/camera:/films/a b.avi", "/CAMERA:test"}) {
    const Decision decision = Choisit({argument, "/alarm"});
    EXPECT_EQ(decision.Dit, "Camera: " + argument.mid(8) + ", as asked.\n");
    EXPECT_EQ(decision.Arguments, QStringList({argument, "/alarm"}));
  }
  EXPECT_EQ(Choisit({"/camera:a.avi", "/camera:rtsp://anna:secret@cam/"}).Dit,
            QStringLiteral("Camera: rtsp://anna:\u2022\u2022\u2022\u2022\u2022@cam/, as asked.\n"));
  EXPECT_EQ(Choisit({"/camera:"}, {}).Dit, "Camera: /dev/video0, Camera.\n") << "as good as none";
}

}  // namespace
}  // namespace vaktor
