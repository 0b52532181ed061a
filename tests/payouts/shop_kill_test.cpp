// The game killed in the middle of a purchase or of the free coins' flight: a real child
// process plays the shop on a preference file and is killed (SIGKILL) right after its n-th
// write to storage, or after its n-th frame; whatever the file then holds must be a whole state.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/file_preference_storage.h"
#include "engine/prefs/preference_codec.h"
#include "testkit/temp_folder.h"
#include "tests/payouts/shop_fixture.h"
#include "testkit/stored_record.h"

namespace {

namespace fs = std::filesystem;

// File storage that kills its own process right after the n-th write once armed.
class KillingStorage final : public engine::PreferenceStorage {
 public:
  explicit KillingStorage(fs::path file) : file_(std::move(file)) {}
  engine::StoredBytes read() override { return file_.read(); }
  bool write(std::string_view bytes) override {
    const bool ok = file_.write(bytes);
    if (writesLeft > 0 && --writesLeft == 0) std::raise(SIGKILL);
    return ok;
  }
  engine::KeptCopy keepCopy(std::string_view bytes) override { return file_.keepCopy(bytes); }
  std::string describe() const override { return file_.describe(); }

  int writesLeft = 0;  // 0: never

 private:
  engine::FilePreferenceStorage file_;
};

// A moment to die at: after this many writes, or this many frames, counted from the action.
struct Moment {
  int writes = 0;
  int frames = 0;
  std::string describe() const {
    return writes ? "after write " + std::to_string(writes) : "after frame " + std::to_string(frames);
  }
};

// What the stored record says.
struct Stored {
  int money = -1, totalSkin = -1, skinUsed = -1, pending = -1;
  bool skin2Owned = false;
};

Stored ReadStored(const fs::path& file) {
  Stored s;
  const StoredPrefs stored = ReadStoredPrefs(engine::FilePreferenceStorage(file).read().bytes);
  if (const std::optional<UserData>& r = stored.record) {
    s.money = r->money;
    s.totalSkin = r->totalSkin;
    s.skinUsed = r->skinUsed;
    s.pending = r->pendingReward;
  }
  s.skin2Owned = stored.integer(GameManager::kSkinBoughtKey + "2") == 1;
  return s;
}

class ShopKillTest : public ShopTest {
 protected:
  fs::path file() const { return folder_ / "preferences.json"; }

  // In a child only: the store on the file as it is now (the parent never opens one).
  void OpenStore() {
    auto storage = std::make_unique<KillingStorage>(file());
    storage_ = storage.get();
    engine_.install(std::make_unique<engine::PreferenceService>(std::move(storage)));
  }

  // In a child process: `setUp` (not counted), then `act`, then frames until killed at
  // `moment` (or after ten seconds, when the child ends on its own). False when the child
  // neither died of the kill nor ended cleanly.
  bool RunChild(const std::function<void()>& setUp, const std::function<void()>& act, const Moment& moment,
                bool* killed) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      alarm(60);  // never outlive a parent that failed
      OpenStore();
      setUp();
      storage_->writesLeft = moment.writes;
      act();
      for (int f = 1; f <= 600; ++f) {
        frame(kFrame);
        if (f == moment.frames) std::raise(SIGKILL);
      }
      _exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    *killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return *killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  engine::test::TempFolder folder_;
  KillingStorage* storage_ = nullptr;
};

TEST_F(ShopKillTest, KillDuringAPurchaseLeavesItWholeOrNotMade) {
  const auto setUp = [this] { OpenShop(5000); Seconds(0.2); };
  const auto buy = [this] { Tap(Widget("Sheet/Content/Buy")); };
  // Every write of the purchase, and frames before, during and after the landing.
  const Moment moments[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {0, 150}, {0, 255}, {0, 300}};
  int before = 0, after = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.describe());
    fs::remove(file());
    bool killed = false;
    ASSERT_TRUE(RunChild(setUp, buy, m, &killed));
    const Stored s = ReadStored(file());
    const bool none = s.money == 5000 && s.totalSkin == 0 && s.skinUsed == 0 && !s.skin2Owned;
    const bool whole = s.money == 1000 && s.totalSkin == 1 && s.skinUsed == 2 && s.skin2Owned;
    EXPECT_TRUE(none || whole) << "killed " << killed << ": money " << s.money << ", skins bought " << s.totalSkin
                               << ", in use " << s.skinUsed << ", skin 2 owned " << s.skin2Owned;
    before += none;
    after += whole;
  }
  // The moments reach both sides of the landing.
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

TEST_F(ShopKillTest, KillDuringTheFreeCoinsFlightPaysEachCoinOnce) {
  const auto setUp = [this] {
    OpenShop(300);
    Seconds(2);  // the video loads
    shop().EnableUI();
  };
  const auto watch = [this] {
    Tap(Widget("Sheet/Content/FreeCoins"));
    ads().endShow(AdShowCompletion::COMPLETED);
  };
  // The owing, the first coins, the last two, and frames in the flight.
  const Moment moments[] = {{1, 0}, {2, 0}, {3, 0}, {6, 0}, {7, 0}, {8, 0}, {0, 20}, {0, 45}};
  int owedAtKill = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.describe());
    fs::remove(file());
    bool killed = false;
    ASSERT_TRUE(RunChild(setUp, watch, m, &killed));
    const Stored s = ReadStored(file());
    // Paid plus owed is the reward exactly; nothing is owed before the video has paid out.
    EXPECT_GE(s.pending, 0);
    EXPECT_EQ(s.money + s.pending, 300 + 250) << "money " << s.money << ", owed " << s.pending;
    owedAtKill += s.pending > 0;

    // The next start pays what is owed, once.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    std::fflush(nullptr);
    const pid_t next = ::fork();
    ASSERT_GE(next, 0);
    if (next == 0) {
      ::close(report[0]);
      alarm(60);
      OpenStore();
      const bool booted = Boot();
      const int money[2] = {booted ? game().Money() : -1, booted ? game().PendingReward() : -1};
      _exit(::write(report[1], money, sizeof money) == sizeof money ? 0 : 1);
    }
    ::close(report[1]);
    int money[2] = {-1, -1};
    const bool heard = ::read(report[0], money, sizeof money) == sizeof money;
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(next, &status, 0), next);
    ASSERT_TRUE(heard);
    EXPECT_EQ(money[0], 300 + 250) << "after the restart";
    EXPECT_EQ(money[1], 0);
  }
  EXPECT_GT(owedAtKill, 0) << "some kills caught the flight half paid";
}

}  // namespace
