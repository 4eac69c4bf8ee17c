// How the settings are saved over the file a user already has. Each case arranges a folder of its
// own, then an ordinary user's start reads the settings and an OK in the dialog saves 44 gifts of
// size 1.5, as the real program does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "scene/scene.h"
#include "settings/settings_file.h"
#include "settings/settings_paths.h"
#include "tests/common/temp_directory.h"
#include "tests/settings/ordinary_user.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

// The old file writes its size in a shorter form than the program does, so a file that was saved
// again can be told from an untouched one even by its format. 0.25 and 1.5 are exact in binary,
// which lets the tests compare floats directly.
const std::string kOldFile = "10\r\n0.25\r\n";
const std::string kSavedFile = "44\r\n1.50000000\r\n";

// Holds plain numbers only, so it can be copied byte by byte from the child process to the parent.
struct Values {
  int32_t imageNumber;
  float imageScale;
};

// One temporary tree with the two places settings can live: beside the program and in the user's
// configuration folder. Neither folder is created here. The tests create the first, and the second
// is left missing so that a save there has to create the whole path.
struct Folder {
  std::string AppFile() const { return SettingsPath(location.appDirectory); }
  std::string UserFile() const { return SettingsPath(location.userDirectory); }

  // The root must stay declared before the location: members are initialised in this order, and
  // the location is built from the root's path.
  TempDirectory root;
  SettingsLocation location{root.Path("app"), root.Path("home/.config/glimmerfall")};
};

// Returns bare names without their folder, so a test can state exactly what a folder should hold,
// leftover temporary files included.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The permission bits in octal, as "0644".
std::string ModeOf(const std::string& path) {
  // Eight bytes are enough: even with the special bits set, the text is a zero, four octal digits
  // and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "0%03o", static_cast<unsigned>(fs::status(path).permissions()));
  return text;
}

// The values the start read; nothing when the child failed. The umask is the common 022, under
// which a plain new file gets mode 0644.
std::optional<Values> StartAndSave(const SettingsLocation& location) {
  // Reading and saving run in the child because root would get past the mode bits that the cases
  // rely on. Both calls use the same location, and the save comes second, so the values reported
  // are those from before the change.
  const std::optional<std::string> report = RunAsOrdinaryUser([&location] {
    umask(022);
    Values read{glimmerfall::Scene::kDefaultImageNumber, glimmerfall::Scene::kDefaultImageScale};
    ReadCFG(location, read.imageNumber, read.imageScale);
    WriteCFG(location, 44, 1.5f);
    // The values go back as raw bytes. The length is given explicitly because small integers and
    // floats contain zero bytes, which would cut a C string short.
    return std::string(reinterpret_cast<const char*>(&read), sizeof read);
  });
  // The size is checked before the copy below, so a report of another length gives no values
  // instead of a read past its end.
  if (!report || report->size() != sizeof(Values)) {
    return std::nullopt;
  }
  Values read;
  std::memcpy(&read, report->data(), sizeof read);
  return read;
}

TEST(SettingsWrite, RespectsTheFileItReplaces) {
  const std::string linkText = "../dotfiles/glimmerfall.cfg";
  // Each case sets up the folder, states what the start should read and checks the result after
  // the save. The folder is passed in, so a case keeps no state of its own.
  const struct {
    const char* name;
    std::function<void(const Folder&)> arrange;
    Values expectedRead;
    std::function<void(const Folder&)> check;
  } cases[] = {
      {"a read-only file is the user's lock: it stays, and the change goes to the per-user file",
       [](const Folder& f) {
         WriteBytes(f.AppFile(), kOldFile);
         // The mode is set after the content, since an ordinary user could not write the file once
         // it is read-only.
         fs::permissions(f.AppFile(), fs::perms(0444));
       },
       {10, 0.25f},
       [](const Folder& f) {
         EXPECT_EQ(ReadBytes(f.AppFile()), kOldFile);
         EXPECT_EQ(ModeOf(f.AppFile()), "0444");
         // The per-user folder did not exist before, so this also shows that the save creates it.
         EXPECT_EQ(ReadBytes(f.UserFile()), kSavedFile);
       }},
      {"a linked file is written through the link, beside its target",
       [&linkText](const Folder& f) {
         // The link text is relative to the folder holding the link, so from app it leads to
         // dotfiles beside it. A save that resolved it from the current directory would miss the
         // target.
         fs::create_directory(f.root.Path("dotfiles"));
         WriteBytes(f.root.Path("dotfiles/glimmerfall.cfg"), kOldFile);
         fs::create_symlink(linkText, f.AppFile());
       },
       {10, 0.25f},
       [&linkText](const Folder& f) {
         // Replacing a file by renaming a new one over it would turn the link into a plain file.
         // The link has to survive with its text unchanged, while the new content lands in the
         // target.
         ASSERT_TRUE(fs::is_symlink(f.AppFile()));
         EXPECT_EQ(fs::read_symlink(f.AppFile()), linkText);
         EXPECT_EQ(ReadBytes(f.root.Path("dotfiles/glimmerfall.cfg")), kSavedFile);
         // The temporary file belongs beside the target, where a rename stays within one folder.
         // Both folders are checked: each must hold a single name afterwards, the target in one
         // and the link in the other.
         EXPECT_EQ(NamesIn(f.root.Path("dotfiles")), std::set<std::string>{"glimmerfall.cfg"});
         EXPECT_EQ(NamesIn(f.location.appDirectory).size(), 1u);
       }},
      {"another program's file of the old temporary name is left alone",
       [](const Folder& f) {
         WriteBytes(f.AppFile(), kOldFile);
         // The name is the settings path with .tmp added. A save that used this fixed name would
         // overwrite the file or delete it when cleaning up.
         WriteBytes(f.AppFile() + ".tmp", "not ours");
       },
       {10, 0.25f},
       [](const Folder& f) {
         EXPECT_EQ(ReadBytes(f.AppFile()), kSavedFile);
         EXPECT_EQ(ReadBytes(f.AppFile() + ".tmp"), "not ours");
         // Two names are expected, the settings and the foreign file; a third would be a temporary
         // file left behind.
         EXPECT_EQ(NamesIn(f.location.appDirectory).size(), 2u);
       }},
      {"a private file stays private",
       [](const Folder& f) {
         WriteBytes(f.AppFile(), kOldFile);
         fs::permissions(f.AppFile(), fs::perms(0600));
       },
       {10, 0.25f},
       [](const Folder& f) {
         EXPECT_EQ(ReadBytes(f.AppFile()), kSavedFile);
         // Under the child's umask of 022 a new file would normally be 0644 and readable by
         // others. Keeping 0600 shows that the mode is taken over from the file being replaced.
         EXPECT_EQ(ModeOf(f.AppFile()), "0600");
       }},
      {"a folder in the file's place reads as no file and is not written over",
       [](const Folder& f) { fs::create_directory(f.AppFile()); },
       {80, 0.5f},
       [](const Folder& f) {
         // The folder must still be there and still be empty: the save may neither replace it nor
         // put a temporary file inside it.
         EXPECT_TRUE(fs::is_directory(f.AppFile()));
         EXPECT_TRUE(fs::is_empty(f.AppFile()));
         EXPECT_EQ(ReadBytes(f.UserFile()), kSavedFile);
         // There was no earlier file here to take a mode from, so the new one gets the ordinary
         // 0644 that the umask of 022 leaves.
         EXPECT_EQ(ModeOf(f.UserFile()), "0644");
       }},
      {"a second writer after a first leaves only its own file",
       [](const Folder& f) { WriteCFG(f.location, 5, 0.75f); },
       {5, 0.75f},
       [](const Folder& f) {
         // The first save ran in the test process and the second in the child, so two different
         // processes have written here, and neither may leave a temporary file.
         EXPECT_EQ(ReadBytes(f.AppFile()), kSavedFile);
         EXPECT_EQ(NamesIn(f.location.appDirectory).size(), 1u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    fs::create_directory(folder.location.appDirectory);
    c.arrange(folder);
    // This comes after the arranging because it changes the owner of what exists at that moment.
    // Files made by a test running as root would otherwise still belong to root, and the child
    // would fail for the wrong reason.
    ASSERT_TRUE(HandToOrdinaryUser(folder.root.Path()));
    const std::optional<Values> read = StartAndSave(folder.location);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->imageNumber, c.expectedRead.imageNumber);
    EXPECT_EQ(read->imageScale, c.expectedRead.imageScale);
    // The checks run in the test process, where failed expectations are recorded; in the child
    // they would be lost.
    c.check(folder);
  }
}

// Beside the program in a folder other users can write, another user (uid 65533 here) may plant a
// link to a file of the user's, or settings of their own. Neither is read or written: the start
// reads the per-user file (here none, so the defaults), says so once on stderr, and OK saves there.
// The user's own plain file in such a folder is still used as before.
TEST(SettingsWrite, InAFolderOthersCanWriteOnlyTheUsersOwnFileIsUsed) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can plant files of a second user";
  }
  constexpr uid_t kOtherUser = 65533;
  // lchown changes the owner of the link itself, where chown would follow it and give away the
  // user's file. It also works when the link's target does not exist.
  const auto plantedBy = [](const std::string& path) {
    ASSERT_EQ(lchown(path.c_str(), kOtherUser, kOtherUser), 0);
  };
  constexpr uid_t kNobody = 65534;  // the user the start runs as
  const struct {
    const char* name;
    mode_t folderMode;
    std::function<void(const Folder&)> plant;
    // True when the file beside the program must be ignored. It selects the expected values, the
    // message and the place of the save further down.
    bool refused;
    std::function<void(const Folder&)> check;
  } cases[] = {
      {"a link to the user's own file", 0777,
       [&](const Folder& f) {
         // The target holds valid settings, 10 and 0.25, owned by the user. If the link were
         // followed the start would report those values, so the defaults in the result show that
         // it was not.
         fs::create_symlink(f.root.Path("mine/notes.txt"), f.AppFile());
         plantedBy(f.AppFile());
       },
       true,
       [](const Folder& f) {
         EXPECT_EQ(ReadBytes(f.root.Path("mine/notes.txt")), kOldFile);
         EXPECT_TRUE(fs::is_symlink(f.AppFile()));
       }},
      {"a link to a file that does not exist yet", 0777,
       [&](const Folder& f) {
         // The target is missing on purpose: a save that followed the link would create it, and
         // the check looks for exactly that.
         fs::create_symlink(f.root.Path("mine/created.txt"), f.AppFile());
         plantedBy(f.AppFile());
       },
       true, [](const Folder& f) { EXPECT_FALSE(fs::exists(f.root.Path("mine/created.txt"))); }},
      {"another user's settings that anyone may write", 0777,
       [&](const Folder& f) {
         WriteBytes(f.AppFile(), "7\r\n2.0\r\n");
         // With mode 0666 the file is open to the child for reading and writing, so it is refused
         // because of its owner and not for lack of permission.
         fs::permissions(f.AppFile(), fs::perms(0666));
         plantedBy(f.AppFile());
       },
       true, [](const Folder& f) { EXPECT_EQ(ReadBytes(f.AppFile()), "7\r\n2.0\r\n"); }},
      {"a link in a folder of the other user's", 0755,
       [&](const Folder& f) {
         fs::create_symlink(f.root.Path("mine/notes.txt"), f.AppFile());
         plantedBy(f.AppFile());
         // Mode 0755 lets nobody but the owner write, but here the owner is the other user. The
         // folder is therefore shared just as much as one with mode 0777.
         plantedBy(f.location.appDirectory);
       },
       true,
       [](const Folder& f) { EXPECT_EQ(ReadBytes(f.root.Path("mine/notes.txt")), kOldFile); }},
      {"the user's own file", 0777,
       [](const Folder& f) {
         WriteBytes(f.AppFile(), kOldFile);
         // The file was created after the tree was handed over, so it belongs to root until this
         // line gives it to the user the child runs as.
         ASSERT_EQ(lchown(f.AppFile().c_str(), kNobody, kNobody), 0);
       },
       false,
       [](const Folder& f) {
         EXPECT_EQ(ReadBytes(f.AppFile()), kSavedFile);
         EXPECT_FALSE(fs::exists(f.UserFile()));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    fs::create_directory(folder.location.appDirectory);
    fs::create_directory(folder.root.Path("mine"));
    WriteBytes(folder.root.Path("mine/notes.txt"), kOldFile);
    // The tree is handed over before the planting, the reverse of the test above. Done later, it
    // would also give the planted files to the user and so remove what the cases are about.
    ASSERT_TRUE(HandToOrdinaryUser(folder.root.Path()));
    // The mode is set explicitly because the umask would have removed the write bits for others
    // when the folder was created.
    ASSERT_EQ(chmod(folder.location.appDirectory.c_str(), c.folderMode), 0);
    c.plant(folder);
    const std::string stderrPath = folder.root.Path("stderr.txt");
    const std::optional<std::string> read = RunAsOrdinaryUser([&] {
      umask(022);
      // The child's messages go to a file in the tree, which the child may create there because
      // the root folder is its own. The parent reads that file afterwards.
      std::freopen(stderrPath.c_str(), "w", stderr);
      Values values{glimmerfall::Scene::kDefaultImageNumber,
                    glimmerfall::Scene::kDefaultImageScale};
      ReadCFG(folder.location, values.imageNumber, values.imageScale);
      WriteCFG(folder.location, 44, 1.5f);
      // Flushing makes sure the message has reached the file before the child ends, however it
      // ends.
      std::fflush(stderr);
      return std::to_string(values.imageNumber) + " " + std::to_string(values.imageScale);
    });
    // to_string prints six decimals, so the defaults read as "80 0.500000". The planted values 7
    // and 2.0, or the 10 and 0.25 behind a link, would give a different text.
    EXPECT_EQ(read, c.refused ? "80 0.500000" : "10 0.250000");
    const std::string said = ReadBytes(stderrPath);
    if (c.refused) {
      // The read and the save both meet the refused file, but one newline means a single message
      // for the two of them. It has to name the file, so the user can find what was ignored.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find(folder.AppFile()), std::string::npos) << said;
      // The refused save is redirected, not dropped: the new values must be in the per-user file,
      // in a folder that did not exist before.
      EXPECT_EQ(ReadBytes(folder.UserFile()), kSavedFile);
    } else {
      EXPECT_EQ(said, "");
    }
    c.check(folder);
  }
}

// An administrator's run that saves over a user's file hands the new file back to that user.
TEST(SettingsWrite, RootKeepsTheOwnerOfTheFileItReplaces) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another user";
  }
  TempDirectory directory;
  const std::string path = SettingsPath(directory.Path());
  WriteBytes(path, kOldFile);
  // From here on the file belongs to another user while this process stays root. The save below
  // runs directly in this process, not in the child, because it is root's own save that is tested.
  ASSERT_TRUE(HandToOrdinaryUser(directory.Path()));
  struct stat before {};
  // The owner is read from the file instead of being assumed, so the test does not depend on which
  // ids the handover chose.
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ASSERT_TRUE(WriteSettingsFile(path, 44, 1.5f));
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  // The content is checked too: an owner that stayed the same would mean nothing if the file had
  // not been replaced.
  EXPECT_EQ(ReadBytes(path), kSavedFile);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

// Two writers at the same moment each write a whole file of their own: every save succeeds, the
// file ends as one of the two, and no temporary file is left behind.
TEST(SettingsWrite, WritersAtTheSameTimeNeverShareATemporaryFile) {
  TempDirectory directory;
  const std::string path = SettingsPath(directory.Path());
  // Failures are counted in the thread and checked after it has ended. Each thread has a counter
  // of its own, so the counting needs no lock.
  const auto saveRepeatedly = [&path](int32_t imageNumber, int& failures) {
    for (int i = 0; i < 200; ++i) {
      failures += WriteSettingsFile(path, imageNumber, 0.5f) ? 0 : 1;
    }
  };
  int firstFailures = 0;
  int secondFailures = 0;
  // std::thread copies its arguments, so std::ref is needed for the counts to arrive in the
  // variables here. The 200 saves per thread give the two many chances to overlap.
  std::thread first(saveRepeatedly, 1, std::ref(firstFailures));
  std::thread second(saveRepeatedly, 2, std::ref(secondFailures));
  // Both threads must have ended before the counters and the file are read, or the checks would
  // race with the last saves.
  first.join();
  second.join();
  EXPECT_EQ(firstFailures, 0);
  EXPECT_EQ(secondFailures, 0);
  const std::string written = ReadBytes(path);
  // Either writer may be the last, so both texts are accepted. They differ in the first digit
  // only, and a mixed or shortened file matches neither.
  EXPECT_TRUE(written == "1\r\n0.500000000\r\n" || written == "2\r\n0.500000000\r\n") << written;
  EXPECT_EQ(NamesIn(directory.Path()).size(), 1u);
}

}  // namespace
}  // namespace settings
