// The developers' news from the loopback backend, their pictures from the
// TLS file server: plain names only, https only, files only in "devNews/",
// and rows only once a picture is in.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/social/inbox/InboxFixture.h"
#include "tests/support/desktop/ServiceBench.h"

namespace inboxtest {
namespace {

// Seeds news items into the loopback backend, lets the mailbox read them and fetch their pictures
// from the local file server, and checks the files on disk, the mailbox's items and the window's
// rows. Item builds one backend record, and Read drives the queue and the mailbox until no picture
// request is left. Both services must be up before a test starts. The two served pictures hold the
// same bytes, kept in png_ for comparison with what arrives.
class DevNewsTest : public InboxTest {
 protected:
  void SetUp() override {
    InboxTest::SetUp();
    rig_ = bench_.backend();
    ASSERT_NE(rig_, nullptr) << bench_.why();
    files_ = bench_.files();
    ASSERT_NE(files_, nullptr) << bench_.why();
    imagetest::writeImage(dir_.file("pic.png"), 24, 24, std::vector<uint32_t>(24 * 24, 0xFF10C010u));
    png_ = testsupport::readFile(dir_.file("pic.png"));
    ASSERT_TRUE(files_->put("devNews/n1.png", png_));
    ASSERT_TRUE(files_->put("devNews/n2.png", png_));
  }
  Json::Value Item(const std::string& name, const std::string& url, double version = 3) {
    Json::Value i(Json::objectValue);
    i["game_version"] = "all";
    i["language"] = "all";
    i["version"] = version;
    i["text"] = "news " + name;
    i["link"] = "https://example.test/" + name;
    i["imageName"] = name;
    i["images"]["url"] = url;
    return i;
  }
  // Swaps only the scheme, so host, port and path stay those of the TLS server. The address must
  // begin with the eight characters cut off here.
  std::string Http(const std::string& name) {
    std::string u = files_->url(name);
    return "http://" + u.substr(std::string("https://").size());
  }
  // Reads the news and waits for every picture.
  bool Read() {
    mailbox_->RefreshDev();
    // Being ready is not enough, since pictures are still loading then; the request list must be
    // empty too. The limit of 20000 turns of at least 1 ms turns a hang into a false result after
    // 20 seconds or more.
    for (int i = 0; i < 20000 && !(mailbox_->devReady && mailbox_->imageRequests.empty()); ++i) {
      // The queue hands over the backend's answer and the mailbox update moves the downloads on,
      // so both are called each turn.
      QueryManager::GetInstance()->CheckQueue();
      mailbox_->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return mailbox_->devReady && mailbox_->imageRequests.empty();
  }
  // The game's own folder.
  static std::string AppData() { return Kivo::KivoStringToString(Kivo::GetAppDataFolder()); }
  std::string NewsFile(const std::string& name) { return AppData() + "devNews/" + name; }

  testsupport::ServiceBench bench_;
  testsupport::BackendRig* rig_ = nullptr;
  testsupport::FileServer* files_ = nullptr;
  std::string png_;
};

TEST_F(DevNewsTest, PicturesComeOverHttpsIntoTheirFolderAndUnsafeNamesAreRefused) {
  Json::Value items(Json::arrayValue);
  // The server speaks TLS only, so this picture can arrive only if the plain address is raised to
  // https.
  items.append(Item("n1.png", Http("devNews/n1.png"), 4));
  items.append(Item("n2.png", files_->url("devNews/n2.png"), 9));
  // The address is good and the picture exists, so only the name can be the reason for refusing
  // these.
  for (const char* bad : {"..", "../player.prf", "/x", "/etc/passwd", "a/b.png", "..png", ""})
    items.append(Item(bad, files_->url("devNews/n1.png")));
  // Here the name is plain and only the scheme is wrong.
  items.append(Item("n3.png", "ftp://127.0.0.1/devNews/n1.png"));
  ASSERT_FALSE(rig_->seed("Message_dev", items).isNull()) << rig_->why();
  ASSERT_TRUE(Read());

  const auto news = mailbox_->GetDevMail();
  std::vector<std::string> paths;
  for (const auto& n : news) paths.push_back(n.first);
  // Items are keyed by the full path of their picture, and a refused one leaves no entry.
  EXPECT_EQ(paths, (std::vector<std::string>{NewsFile("n1.png"), NewsFile("n2.png")}));
  for (const auto& n : news) {
    EXPECT_NE(n.second.image.Get(), nullptr) << n.first;
    EXPECT_EQ(testsupport::readFile(n.first), png_) << n.first;
  }
  // Both at once, in either order.
  std::vector<std::string> fetched = files_->fetched();
  std::sort(fetched.begin(), fetched.end());
  // n1.png is fetched once although the refused items point to it as well: nothing is downloaded
  // for them.
  EXPECT_EQ(fetched, (std::vector<std::string>{"devNews/n1.png", "devNews/n2.png"}));
  EXPECT_EQ(mailbox_->devNewsVersion, 9);
  EXPECT_FALSE(std::filesystem::exists(AppData() + "x"));

  // A row for the one news the settings allow, now that its picture is in.
  auto w = Window();
  ASSERT_TRUE(w->Init(Json::Value(Json::objectValue)));
  // Two items were read, but only n1.png gets a row.
  ASSERT_EQ(w->mState->rows.size(), 1u);
  EXPECT_EQ(w->mState->rows[0]->link, "https://example.test/n1.png");
  // The profile takes the highest version read, 9, not the 4 of the item shown.
  EXPECT_EQ(profile_->GetNewsVersion(), 9u);
}

TEST_F(DevNewsTest, AFailedDownloadRemovesOnlyTheNewsPictures) {
  // This file lies beside the news folder, where a clean-up reaching too far would delete it.
  ASSERT_TRUE(testsupport::writeFile(AppData() + "player.prf", "kept"));
  Json::Value items(Json::arrayValue);
  items.append(Item("n1.png", files_->url("devNews/n1.png")));
  ASSERT_FALSE(rig_->seed("Message_dev", items).isNull());
  ASSERT_TRUE(Read());
  ASSERT_TRUE(std::filesystem::exists(NewsFile("n1.png")));

  Json::Value failing(Json::arrayValue);
  // This picture was never put on the server, so its download fails.
  failing.append(Item("gone.png", files_->url("devNews/gone.png")));
  ASSERT_FALSE(rig_->seed("Message_dev", failing).isNull());
  // A failed download also leaves the request list, so the reading still finishes.
  ASSERT_TRUE(Read());
  // One failure removes the pictures of earlier news too, not just its own.
  EXPECT_FALSE(std::filesystem::exists(NewsFile("n1.png")));
  EXPECT_FALSE(std::filesystem::exists(NewsFile("gone.png")));
  EXPECT_EQ(testsupport::readFile(AppData() + "player.prf"), "kept");
  // Its item stays, without a picture, and makes no row.
  EXPECT_EQ(mailbox_->GetDevMail().size(), 2u);
}

TEST_F(DevNewsTest, AnItemWithoutAPictureAddressEndsTheAnswer) {
  Json::Value items(Json::arrayValue);
  // The item without an address comes first. The one after it is valid, yet it is not requested
  // either.
  items.append(Item("n1.png", ""));
  items.append(Item("n2.png", files_->url("devNews/n2.png")));
  ASSERT_FALSE(rig_->seed("Message_dev", items).isNull());
  mailbox_->RefreshDev();
  // Read would run to its limit here because the mailbox never becomes ready, so the wait is for
  // the queue to empty.
  for (int i = 0; i < 20000 && QueryManager::GetInstance()->PendingCount(); ++i) {
    QueryManager::GetInstance()->CheckQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(mailbox_->devReady);
  EXPECT_TRUE(mailbox_->imageRequests.empty());
}

}  // namespace
}  // namespace inboxtest
