package com.halvex.lib;

import com.halvex.host.HostRenderer;
import com.halvex.host.InputScript;
import com.halvex.host.RunOptions;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.SecureRandom;
import java.util.Locale;
import java.util.Map;
import java.util.SplittableRandom;

/**
 * Our desktop activity. It loads libgame.so, hands the run loop to the host renderer, forwards
 * input as the engine's natives, and answers the engine's bridge calls with the desktop's nearest
 * equivalent. Bridge methods the desktop cannot provide are left out: the engine then uses its
 * fallback, as on a device that lacks them.
 */
public class HalvexActivity {
  public static final String DEFAULT_APP_VERSION = "1.5.4";
  static final String TAG = "HalvexActivity";
  static final String SETTINGS_FILE = "desktop.json";
  static final String ANDROID_ID_FILE = "android_id";
  static final String SERVICES_LOG = "desktop_services.log";
  static final String SWRVE_FILE = "desktop_swrve.json";
  // Pixels per inch of the phone the desktop stands for.
  private static final float SCREEN_DPI = 400f;

  // The engine's natives of this activity.
  public native void nativeHalvexActivityInit();

  public native void nativeHalvexActivityKill();

  public native void nativeFacebookMessage(String text);

  public native void nativeSwrveMessage(String text);

  public native void nativeSetRequestPurchaseData(String status, String data);

  public native void nativeSetProductDetailsData(String json);

  public native void nativeHandleHeadTrackingEvent(float a, float b, float c);

  public native void nativeHandleJoystickMotionEvent(int a, int b, int c, int d, int e, int f);

  public native void nativeHandleJoystickKeyEvent(int keyCode, boolean down);

  private final RunOptions options;
  private final Path assetRoot;
  private final Path appData;
  private String appVersion = DEFAULT_APP_VERSION;
  private Map<?, ?> bundleStrings = Map.of();
  private boolean developerMode;
  private boolean googleSignedIn;
  private String androidId;
  private Map<?, ?> swrveResources;
  private final DesktopServices services;

  public HalvexActivity(RunOptions options) {
    this.options = options;
    this.assetRoot = options.assets != null ? options.assets : Paths.get("").toAbsolutePath();
    this.appData = options.appData != null ? options.appData : defaultAppData();
    readSettings();
    services =
        new DesktopServices(
            assetFile(DesktopServices.STORE_FILE),
            assetFile(DesktopServices.FACEBOOK_FILE),
            appData.resolve(DesktopLedger.FILE),
            new DesktopServices.Natives() {
              @Override
              public void facebookMessage(String text) {
                nativeFacebookMessage(text);
              }

              @Override
              public void purchaseData(String status, String data) {
                nativeSetRequestPurchaseData(status, data);
              }

              @Override
              public void productDetails(String json) {
                nativeSetProductDetailsData(json);
              }
            },
            this::record);
  }

  public static void main(String[] args) {
    RunOptions options;
    try {
      options = RunOptions.parse(args);
    } catch (IllegalArgumentException e) {
      System.err.println("HalvexActivity: " + e.getMessage());
      System.err.print(RunOptions.USAGE);
      System.exit(2);
      return;
    }
    if (options.help) {
      System.out.print(RunOptions.USAGE);
      System.exit(0);
    }
    System.exit(run(options));
  }

  /** Loads the library and runs the game; answers the process's exit code. */
  public static int run(RunOptions options) {
    InputScript input = InputScript.empty();
    if (options.input != null) {
      try {
        input = InputScript.read(options.input);
      } catch (IOException e) {
        System.err.println("HalvexActivity: cannot read " + options.input + ": " + e.getMessage());
        return 2;
      } catch (InputScript.ParseException e) {
        System.err.println("HalvexActivity: " + options.input + " " + e.getMessage());
        return 2;
      }
    }
    HalvexActivity activity = new HalvexActivity(options);
    try {
      System.loadLibrary("game");
    } catch (UnsatisfiedLinkError e) {
      System.err.println(
          "HalvexActivity: cannot load libgame.so (java.library.path="
              + System.getProperty("java.library.path")
              + "): "
              + e.getMessage());
      return 1;
    }
    try {
      Files.createDirectories(activity.appData);
    } catch (IOException e) {
      System.err.println("HalvexActivity: cannot create " + activity.appData + ": " + e);
      return 1;
    }
    HostRenderer.setNativeLogReady();
    if (options.log != null && !HostRenderer.nativeSetLogFile(options.log.toString()))
      HostRenderer.log(HostRenderer.LOG_WARN, TAG, "cannot write the log file " + options.log);
    if (options.seed != null) HostRenderer.nativeSetSeed(options.seed);
    if (options.caFile != null) HostRenderer.nativeSetCAFile(options.caFile.toString());
    if (options.level != null) HostRenderer.nativeSetStartLevel(options.level);
    if (options.tutorials) HostRenderer.nativeSetTutorials(true);
    HostRenderer.nativeSetAppPaths(dirName(activity.assetRoot), dirName(activity.appData));
    HostRenderer.log(TAG, "assets " + activity.assetRoot + ", app data " + activity.appData);

    boolean engine = activity.callEngine(activity::nativeHalvexActivityInit);
    HostRenderer renderer =
        new HostRenderer(
            options,
            input,
            new HostRenderer.Listener() {
              @Override
              public void onKey(int keyCode, boolean down) {
                activity.onKey(keyCode, down);
              }

              @Override
              public void beforeFrame(int frame) {
                activity.servicesFrame(frame);
              }
            });
    int code = renderer.run("Halvex");
    if (engine) activity.callEngine(activity::nativeHalvexActivityKill);
    activity.endServices();
    HostRenderer.log(TAG, "stopped after " + renderer.frame() + " frames");
    return code;
  }

  private boolean callEngine(Runnable call) {
    try {
      call.run();
      return true;
    } catch (UnsatisfiedLinkError e) {
      HostRenderer.log(
          HostRenderer.LOG_WARN, TAG, "the engine's native is missing: " + e.getMessage());
      return false;
    }
  }

  /** Keys the host keypad does not take go to the engine as the device's key events. */
  void onKey(int keyCode, boolean down) {
    callEngine(() -> nativeHandleJoystickKeyEvent(keyCode, down));
  }

  // ---- Package files and start-up ----

  /** A file of the package's asset folder, or null when there is none by that name. */
  public MAndroidFile OpenAndroidFile(String name) {
    Path file = assetFile(name);
    if (file == null) return null;
    FileInputStream in = null;
    try {
      in = new FileInputStream(file.toFile());
      long length = in.getChannel().size();
      return new MAndroidFile(in, 0, length);
    } catch (IOException e) {
      if (in != null) {
        try {
          in.close();
        } catch (IOException ignored) {
          // already failing
        }
      }
      return null;
    }
  }

  public void SetProgressBar() {
    HostRenderer.log(TAG, "SetProgressBar: loading progress shown");
  }

  public void SetContentView() {
    HostRenderer.log(TAG, "SetContentView: game view shown");
  }

  public String GetObbFullPathName() {
    if (options.obb == null) return "";
    if (!Files.isRegularFile(options.obb)) {
      HostRenderer.log(HostRenderer.LOG_WARN, TAG, "no expansion archive at " + options.obb);
      return "";
    }
    return options.obb.toString();
  }

  public void FlipBackBuffer() {
    // The host's surface presents the frame itself.
  }

  public String GetUserAgent() {
    return "HalvexDesktop/" + appVersion + " (Linux)";
  }

  // ---- Device facts ----

  /** The screen's diagonal in inches, for a phone-like density. */
  public float GetScreenMagnitude() {
    double px = Math.hypot(options.width, options.height);
    return (float) (px / SCREEN_DPI);
  }

  /** A stable id for this installation, kept in the app-data folder. */
  public synchronized String GetAndroidId() {
    if (androidId != null) return androidId;
    // Each simulated device of a multi-device run names its own.
    if (options.deviceId != null) return androidId = options.deviceId;
    Path file = appData.resolve(ANDROID_ID_FILE);
    try {
      String kept = Files.readString(file, StandardCharsets.US_ASCII).strip();
      if (kept.matches("[0-9a-f]{16}")) return androidId = kept;
    } catch (IOException e) {
      // not made yet
    }
    // A seeded run gets the same id on a fresh app-data folder.
    long bits =
        options.seed != null
            ? new SplittableRandom(options.seed).nextLong()
            : new SecureRandom().nextLong();
    androidId = String.format(Locale.ROOT, "%016x", bits);
    if (!writeAtomically(file, androidId + "\n"))
      HostRenderer.log(HostRenderer.LOG_WARN, TAG, "cannot keep the device id in " + file);
    return androidId;
  }

  public boolean IsInternet() {
    return true;
  }

  /** The desktop answers as a phone. */
  public boolean IsPhoneDevice() {
    return true;
  }

  public static boolean IsFireTV() {
    return false;
  }

  public String GetDeviceName() {
    return "Desktop";
  }

  public String GetAppVersion() {
    return appVersion;
  }

  public String GetBundleString(String key) {
    if (key == null) return "";
    Object v = bundleStrings.get(key);
    return v instanceof String ? (String) v : "";
  }

  /** Off unless the run asks for it (--developer-mode) or desktop.json says "developer_mode": true. */
  public boolean GetDeveloperMode() {
    return options.developerMode || developerMode;
  }

  // ---- Links and Google sign-in ----

  /** Recorded, not opened: a run must not start a browser. */
  public void OpenUrl(String url) {
    record("OpenUrl " + (url == null ? "" : url));
    HostRenderer.log(TAG, "OpenUrl: recorded in " + SERVICES_LOG);
  }

  /** Signed in once desktop.json says "google_signed_in": true or a sign-in was asked for. */
  public synchronized boolean IsGoogleAccountLogged() {
    record("IsGoogleAccountLogged " + googleSignedIn);
    return googleSignedIn;
  }

  /** The desktop's sign-in always goes through. */
  public synchronized void LoginToGoogle() {
    record("LoginToGoogle");
    googleSignedIn = true;
  }

  // ---- Local notifications and game services: recorded ----

  public void LocalNotifSend(String text, String key, double delaySeconds) {
    record("LocalNotifSend " + key + " " + delaySeconds + " " + text);
  }

  public void LocalNotifCancel(String key) {
    record("LocalNotifCancel " + key);
  }

  public void LocalNotifCancelAll() {
    record("LocalNotifCancelAll");
  }

  public void GameCenterAuthenticate() {
    record("GameCenterAuthenticate");
  }

  public boolean GameCenterIsPlayerAuthenticated() {
    return false;
  }

  public void GameCenterLoadAchievements() {
    record("GameCenterLoadAchievements");
  }

  public void GameCenterReportAchievement(String id, float percent) {
    record("GameCenterReportAchievement " + id + " " + percent);
  }

  public void GameCenterSetPoint(String leaderboard, int score) {
    record("GameCenterSetPoint " + leaderboard + " " + score);
  }

  public void GameCenterShowLeaderboards(String leaderboard) {
    record("GameCenterShowLeaderboards " + leaderboard);
  }

  // ---- Facebook: a local account, answering through the Facebook native ----

  public void FacebookLogin(String[] permissions, boolean flag) {
    services.facebookLogin(permissions, flag);
  }

  public void FacebookLogout() {
    services.facebookLogout();
  }

  public void FacebookGetAccountInfo(String fields) {
    services.facebookAccountInfo(fields);
  }

  public void FacebookGetFriends(String fields) {
    services.facebookFriends(fields);
  }

  public void FacebookGetInvitablesFriends(String graphPath) {
    services.facebookInvitable(graphPath);
  }

  public void FacebookGetAllRequests(String text) {
    services.facebookAllRequests(text);
  }

  public void FacebookDeleteRequest(String id) {
    services.facebookDeleteRequest(id);
  }

  public void FacebookSendRequest(String text) {
    services.facebookSendRequest(text);
  }

  public void FacebookPublishWithGraph(String text) {
    services.facebookPublishWithGraph(text);
  }

  // ---- Store: products and outcomes from the store file ----

  public void RefreshStore(String[] productIds) {
    services.refreshStore(productIds);
  }

  public void PurchaseProcess(String productId) {
    services.purchase(productId);
  }

  // ---- Analytics: appended to the record ----

  public void SwrveSendEvent(String name) {
    record("SwrveSendEvent " + name);
  }

  public void SwrveSendEventPayload(String name, String[] keys, String[] values) {
    record("SwrveSendEventPayload " + name + " " + pairs(keys, values));
  }

  /** The remote resource's attribute from "desktop_swrve.json"; "" when it has none. */
  public String SwrveGetResources(String resource, String attribute) {
    Object resources = swrveResources().get(resource);
    Object value = resources instanceof Map ? ((Map<?, ?>) resources).get(attribute) : null;
    return value instanceof String ? (String) value : "";
  }

  private synchronized Map<?, ?> swrveResources() {
    if (swrveResources == null) {
      swrveResources = Map.of();
      Path file = assetFile(SWRVE_FILE);
      if (file != null) {
        try {
          Object root = Json.parse(Files.readString(file, StandardCharsets.UTF_8));
          Object r = root instanceof Map ? ((Map<?, ?>) root).get("resources") : null;
          if (r instanceof Map) swrveResources = (Map<?, ?>) r;
        } catch (IOException | IllegalArgumentException e) {
          HostRenderer.log(HostRenderer.LOG_WARN, TAG, "ignoring " + file + ": " + e.getMessage());
        }
      }
    }
    return swrveResources;
  }

  public void SwrveUserUpdate(String key, String value) {
    record("SwrveUserUpdate " + key + "=" + value);
  }

  public void SwrvePurchaseItem(String item, String currency, int cost, int quantity) {
    record("SwrvePurchaseItem " + item + " " + currency + " " + cost + " " + quantity);
  }

  public void SwrveCurrencyGiven(String currency, int amount) {
    record("SwrveCurrencyGiven " + currency + " " + amount);
  }

  public void SwrveSetBundleReward(String bundle, int type, String item, int count, float value) {
    record("SwrveSetBundleReward " + bundle + " " + type + " " + item + " " + count + " " + value);
  }

  public void SwrveClearBundleReward(String bundle) {
    record("SwrveClearBundleReward " + bundle);
  }

  public void AdjPurchaseEvent(String eventToken, float price, String currency) {
    record("AdjPurchaseEvent " + price + " " + currency);
  }

  public void UpsightSendEventPayload(
      String name, String s1, String s2, String s3, String s4, String s5, String[] keys,
      String[] values) {
    record(
        "UpsightSendEventPayload "
            + String.join("|", name, s1, s2, s3, s4, s5)
            + " "
            + pairs(keys, values));
  }

  public void UpsightRevenue(int amount) {
    record("UpsightRevenue " + amount);
  }

  private static String pairs(String[] keys, String[] values) {
    StringBuilder b = new StringBuilder("{");
    int n = Math.min(keys == null ? 0 : keys.length, values == null ? 0 : values.length);
    for (int i = 0; i < n; i++) {
      b.append(i > 0 ? "," : "").append(keys[i]).append('=').append(values[i]);
    }
    return b.append('}').toString();
  }

  /** Waits until the providers' answers so far have gone through the natives. */
  public boolean drainServices(long millis) {
    return services.drain(millis);
  }

  /** The run ends normally: the store closes the charges the game got in it. */
  public boolean endServices() {
    return services.end();
  }

  /** Frame n begins: the providers' answers due by then go through the natives first. */
  public boolean servicesFrame(long n) {
    return services.frame(n);
  }

  // ---- Helpers ----

  static Path defaultAppData() {
    String xdg = System.getenv("XDG_DATA_HOME");
    String home = System.getenv("HOME");
    if (home == null || home.isEmpty()) home = System.getProperty("user.home");
    Path base =
        xdg != null && !xdg.isEmpty() ? Paths.get(xdg) : Paths.get(home, ".local", "share");
    return base.resolve("halvex-game").toAbsolutePath();
  }

  private static String dirName(Path p) {
    String s = p.toString();
    return s.endsWith("/") ? s : s + "/";
  }

  /** The asset-folder file a name means; null when missing or outside the folder. */
  Path assetFile(String name) {
    if (name == null || name.isEmpty()) return null;
    try {
      Path root = assetRoot.toRealPath();
      Path file = root.resolve(name).normalize();
      if (!file.startsWith(root) || !Files.isRegularFile(file)) return null;
      // A link inside the folder must not lead out of it either.
      Path real = file.toRealPath();
      return real.startsWith(root) ? real : null;
    } catch (IOException | java.nio.file.InvalidPathException e) {
      return null;
    }
  }

  private void readSettings() {
    Path file = assetRoot.resolve(SETTINGS_FILE);
    if (!Files.isRegularFile(file)) return;
    try {
      Object root = Json.parse(Files.readString(file, StandardCharsets.UTF_8));
      String version = Json.string(root, "app_version");
      if (version != null && !version.isEmpty()) appVersion = version;
      Object strings = root instanceof Map ? ((Map<?, ?>) root).get("bundle_strings") : null;
      if (strings instanceof Map) bundleStrings = (Map<?, ?>) strings;
      Object developer = root instanceof Map ? ((Map<?, ?>) root).get("developer_mode") : null;
      developerMode = Boolean.TRUE.equals(developer);
      Object google = root instanceof Map ? ((Map<?, ?>) root).get("google_signed_in") : null;
      googleSignedIn = Boolean.TRUE.equals(google);
    } catch (IOException | IllegalArgumentException e) {
      HostRenderer.log(HostRenderer.LOG_WARN, TAG, "ignoring " + file + ": " + e.getMessage());
    }
  }

  /** Appends one line to the record of what the desktop providers were asked. */
  synchronized void record(String line) {
    String clean = line.replace('\r', ' ').replace('\n', ' ');
    Path file = appData.resolve(SERVICES_LOG);
    try (Writer w =
        Files.newBufferedWriter(
            file,
            StandardCharsets.UTF_8,
            StandardOpenOption.CREATE,
            StandardOpenOption.APPEND,
            StandardOpenOption.WRITE)) {
      w.write(clean);
      w.write('\n');
    } catch (IOException e) {
      HostRenderer.log(
          HostRenderer.LOG_WARN, TAG, "cannot record in " + file + ": " + e.getMessage());
    }
  }

  static boolean writeAtomically(Path file, String text) {
    Path tmp = file.resolveSibling(file.getFileName() + ".tmp");
    try {
      Files.createDirectories(file.getParent());
      try (java.nio.channels.FileChannel ch =
          java.nio.channels.FileChannel.open(
              tmp,
              StandardOpenOption.CREATE,
              StandardOpenOption.TRUNCATE_EXISTING,
              StandardOpenOption.WRITE)) {
        ch.write(java.nio.ByteBuffer.wrap(text.getBytes(StandardCharsets.UTF_8)));
        ch.force(true);
      }
      Files.move(tmp, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
      return true;
    } catch (IOException e) {
      try {
        Files.deleteIfExists(tmp);
      } catch (IOException ignored) {
        // nothing more to do
      }
      return false;
    }
  }
}
